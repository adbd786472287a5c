/*
 * Turns what the restaurant screens ask for into local database writes on tables, orders and
 * lines. A public command bounds or cuts its input where needed, writes through a private helper
 * or its own transaction, then requests a synchronisation pass once the write is stored. The
 * helpers toucher, changerStatut and changerLigne do not request that pass, so their callers must;
 * statut does, so commands ending with it do not ask again. Field changes made through toucher and
 * line moves are noted in suiviEnvois() before they are written. Opening orders, replacing tables
 * or groups and moving lines first await the current shop.
 */
#include "features/restaurant/actions.h"

#include "core/horloge.h"
#include "core/utils/texte.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/local/restaurant_operations_actions.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/menu.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/suivi_envois.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Ops = Local::OperationsRestaurant;

namespace {

// Raw UTF-16 text so that it can be constexpr; it becomes a QString only when returned as a
// refusal.
constexpr auto kSansBoutique = u"Aucune boutique sélectionnée.";

// Keeps the order of `lignes` and any duplicates; an empty vector gives an empty list.
QStringList identifiants(const std::vector<Local::LocalLigneCommande> &lignes)
{
    QStringList ids;
    for (const Local::LocalLigneCommande &ligne : lignes)
        ids << ligne.id;
    return ids;
}

// The table's order that lines moved there join: one still open before one waiting for its
// bill, then the oldest.
std::optional<QString> commandeDeLaTable(const std::vector<Ops::CommandeLignes> &enCours, const QString &tableId)
{
    // These point into `enCours`, so no order is copied for the sort; only the chosen id is copied
    // out.
    std::vector<const Local::LocalCommandeTable *> candidates;
    for (const Ops::CommandeLignes &c : enCours) {
        if (c.commande.tableId == tableId)
            candidates.push_back(&c.commande);
    }
    // The status is compared before the time: an order opened at 12:00 with status ADDITION comes
    // after one opened at 12:30 without it. Orders equal on both keep the sequence in which they
    // were read.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto *a, const auto *b) {
        const bool aAddition = a->statut == u"ADDITION"_s;
        const bool bAddition = b->statut == u"ADDITION"_s;
        if (aAddition != bAddition)
            return !aAddition;
        return a->ouverteLe < b->ouverteLe;
    });
    if (candidates.empty())
        return std::nullopt;
    return candidates.front()->id;
}

} // namespace

// Name stored as the author of orders, lines, reasons and offers. It is empty while the session
// has no value or nobody is signed in, so callers store it without a check.
QString ActionsRestaurant::moi() const
{
    const auto session = _container.read(Auth::authStateProvider);
    const auto &utilisateur = session.valueOrNull();
    return utilisateur && utilisateur->has_value() ? (*utilisateur)->nom : QString();
}

// The shop is awaited before anything is created, so a missing one leaves no trace. The id is
// returned only after the local write has finished, which lets deplacer put lines into the new
// order straight away.
QCoro::Task<std::optional<QString>> ActionsRestaurant::ouvrir(std::optional<QString> tableId, int couverts,
                                                               std::optional<QString> nomClient,
                                                               std::optional<Livraison> livraison)
{
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return std::nullopt;
    const QString id = container.read(Core::uuidSourceProvider)->next();
    auto commande =
        Local::LocalCommandesTableCompanion::insert(id, *boutique, container.read(Core::horlogeProvider)->now());
    commande.tableId = tableId;
    // A count of -3 is stored as 0, and 120 as 99.
    commande.couverts = qint64(std::clamp(couverts, 0, kCouvertsMax));
    if (nomClient)
        commande.nomClient = std::optional(Core::couperTexte(*nomClient, kNomMax));
    // A table wins over a delivery: with both, the order is SUR_PLACE, and the block below still
    // stores the phone and address.
    if (tableId)
        commande.type = QStringLiteral("SUR_PLACE");
    else if (livraison)
        commande.type = QStringLiteral("LIVRAISON");
    else
        commande.type = QStringLiteral("EMPORTER");
    if (livraison) {
        // Trimmed before the cut, so that leading spaces do not use up the room left for the text.
        commande.telephoneClient = std::optional(Core::couperTexte(livraison->telephone.trimmed(), kTelephoneMax));
        commande.adresseLivraison = std::optional(Core::couperTexte(livraison->adresse.trimmed(), kAdresseMax));
    }
    commande.serveurNom = moi();
    auto ecriture = ouvrirCommande(container.read(Local::appDatabaseProvider), commande);
    co_await std::move(ecriture);
    container.read(restaurantSyncProvider)->bientot();
    co_return id;
}

QCoro::Task<std::optional<QString>> ActionsRestaurant::enregistrerTables(QList<TableSaisie> tables)
{
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return QString::fromUtf16(kSansBoutique);
    auto uuids = container.read(Core::uuidSourceProvider);
    std::vector<Local::LocalTableResto> lignes;
    for (const TableSaisie &table : tables) {
        // A known table keeps its id because orders refer to it through tableId; with a new id,
        // commandeDeLaTable would no longer find the orders open there.
        const QString id = table.id ? *table.id : uuids->next();
        // The rank is the number of rows already collected, read before this one is added: the
        // first table gets 0, the second 1, the third 2.
        lignes.push_back({.id = id,
                          .boutiqueId = *boutique,
                          .nom = table.nom.trimmed(),
                          .zone = table.zone.trimmed(),
                          .ordre = qint64(lignes.size()),
                          .synced = false});
    }
    auto ecriture = container.read(Local::appDatabaseProvider)->remplacerTablesResto(*boutique, std::move(lignes), false);
    co_await std::move(ecriture);
    container.read(restaurantSyncProvider)->bientot();
    co_return std::nullopt;
}

// Follows the same path as enregistrerTables, with the rank again taken from the number of rows
// collected, but draws no id here and leaves the conversion to groupeVersLocal.
QCoro::Task<std::optional<QString>> ActionsRestaurant::enregistrerGroupes(QList<Remote::GroupeOptions> groupes)
{
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return QString::fromUtf16(kSansBoutique);
    std::vector<Local::LocalGroupeOptions> lignes;
    for (const Remote::GroupeOptions &groupe : groupes)
        lignes.push_back(groupeVersLocal(groupe, *boutique, qint64(lignes.size()), false));
    auto ecriture =
        container.read(Local::appDatabaseProvider)->remplacerGroupesOptions(*boutique, std::move(lignes), false);
    co_await std::move(ecriture);
    container.read(restaurantSyncProvider)->bientot();
    co_return std::nullopt;
}

QCoro::Task<void> ActionsRestaurant::epuise(QString produitId, bool epuise)
{
    auto &container = _container;
    auto marquage = Catalogue::marquerEpuise(container, std::move(produitId), epuise);
    // False means that nothing was written, so there is nothing to send.
    const bool ecrit = co_await std::move(marquage);
    if (ecrit)
        container.read(restaurantSyncProvider)->bientot();
}

// Reads the same clock provider as ouvrir, so that opening times and later changes come from one
// source.
QDateTime ActionsRestaurant::maintenant() const
{
    return _container.read(Core::horlogeProvider)->now();
}

// Requests a pass without waiting for it. Call it after the write has been awaited, otherwise the
// pass could run before the change is stored.
void ActionsRestaurant::envoyer() const
{
    _container.read(restaurantSyncProvider)->bientot();
}

// Hands over the time of the change with the status and leaves the pass to the caller: annuler,
// rouvrir and demanderAddition each call envoyer afterwards.
QCoro::Task<void> ActionsRestaurant::changerStatut(QString commandeId, QString statut)
{
    auto ecriture =
        changerStatutCommande(_container.read(Local::appDatabaseProvider), commandeId, statut, std::nullopt, maintenant());
    co_await std::move(ecriture);
}

// Common path of the commands that change an order's fields. Callers assign in `changements` only
// the columns they mean to change; `champ` is the key to note, and without it nothing is noted.
QCoro::Task<void> ActionsRestaurant::toucher(QString commandeId, Local::LocalCommandesTableCompanion changements,
                                             std::optional<QString> champ)
{
    if (champ)
        suiviEnvois().noter(commandeId, *champ);
    // The lambda captures the coroutine's parameters by reference, so the write must be awaited
    // before the coroutine ends, as it is below. The other transactions here follow the same rule.
    auto ecriture = _container.read(Local::appDatabaseProvider)->transaction([&](Local::Requetes &r) {
        Ops::modifierCommande(r, commandeId, changements);
    });
    co_await std::move(ecriture);
}

// Each caller passes the one value it changes and leaves the others absent. An empty note is still
// a value, which differs from passing none.
QCoro::Task<void> ActionsRestaurant::changerLigne(QString ligneId, std::optional<qint64> quantite,
                                                  std::optional<QString> note, std::optional<qint64> service)
{
    auto ecriture = _container.read(Local::appDatabaseProvider)->transaction([&](Local::Requetes &r) {
        return Ops::modifierLigneEnAttente(r, ligneId, quantite, note, service);
    });
    co_await std::move(ecriture);
}

QCoro::Task<void> ActionsRestaurant::ajouter(CommandeAvecLignes commande, Local::LocalProduit produit, qint64 service,
                                             AjoutLigne ajout)
{
    // Trimmed after the cut, so a note made only of spaces ends up empty and may still merge
    // below.
    const QString note = Core::couperTexte(ajout.note, kNoteMax).trimmed();
    // At least one unit is added, even for 0 or less; cancelling goes through quantite.
    const qint64 quantite = std::clamp(ajout.quantite, 1, kQuantiteMax);
    const QString options = Remote::OptionChoisie::ecrire(ajout.options);
    // The unit price includes the options: a product at 2000 with options at 300 and 200 gives
    // 2500, whatever the quantity.
    double prix = produit.prixVenteSuggere;
    for (const Remote::OptionChoisie &option : ajout.options)
        prix += option.prix;
    auto ligne = Local::LocalLignesCommandeCompanion::insert(_container.read(Core::uuidSourceProvider)->next(),
                                                             commande.id(), produit.nom, prix, maintenant());
    ligne.produitId = std::optional(produit.id);
    ligne.quantite = quantite;
    ligne.note = note;
    ligne.auteurNom = moi();
    ligne.optionsJson = options;
    ligne.service = service;
    const QString commandeId = commande.id();
    const std::vector<Local::LocalLigneCommande> connues = commande.lignes();

    // The merge reads and writes in one transaction: two quick taps on the same dish then count
    // twice, whatever their caller, instead of both raising the quantity the line had before.
    auto ecriture = _container.read(Local::appDatabaseProvider)->transaction([&](Local::Requetes &r) {
        // The stored lines come first, since the caller's copy may date from before the last tap;
        // `connues` serves only when the order is not found.
        const auto lue = Ops::getCommandeAvecLignes(r, commandeId);
        const std::vector<Local::LocalLigneCommande> &lignes = lue ? lue->lignes : connues;
        // An item with a note gets its own line, and a stored line with a note is not a candidate
        // either: the note would otherwise cover units it was not written for.
        if (note.isEmpty()) {
            const auto candidate = std::find_if(lignes.begin(), lignes.end(), [&](const Local::LocalLigneCommande &l) {
                return l.statut == u"A_ENVOYER"_s && l.produitId == produit.id && l.note.isEmpty() &&
                       l.optionsJson == options && l.service == service;
            });
            // Only the first matching line is considered. If it holds 997, adding 2 gives 999 and
            // merges, while adding 3 would give 1000 and makes a new line instead.
            if (candidate != lignes.end() && candidate->quantite + quantite <= kQuantiteMax) {
                Ops::modifierLigneEnAttente(r, candidate->id, candidate->quantite + quantite, std::nullopt, std::nullopt);
                return;
            }
        }
        QString poste = Ops::posteRubrique(r, produit.categorieId).value_or(QString());
        // When the category gives no post, or one other than these two, stock tracking decides: a
        // tracked product goes to BAR, any other to CUISINE. The line thus carries a post that
        // lignesBonCuisine prints.
        if (poste != u"CUISINE"_s && poste != u"BAR"_s)
            poste = produit.suiviStock ? u"BAR"_s : u"CUISINE"_s;
        ligne.poste = poste;
        Ops::ajouterLigne(r, ligne);
    });
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::quantite(Local::LocalLigneCommande ligne, int quantite)
{
    // A line already cancelled is left alone, without a write. There is no envoyer on this path
    // because statut requests the pass itself.
    if (quantite <= 0) {
        if (ligne.statut != u"ANNULEE"_s) {
            auto annulation = statut(QStringList{ligne.id}, u"ANNULEE"_s);
            co_await std::move(annulation);
        }
        co_return;
    }
    // 1200 becomes 999; no lower bound is needed, since 0 and less have already returned.
    auto ecriture = changerLigne(ligne.id, qint64(std::min(quantite, kQuantiteMax)), std::nullopt, std::nullopt);
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::note(Local::LocalLigneCommande ligne, QString note)
{
    auto ecriture = changerLigne(ligne.id, std::nullopt, Core::couperTexte(note, kNoteMax), std::nullopt);
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::moment(Local::LocalLigneCommande ligne, qint64 service)
{
    auto ecriture = changerLigne(ligne.id, std::nullopt, std::nullopt, service);
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::statut(QStringList ligneIds, QString statut)
{
    // Read once, so that all the lines of the call share the same time.
    const QDateTime quand = maintenant();
    auto ecriture = _container.read(Local::appDatabaseProvider)->transaction([&](Local::Requetes &r) {
        Ops::changerStatutLignes(r, ligneIds, statut, quand);
    });
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<int> ActionsRestaurant::envoyerEnCuisine(CommandeAvecLignes commande)
{
    // The lines are chosen from the order as the caller holds it, and the result is the size of
    // that choice, 0 when nothing is left to send.
    const QStringList ids = identifiants(commande.prochainEnvoi());
    auto envoi = statut(ids, u"EN_CUISINE"_s);
    co_await std::move(envoi);
    co_return int(ids.size());
}

QCoro::Task<void> ActionsRestaurant::annuler(CommandeAvecLignes commande)
{
    auto base = _container.read(Local::appDatabaseProvider);
    const QString id = commande.id();
    auto lecture = base->lire([&id](Local::Requetes &r) { return Ops::getCommandeAvecLignes(r, id); });
    const std::optional<Ops::CommandeLignes> lue = co_await std::move(lecture);
    // Read again because a payment may have been recorded since the screen got `commande`. The
    // caller's copy is used only when the order is not found.
    const CommandeAvecLignes actuelle = lue ? CommandeAvecLignes(lue->commande, lue->lignes) : commande;
    if (!actuelle.annulable())
        co_return;
    auto ecriture = changerStatut(id, u"ANNULEE"_s);
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::annulerAvecMotif(std::vector<Local::LocalLigneCommande> lignes, QString motif)
{
    if (motif.trimmed().isEmpty())
        co_return;
    const QStringList ids = identifiants(lignes);
    const QString auteur = moi();
    // The reason is stored before the status: if this write throws, the lines are not cancelled
    // without it. The call to statut then requests the pass for both changes.
    auto ecriture = _container.read(Local::appDatabaseProvider)->transaction([&](Local::Requetes &r) {
        Ops::noterMotif(r, ids, motif, auteur);
    });
    co_await std::move(ecriture);
    auto annulation = statut(ids, u"ANNULEE"_s);
    co_await std::move(annulation);
}

QCoro::Task<void> ActionsRestaurant::offrir(Local::LocalLigneCommande ligne, bool offert, QString motif)
{
    const QString auteur = moi();
    auto ecriture = _container.read(Local::appDatabaseProvider)->transaction([&](Local::Requetes &r) {
        // The same call grants or withdraws the offer, according to `offert`.
        Ops::offrirLigne(r, ligne.id, motif, offert, auteur);
    });
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::deplacer(std::vector<Local::LocalLigneCommande> lignes, QString tableId)
{
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return;
    auto base = container.read(Local::appDatabaseProvider);
    auto lecture = base->lire([&boutique](Local::Requetes &r) {
        return Ops::getCommandesAvecLignes(r, Ops::FiltreCommandes::EnCours, *boutique);
    });
    const std::vector<Ops::CommandeLignes> enCours = co_await std::move(lecture);
    std::optional<QString> destination = commandeDeLaTable(enCours, tableId);
    if (!destination) {
        // Uses the defaults of ouvrir: no guests, no customer name, and type SUR_PLACE since a
        // table is given.
        auto ouverture = ouvrir(tableId);
        destination = co_await std::move(ouverture);
        if (!destination)
            co_return;
    }
    const QStringList ids = identifiants(lignes);
    // Noted only once a destination is certain, and before the write, so that a send starting in
    // between already knows of the move.
    suiviEnvois().noterDeplacement(ids);
    auto ecriture = base->transaction([&](Local::Requetes &r) { Ops::deplacerLignes(r, ids, *destination); });
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<std::optional<QString>> ActionsRestaurant::fusionner(CommandeAvecLignes commande, QString autreId)
{
    auto base = _container.read(Local::appDatabaseProvider);
    const QString sourceId = commande.id();
    // Both orders are read from the database, since the discount, lines or tip in `commande` may
    // be out of date. If either is missing, nothing is merged and no refusal is returned.
    auto lecture = base->lire([&](Local::Requetes &r) {
        return std::pair(Ops::getCommandeAvecLignes(r, sourceId), Ops::getCommande(r, autreId));
    });
    const auto [source, destination] = co_await std::move(lecture);
    if (source && destination) {
        // Checked before anything is noted, so that a refusal leaves no trace in suiviEnvois(). A
        // discount on the destination does not block the merge.
        if (source->commande.remiseType)
            co_return u"Cette table a une remise : retirez-la (ou encaissez la table) avant de la réunir avec une autre."_s;
        QStringList actives;
        for (const Local::LocalLigneCommande &ligne : source->lignes) {
            if (ligne.statut != u"ANNULEE"_s)
                actives << ligne.id;
        }
        // Noted before the write, so that a send read in between cannot leave them out.
        suiviEnvois().noterDeplacement(actives);
        // The tip is noted on the destination, and only when the source brings one; the source
        // itself has its status noted.
        if (source->commande.pourboire > 0)
            suiviEnvois().noter(autreId, QString::fromLatin1(Remote::EnvoiCommande::kPourboire));
        suiviEnvois().noter(sourceId, QString::fromLatin1(Remote::EnvoiCommande::kStatut));
        const QDateTime quand = maintenant();
        auto ecriture = base->transaction([&](Local::Requetes &r) {
            Ops::fusionnerCommandes(r, sourceId, autreId, reunirPaiementsTextes, quand);
        });
        co_await std::move(ecriture);
    }
    envoyer();
    co_return std::nullopt;
}

QCoro::Task<void> ActionsRestaurant::rouvrir(CommandeAvecLignes commande)
{
    auto ecriture = changerStatut(commande.id(), u"OUVERTE"_s);
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::demanderAddition(CommandeAvecLignes commande)
{
    auto ecriture = changerStatut(commande.id(), u"ADDITION"_s);
    co_await std::move(ecriture);
    envoyer();
}

// Sets the three contact fields together, so an empty argument is stored as empty text instead of
// keeping the former value. They are noted under a single key, kNomClient.
QCoro::Task<void> ActionsRestaurant::client(CommandeAvecLignes commande, QString adresse, QString nom, QString telephone)
{
    Local::LocalCommandesTableCompanion changements;
    changements.adresseLivraison = std::optional(Core::couperTexte(adresse.trimmed(), kAdresseMax));
    changements.nomClient = std::optional(Core::couperTexte(nom.trimmed(), kNomMax));
    changements.telephoneClient = std::optional(Core::couperTexte(telephone.trimmed(), kTelephoneMax));
    auto ecriture = toucher(commande.id(), changements, QString::fromLatin1(Remote::EnvoiCommande::kNomClient));
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::couverts(CommandeAvecLignes commande, int couverts)
{
    Local::LocalCommandesTableCompanion changements;
    changements.couverts = qint64(couverts);
    auto ecriture = toucher(commande.id(), changements, QString::fromLatin1(Remote::EnvoiCommande::kCouverts));
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::changerTable(CommandeAvecLignes commande, QString tableId)
{
    Local::LocalCommandesTableCompanion changements;
    changements.tableId = std::optional(tableId);
    auto ecriture = toucher(commande.id(), changements, QString::fromLatin1(Remote::EnvoiCommande::kTable));
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::pourboire(CommandeAvecLignes commande, double montant)
{
    Local::LocalCommandesTableCompanion changements;
    changements.pourboire = montant;
    auto ecriture = toucher(commande.id(), changements, QString::fromLatin1(Remote::EnvoiCommande::kPourboire));
    co_await std::move(ecriture);
    envoyer();
}

QCoro::Task<void> ActionsRestaurant::remise(CommandeAvecLignes commande, QString motif, std::optional<QString> type,
                                            double valeur)
{
    Local::LocalCommandesTableCompanion changements;
    changements.remiseType = type;
    // Without a type, the value and reason are reset too: a call with no type and a value of 10
    // stores 0 and an empty reason.
    changements.remiseValeur = type ? valeur : 0.0;
    changements.remiseMotif = type ? motif.trimmed() : QString();
    auto ecriture = toucher(commande.id(), changements, QString::fromLatin1(Remote::EnvoiCommande::kRemise));
    co_await std::move(ecriture);
    envoyer();
}

// The object keeps a reference to the container that created it, so it must not be used once that
// container is gone.
const State::Provider<std::shared_ptr<ActionsRestaurant>> actionsRestaurantProvider{
    [](State::Ref &ref) { return std::make_shared<ActionsRestaurant>(ref.container()); },
    {.name = QStringLiteral("actionsRestaurant")}};

} // namespace Kovalu::Restaurant
