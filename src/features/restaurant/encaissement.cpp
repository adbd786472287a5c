/*
 * Turns a restaurant order into a sale of the till by two ways: guests' shares recorded one by
 * one, which end in a sale once everything is paid, or the whole order loaded into the till for
 * the operator to finish there. Both build the cart articles from the order's lines and reserve
 * the order with the synchronisation before they fill the till. `_encaissementsEnCours` is shared
 * by both and turns away a second run for an order while a first is suspended. The reservation is
 * given back when the till records no sale or the operator keeps the present cart, and stays held
 * after a success.
 */
#include "features/restaurant/encaissement.h"

#include "core/errors/app_exception.h"
#include "core/errors/session_requise.h"
#include "core/horloge.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/local/catalogue_operations.h"
#include "data/local/restaurant_operations.h"
#include "data/local/restaurant_operations_actions.h"
#include "data/models/modes_paiement.h"
#include "features/auth/auth.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/sessions/sessions.h"
#include "framework/async/task.h"
#include "framework/ui/lifetime_of.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"

#include <QScopeGuard>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Ops = Local::OperationsRestaurant;

namespace {

// Used both by the checks made beforehand and for a SessionRequiseException, so the operator reads
// the same text whether the till was closed from the start or the sale itself found it so.
const QString kCaisseFermee = u"Ouvrez la caisse (Ma caisse) pour terminer l’encaissement."_s;
const QString kEspeces = Models::ModesPaiement::especes;

// Half a unit of tolerance absorbs rounding in the doubles. For a total of 5000, cash of 4999.6 is
// a cash sale, 2000 a mixed one and 0.3 mobile money. The full-cash test comes first, so a free
// order (total 0, cash 0) is a cash sale.
QString modeDeVente(double especes, double total)
{
    if (especes >= total - 0.5)
        return kEspeces;
    if (especes > 0.5)
        return Models::ModesPaiement::mixte;
    return Models::ModesPaiement::mobileMoney;
}

// The operator of the last payment not in cash; none when everything was paid in cash.
std::optional<QString> dernierOperateur(const QList<Remote::PaiementPartiel> &paiements)
{
    // The last one is taken in the list's own order, not by date. Its operator may itself be none.
    for (auto it = paiements.rbegin(); it != paiements.rend(); ++it) {
        if (it->mode != kEspeces)
            return it->operateur;
    }
    return std::nullopt;
}

} // namespace

QString messageEchecEncaissement(std::exception_ptr erreur)
{
    QString texte;
    // An exception_ptr can only be examined by throwing it again, and it must not be null. The
    // handlers go from the particular to the general, as the first match wins; an exception of
    // another type leaves the text empty.
    try {
        std::rethrow_exception(erreur);
    } catch (const Core::SessionRequiseException &) {
        return kCaisseFermee;
    } catch (const Core::AppException &e) {
        texte = e.message();
    } catch (const std::exception &e) {
        texte = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return u"La vente n’a pas pu être enregistrée : "_s + texte;
}

double especesPourLesArticles(const CommandeAvecLignes &commande)
{
    const double total = commande.total();
    QList<Remote::PaiementPartiel> paiements = commande.paiements();
    const QDateTime sansDate(QDate(2000, 1, 1), QTime(0, 0));
    // A payment without a date counts as made on 1 January 2000, hence before those dated later.
    // The sort is stable, so payments with equal dates keep the order of the list.
    std::stable_sort(paiements.begin(), paiements.end(), [&](const auto &a, const auto &b) {
        return a.le.value_or(sansDate) < b.le.value_or(sansDate);
    });
    double reste = total;
    double especes = 0;
    for (const Remote::PaiementPartiel &paiement : paiements) {
        // Each payment counts only for what is still due. With a total of 5000, 3000 by mobile
        // money and then 4000 in cash, the cash counts for 2000; in the opposite order it counts
        // for 4000 and the mobile money for 1000. A negative amount counts for 0, and the inner
        // max keeps the upper bound from falling below the lower one, which std::clamp forbids.
        const double utile = std::clamp(paiement.montant, 0.0, std::max(reste, 0.0));
        if (paiement.mode == kEspeces)
            especes += utile;
        reste -= utile;
    }
    return std::clamp(especes, 0.0, std::max(total, 0.0));
}

QCoro::Task<QList<ArticleCaisse>> articlesPourCaisse(std::shared_ptr<Local::AppDatabase> base,
                                                     CommandeAvecLignes commande)
{
    // The read below captures this list by reference; it stays valid because the list lives in the
    // coroutine's frame and the read is awaited before the frame ends.
    const std::vector<Local::LocalLigneCommande> lignes = commande.actives();
    auto lecture = base->lire([&lignes](Local::Requetes &r) {
        QHash<QString, Local::LocalProduit> produits;
        for (const Local::LocalLigneCommande &ligne : lignes) {
            // Several lines may share a product, which is then read once. All the products come
            // from a single read, so the costs belong to one state of the database.
            if (!ligne.produitId || produits.contains(*ligne.produitId))
                continue;
            if (auto produit = Local::OperationsCatalogue::getProduit(r, *ligne.produitId))
                produits.insert(*ligne.produitId, *produit);
        }
        return produits;
    });
    const QHash<QString, Local::LocalProduit> produits = co_await std::move(lecture);
    QList<ArticleCaisse> articles;
    for (const Local::LocalLigneCommande &ligne : lignes) {
        // A line without a product and a line whose product is gone both end at constEnd: the
        // article then has no product id and a cost of 0, but keeps the name and price of the
        // line.
        const auto produit = ligne.produitId ? produits.constFind(*ligne.produitId) : produits.constEnd();
        const bool trouve = produit != produits.constEnd();
        ArticleCaisse article;
        article.produitId = trouve ? std::optional(produit->id) : std::nullopt;
        article.nom = ligne.nom;
        // An offered "Poulet" with the options "Riz, Piment" becomes "Poulet (Riz, Piment)
        // (offert)".
        if (const QString options = texteOptions(ligne.optionsJson); !options.isEmpty())
            article.nom += u" ("_s + options + u')';
        if (ligne.offert)
            article.nom += u" (offert)"_s;
        article.prixUnitaire = ligne.offert ? 0.0 : ligne.prixUnitaire;
        article.prixAchat = ligne.offert || !trouve ? 0.0 : produit->prixAchatMoyen;
        article.quantite = int(ligne.quantite);
        articles.append(article);
    }
    co_return articles;
}

QCoro::Task<bool> ActionsRestaurant::caisseOuverte()
{
    // After the first co_await the code goes through this reference and not through `this`, so it
    // needs the container to be alive but not this object.
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return false;
    const auto connue = container.read(Sessions::sessionNotifierProvider);
    // A session already known in memory answers at once. Loading, an error or a known absence of
    // session is not taken as a no: the database decides.
    if (const auto &session = connue.valueOrNull(); session && session->has_value())
        co_return true;
    auto lecture = container.read(Local::appDatabaseProvider)->getSessionOuverte(*boutique);
    const std::optional<Local::LocalSession> ouverte = co_await std::move(lecture);
    co_return ouverte.has_value();
}

// None means that the share is recorded, whether or not the order is now fully paid. A text means
// either that the till was closed beforehand, and nothing was written, or that the final sale
// failed, and the share stays recorded all the same.
QCoro::Task<std::optional<QString>> ActionsRestaurant::payerPart(CommandeAvecLignes commande, QHash<QString, int> unites,
                                                                 QString libelle, QString mode,
                                                                 std::optional<QString> operateur, double montant)
{
    auto ouverte = caisseOuverte();
    const bool caisse = co_await std::move(ouverte);
    if (!caisse)
        co_return kCaisseFermee;
    Remote::PaiementPartiel paiement;
    paiement.id = _container.read(Core::uuidSourceProvider)->next();
    paiement.montant = montant;
    paiement.mode = mode;
    paiement.operateur = operateur;
    paiement.libelle = libelle;
    paiement.auteur = moi();
    paiement.le = _container.read(Core::horlogeProvider)->now();
    const QString texte = Remote::PaiementPartiel::ecrire({paiement});
    const QString id = commande.id();
    auto base = _container.read(Local::appDatabaseProvider);
    // The share and the units it paid in one commit: read between two, the units would still be
    // offered to the next guest, and a failure between them would leave them so.
    auto ecriture = base->transaction([&](Local::Requetes &r) {
        Ops::ajouterPaiement(r, id, texte, reunirPaiementsTextes);
        // The keys name the order's lines; a line with 0 units chosen is left untouched.
        for (auto it = unites.cbegin(); it != unites.cend(); ++it) {
            if (it.value() > 0)
                Ops::ajouterQuantitePayee(r, it.key(), it.value());
        }
    });
    co_await std::move(ecriture);
    _container.read(restaurantSyncProvider)->bientot();
    // `commande` dates from before this share, so the order is read again: only the fresh copy can
    // tell whether everything is paid, and its payments, this one included, decide the cash and
    // the mode of the sale.
    auto relecture = base->lire([&id](Local::Requetes &r) { return Ops::getCommandeAvecLignes(r, id); });
    const std::optional<Ops::CommandeLignes> lue = co_await std::move(relecture);
    if (!lue)
        co_return std::nullopt;
    const CommandeAvecLignes apres(lue->commande, lue->lignes);
    if (!apres.toutPaye())
        co_return std::nullopt;
    auto fin = terminerEncaissement(apres);
    const std::optional<QString> resultat = co_await std::move(fin);
    co_return resultat;
}

QCoro::Task<std::optional<QString>> ActionsRestaurant::terminerEncaissement(CommandeAvecLignes commande)
{
    const QString id = commande.id();
    // No co_await stands between this test and the insertion, so two calls on the same thread
    // cannot both get through.
    if (_encaissementsEnCours.contains(id))
        co_return u"Encaissement déjà en cours…"_s;
    _encaissementsEnCours.insert(id);
    // Frees the order on each way out, an exception included; otherwise it would be refused until
    // these actions are built anew.
    const auto sortie = qScopeGuard([this, id] { _encaissementsEnCours.remove(id); });
    auto enregistrement = enregistrerEnCaisse(commande);
    const std::optional<QString> resultat = co_await std::move(enregistrement);
    co_return resultat;
}

QCoro::Task<std::optional<QString>> ActionsRestaurant::enregistrerEnCaisse(CommandeAvecLignes commande)
{
    auto ouverte = caisseOuverte();
    const bool caisse = co_await std::move(ouverte);
    if (!caisse)
        co_return kCaisseFermee;
    const double especes = especesPourLesArticles(commande);
    const QString mode = modeDeVente(especes, commande.total());
    const QString id = commande.id();
    // Read before the lock is taken, so that a failed read leaves no lock behind.
    auto lecture = articlesPourCaisse(_container.read(Local::appDatabaseProvider), commande);
    QList<ArticleCaisse> articles = co_await std::move(lecture);
    auto sync = _container.read(restaurantSyncProvider);
    auto reservation = sync->reserverEncaissement(id);
    const std::optional<QString> refus = co_await std::move(reservation);
    if (refus)
        co_return refus;
    // A pass may have brought meanwhile the sale another device recorded for it.
    auto relecture = _container.read(Local::appDatabaseProvider)->lire([&id](Local::Requetes &r) {
        return Ops::getCommande(r, id);
    });
    const std::optional<Local::LocalCommandeTable> actuelle = co_await std::move(relecture);
    // An order that is closed or already tied to a sale would be sold twice. The reservation just
    // taken is given back, as no sale will follow.
    if (actuelle && (!Remote::commandeEnCours(actuelle->statut) || actuelle->venteIdLocal)) {
        sync->libererEncaissement(id);
        co_return u"Cette commande est déjà encaissée."_s;
    }

    auto till = _container.read(caisseRestaurantProvider);
    // Charging the order replaces the till's content, so what the operator had there is set aside
    // first and `remettre` brings it back, whether the sale succeeds or fails.
    const std::function<void()> remettre = till->mettreDeCote();
    sync->setChargementEnCaisse(true);
    std::optional<QString> resultat;
    bool enregistree = false;
    try {
        till->charger(std::move(articles), commande.remisePct(), CommandeEnCaisse{.commandeId = id}, true);
        // Under mobile money the cash is passed as none, even when a remainder of up to 0.5 was
        // computed, so that it agrees with the mode. A mixed sale passes its real cash, such as
        // 2000 out of 5000.
        const std::optional<double> montantEspeces = mode == Models::ModesPaiement::mobileMoney ? std::nullopt : std::optional(especes);
        auto vente = till->enregistrerVente(mode, dernierOperateur(commande.paiements()), montantEspeces);
        enregistree = co_await std::move(vente);
        if (!enregistree)
            resultat = u"La vente n’a pas pu être enregistrée. Réessayez."_s;
    } catch (const std::exception &) {
        resultat = messageEchecEncaissement(std::current_exception());
    }
    // Without a sale the order must be free for another try; after one the reservation is kept.
    if (!enregistree)
        sync->libererEncaissement(id);
    // The till is restored before the flag falls, so the flag covers both the loading of the order
    // and the return of the former cart.
    remettre();
    sync->setChargementEnCaisse(false);
    co_return resultat;
}

QCoro::Task<bool> ActionsRestaurant::chargerEnCaisse(CommandeAvecLignes commande, QString titre,
                                                     std::function<void(QString)> refus,
                                                     ConfirmerRemplacement confirmerRemplacement)
{
    const QString id = commande.id();
    // A repeated press is dropped without calling `refus`; the first run goes on.
    if (_encaissementsEnCours.contains(id))
        co_return false;
    _encaissementsEnCours.insert(id);
    const auto sortie = qScopeGuard([this, id] { _encaissementsEnCours.remove(id); });
    auto lecture = articlesPourCaisse(_container.read(Local::appDatabaseProvider), commande);
    QList<ArticleCaisse> articles = co_await std::move(lecture);
    auto sync = _container.read(restaurantSyncProvider);
    auto reservation = sync->reserverEncaissement(id);
    const std::optional<QString> message = co_await std::move(reservation);
    if (message) {
        if (refus)
            refus(*message);
        co_return false;
    }
    auto till = _container.read(caisseRestaurantProvider);
    if (till->venteEnPreparation(id)) {
        // The till's own sale would be lost without a word: it is replaced only once confirmed.
        bool remplacer = false;
        // With no one to ask, the answer is no and the present cart is kept.
        if (confirmerRemplacement) {
            auto question = confirmerRemplacement();
            remplacer = co_await std::move(question);
        }
        if (!remplacer) {
            sync->libererEncaissement(id);
            co_return false;
        }
    }
    // The guard above ends with this call while the order sits in the till, so from then on the
    // reservation alone holds it.
    till->charger(std::move(articles), commande.remisePct(), CommandeEnCaisse{.commandeId = id, .libelle = titre},
                  false);
    co_return true;
}

namespace {

QCoro::Task<void> encaisserDepuis(QWidget *contexte, std::shared_ptr<ActionsRestaurant> actions,
                                  std::shared_ptr<CaisseRestaurant> till, CommandeAvecLignes commande, QString titre)
{
    // The widget may be destroyed during any of the waits below; the token tells the callbacks
    // when it must no longer be touched.
    const Ui::LifetimeOf vie(contexte);
    const Async::StopToken stop = vie.token();
    const auto refus = [contexte, stop](const QString &message) {
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(contexte, message);
    };
    // A coroutine lambda reads its captures from the closure, which must therefore outlive the
    // question: chargerEnCaisse keeps its own copy in its frame while it waits.
    const ActionsRestaurant::ConfirmerRemplacement confirmer = [contexte, stop]() -> QCoro::Task<bool> {
        if (stop.stopRequested())
            co_return false;
        Shared::OptionsConfirmation options;
        options.message = u"Le panier de la caisse sera remplacé par cette commande."_s;
        auto question = Shared::confirmer(contexte, u"Remplacer"_s, u"Remplacer la vente en cours ?"_s, options);
        const bool oui = co_await std::move(question);
        // A yes that arrives after the screen has closed counts as a no, so the cart stays and the
        // reservation is released.
        co_return oui && !stop.stopRequested();
    };
    auto chargement = actions->chargerEnCaisse(commande, titre, refus, confirmer);
    const bool charge = co_await std::move(chargement);
    if (charge)
        till->ouvrirCaisse();
}

} // namespace

void ActionsRestaurant::encaisser(QWidget *contexte, CommandeAvecLignes commande, QString titre)
{
    // The coroutine is given shared pointers and not `this`, so the actions and the till live
    // until it ends.
    Async::launch(encaisserDepuis(contexte, _container.read(actionsRestaurantProvider),
                                  _container.read(caisseRestaurantProvider), std::move(commande), std::move(titre)));
}

} // namespace Kovalu::Restaurant
