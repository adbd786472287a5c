#pragma once

// What a list or page shows instead of its content: nothing to show yet (EtatVide), a failure
// with a way to retry (EtatErreur), or a small spinner at its top while it loads (etatChargement). The caller passes the failure (its French message is shown) or
// a text of its own; without either the connection message is shown.
//   new EtatVide(Icones::panier, "Aucune vente", {.message = "…", .actionLabel = "Vendre", .action = …});
//   new EtatErreur("Chargement impossible", {.onRetry = [this] { charger(); }, .echec = std::current_exception()});
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace Kovalu::Shared {

class EtatVide : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString message = {};
        QString actionLabel = {};
        std::optional<char16_t> actionIcon = {};
        std::function<void()> action = {};
    };
    EtatVide(char16_t icone, const QString &titre, Options options, QWidget *parent = nullptr);
    EtatVide(char16_t icone, const QString &titre, QWidget *parent = nullptr) : EtatVide(icone, titre, Options(), parent) {}
};

class EtatErreur : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kMessageParDefaut = "Vérifiez la connexion internet, puis réessayez.";
    struct Options {
        std::optional<QString> erreur = {};  // the failure's own message
        std::optional<QString> message = {}; // replaces it
        std::function<void()> onRetry = {};
        std::exception_ptr echec = {}; // the failure itself: its French message when no text is given
    };
    EtatErreur(const QString &titre, Options options, QWidget *parent = nullptr);
    static QString messageAffiche(const Options &options);
};

QWidget *etatChargement(QWidget *parent = nullptr);

} // namespace Kovalu::Shared
