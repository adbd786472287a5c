#pragma once

// Sends goods to another shop ("Envoyer vers une boutique", at "/stock/transferts/nouveau"): the
// receiving shop, and for each product a quantity in one of its packaging levels, never more than
// the stock fills. A return to a warehouse asks its reason first. The sending goes to the server
// under the shop's operation key; once confirmed, the slip replaces this screen.
//   router.push("/stock/transferts/nouveau");
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QPointer>
#include <QWidget>

#include "features/arrivages/transferts.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class ChampRecherche;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Arrivages {

class NouveauTransfertScreen : public QWidget {
    Q_OBJECT
public:
    explicit NouveauTransfertScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    static constexpr int kLignesMax = 200;
    static const QStringList &motifs(); // "Abîmé", "Invendu", …

    const FormulaireTransfert &formulaire() const { return _formulaire; }
    std::optional<Models::BoutiqueModel> destination() const { return _destination; }
    Shared::AppButton *boutonEnvoyer() const { return _envoyer; }

    void choisirDestination(const QString &id);
    void changer(const QString &produitId, int delta);
    void changerNiveau(const QString &produitId, int facteur);
    QCoro::Task<void> envoyer();

private:
    void refresh();
    void remplirDestinations();
    void remplirProduits();
    void majBouton();
    QWidget *ligneProduit(const Local::LocalProduit &produit);
    QCoro::Task<std::optional<QString>> demanderMotif();
    const Local::LocalProduit *produit(const QString &id) const;
    std::vector<Catalogue::NiveauVente> niveaux(const Local::LocalProduit &produit) const;

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Shared::SuiviBureau *_suivi;
    FormulaireTransfert _formulaire;
    std::optional<Models::BoutiqueModel> _destination;
    QList<Models::BoutiqueModel> _destinations;
    Local::ListeProduits _produits; // every local product of the shop
    Catalogue::ConditionnementsParProduit _conditionnements;
    QString _recherche;
    bool _occupe = false;
    Ui::NextTurn _planifier{this, [this] { remplirProduits(); majBouton(); }};

    QWidget *_puces;
    QVBoxLayout *_lignes;
    QPointer<QWidget> _listeProduits;
    Shared::ChampRecherche *_champRecherche;
    Shared::AppButton *_envoyer;
    QVBoxLayout *_piedLayout;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Arrivages
