#pragma once

// The working screen of one restaurant order, pushed over the shell from the room and the list of
// open orders: its lines by status with their actions, the send to the kitchen course by course,
// the bill, the cash-in and the reorganisation of the room (table, covers, merge, move, cancel).
// It follows the order live and keeps one row per line, handed the line again at each change.
//   co_await ouvrirCommande(container, this, commandeId);   // ends when the screen is closed
#include "features/restaurant/commande.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace Kovalu::Shared {
class AmountText;
class AppButton;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Restaurant {

class LigneArticle;

// "Envoyer la suite : les plats (3)", "Envoyer les entrées (2)" or "Envoyer en cuisine (n)".
QString libelleEnvoi(const CommandeAvecLignes &commande);

class CommandeScreen : public QWidget {
public:
    CommandeScreen(State::ProviderContainer &container, QString commandeId, QWidget *parent = nullptr);

    const QString &commandeId() const { return _commandeId; }

private:
    struct Section {
        QWidget *titre = nullptr;
        QWidget *servirTout = nullptr;
    };

    void refresh();
    void afficherCommande(const CommandeAvecLignes &commande, bool encaisse);
    void remplirListe(const CommandeAvecLignes &commande, bool encaisse);
    void disposer();
    void remplirMenu();
    void setOccupe(bool occupe);
    // Awaits the action with the screen busy until it ends, failed or not, while still shown.
    template <typename T>
    QCoro::Task<T> pendantOccupe(Async::StopToken stop, QCoro::Task<T> action);
    // Still shown: neither destroyed nor closed since the step began.
    bool montre(const Async::StopToken &stop) const;
    void fermer();
    QString titre() const;

    QCoro::Task<> envoyer();
    QCoro::Task<> demanderAddition();
    QCoro::Task<> encaisser();
    QCoro::Task<> menu(QString cle);
    QCoro::Task<> imprimerAddition(CommandeAvecLignes commande, QString titre, bool silencieux);
    QCoro::Task<> modifierLivraison(CommandeAvecLignes commande);
    QCoro::Task<> changerTable(CommandeAvecLignes commande);
    QCoro::Task<> changerCouverts(CommandeAvecLignes commande);
    QCoro::Task<> fusionner(CommandeAvecLignes commande, QString titre);
    QCoro::Task<> deplacerArticles(CommandeAvecLignes commande);
    QCoro::Task<> annuler(CommandeAvecLignes commande);

    State::ProviderContainer &_container;
    QString _commandeId;
    Ui::Watcher _watcher;
    std::optional<CommandeAvecLignes> _commande;
    QHash<QString, Local::LocalTableResto> _tables;
    bool _encaisse = false;
    bool _occupe = false;
    bool _ferme = false;

    Shared::SuiviBureau *_suiviBureau;
    QLabel *_titre;
    QLabel *_sousTitre;
    QWidget *_bandeau;
    QLabel *_adresse;
    QToolButton *_appeler;
    QToolButton *_boutonMenu;
    QMenu *_menu;
    QStackedWidget *_etats;
    QWidget *_chargement;
    QWidget *_introuvable;
    QLabel *_terminee;
    QWidget *_travail;
    QWidget *_volet = nullptr;
    QWidget *_colonne;
    QLabel *_indiceBureau;
    QWidget *_rienCommande;
    QScrollArea *_defilement;
    QWidget *_liste;
    QVBoxLayout *_listeDisposition;
    QHash<QString, Section> _sections;
    QHash<QString, LigneArticle *> _rangees;
    QWidget *_totaux;
    Shared::AmountText *_total;
    QLabel *_remise;
    QLabel *_dejaPaye;
    Shared::AppButton *_envoyer;
    Shared::AppButton *_ajouter;
    Shared::AppButton *_addition;
    Shared::AppButton *_encaisser;
    Async::Lifetime _lifetime;
};

QCoro::Task<void> ouvrirCommande(State::ProviderContainer &container, QWidget *contexte, QString commandeId);

} // namespace Kovalu::Restaurant
