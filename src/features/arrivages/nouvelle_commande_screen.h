#pragma once

// Prepares and sends a supplier order ("Nouvelle commande", at "/stock/commandes/nouvelle", with
// "?fournisseur=" a supplier chosen in advance): the supplier, an optional delivery day, and the
// quantity of each product at a packaging level and a purchase price, the products to restock
// first. The order goes to the server under one key drawn when the screen opens, so that a second
// tap after a failure is the same order; then the order's page replaces this one.
//   router.push("/stock/commandes/nouvelle?fournisseur=" + tier.id);
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QPointer>
#include <QWidget>

#include "features/arrivages/commandes.h"
#include "framework/async/stop_token.h"
#include "framework/router/route.h"
#include "framework/state/state.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class ChampRecherche;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Arrivages {

class NouvelleCommandeScreen : public QWidget {
    Q_OBJECT
public:
    NouvelleCommandeScreen(State::ProviderContainer &container, const Router::RouteState &route, QWidget *parent = nullptr);
    explicit NouvelleCommandeScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    const FormulaireCommande &formulaire() const { return _formulaire; }
    std::optional<QString> fournisseur() const { return _fournisseur; }
    std::optional<QDate> livraison() const { return _livraison; }
    Shared::AppButton *boutonCommander() const { return _commander; }
    // Rows shown at most besides the ordered products: a whole catalogue is not laid out at once.
    static constexpr int kLignesMax = 200;

    void choisirFournisseur(const QString &id);
    void changer(const QString &produitId, int pas);
    void changerNiveau(const QString &produitId, int facteur);
    QCoro::Task<void> editerPrix(QString produitId);
    QCoro::Task<void> choisirLivraison();
    QCoro::Task<void> commander();

private:
    void refresh();
    void remplirFournisseurs();
    void remplirProduits();
    void majBouton();
    QWidget *ligneProduit(const FormulaireCommande::Ligne &l);

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Shared::SuiviBureau *_suivi;
    FormulaireCommande _formulaire;
    std::optional<QString> _fournisseur;
    std::optional<QDate> _livraison;
    QString _cle;
    bool _occupe = false;
    Ui::NextTurn _planifier{this, [this] { remplirProduits(); majBouton(); }};
    std::vector<Local::LocalProduit> _proposes;
    Catalogue::ConditionnementsParProduit _conditionnements;

    QWidget *_fournisseurs;
    QLabel *_noteFournisseur;
    Shared::AppButton *_boutonLivraison;
    Shared::ChampRecherche *_recherche;
    QWidget *_reappro;
    QVBoxLayout *_lignes;
    QPointer<QWidget> _listeProduits;
    Shared::AppButton *_commander;
    QVBoxLayout *_piedLayout;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Arrivages
