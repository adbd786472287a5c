#pragma once

// "Réglages": the hub from which the signed-in user reaches every setting: the profile, the shop
// and its team, the accountant, the import, the restaurant's printing, the printers, the trade,
// the receipt and the documents' colours, loyalty, the manual synchronisation and its incidents,
// training mode, the secret code and the logout. Which groups and rows show follows the role, the
// post, the trade and its features. Narrow, a row pushes its screen as a page; from the desktop
// width on, the chosen screen shows in a side pane of its own (the shops screen until one is chosen).
#include "data/local/incident_sync.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QStackedWidget>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace Kovalu::Shared {
class SuiviBureau;
}

namespace Kovalu::Settings {

// Whether a failed upload of this kind can be undone on the device and given up.
bool abandonnable(const QString &type);
// Nothing waits and every incident is a notice.
bool toutEstEnvoye(qint64 enAttente, const std::vector<Local::IncidentSync> &incidents);
// A manual synchronisation ends with a success message only when it was online and left nothing
// waiting and no failed upload; otherwise with an information.
bool bilanSansReste(bool horsLigne, qint64 enAttente, const std::vector<Local::IncidentSync> &incidents);
// The subtitle of "Envoyer mes ventes maintenant".
QString sousTitreSync(qint64 enAttente, bool toutEnvoye);

// The desktop side pane: a navigator of its own whose first page is the chosen screen. Choosing a
// screen of another kind starts afresh; removing the first page, or that page closing itself
// (deleted when it is done), empties it (`vide`). Back asks the page first (Ui::mayLeave).
class PanneauReglages : public QStackedWidget {
    Q_OBJECT
public:
    explicit PanneauReglages(QWidget *parent = nullptr);
    // `ecran` names the kind of screen; nothing changes when it is already the one shown, or when a
    // page the pane holds refuses to go (an import running): then it answers false.
    bool montrer(const QString &ecran, const std::function<QWidget *()> &fabrique);
    // Whether every page it holds lets itself go (Ui::mayLeave).
    bool laissePartir() const;
    void pousser(QWidget *page);
    // Removes the top page unless it refuses to go; the first one's removal empties the pane.
    void retirer();
    QString ecran() const { return _ecran; }

signals:
    void vide();

private:
    QString _ecran;
};

class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    // The kind of screen the side pane shows ("BoutiquesScreen" while none was chosen).
    QString contenuPanneau() const;
    PanneauReglages *panneau() const { return _panneau; }

    QCoro::Task<void> synchroniser();
    QCoro::Task<void> abandonner(Local::IncidentSync incident);
    QCoro::Task<void> masquer(QString cle);
    QCoro::Task<void> commencerFormation();
    QCoro::Task<void> terminerFormation();
    QCoro::Task<void> changerBonsCuisine(bool oui);

protected:
    // A click on the profile card opens the profile sheet.
    bool eventFilter(QObject *objet, QEvent *event) override;
    // Left (the shell going elsewhere) only when the pages of its side pane let themselves go.
    void closeEvent(QCloseEvent *event) override;

private:
    struct Ecran {
        QString nom;                          // the kind of screen, for the open flag and the pane
        std::function<QWidget *()> fabrique;
    };
    void refresh();
    void disposer(bool bureau);
    void pousser(const Ecran &ecran);
    bool ouvert(const QString &ecran) const;
    Ecran ecran(const QString &nom) const;

    State::ProviderContainer &_container;
    std::optional<QString> _contenu; // the side pane's screen; none: the shops
    bool _syncEnCours = false;
    bool _formationEnCours = false;
    bool _bureau = false;

    QWidget *_liste;
    QVBoxLayout *_lignes;
    QWidget *_colonne;
    QWidget *_separateur;
    QWidget *_cadrePanneau;
    QWidget *_retourPanneau;
    PanneauReglages *_panneau;
    Shared::SuiviBureau *_suivi;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Settings
