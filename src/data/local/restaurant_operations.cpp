/*
 * Stores and reads the restaurant's working data in the local database: room tables, option
 * groups, sold-out marks, orders and their lines, through the caller's `Requetes`. Edits of orders
 * and lines made here clear `synced` and set or raise `rev`. The sender lists what waits, then
 * confirms with the `rev` it sent, so a row changed during the upload stays waiting. Server copies
 * of orders enter by `fusionnerCommandeServeur`, which settles the order first, then its lines; it
 * leaves a waiting line as it is and keeps progress made here that a stale copy would undo.
 * Whatever touches several rows runs in one transaction, so a failure leaves the earlier state.
 */
#include "data/local/restaurant_operations.h"

#include "core/errors/app_exception.h"
#include "core/json/json.h"
#include "data/local/lecture.h"
#include "data/local/tables.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Kovalu::Local::OperationsRestaurant {

std::vector<LocalTableResto> getTablesResto(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalTableResto>(r.connexion(), u"SELECT * FROM local_tables_resto WHERE boutique_id = ? ORDER BY ordre ASC"_qs,
                                   {boutiqueId});
}

// The query stops at the first waiting row; that the callback ran at all is the answer, and the
// selected value is not read.
bool aTablesRestoNonSync(Requetes &r, const QString &boutiqueId)
{
    bool trouve = false;
    r.connexion().forEach(u"SELECT 1 AS n FROM local_tables_resto WHERE boutique_id = ? AND synced = 0 LIMIT 1"_qs,
                               {boutiqueId}, [&](const Sql::Row &) { trouve = true; });
    return trouve;
}

// Replaces the shop's whole set: the old rows go first, so a table missing from `tables`
// disappears and an empty list clears the shop. The transaction brings the former rows back if an
// insert fails. `synced` overrides the flag each element carries; with false,
// `aTablesRestoNonSync` reports the new rows as waiting.
void remplacerTablesResto(Requetes &r, const QString &boutiqueId, std::vector<LocalTableResto> tables, bool synced)
{
    r.transaction([&] {
        r.supprimer(Tables::localTablesResto(), u"boutique_id = ?"_qs, {boutiqueId});
        for (LocalTableResto &table : tables) {
            table.synced = synced;
            r.inserer(Tables::localTablesResto(), table.colonnes());
        }
    });
}

std::vector<LocalGroupeOptions> getGroupesOptions(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalGroupeOptions>(
        r.connexion(), u"SELECT * FROM local_groupes_options WHERE boutique_id = ? ORDER BY ordre ASC"_qs, {boutiqueId});
}

bool aGroupesOptionsNonSync(Requetes &r, const QString &boutiqueId)
{
    bool trouve = false;
    r.connexion().forEach(u"SELECT 1 AS n FROM local_groupes_options WHERE boutique_id = ? AND synced = 0 LIMIT 1"_qs,
                               {boutiqueId}, [&](const Sql::Row &) { trouve = true; });
    return trouve;
}

// Works like `remplacerTablesResto`, except that the order of the list counts as well: `ordre` is
// rewritten here, while tables keep the one they bring.
void remplacerGroupesOptions(Requetes &r, const QString &boutiqueId, std::vector<LocalGroupeOptions> groupes, bool synced)
{
    r.transaction([&] {
        r.supprimer(Tables::localGroupesOptions(), u"boutique_id = ?"_qs, {boutiqueId});
        for (size_t i = 0; i < groupes.size(); ++i) {
            // The position becomes the stored rank whatever the group held before: the third group
            // gets 2. `getGroupesOptions` sorts on it and so gives the list back in the same
            // sequence.
            groupes[i].ordre = qint64(i);
            groupes[i].synced = synced;
            r.inserer(Tables::localGroupesOptions(), groupes[i].colonnes());
        }
    });
}

// Lifting a mark writes a row with `epuise` false instead of deleting it. That row, with `synced`
// false, is what `getEpuisesNonSync` finds, so the lifting can be uploaded just like the marking.
void marquerEpuise(Requetes &r, const QString &boutiqueId, const QString &produitId, bool epuise)
{
    auto marque = LocalEpuisesCompanion::insert(boutiqueId, produitId);
    marque.epuise = epuise;
    marque.synced = false;
    r.upsert(Tables::localEpuises(), marque.colonnes());
}

// A row alone does not mean sold out: lifted marks stay in the table with `epuise` = 0, and rows
// under another `jour` than `kJourEpuise` do not count.
QSet<QString> getProduitsEpuises(Requetes &r, const QString &boutiqueId)
{
    QSet<QString> produits;
    r.connexion().forEach(u"SELECT produit_id FROM local_epuises WHERE boutique_id = ? AND jour = ? AND epuise = 1"_qs,
                               {boutiqueId, kJourEpuise},
                               [&](const Sql::Row &l) { produits.insert(l.text("produit_id")); });
    return produits;
}

std::vector<LocalEpuise> getEpuisesNonSync(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalEpuise>(r.connexion(), u"SELECT * FROM local_epuises WHERE boutique_id = ? AND synced = 0"_qs,
                               {boutiqueId});
}

void marquerEpuiseEnvoye(Requetes &r, const QString &boutiqueId, const QString &produitId, const QString &jour)
{
    LocalEpuisesCompanion c;
    // `synced` is the one column set in this companion, so the update leaves the mark itself,
    // `epuise`, unchanged.
    c.synced = true;
    r.mettreAJour(Tables::localEpuises(), c.colonnes(), u"boutique_id = ? AND produit_id = ? AND jour = ?"_qs,
                  {boutiqueId, produitId, jour});
}

// Replaces the marks already sent by the server's list, while those still waiting here win over
// it. Example: the server lists A and B, but B was lifted here and not yet sent; A is inserted as
// sold out, B keeps its waiting row with `epuise` = 0.
void rafraichirEpuises(Requetes &r, const QString &boutiqueId, const QStringList &produitsEpuisesServeur)
{
    r.transaction([&] {
        QSet<QString> enAttente;
        r.connexion().forEach(
            u"SELECT produit_id FROM local_epuises WHERE boutique_id = ? AND synced = 0 AND jour = ?"_qs,
            {boutiqueId, kJourEpuise}, [&](const Sql::Row &l) { enAttente.insert(l.text("produit_id")); });
        // What remains after this delete is exactly the set collected in `enAttente`: waiting rows
        // of `kJourEpuise`. A row of another `jour` goes even if it was still waiting.
        r.supprimer(Tables::localEpuises(), u"boutique_id = ? AND (synced = 1 OR jour <> ?)"_qs, {boutiqueId, kJourEpuise});
        for (const QString &produitId : produitsEpuisesServeur) {
            if (enAttente.contains(produitId))
                continue;
            auto marque = LocalEpuisesCompanion::insert(boutiqueId, produitId);
            marque.epuise = true;
            marque.synced = true;
            // The last argument skips a row that conflicts with an existing one, so a product
            // named twice in the server's list does not fail the transaction.
            r.inserer(Tables::localEpuises(), marque.colonnes(), true);
        }
    });
}

namespace {

// The SQL twin of `enCours()` below: a status added to one must be added to the other, or queries
// and merge would disagree on which orders are finished. It expects the orders table under the
// alias c.
const QString kEnCours = u"c.statut IN ('OUVERTE', 'ADDITION')"_qs;

// Each filter takes one bound value, the shop. The kitchen's filter also keeps an order that is
// already paid as long as one of its lines is being prepared or is ready, since those dishes still
// have to go out. The subquery uses the alias k because `commandesLignes` also puts this text in a
// query where l is taken.
QString filtreSql(FiltreCommandes filtre)
{
    switch (filtre) {
    case FiltreCommandes::EnCours:
        return u"c.boutique_id = ? AND "_qs + kEnCours;
    case FiltreCommandes::EnCuisine:
        return u"c.boutique_id = ? AND ("_qs + kEnCours
               + u" OR (c.statut = 'PAYEE' AND EXISTS (SELECT 1 FROM local_lignes_commande k WHERE k.commande_id = c.id "
                 "AND k.statut IN ('EN_CUISINE', 'PRETE'))))"_qs;
    }
    return {};
}

// Orders and lines chosen by one filter on the order (alias c), read table by table and paired.
std::vector<CommandeLignes> commandesLignes(Requetes &r, const QString &filtre, const Sql::Args &arguments)
{
    // `positions` maps an order's identifier to its index in `commandes`, so each line finds its
    // order without a search and the order of the first query is kept.
    std::vector<CommandeLignes> commandes;
    QHash<QString, size_t> positions;
    r.connexion().forEach(u"SELECT c.* FROM local_commandes_table c WHERE "_qs + filtre
                              + u" ORDER BY c.ouverte_le ASC, c.rowid ASC"_qs,
                          arguments, [&](const Sql::Row &ligne) {
                              // Recorded before the push, when the size is still the index the new
                              // element will get.
                              positions.insert(ligne.text("id"), commandes.size());
                              commandes.push_back({LocalCommandeTable::lire(ligne), {}});
                          });
    if (commandes.empty())
        return commandes;
    // The same filter and arguments serve a second time, so the filter may refer to outer columns
    // through c alone. The `rowid` settles equal dates, which keeps the sequence stable between
    // two reads.
    r.connexion().forEach(u"SELECT l.* FROM local_lignes_commande l JOIN local_commandes_table c ON c.id = l.commande_id "
                          "WHERE "_qs + filtre + u" ORDER BY l.creee_le ASC, l.rowid ASC"_qs,
                          arguments, [&](const Sql::Row &ligne) {
                              LocalLigneCommande l = LocalLigneCommande::lire(ligne);
                              const auto position = positions.constFind(l.commandeId);
                              // A line whose order was not in the first result is left out.
                              if (position != positions.constEnd())
                                  commandes[*position].lignes.push_back(std::move(l));
                          });
    return commandes;
}

// Inside `fusionnerCommandeServeur` this exception crosses the transaction, so one unreadable
// field leaves the whole order, lines included, as it was before.
[[noreturn]] void illisible(const char *cle)
{
    throw Core::AppException(Core::AppException::Kind::Server,
                       u"La commande reçue du serveur est illisible (champ « %1 »)."_qs.arg(QLatin1String(cle)));
}

// A text of the server's object: missing or null is none, another kind is an error.
std::optional<QString> texteServeur(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    if (valeur.isUndefined() || valeur.isNull())
        return std::nullopt;
    if (!valeur.isString())
        illisible(cle);
    return valeur.toString();
}

// The default stands in for a missing or null field; an empty text sent by the server is kept as
// it is.
QString texteServeur(const QJsonObject &objet, const char *cle, const QString &defaut)
{
    return texteServeur(objet, cle).value_or(defaut);
}

// The identifier of an order or a line: without one, rows would collapse into one under "".
QString identifiantServeur(const QJsonObject &objet)
{
    const QString id = texteServeur(objet, "id", QString());
    if (id.isEmpty())
        illisible("id");
    return id;
}

// A count; one beyond 64 bits is no count (the cast of such a real is undefined).
qint64 entierServeur(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    if (valeur.isDouble()) {
        const double n = valeur.toDouble();
        // The lower bound is included because -2^63 fits in a `qint64`, the upper one excluded
        // because 2^63 does not. Written as a negation, the test also refuses NaN, which fails
        // both comparisons.
        if (!(n >= -0x1p63 && n < 0x1p63))
            illisible(cle);
        // The cast drops the fraction: 2.7 gives 2.
        return qint64(n);
    }
    if (valeur.isString()) {
        static const QRegularExpression entier(u"^[+-]?[0-9]+$"_qs);
        const QString texte = valeur.toString().trimmed();
        bool ok = false;
        const qint64 n = texte.toLongLong(&ok);
        // `toLongLong` fails alike for a word and for a number that is too long; the pattern tells
        // them apart. "99999999999999999999" is a whole number out of range and raises the error,
        // while "abc" or "2.5" reads as 0.
        if (!ok && entier.match(texte).hasMatch())
            illisible(cle);
        return ok ? n : 0;
    }
    return 0;
}

// An amount; "nan", "inf" or a number too large for a real is no amount and would poison every total.
double reelServeur(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    double n = 0.0;
    if (valeur.isDouble()) {
        n = valeur.toDouble();
    } else if (valeur.isString()) {
        bool ok = false;
        n = valeur.toString().trimmed().toDouble(&ok);
        if (!ok && !std::isinf(n))
            return 0.0;
    }
    if (!std::isfinite(n))
        illisible(cle);
    return n;
}

// A line's quantity or price: below 0 it is no value a line can have, and would take from every
// total it enters.
qint64 quantiteServeur(const QJsonObject &objet, const char *cle)
{
    const qint64 n = entierServeur(objet, cle);
    if (n < 0)
        illisible(cle);
    return n;
}

double prixServeur(const QJsonObject &objet, const char *cle)
{
    const double n = reelServeur(objet, cle);
    if (n < 0)
        illisible(cle);
    return n;
}

// Anything but an array gives an empty text, while an empty array gives "[]": a list that was not
// sent stays distinct from one without elements.
QString texteListe(const QJsonValue &valeur)
{
    return valeur.isArray() ? QString::fromUtf8(QJsonDocument(valeur.toArray()).toJson(QJsonDocument::Compact)) : QString();
}

// The server's payments that can be read: an element that is not an object is left out, so it
// does not make the whole list read as none.
QJsonArray paiementsLisibles(const QJsonValue &paiements)
{
    QJsonArray lisibles;
    for (const QJsonValue &paiement : paiements.toArray()) {
        if (paiement.isObject())
            lisibles.append(paiement);
    }
    return lisibles;
}

// The identifiers of the payments of a stored payments text; none for a text that is not a list.
QStringList idsPaiements(const QString &texte)
{
    QStringList ids;
    for (const QJsonValue &p : QJsonDocument::fromJson(texte.toUtf8()).array())
        if (p.isObject())
            ids << Json::enTexte(p.toObject().value(QLatin1String("id")));
    return ids;
}

// Every other status counts as finished, including one this code does not know.
bool enCours(const QString &statut)
{
    return statut == u"OUVERTE"_qs || statut == u"ADDITION"_qs;
}

// Rank of a line status on its way to the table; none for "ANNULEE" and for a status outside the
// vocabulary.
std::optional<int> rangStatut(const QString &statut)
{
    static const QStringList ordre{u"A_ENVOYER"_qs, u"EN_CUISINE"_qs, u"PRETE"_qs, u"SERVIE"_qs};
    const qsizetype rang = ordre.indexOf(statut);
    // Ranks run from 0 for "A_ENVOYER" to 3 for "SERVIE".
    return rang < 0 ? std::nullopt : std::optional(int(rang));
}

// What a stale copy from another device may not undo on a line: a status only goes forward, a
// cancelled line stays cancelled, and paid units only grow. The local value is kept and the line
// waits for upload again, so that the server's copy is mended too. True when something was kept.
bool garderLeLocal(LocalLigneCommande &serveur, const LocalLigneCommande &locale)
{
    bool garde = false;
    const bool ressuscitee = locale.statut == u"ANNULEE"_qs && serveur.statut != u"ANNULEE"_qs;
    const auto rangLocal = rangStatut(locale.statut);
    const auto rangServeur = rangStatut(serveur.statut);
    // Both ranks are needed to compare. Local "PRETE" (2) against "EN_CUISINE" (1) from the server
    // keeps "PRETE"; against "ANNULEE", which has no rank, the server's cancellation is accepted.
    if (ressuscitee || (rangLocal && rangServeur && *rangServeur < *rangLocal)) {
        serveur.statut = locale.statut;
        serveur.envoyeeLe = locale.envoyeeLe;
        if (ressuscitee) {
            // The reason and author of the cancellation go with it.
            serveur.motif = locale.motif;
            serveur.modifiePar = locale.modifiePar;
        }
        garde = true;
    }
    // Judged apart from the status: with 2 units paid here and 1 in the copy, 2 is kept even when
    // the server's status is accepted.
    if (serveur.quantitePayee < locale.quantitePayee) {
        serveur.quantitePayee = locale.quantitePayee;
        garde = true;
    }
    return garde;
}

// Returns the line's id.
QString fusionnerLigne(Requetes &r, const QString &commandeId, const QJsonObject &objet, const QDateTime &maintenant)
{
    const QString id = identifiantServeur(objet);
    const auto locale = premiere<LocalLigneCommande>(r.connexion(), u"SELECT * FROM local_lignes_commande WHERE id = ?"_qs, {id});
    // A line waiting for upload is left entirely alone, since its own upload will carry it. Its
    // identifier is still returned, because the caller needs to know that the server's copy holds
    // this line.
    if (locale && !locale->synced)
        return id;
    LocalLigneCommande l;
    l.id = id;
    l.commandeId = commandeId;
    l.produitId = texteServeur(objet, "produit_id");
    l.nom = texteServeur(objet, "nom", QString());
    l.prixUnitaire = prixServeur(objet, "prix_unitaire");
    l.quantite = quantiteServeur(objet, "quantite");
    l.note = texteServeur(objet, "note", QString());
    l.poste = texteServeur(objet, "poste", u"CUISINE"_qs);
    l.statut = texteServeur(objet, "statut", u"A_ENVOYER"_qs);
    l.auteurNom = texteServeur(objet, "auteur_nom", QString());
    l.creeeLe = dateServeur(objet.value(QLatin1String("creee_le"))).value_or(maintenant);
    l.envoyeeLe = dateServeur(objet.value(QLatin1String("envoyee_le")));
    // `rev` and `imprimee` are not read from the server's object: they are carried over from the
    // row here, or start at 0 and false for a line not known yet.
    l.rev = locale ? locale->rev : 0;
    l.synced = true;
    l.imprimee = locale && locale->imprimee;
    l.optionsJson = texteListe(objet.value(QLatin1String("options")));
    l.service = entierServeur(objet, "service");
    // Only the JSON value true counts; 1 or the text "true" does not make the line free.
    l.offert = objet.value(QLatin1String("offert")) == QJsonValue(true);
    l.motif = texteServeur(objet, "motif", QString());
    l.modifiePar = texteServeur(objet, "modifie_par", QString());
    l.quantitePayee = quantiteServeur(objet, "quantite_payee");
    // Must follow the filling of all fields, as `garderLeLocal` corrects `l` in place. The raised
    // `rev` gives the mended line a revision of its own, which a confirmation of an earlier upload
    // does not match.
    if (locale && garderLeLocal(l, *locale)) {
        l.rev = locale->rev + 1;
        l.synced = false;
    }
    r.upsert(Tables::localLignesCommande(), l.toCompanion().colonnes());
    return id;
}

} // namespace

std::vector<CommandeLignes> getCommandesAvecLignes(Requetes &r, FiltreCommandes filtre, const QString &boutiqueId)
{
    return commandesLignes(r, filtreSql(filtre), {boutiqueId});
}

// An unknown identifier gives nothing; an order without lines is returned with an empty list.
std::optional<CommandeLignes> getCommandeAvecLignes(Requetes &r, const QString &commandeId)
{
    auto commandes = commandesLignes(r, u"c.id = ?"_qs, {commandeId});
    if (commandes.empty())
        return std::nullopt;
    return std::move(commandes.front());
}

void ouvrirCommande(Requetes &r, LocalCommandesTableCompanion commande)
{
    commande.rev = 1;
    commande.synced = false;
    r.inserer(Tables::localCommandesTable(), commande.colonnes());
}

// Marks the order as waiting under a new revision and writes the changes, both or neither.
// Example: revision 4 is being uploaded when a change makes it 5; `confirmerEnvoiCommande` with 4
// then matches no row, and the order is sent again. The changes are written second, so a `rev` or
// `synced` set in `changements` would replace the values written just before.
void modifierCommande(Requetes &r, const QString &commandeId, const LocalCommandesTableCompanion &changements)
{
    r.transaction([&] {
        r.connexion().execute(u"UPDATE local_commandes_table SET rev = rev + 1, synced = 0 WHERE id = ?"_qs, {commandeId});
        r.mettreAJour(Tables::localCommandesTable(), changements.colonnes(), u"id = ?"_qs, {commandeId});
    });
}

void changerStatutCommande(Requetes &r, const QString &commandeId, const QString &statut,
                           const std::optional<QString> &venteIdLocal, const QDateTime &maintenant)
{
    LocalCommandesTableCompanion changements;
    changements.statut = statut;
    // Any status that ends the order dates its closing, which `nettoyerCommandesTerminees` relies
    // on: it skips orders without a closing time.
    if (statut != u"OUVERTE"_qs && statut != u"ADDITION"_qs)
        changements.fermeeLe = std::optional(maintenant);
    // Without a sale given, the column is not part of the update and a sale already linked stays
    // linked.
    if (venteIdLocal)
        changements.venteIdLocal = venteIdLocal;
    modifierCommande(r, commandeId, changements);
}

// An order that was sent itself is listed again as soon as one of its lines waits. The comparison
// in ORDER BY is 0 or 1, which puts cancelled orders last.
QStringList commandesAEnvoyer(Requetes &r, const QString &boutiqueId)
{
    QStringList ids;
    r.connexion().forEach(
        u"SELECT c.id FROM local_commandes_table c WHERE c.boutique_id = ? AND (c.synced = 0 OR EXISTS (SELECT 1 FROM "
        "local_lignes_commande l WHERE l.commande_id = c.id AND l.synced = 0)) ORDER BY c.statut = 'ANNULEE' ASC"_qs,
        {boutiqueId}, [&](const Sql::Row &l) { ids << l.text("id"); });
    return ids;
}

// False means that the order changed since `rev` was read, or no longer exists; in the first case
// it remains waiting.
bool confirmerEnvoiCommande(Requetes &r, const QString &commandeId, qint64 rev)
{
    return r.connexion().execute(u"UPDATE local_commandes_table SET synced = 1 WHERE id = ? AND rev = ?"_qs, {commandeId, rev}) > 0;
}

std::optional<LocalCommandeTable> getCommande(Requetes &r, const QString &commandeId)
{
    return premiere<LocalCommandeTable>(r.connexion(), u"SELECT * FROM local_commandes_table WHERE id = ?"_qs, {commandeId});
}

// Moves the lines not yet sent to the target order and closes the source. Lines already sent stay
// with the source. The moved ones keep `synced` = 0, which is enough for `commandesAEnvoyer` to
// list the target.
void rattacherCommande(Requetes &r, const QString &sourceId, const QString &cibleId, const QDateTime &maintenant)
{
    r.transaction([&] {
        r.connexion().execute(u"UPDATE local_lignes_commande SET commande_id = ? WHERE commande_id = ? AND synced = 0"_qs,
                              {cibleId, sourceId});
        LocalCommandesTableCompanion fermeture;
        fermeture.statut = u"ANNULEE"_qs;
        fermeture.fermeeLe = std::optional(maintenant);
        // Written directly and not through `modifierCommande`, which would mark the source as
        // waiting: its cancellation is a local matter and is not to be uploaded by itself.
        fermeture.synced = true;
        r.mettreAJour(Tables::localCommandesTable(), fermeture.colonnes(), u"id = ?"_qs, {sourceId});
    });
}

// Merges one order of the server with the row here. A waiting order takes just the payments and
// possibly a closing; an unknown or already sent one is replaced by the server's copy, unless that
// would reopen an order finished here. `reunir` receives the stored payments text, then the
// received one, and returns the text to store. The result reports the payment identifiers
// received, which side's closing prevailed and the lines that closing left out.
CommandeFusionnee fusionnerCommandeServeur(Requetes &r, const QString &boutiqueId, const QJsonObject &objet,
                                           const ReunirPaiements &reunir, const QDateTime &maintenant)
{
    CommandeFusionnee resultat;
    r.transaction([&] {
        const QString id = identifiantServeur(objet);
        const QJsonValue recus = objet.value(QLatin1String("paiements"));
        // A value that is not a list passes unchanged, so that `isArray` below can tell "no
        // payments sent" from an empty list and leave the stored text alone.
        const QJsonValue paiements = recus.isArray() ? QJsonValue(paiementsLisibles(recus)) : recus;
        for (const QJsonValue &paiement : paiements.toArray())
            resultat.paiements << Json::enTexte(paiement.toObject().value(QLatin1String("id")));
        const auto locale = getCommande(r, id);
        const std::optional<QString> venteServeur = texteServeur(objet, "vente_id_local");
        const QString statutServi = texteServeur(objet, "statut", u"OUVERTE"_qs);
        // A copy that was cashed in and shows an order in progress was reopened by a stale copy.
        const QString statutServeur = venteServeur && enCours(statutServi) ? u"PAYEE"_qs : statutServi;
        const bool finieServeur = !enCours(statutServeur);
        // False for an order unknown here, as well as for one in progress.
        const bool finieLocale = locale && !enCours(locale->statut);
        const std::optional<QDateTime> fermeeServeur = dateServeur(objet.value(QLatin1String("fermee_le")));
        if (locale && !locale->synced) {
            // Neither `rev` nor `synced` is set, so the order goes on waiting with its local
            // values.
            LocalCommandesTableCompanion changements;
            if (paiements.isArray())
                changements.paiementsJson = reunir(locale->paiementsJson, texteListe(paiements));
            // A cancellation was decided without the shares paid here since: the order stays in
            // progress, so that the money taken ends in a sale.
            const QSet<QString> connus(resultat.paiements.cbegin(), resultat.paiements.cend());
            // With p1 and p2 stored and only p1 in the server's copy, p2 is unknown there. A
            // cancellation is then ignored, while another closing, such as "PAYEE", is still
            // accepted.
            const bool partsInconnues = std::ranges::any_of(
                idsPaiements(locale->paiementsJson), [&connus](const QString &p) { return !connus.contains(p); });
            if (finieServeur && !finieLocale && !(statutServeur == u"ANNULEE"_qs && partsInconnues)) {
                changements.statut = statutServeur;
                changements.fermeeLe = std::optional(fermeeServeur.value_or(maintenant));
                if (venteServeur)
                    changements.venteIdLocal = venteServeur;
                resultat.fermeeParLeServeur = true;
            }
            // Without a list of payments and without a closing there is nothing to write.
            if (!changements.colonnes().isEmpty())
                r.mettreAJour(Tables::localCommandesTable(), changements.colonnes(), u"id = ?"_qs, {id});
        } else {
            LocalCommandeTable c;
            c.id = id;
            c.boutiqueId = boutiqueId;
            c.tableId = texteServeur(objet, "table_id");
            c.type = texteServeur(objet, "type", u"SUR_PLACE"_qs);
            c.nomClient = texteServeur(objet, "nom_client");
            c.telephoneClient = texteServeur(objet, "telephone_client");
            c.adresseLivraison = texteServeur(objet, "adresse_livraison");
            c.couverts = entierServeur(objet, "couverts");
            c.statut = statutServeur;
            c.serveurNom = texteServeur(objet, "serveur_nom", QString());
            c.ouverteLe = dateServeur(objet.value(QLatin1String("ouverte_le"))).value_or(maintenant);
            // A finished order keeps the closing time it has here when the server gives none.
            c.fermeeLe = fermeeServeur || !finieLocale || !finieServeur ? fermeeServeur : locale->fermeeLe;
            c.venteIdLocal = venteServeur;
            // Kept from the row here, because revisions count local changes and the server's
            // object is not asked for one.
            c.rev = locale ? locale->rev : 0;
            c.synced = true;
            c.remiseType = texteServeur(objet, "remise_type");
            c.remiseValeur = reelServeur(objet, "remise_valeur");
            c.remiseMotif = texteServeur(objet, "remise_motif", QString());
            c.pourboire = reelServeur(objet, "pourboire");
            c.paiementsJson = texteListe(paiements);
            // Tests the status as served, not the corrected `statutServeur`: a copy showing
            // "OUVERTE" with a sale was already turned into "PAYEE" above, yet the server still
            // holds the wrong status and must be sent the right one.
            if (finieLocale && enCours(statutServi)) {
                // Kept, with the payments the sale counted, and sent again to mend the server's copy.
                c.statut = locale->statut;
                c.fermeeLe = locale->fermeeLe;
                c.venteIdLocal = locale->venteIdLocal;
                c.paiementsJson = reunir(locale->paiementsJson, c.paiementsJson);
                c.rev = locale->rev + 1;
                c.synced = false;
                resultat.fermetureGardee = true;
            } else if (locale && finieServeur && !finieLocale) {
                // An order in progress here needs a closing time when the server gives none, or
                // the cleaning would pass it over. An order first seen already finished does not
                // set the flag: nothing was closed under the user.
                c.fermeeLe = fermeeServeur.value_or(maintenant);
                resultat.fermeeParLeServeur = true;
            }
            r.upsert(Tables::localCommandesTable(), c.toCompanion().colonnes());
        }
        // Identifiers of the lines present in the server's copy, including those whose local
        // version was kept.
        QSet<QString> tenues;
        for (const QJsonValue &ligne : objet.value(QLatin1String("lignes")).toArray()) {
            // Unlike an unreadable payment, which is skipped, an unreadable line refuses the whole
            // order.
            if (!ligne.isObject())
                illisible("lignes");
            tenues.insert(fusionnerLigne(r, id, ligne.toObject(), maintenant));
        }
        // Runs after the merge of the lines, when `tenues` is complete. Lines still waiting, not
        // cancelled and absent from the server's copy were not part of the order it closed; the
        // caller gets their identifiers.
        if (resultat.fermeeParLeServeur) {
            for (const LocalLigneCommande &ligne : getLignesCommande(r, id)) {
                if (!ligne.synced && ligne.statut != u"ANNULEE"_qs && !tenues.contains(ligne.id))
                    resultat.lignesHorsAddition << ligne.id;
            }
        }
    });
    return resultat;
}

// Reads a date of the server as local time; nothing for another kind of value or a text that is no
// date. A time without a zone is taken as UTC: "2024-05-03 18:20:00" becomes
// "2024-05-03T18:20:00Z", which is 20:20 where the clock is two hours ahead. A date without a time
// gets no zone and is read as local midnight.
std::optional<QDateTime> dateServeur(const QJsonValue &valeur)
{
    if (!valeur.isString())
        return std::nullopt;
    QString texte = valeur.toString().trimmed();
    // The look-ahead asks for a digit after the separator, so a T or a space elsewhere in the text
    // is not mistaken for the start of the time.
    static const QRegularExpression heure(u"(T|\\s)(?=\\d)"_qs);
    static const QRegularExpression zone(u"(Z|[+-]\\d{2}:?\\d{2})$"_qs);
    const QRegularExpressionMatch separateur = heure.match(texte);
    if (separateur.hasMatch()) {
        texte.replace(separateur.capturedStart(), separateur.capturedLength(), u'T');
        if (!zone.match(texte).hasMatch())
            texte += u'Z';
    }
    QDateTime instant = QDateTime::fromString(texte, Qt::ISODateWithMs);
    if (!instant.isValid())
        instant = QDateTime::fromString(texte, Qt::ISODate);
    if (!instant.isValid())
        return std::nullopt;
    return instant.toLocalTime();
}

// Removes the orders closed more than 24 hours ago, with their lines. An order still waiting for
// upload is kept however old it is, and so is one without a closing time.
void nettoyerCommandesTerminees(Requetes &r, const QDateTime &maintenant)
{
    const QString terminees = u"SELECT id FROM local_commandes_table WHERE synced = 1 AND statut IN ('PAYEE', 'ANNULEE') "
                              "AND fermee_le IS NOT NULL AND fermee_le < ?"_qs;
    const QDateTime limite = maintenant.addSecs(-86400);
    // One transaction: a failure between the two deletes would leave lines without their order.
    r.transaction([&] {
        // Lines go first because both deletes find their rows by querying the orders: once the
        // orders were gone, this subquery would return nothing and the lines would stay.
        r.supprimer(Tables::localLignesCommande(), u"commande_id IN ("_qs + terminees + u')', {limite});
        r.supprimer(Tables::localCommandesTable(), u"id IN ("_qs + terminees + u')', {limite});
    });
}

void ajouterLigne(Requetes &r, LocalLignesCommandeCompanion ligne)
{
    ligne.rev = 1;
    ligne.synced = false;
    r.inserer(Tables::localLignesCommande(), ligne.colonnes());
}

// Changes a line as long as it has not left for the kitchen; the status is tested in the UPDATE
// itself, so there is no gap between check and write. An argument left out is bound as null and
// COALESCE keeps the stored value: a quantity of 3 alone leaves note and service as they were.
// Returns 0 when the line is unknown or already past "A_ENVOYER".
qint64 modifierLigneEnAttente(Requetes &r, const QString &ligneId, std::optional<qint64> quantite,
                              std::optional<QString> note, std::optional<qint64> service)
{
    if (note)
        note = note->trimmed();
    return r.connexion().execute(
        u"UPDATE local_lignes_commande SET rev = rev + 1, synced = 0, quantite = COALESCE(?, quantite), "
        "note = COALESCE(?, note), service = COALESCE(?, service) WHERE id = ? AND statut = 'A_ENVOYER'"_qs,
        {quantite, note, service, ligneId});
}

// The same check of revision as for an order, applied to one line: a line modified during its
// upload is not marked as sent.
bool confirmerEnvoiLigne(Requetes &r, const QString &ligneId, qint64 rev)
{
    return r.connexion().execute(u"UPDATE local_lignes_commande SET synced = 1 WHERE id = ? AND rev = ?"_qs, {ligneId, rev}) > 0;
}

// Cancelled lines are included; a caller that wants the live ones has to test the status, as the
// merge above does.
std::vector<LocalLigneCommande> getLignesCommande(Requetes &r, const QString &commandeId)
{
    return lister<LocalLigneCommande>(
        r.connexion(), u"SELECT * FROM local_lignes_commande WHERE commande_id = ? ORDER BY creee_le ASC"_qs, {commandeId});
}

} // namespace Kovalu::Local::OperationsRestaurant
