#pragma once

// The slip of one transfer and its reception. `BonScreen` shows the numbered ticket (the shops,
// the lines with what was missing, who sent and who received, the state's stamp) and, for the
// sending shop while the goods are on their way, the QR the receiving shop scans and the
// cancellation. `ReceptionBonScreen` counts what arrived, line by line, never above what left,
// then receives it and turns into the slip the server answered with.
//   router.push("/bon-transfert", transfert);            // BonScreen
//   router.push("/bon-transfert/recevoir", transfert);   // ReceptionBonScreen
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QPointer>
#include <QWidget>

#include "data/remote/transferts_api.h"
#include "framework/async/stop_token.h"
#include "framework/router/route.h"
#include "shared/app_button.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace Kovalu::Arrivages {

// The slip's QR: "kovalu:bon:" + code, error correction L, the smallest version, black modules
// on 200 × 200 and no text. Drawn again only when its text changes.
class QrBon : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCote = 200;
    explicit QrBon(const QString &texte, QWidget *parent = nullptr);
    void setTexte(const QString &texte);
    QString texte() const { return _texte; }
    // The modules, one pixel each; null when the text cannot be encoded.
    static QImage modules(const QString &texte);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _texte;
    QImage _image;
};

// The state's stamp: bold spaced capitals in a rounded frame of the state's colour, turned a little.
class TamponBon : public QWidget {
    Q_OBJECT
public:
    TamponBon(const QString &texte, const QColor &couleur, QWidget *parent = nullptr);
    QString texte() const { return _texte; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _texte;
    QColor _couleur;
};

// Dashes 4 long every 8, 12 of space above and below.
class PointillesBon : public QWidget {
    Q_OBJECT
public:
    explicit PointillesBon(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class BonScreen : public QWidget {
    Q_OBJECT
public:
    BonScreen(State::ProviderContainer &container, const Router::RouteState &route, QWidget *parent = nullptr);
    BonScreen(State::ProviderContainer &container, std::optional<Remote::Transfert> transfert, QWidget *parent = nullptr);

    const std::optional<Remote::Transfert> &transfert() const { return _transfert; }
    // The sending shop sees the QR and the cancellation while the goods are on their way.
    bool aLaBoutique() const;
    QCoro::Task<void> annuler();

private:
    void refresh();

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    std::optional<Remote::Transfert> _transfert;
    bool _occupe = false;
    QLabel *_titre;
    QVBoxLayout *_colonne;
    QPointer<QWidget> _contenu;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

class ReceptionBonScreen : public QWidget {
    Q_OBJECT
public:
    ReceptionBonScreen(State::ProviderContainer &container, const Router::RouteState &route, QWidget *parent = nullptr);

    const std::optional<Remote::Transfert> &transfert() const { return _transfert; }
    int compte(const QString &ligneId) const { return _comptes.value(ligneId); }
    // Lines whose count is below what left.
    int manquants() const;
    void changer(const QString &ligneId, int pas);
    Shared::AppButton *boutonRecevoir() const { return _recevoir; }
    QCoro::Task<void> recevoir();

private:
    void construire();
    void majComptes();

    State::ProviderContainer &_container;
    std::optional<Remote::Transfert> _transfert;
    QHash<QString, int> _comptes;
    bool _occupe = false;
    QVBoxLayout *_colonne;
    QPointer<QWidget> _contenu;
    QPointer<Shared::AppButton> _recevoir;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Arrivages
