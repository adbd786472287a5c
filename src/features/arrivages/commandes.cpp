/*
 * Holds the logic of supplier orders behind the screens: the providers of the list and of one
 * order, the status and progress shown, the entries of a new order and of a reception, and the
 * service that sends them. The entry classes keep only what the user chose and are given the
 * products or the order at each call, so prices and limits follow the data passed in.
 * CommandesService turns an entry into a request, and after a reception writes the stock the
 * server confirmed to the local database. The wider refresh is a separate call, to be made once
 * the reception has succeeded.
 */
#include "features/arrivages/commandes.h"

#include "core/errors/app_exception.h"
#include "core/horloge.h"
#include "core/utils/texte.h"
#include "data/local/app_database_provider.h"
#include "data/models/modes_paiement.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "features/tiers/tiers.h"
#include "framework/state/await_value.h"
#include "features/arrivages/operations_serveur.h"

#include <QDebug>

#include <algorithm>

namespace Kovalu::Arrivages {

namespace {

using namespace Qt::StringLiterals;

// Used when an operation cannot go on: no current shop, or a chosen product that is no longer in
// the list.
const QString kErreurGenerale = u"Une erreur est survenue. Réessayez."_s;
const QString kFournisseur = u"FOURNISSEUR"_s;

} // namespace

const State::FutureProvider<QList<Remote::CommandeFournisseur>> commandesProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<Remote::CommandeFournisseur>> {
        auto &container = ref.container();
        // The value is ignored: watching it is what makes the list load again when the shop
        // changes. The id used below comes from attendreBoutiqueCourante(). Everything needed from
        // `ref` is taken before the first wait.
        ref.watch(Auth::currentBoutiqueIdProvider);
        auto api = ref.read(Remote::commandesApiProvider);
        auto attente = Auth::attendreBoutiqueCourante(container);
        const std::optional<QString> boutique = co_await std::move(attente);
        if (!boutique)
            co_return QList<Remote::CommandeFournisseur>();
        auto liste = api->lister(*boutique);
        co_return co_await std::move(liste);
    },
    {.name = QStringLiteral("commandes"), .autoDispose = true}};

const State::Family<State::FutureProvider<Remote::CommandeFournisseur>, QString> commandeDetailProvider{
    [](State::Ref &ref, QString id) -> QCoro::Task<Remote::CommandeFournisseur> {
        auto api = ref.read(Remote::commandesApiProvider);
        auto detail = api->detail(id);
        co_return co_await std::move(detail);
    },
    {.name = QStringLiteral("commandeDetail"), .autoDispose = true}};

// The order of the tests matters. Lateness comes first and hides "Commandée" or "Livrée en
// partie"; a status that matches none of the tests ends up as "Annulée".
StatutCommande statutCommande(const Remote::CommandeFournisseur &commande, const QDateTime &maintenant)
{
    if (commande.enRetard(maintenant))
        return {u"En retard"_s, QColor(0xFDECEA), QColor(0xC62828)};
    if (commande.statut == QLatin1String(Remote::CommandeFournisseur::kEnCours))
        return {u"Commandée"_s, QColor(0xE6EEF8), QColor(0x1F5FA8)};
    if (commande.statut == QLatin1String(Remote::CommandeFournisseur::kPartielle))
        return {u"Livrée en partie"_s, QColor(0xFFF3DC), QColor(0xB86E00)};
    if (commande.statut == u"RECUE"_s) {
        // An order can have the status RECUE with goods missing: 7 received of 10 ordered reads
        // "Terminée, reçue en partie", not "Reçue".
        const bool manque = std::any_of(commande.lignes.begin(), commande.lignes.end(), [](const Remote::LigneCommande &l) {
            return l.quantiteCommandee > l.quantiteRecue;
        });
        if (manque)
            return {u"Terminée, reçue en partie"_s, QColor(0xF0EFEB), QColor(0x6E6257)};
        return {u"Reçue"_s, QColor(0xE3F1E5), QColor(0x1B6B2F)};
    }
    return {u"Annulée"_s, QColor(0xF0EFEB), QColor(0x776B61)};
}

// Adds up units, not finished lines: 4 of 10 on one line and 5 of 5 on another give 9 of 15.
Avancement avancement(const Remote::CommandeFournisseur &commande)
{
    Avancement a;
    for (const Remote::LigneCommande &l : commande.lignes) {
        a.recus += l.quantiteRecue;
        a.commandes += l.quantiteCommandee;
    }
    return a;
}

// Products managed by serial number are left out. The result holds copies, sorted by name without
// regard to case; names that are equal keep the order they came in.
std::vector<Local::LocalProduit> FormulaireCommande::produitsProposes(const Local::ListeProduits &produits)
{
    std::vector<Local::LocalProduit> proposes;
    std::copy_if(produits.begin(), produits.end(), std::back_inserter(proposes),
                 [](const Local::LocalProduit &p) { return !p.gereParSerie; });
    std::stable_sort(proposes.begin(), proposes.end(), [](const Local::LocalProduit &a, const Local::LocalProduit &b) {
        return a.nom.toLower() < b.nom.toLower();
    });
    return proposes;
}

// The choice is remembered as a factor, so it holds only while a level with that factor exists.
// With no choice, or a level since removed, the last level of the list is taken: 12 for factors 1
// and 12. No level at all gives nothing.
std::optional<Catalogue::NiveauVente> FormulaireCommande::niveauDe(const Local::LocalProduit &produit,
                                                              const std::vector<Catalogue::NiveauVente> &niveaux) const
{
    if (niveaux.empty())
        return std::nullopt;
    if (const auto choisi = _facteurs.constFind(produit.id); choisi != _facteurs.cend()) {
        const auto it = std::find_if(niveaux.begin(), niveaux.end(), [&](const Catalogue::NiveauVente &n) { return n.facteur == *choisi; });
        if (it != niveaux.end())
            return *it;
    }
    return niveaux.back();
}

// A price entered by hand wins. Otherwise the average purchase price is scaled to the level: 250 a
// unit with a factor of 12 gives 3000, and without a level it stays 250.
double FormulaireCommande::prixDe(const Local::LocalProduit &produit, const std::optional<Catalogue::NiveauVente> &niveau) const
{
    if (const auto prix = _prix.constFind(produit.id); prix != _prix.cend())
        return *prix;
    return produit.prixAchatMoyen * (niveau ? niveau->facteur : 1);
}

// The line points to `produit` instead of copying it, so the product must outlive the line.
FormulaireCommande::Ligne FormulaireCommande::ligne(const Local::LocalProduit &produit,
                                                    const Catalogue::ConditionnementsParProduit &conditionnements) const
{
    Ligne l;
    l.produit = &produit;
    l.niveaux = Catalogue::niveauxDeVente(produit, conditionnements.value(produit.id));
    l.niveau = niveauDe(produit, l.niveaux);
    l.prix = prixDe(produit, l.niveau);
    l.aReapprovisionner = aReapprovisionner(produit);
    return l;
}

int FormulaireCommande::nombreAReapprovisionner(const std::vector<Local::LocalProduit> &proposes)
{
    return int(std::count_if(proposes.begin(), proposes.end(), [](const Local::LocalProduit &p) { return aReapprovisionner(p); }));
}

// The restocking filter gives way to a search, and to a list where nothing needs restocking, which
// it would leave empty.
bool FormulaireCommande::filtreActif(const std::vector<Local::LocalProduit> &proposes) const
{
    return _reappro && Core::normaliserTexte(_recherche).isEmpty() && nombreAReapprovisionner(proposes) >= 1;
}

// Returns pointers into `proposes`, which must stay alive and unchanged while they are used.
std::vector<const Local::LocalProduit *> FormulaireCommande::listes(const std::vector<Local::LocalProduit> &proposes) const
{
    const bool filtre = filtreActif(proposes);
    const QString recherche = Core::normaliserTexte(_recherche);
    std::vector<const Local::LocalProduit *> resultat;
    for (const Local::LocalProduit &p : proposes) {
        bool liste = true;
        // Tested first, so that a product already in the order stays in view whatever the filter
        // or the search. With neither of them active, every product is listed.
        if (_quantites.contains(p.id))
            liste = true;
        else if (filtre)
            liste = aReapprovisionner(p);
        else if (!recherche.isEmpty())
            liste = Core::normaliserTexte(p.nom).contains(recherche);
        if (liste)
            resultat.push_back(&p);
    }
    return resultat;
}

// Keeps `_quantites` and `_ordre` in step: an id is in both from a quantity of 1, and in neither
// at 0. A product brought down to 0 and added again therefore goes to the end of the order.
void FormulaireCommande::changer(const QString &produitId, int pas)
{
    const int nouvelle = std::clamp(quantite(produitId) + pas, 0, kQuantiteMax);
    if (nouvelle == 0) {
        _quantites.remove(produitId);
        _ordre.removeAll(produitId);
        return;
    }
    // Has to be tested before the insertion below, which would make every product look already
    // present.
    if (!_quantites.contains(produitId))
        _ordre.append(produitId);
    _quantites.insert(produitId, nouvelle);
}

void FormulaireCommande::changerNiveau(const QString &produitId, int facteur)
{
    _facteurs.insert(produitId, facteur);
    // A price entered by hand was meant for the previous level: 3000 for a pack of 12 must not
    // become the price of a single unit.
    _prix.remove(produitId);
}

int FormulaireCommande::quantite(const QString &produitId) const
{
    return _quantites.value(produitId, 0);
}

double FormulaireCommande::total(const std::vector<Local::LocalProduit> &proposes,
                                 const Catalogue::ConditionnementsParProduit &conditionnements) const
{
    double somme = 0;
    for (const Local::LocalProduit &p : proposes)
        if (const int q = quantite(p.id); q > 0)
            somme += q * ligne(p, conditionnements).prix;
    return somme;
}

// Gives the lines in the order in which the products were added. A chosen product missing from
// `produits` makes it throw, so that no order leaves with a line silently dropped.
QList<Remote::ArticleACommander> FormulaireCommande::articles(const std::vector<Local::LocalProduit> &produits,
                                                             const Catalogue::ConditionnementsParProduit &conditionnements) const
{
    QList<Remote::ArticleACommander> lignes;
    for (const QString &id : _ordre) {
        const auto produit = std::find_if(produits.begin(), produits.end(), [&](const Local::LocalProduit &p) { return p.id == id; });
        if (produit == produits.end())
            throw Core::UnknownException(kErreurGenerale);
        const Ligne l = ligne(*produit, conditionnements);
        lignes.append({.produitId = id,
                       .conditionnementId = l.niveau ? l.niveau->id : std::nullopt,
                       .quantite = quantite(id),
                       .prixAchatUnitaire = l.prix});
    }
    return lignes;
}

// Only lines with something left get an entry, filled in with all of it: 10 ordered and 6 received
// start at 4.
ReceptionSaisie ReceptionSaisie::depuis(const Remote::CommandeFournisseur &commande, const QDateTime &maintenant)
{
    ReceptionSaisie s;
    for (const Remote::LigneCommande &l : commande.lignes)
        if (reste(l) > 0)
            s.recues.append({l.id, reste(l)});
    // The delay is added to the instant and the day taken last, in local time, so the date is the
    // one on the user's calendar.
    s.echeance = maintenant.addSecs(qint64(kJoursEcheance) * 24 * 3600).toLocalTime().date();
    return s;
}

// A line without an entry, either unknown or already received in full, counts as 0.
int ReceptionSaisie::recue(const QString &ligneId) const
{
    for (const auto &[id, n] : recues)
        if (id == ligneId)
            return n;
    return 0;
}

// The count stays between 0 and what is left: at 4 of 4, one more leaves it at 4. An id that is
// not in the order, or has no entry, changes nothing.
void ReceptionSaisie::changer(const Remote::CommandeFournisseur &commande, const QString &ligneId, int pas)
{
    const auto ligne = std::find_if(commande.lignes.begin(), commande.lignes.end(),
                                    [&](const Remote::LigneCommande &l) { return l.id == ligneId; });
    if (ligne == commande.lignes.end())
        return;
    for (auto &[id, n] : recues)
        if (id == ligneId)
            n = std::clamp(n + pas, 0, reste(*ligne));
}

bool ReceptionSaisie::aDesQuantites() const
{
    return std::any_of(recues.begin(), recues.end(), [](const auto &e) { return e.second > 0; });
}

// Values the counts entered, not the quantities ordered: 3 at 500 and 2 at 1000 make 3500.
double ReceptionSaisie::montant(const Remote::CommandeFournisseur &commande) const
{
    double somme = 0;
    for (const Remote::LigneCommande &l : commande.lignes)
        somme += recue(l.id) * l.prixAchatUnitaire;
    return somme;
}

// Lines counted at 0 are included, so the request states them explicitly; lines that had nothing
// left are absent.
QList<Remote::ArticleRecu> ReceptionSaisie::articles() const
{
    QList<Remote::ArticleRecu> lignes;
    for (const auto &[id, n] : recues)
        lignes.append({.ligneId = id, .quantite = n});
    return lignes;
}

// The key is the caller's, which can thus send the same one again after a failure. Without a
// current shop nothing is sent and the call throws. The list is dropped only once the server has
// created the order.
QCoro::Task<Remote::CommandeFournisseur> CommandesService::creer(QString fournisseurId, std::optional<QDate> livraison,
                                                                 QList<Remote::ArticleACommander> lignes, QString cle)
{
    auto attente = Auth::attendreBoutiqueCourante(_container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        throw Core::UnknownException(kErreurGenerale);
    Remote::CommandeAEnvoyer commande{.boutiqueId = *boutique,
                                      .fournisseurId = fournisseurId,
                                      .idLocalSmartphone = cle,
                                      .dateLivraisonPrevue = livraison,
                                      .lignes = lignes};
    auto envoi = _container.read(Remote::commandesApiProvider)->creer(std::move(commande));
    const Remote::CommandeFournisseur creee = co_await std::move(envoi);
    _container.invalidate(commandesProvider);
    co_return creee;
}

// The order of the steps matters: take the operation's key, send, mark the operation finished,
// then write the stock. A failed send throws before the last two, so the local stock is untouched
// and the key remains for the next try.
QCoro::Task<CommandesService::Reception> CommandesService::receptionner(Remote::CommandeFournisseur commande,
                                                                         ReceptionSaisie saisie)
{
    auto cles = _container.read(clesOperationsProvider);
    const QString operation = operationReception(commande.id);
    const QString cle = cles->cle(operation);
    const QList<Remote::ArticleRecu> lignes = saisie.articles();
    const bool credit = saisie.modePaiement == Models::ModesPaiement::credit;
    // The due date is sent only for a purchase on credit; for the other modes the date in the
    // entry is left out.
    Remote::ReceptionAEnvoyer reception{.modePaiement = saisie.modePaiement.value_or(QString()),
                                        .idLocalSmartphone = cle,
                                        .dateEcheance = credit ? std::optional<QDate>(saisie.echeance) : std::nullopt,
                                        .lignes = lignes};
    auto envoi = _container.read(Remote::commandesApiProvider)->receptionner(commande.id, std::move(reception));
    const Remote::CommandeFournisseur apres = co_await std::move(envoi);
    cles->terminee(operation);
    auto base = _container.read(Local::appDatabaseProvider);
    // The stock is worked out from the order before and after the call, not from the counts
    // entered, because the server may have applied an earlier reception instead.
    auto ecriture = appliquerStockConfirme(*base, stockRecu(commande, apres));
    co_await std::move(ecriture);
    Reception resultat{.commande = apres};
    // A difference between the counts sent and the server's order does not make the call fail: the
    // reception stands, and the result carries a warning for the screen to show.
    const QStringList differente = receptionDifferente(commande, apres, lignes);
    if (!differente.isEmpty())
        resultat.avertissement = messageOperationAnterieure(u"une réception précédente de cette commande"_s, differente);
    co_return resultat;
}

// The reception is already recorded when this runs, so a failed sync is only logged and must not
// look like a failed delivery. The suppliers are dropped afterwards in either case.
QCoro::Task<void> CommandesService::rafraichirApresReception()
{
    try {
        auto tirage = _container.read(Sync::syncServiceProvider)->syncComplete();
        co_await std::move(tirage);
    } catch (const std::exception &erreur) {
        qDebug().noquote() << "Arrivage : catalogue non relu :" << erreur.what();
    }
    _container.invalidate(Tiers::tiersProvider(kFournisseur));
}

// Invalidates nothing itself: the caller must refresh the detail and the list, as
// CommandeDetailScreen::annuler() does.
QCoro::Task<Remote::CommandeFournisseur> CommandesService::annuler(QString commandeId)
{
    auto appel = _container.read(Remote::commandesApiProvider)->annuler(commandeId);
    co_return co_await std::move(appel);
}

const State::Provider<std::shared_ptr<CommandesService>> commandesServiceProvider{
    [](State::Ref &ref) { return std::make_shared<CommandesService>(ref.container()); },
    {.name = QStringLiteral("commandesService")}};

} // namespace Kovalu::Arrivages
