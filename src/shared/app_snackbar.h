#pragma once

// The application's one toast: a dark green card at the bottom centre of the window. A new toast
// replaces the current one at once (there is no queue); it leaves when its timer ends, when its
// action is pressed, or when a newer one replaces it.
//   AppSnackbar::success(this, "Vente enregistrée");
//   AppSnackbar::avecAction(this, "Produit supprimé", "Annuler", icone, [this] { restaurer(); });
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class QTimer;

namespace Kovalu::Shared {

class AppSnackbar {
public:
    struct Options {
        QString actionLabel = {};
        QColor backgroundColor = QColor::fromRgb(0xA9, 0xC9, 0xB1); // the accent; sage by default
        std::chrono::milliseconds duration = std::chrono::seconds(3);
        std::function<void()> onAction = {};
    };

    static void show(QWidget *contexte, const QString &message, char16_t icone, Options options);
    static void show(QWidget *contexte, const QString &message, char16_t icone) { show(contexte, message, icone, Options()); }
    static void error(QWidget *contexte, const QString &message);
    static void success(QWidget *contexte, const QString &message);
    static void info(QWidget *contexte, const QString &message);
    static void warning(QWidget *contexte, const QString &message);
    static void avecAction(QWidget *contexte, const QString &message, const QString &actionLabel, char16_t icone,
                           std::function<void()> action,
                           std::chrono::milliseconds duration = std::chrono::seconds(5));

    // The toast on screen, if any (its widget's objectName is "AppToast").
    static QWidget *courant();
    static void masquer();
    // The icon is drawn in the accent when it is light enough to read on dark green.
    static bool iconeEnAccent(const QColor &accent);
};

} // namespace Kovalu::Shared
