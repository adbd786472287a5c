/*
 * Reads and writes the local database rows of products, sales, serial units, stock movements and
 * synchronisation incidents through the connection _c. Row changes go through a few generic
 * writers, fed by companion objects in which only the assigned fields count. Recording a sale ties
 * the areas together: the order number, the sale row, its lines, the units sold and the stock
 * change in one transaction. Rows carry a synced flag, and those still at 0 are what the
 * pending-work queries count, total or protect when server data is applied. Incidents are tied to
 * elements by a "type:id" text key, which the stock queries rebuild in SQL.
 */
#include "data/local/requetes.h"

#include "data/local/en_attente.h"
#include "data/local/lecture.h"
#include "data/local/tables.h"

#include <algorithm>

namespace Kovalu::Local {

namespace {

// Value stored in the statut column for a unit that can be sold. Rows already written hold this
// text, so changing it here would make them stop matching in the unit list, the serial lookup and
// the sale.
constexpr auto kDisponible = "DISPONIBLE";

} // namespace

// Ligne must offer a static lire that builds one object from a row. The queries passed in mostly
// select every column, so that lire finds the ones it reads.
template <typename Ligne>
std::vector<Ligne> Requetes::lister(const QString &sql, const Sql::Args &arguments)
{
    return _c.select(sql, arguments, &Ligne::lire);
}

// --- Generic writes --------------------------------------------------------------------------

qint64 Requetes::inserer(const Sql::Table &table, const Sql::ColumnMap &colonnes, bool ouIgnorer)
{
    // With ouIgnorer, a row that conflicts with an existing one is skipped instead of failing the
    // statement.
    return _c.insert(table, colonnes, ouIgnorer ? Sql::InsertMode::OrIgnore : Sql::InsertMode::Plain);
}

void Requetes::upsert(const Sql::Table &table, const Sql::ColumnMap &colonnes)
{
    _c.upsert(table, colonnes);
}

qint64 Requetes::mettreAJour(const Sql::Table &table, const Sql::ColumnMap &colonnes, const QString &filtre,
                             const Sql::Args &arguments)
{
    return _c.update(table, colonnes, filtre, arguments);
}

qint64 Requetes::supprimer(const Sql::Table &table, const QString &filtre, const Sql::Args &arguments)
{
    return _c.remove(table, filtre, arguments);
}

// Builds the condition for the one-row helpers, with the key's value left as a placeholder. A
// table with a composite key, or none, throws: filtering on just one part of a key could touch
// several rows.
QString Requetes::filtreCle(const Sql::Table &table)
{
    if (table.primaryKey.size() != 1)
        throw std::logic_error(table.name.toStdString() + " has no one-column key");
    return Sql::quoteIdentifier(table.primaryKey.front()) + u" = ?"_qs;
}

qint64 Requetes::mettreAJourLigne(const Sql::Table &table, const Sql::ColumnMap &colonnes, const QString &cle)
{
    return mettreAJour(table, colonnes, filtreCle(table), {cle});
}

qint64 Requetes::supprimerLigne(const Sql::Table &table, const QString &cle)
{
    return supprimer(table, filtreCle(table), {cle});
}

// --- Products --------------------------------------------------------------------------------

std::optional<LocalProduit> Requetes::getProduitByCodeBarre(const QString &boutiqueId, const QString &codeBarre)
{
    auto lignes = lister<LocalProduit>(
        u"SELECT * FROM local_produits WHERE boutique_id = ? AND code_barre = ? LIMIT 1"_qs, {boutiqueId, codeBarre});
    if (lignes.empty())
        return std::nullopt;
    return std::move(lignes.front());
}

std::vector<LocalProduit> Requetes::getProduitsByBoutique(const QString &boutiqueId)
{
    return lister<LocalProduit>(u"SELECT * FROM local_produits WHERE boutique_id = ?"_qs, {boutiqueId});
}

void Requetes::upsertProduit(const LocalProduitsCompanion &produit)
{
    upsert(Tables::localProduits(), produit.colonnes());
}

// One transaction covers the list, so a failure part way leaves none of these products half
// applied, and a long list does not pay for one commit per product.
void Requetes::upsertAllProduits(const std::vector<LocalProduitsCompanion> &produits)
{
    transaction([&] {
        for (const LocalProduitsCompanion &produit : produits)
            upsertProduit(produit);
    });
}

// The change is relative and computed by the database: a stock of 10 with a delta of -3 becomes 7.
// No lower bound is applied, so the result can be negative, and an unknown id matches no row.
qint64 Requetes::ajusterStockProduit(const QString &produitId, qint64 delta)
{
    return _c.execute(u"UPDATE local_produits SET stock_actuel = stock_actuel + ? WHERE id = ?"_qs, {delta, produitId});
}

// Sales that are blocked by an incident still count here, unlike in ecartsStockEnAttente.
bool Requetes::produitDansVentesEnAttente(const QString &produitId)
{
    qint64 n = 0;
    _c.forEach(u"SELECT COUNT(*) AS n FROM local_lignes_vente l JOIN local_ventes v ON v.id_local = "
                    "l.vente_id_local WHERE v.synced = 0 AND l.produit_id = ?"_qs,
                    {produitId}, [&](const Sql::Row &l) { n = l.integer("n"); });
    return n > 0;
}

// Per product, the stock change made on this device that the server has not received yet. Four
// sources are added up: unsent sale lines, stock movements, new serial units and requested unit
// deletions. An unsent sale of 2 packs with a facteur of 6 gives -12; with an unsent ENTREE of 20
// the result is +8. An element with a non-informative incident is left out, while an informative
// incident changes nothing.
QHash<QString, qint64> Requetes::ecartsStockEnAttente(const QString &boutiqueId)
{
    // In the sales query, a line with a serial number counts as 1 whatever its quantity, and a
    // product known to be neither tracked nor managed by serial counts as 0. The LEFT JOIN keeps
    // lines whose product is no longer stored here. The incident keys are rebuilt as text, so
    // their prefixes must stay the same as the types given to signalerIncident. Each query takes
    // the shop as its single parameter.
    static const QString kRequetes[] = {
        u"SELECT l.produit_id AS p, -SUM(CASE WHEN pr.id IS NOT NULL AND pr.gere_par_serie = 0 AND pr.suivi_stock = 0 "
        "THEN 0 WHEN l.numero_serie IS NOT NULL THEN 1 ELSE l.quantite * l.facteur END) AS d FROM local_lignes_vente l "
        "JOIN local_ventes v ON v.id_local = l.vente_id_local LEFT JOIN local_produits pr ON pr.id = l.produit_id "
        "WHERE v.synced = 0 AND v.boutique_id = ? AND l.produit_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
        "local_sync_incidents i WHERE i.cle = 'vente:' || v.id_local AND i.informatif = 0) GROUP BY l.produit_id"_qs,
        u"SELECT m.produit_id AS p, SUM(CASE WHEN m.type_mouvement = 'ENTREE' THEN m.quantite ELSE -m.quantite END) AS d "
        "FROM local_mouvements_stock m WHERE m.synced = 0 AND m.boutique_id = ? AND NOT EXISTS (SELECT 1 FROM "
        "local_sync_incidents i WHERE i.cle = 'mouvement:' || m.id AND i.informatif = 0) GROUP BY m.produit_id"_qs,
        u"SELECT u.produit_id AS p, COUNT(*) AS d FROM local_produit_unites u WHERE u.synced = 0 AND u.boutique_id = ? "
        "AND NOT EXISTS (SELECT 1 FROM local_sync_incidents i WHERE i.cle = 'unite:' || u.id AND i.informatif = 0) "
        "GROUP BY u.produit_id"_qs,
        u"SELECT s.produit_id AS p, -COUNT(*) AS d FROM local_unites_a_supprimer s WHERE s.boutique_id = ? AND NOT "
        "EXISTS (SELECT 1 FROM local_sync_incidents i WHERE i.cle = 'suppression_unite:' || s.id AND i.informatif = 0) "
        "GROUP BY s.produit_id"_qs,
    };
    QHash<QString, qint64> ecarts;
    for (const QString &sql : kRequetes) {
        // A product missing from the hash starts at 0, so the order of the four queries does not
        // matter.
        _c.forEach(sql, {boutiqueId},
                        [&](const Sql::Row &l) { ecarts[l.text("p")] += l.integer("d"); });
    }
    return ecarts;
}

// Takes the keys and not the non-zero values: a product whose pending changes cancel out, such as
// +5 and -5, still has work in progress and stays in the set.
QSet<QString> Requetes::produitsAvecStockEnAttente(const QString &boutiqueId)
{
    const QHash<QString, qint64> ecarts = ecartsStockEnAttente(boutiqueId);
    return QSet<QString>(ecarts.keyBegin(), ecarts.keyEnd());
}

// Gives the date of the earliest unsent sale of each product. The minimum is taken on the parsed
// instants, because texts with different offsets do not sort in time order: 10:00+02:00 comes
// before 09:00+00:00.
QHash<QString, QDateTime> Requetes::premieresVentesEnAttenteParProduit(const QString &boutiqueId)
{
    QHash<QString, QDateTime> premieres;
    _c.forEach(u"SELECT l.produit_id AS p, v.date_vente AS d FROM local_lignes_vente l JOIN local_ventes v ON "
                    "v.id_local = l.vente_id_local WHERE v.boutique_id = ? AND v.synced = 0 AND l.produit_id IS NOT NULL"_qs,
                    {boutiqueId}, [&](const Sql::Row &l) {
                        const QString produit = l.text("p");
                        const QDateTime date = l.instant("d");
                        const auto trouve = premieres.constFind(produit);
                        if (trouve == premieres.constEnd() || date < *trouve)
                            premieres.insert(produit, date);
                    });
    return premieres;
}

QSet<QString> Requetes::produitsNonEnvoyes(const QString &boutiqueId)
{
    return textes(u"SELECT id AS v FROM local_produits WHERE boutique_id = ? AND synced = 0"_qs, boutiqueId);
}

QSet<QString> Requetes::numerosSerieNonEnvoyes(const QString &boutiqueId)
{
    return textes(u"SELECT numero_serie AS v FROM local_produit_unites WHERE boutique_id = ? AND synced = 0"_qs, boutiqueId);
}

QSet<QString> Requetes::tiersNonEnvoyes(const QString &boutiqueId)
{
    return textes(u"SELECT id AS v FROM local_tiers WHERE boutique_id = ? AND synced = 0"_qs, boutiqueId);
}

QSet<QString> Requetes::sessionsNonEnvoyees(const QString &boutiqueId)
{
    return textes(u"SELECT id AS v FROM local_sessions WHERE boutique_id = ? AND synced = 0"_qs, boutiqueId);
}

// Shared reader of the unsent sets. The query must name its column v and take the shop as its only
// parameter; duplicates collapse in the set.
QSet<QString> Requetes::textes(const QString &sql, const QString &boutiqueId)
{
    QSet<QString> valeurs;
    _c.forEach(sql, {boutiqueId}, [&](const Sql::Row &l) { valeurs.insert(l.text("v")); });
    return valeurs;
}

// --- Sales -----------------------------------------------------------------------------------

qint64 Requetes::insertVente(const LocalVentesCompanion &vente)
{
    return inserer(Tables::localVentes(), vente.colonnes());
}

qint64 Requetes::insertLigneVente(const LocalLignesVenteCompanion &ligne)
{
    return inserer(Tables::localLignesVente(), ligne.colonnes());
}

// Order numbers restart at 1 for each shop and each local day: with 7 as the day's highest number
// the result is 8. Nothing is reserved by this call, so the number must be read and stored in the
// same transaction, as enregistrerVente does.
qint64 Requetes::prochainNumeroCommande(const QString &boutiqueId, const QDateTime &quand)
{
    // MAX returns one row even when no sale matches, with NULL as its value. The optional takes
    // that NULL, and value_or(0) + 1 turns it into 1.
    std::optional<qint64> maximum;
    const auto lire = [&](const Sql::Row &l) { maximum = l.get<std::optional<qint64>>("m"); };
    if (quand.isValid()) {
        // The day runs from local midnight, included, to the next one, excluded. addDays works on
        // the calendar, so a day of 23 or 25 hours at a clock change is still covered. JULIANDAY
        // brings both sides to the same time scale whatever offset each date was stored with.
        const QDateTime minuit(quand.toLocalTime().date(), QTime(0, 0));
        _c.forEach(u"SELECT MAX(numero_commande) AS m FROM local_ventes WHERE boutique_id = ? AND "
                   "JULIANDAY(date_vente) >= JULIANDAY(?) AND JULIANDAY(date_vente) < JULIANDAY(?)"_qs,
                   {boutiqueId, minuit, minuit.addDays(1)}, lire);
    } else {
        // A sale stored without a date takes the database's time (its column's default): its day.
        _c.forEach(u"SELECT MAX(numero_commande) AS m FROM local_ventes WHERE boutique_id = ? AND "
                   "JULIANDAY(date_vente) >= JULIANDAY('now', 'localtime', 'start of day', 'utc')"_qs,
                   {boutiqueId}, lire);
    }
    return maximum.value_or(0) + 1;
}

std::optional<LocalVente> Requetes::getVente(const QString &venteIdLocal)
{
    auto lignes = lister<LocalVente>(u"SELECT * FROM local_ventes WHERE id_local = ?"_qs, {venteIdLocal});
    if (lignes.empty())
        return std::nullopt;
    return std::move(lignes.front());
}

// An empty result means either that the sale does not exist or that it has no number yet; callers
// cannot tell the two apart.
std::optional<qint64> Requetes::numeroFacture(const QString &venteIdLocal)
{
    std::optional<qint64> numero;
    _c.forEach(u"SELECT numero FROM local_ventes WHERE id_local = ?"_qs, {venteIdLocal},
                    [&](const Sql::Row &l) { numero = l.get<std::optional<qint64>>("numero"); });
    return numero;
}

std::vector<LocalVente> Requetes::getVentesNonSync(const QString &boutiqueId)
{
    return lister<LocalVente>(u"SELECT * FROM local_ventes WHERE boutique_id = ? AND synced = ?"_qs, {boutiqueId, false});
}

// Records the server's id along with the flag. The number is assigned only when one is given, so
// that a call without it leaves the stored number as it was.
qint64 Requetes::marquerVenteSync(const QString &venteIdLocal, const QString &serverVenteId, std::optional<qint64> numero)
{
    LocalVentesCompanion c;
    c.synced = true;
    c.serverVenteId = std::optional(serverVenteId);
    if (numero)
        c.numero = numero;
    return mettreAJour(Tables::localVentes(), c.colonnes(), u"id_local = ?"_qs, {venteIdLocal});
}

qint64 Requetes::nombreVentesEnAttente(const QString &boutiqueId)
{
    return _c.selectSingle(u"SELECT COUNT(*) AS n FROM local_ventes WHERE boutique_id = ? AND synced = 0"_qs, {boutiqueId},
                           [](const Sql::Row &l) { return l.integer("n"); });
}

// A devis_id that is still present marks a conversion left to report, whether or not the sale
// itself has been sent. marquerDevisConverti clears it, which takes the sale off this list.
std::vector<LocalVente> Requetes::getConversionsDevisEnAttente(const QString &boutiqueId)
{
    return lister<LocalVente>(u"SELECT * FROM local_ventes WHERE boutique_id = ? AND devis_id IS NOT NULL"_qs, {boutiqueId});
}

qint64 Requetes::marquerDevisConverti(const QString &venteIdLocal)
{
    LocalVentesCompanion c;
    // An assigned but empty optional writes NULL. Leaving the field unassigned would leave the
    // column out of the update and the conversion would stay pending.
    c.devisId = std::optional<QString>();
    return mettreAJour(Tables::localVentes(), c.colonnes(), u"id_local = ?"_qs, {venteIdLocal});
}

std::vector<LocalLignesVenteData> Requetes::getLignesByVente(const QString &venteIdLocal)
{
    return lister<LocalLignesVenteData>(u"SELECT * FROM local_lignes_vente WHERE vente_id_local = ?"_qs, {venteIdLocal});
}

// Works in two passes: the first keeps the sales from depuis on, with their local day, and the
// second adds up the quantities of their lines. A sale without lines still counts as a sale with 0
// articles. Quantities are taken as entered, without the facteur: 2 packs of 6 count as 2
// articles.
QMap<QDate, VentesDuJour> Requetes::ventesParJour(const QString &boutiqueId, const QDateTime &depuis)
{
    // Instants are stored with their own offsets: compared once read, not as texts.
    QHash<QString, QDate> jours;
    _c.forEach(u"SELECT id_local, date_vente FROM local_ventes WHERE boutique_id = ?"_qs, {boutiqueId},
               [&](const Sql::Row &l) {
                   const QDateTime date = l.instant("date_vente");
                   if (date >= depuis)
                       jours.insert(l.text("id_local"), date.toLocalTime().date());
               });
    QMap<QDate, VentesDuJour> figures;
    for (auto it = jours.cbegin(); it != jours.cend(); ++it)
        ++figures[it.value()].ventes;
    _c.forEach(u"SELECT l.vente_id_local AS v, l.quantite AS q FROM local_lignes_vente l "
                "JOIN local_ventes v ON v.id_local = l.vente_id_local WHERE v.boutique_id = ?"_qs,
               {boutiqueId}, [&](const Sql::Row &l) {
                   // The query returns the lines of all the shop's sales, so those of sales older
                   // than depuis find no day here and are skipped.
                   const auto jour = jours.constFind(l.text("v"));
                   if (jour != jours.cend())
                       figures[*jour].articles += l.integer("q");
               });
    return figures;
}

// Stores the sale with its effects in one transaction, so that no line exists without its stock
// change. The companion must have idLocal and boutiqueId set. The sale is taken by value because
// its order number may be filled in here, and the stored row is returned.
LocalVente Requetes::enregistrerVente(LocalVentesCompanion vente, const std::vector<LocalLignesVenteCompanion> &lignes,
                                      const std::function<void(Requetes &)> &etapesClient)
{
    std::optional<LocalVente> enregistree;
    transaction([&] {
        // Only a sale with a service gets an order number. Without a date, the invalid QDateTime
        // makes prochainNumeroCommande use the database's current day, the one the stored row will
        // fall on.
        if (vente.service.isSet() && vente.service.get().has_value() && vente.boutiqueId.isSet())
            vente.numeroCommande = std::optional(prochainNumeroCommande(vente.boutiqueId.get(), vente.dateVente.valueOr(QDateTime())));
        insertVente(vente);
        const QString idLocal = vente.idLocal.get();
        const QString boutiqueId = vente.boutiqueId.get();
        // The customer's steps run once the sale row exists and before its lines, inside the same
        // transaction, so they can refer to the sale and are undone with it.
        if (etapesClient)
            etapesClient(*this);
        for (LocalLignesVenteCompanion ligne : lignes) {
            ligne.venteIdLocal = idLocal;
            insertLigneVente(ligne);
            const std::optional<QString> serie = ligne.numeroSerie.valueOr(std::nullopt);
            const std::optional<QString> produitId = ligne.produitId.valueOr(std::nullopt);
            // A serial number takes precedence over the product id. Stock drops by 1 only when an
            // available unit is found, and on the unit's own product; an unknown or already sold
            // serial is kept on the line but changes no stock.
            if (serie) {
                const std::optional<LocalProduitUnite> unite = getUniteBySerie(boutiqueId, *serie);
                if (unite && unite->statut == QLatin1StringView(kDisponible)) {
                    marquerUniteVendue(unite->id, idLocal);
                    ajusterStockProduit(unite->produitId, -1);
                }
            } else if (produitId) {
                bool stockSuivi = false;
                _c.forEach(u"SELECT suivi_stock, gere_par_serie FROM local_produits WHERE id = ?"_qs, {*produitId},
                                [&](const Sql::Row &l) {
                                    // A product managed by serial is left out even when its stock
                                    // is tracked: its stock follows its units, and a line without
                                    // a serial number names none.
                                    stockSuivi = l.boolean("suivi_stock") && !l.boolean("gere_par_serie");
                                });
                // Missing values count as 1, so a plain line takes off 1, and a line of 3 packs
                // with a facteur of 12 takes off 36.
                if (stockSuivi)
                    ajusterStockProduit(*produitId, -ligne.quantite.valueOr(1) * ligne.facteur.valueOr(1));
            }
        }
        enregistree = getVente(idLocal);
    });
    return *enregistree;
}

// Returns the name only for a product managed by serial; an unknown product and an ordinary one
// both give an empty result.
std::optional<QString> Requetes::nomProduitGereParSerie(const QString &produitId)
{
    std::optional<QString> nom;
    _c.forEach(u"SELECT nom, gere_par_serie FROM local_produits WHERE id = ?"_qs, {produitId}, [&](const Sql::Row &l) {
        if (l.boolean("gere_par_serie"))
            nom = l.text("nom");
    });
    return nom;
}

// --- Serial units ----------------------------------------------------------------------------

std::vector<LocalProduitUnite> Requetes::getUnitesByProduit(const QString &produitId)
{
    return lister<LocalProduitUnite>(
        u"SELECT * FROM local_produit_unites WHERE produit_id = ? AND statut = ? ORDER BY date_creation DESC"_qs,
        {produitId, QString::fromLatin1(kDisponible)});
}

std::vector<LocalProduitUnite> Requetes::getToutesUnitesByProduit(const QString &produitId)
{
    return lister<LocalProduitUnite>(
        u"SELECT * FROM local_produit_unites WHERE produit_id = ? ORDER BY date_creation DESC"_qs, {produitId});
}

std::vector<LocalProduitUnite> Requetes::getUnitesByBoutique(const QString &boutiqueId)
{
    return lister<LocalProduitUnite>(u"SELECT * FROM local_produit_unites WHERE boutique_id = ?"_qs, {boutiqueId});
}

std::optional<LocalProduitUnite> Requetes::getUnite(const QString &uniteId)
{
    auto unites = lister<LocalProduitUnite>(u"SELECT * FROM local_produit_unites WHERE id = ?"_qs, {uniteId});
    if (unites.empty())
        return std::nullopt;
    return std::move(unites.front());
}

// Several rows of a shop can carry the same serial number, for instance one created here and one
// received from the server. The best ranked one is returned, so that a sold duplicate does not
// hide a unit that can still be sold.
std::optional<LocalProduitUnite> Requetes::getUniteBySerie(const QString &boutiqueId, const QString &numeroSerie)
{
    auto unites = lister<LocalProduitUnite>(
        u"SELECT * FROM local_produit_unites WHERE boutique_id = ? AND numero_serie = ?"_qs, {boutiqueId, numeroSerie});
    if (unites.empty())
        return std::nullopt;
    // Availability outweighs the upload state.
    const auto rang = [](const LocalProduitUnite &u) {
        // Gives 0 for available and sent, 1 for available and unsent, 2 for unavailable and sent,
        // 3 for unavailable and unsent. The weight of 2 is what keeps an unsent available unit
        // ahead of a sent unavailable one.
        return (u.statut == QLatin1StringView(kDisponible) ? 0 : 2) + (u.synced ? 0 : 1);
    };
    std::stable_sort(unites.begin(), unites.end(), [&](const auto &a, const auto &b) { return rang(a) < rang(b); });
    return std::move(unites.front());
}

void Requetes::upsertUnite(const LocalProduitUnitesCompanion &unite)
{
    upsert(Tables::localProduitUnites(), unite.colonnes());
}

qint64 Requetes::deleteUnite(const QString &uniteId)
{
    return supprimer(Tables::localProduitUnites(), u"id = ?"_qs, {uniteId});
}

qint64 Requetes::marquerUniteVendue(const QString &uniteId, const QString &venteIdLocal)
{
    LocalProduitUnitesCompanion c;
    c.statut = u"VENDU"_qs;
    c.venteIdLocal = std::optional(venteIdLocal);
    return mettreAJour(Tables::localProduitUnites(), c.colonnes(), u"id = ?"_qs, {uniteId});
}

// Reverses marquerUniteVendue, and clears the link to the sale with an explicit NULL. Neither
// method touches the product's stock, which the caller has to adjust.
qint64 Requetes::marquerUniteDisponible(const QString &uniteId)
{
    LocalProduitUnitesCompanion c;
    c.statut = QString::fromLatin1(kDisponible);
    c.venteIdLocal = std::optional<QString>();
    return mettreAJour(Tables::localProduitUnites(), c.colonnes(), u"id = ?"_qs, {uniteId});
}

// Merges the server's units into the local ones without losing work that is still waiting. Units
// with a queued deletion are not written back, and units on an unsent sale stay sold. With
// listeComplete, sent units that the server no longer lists are removed; unsent ones are kept,
// since the server cannot know them yet.
void Requetes::appliquerUnitesServeur(const QString &boutiqueId, const std::vector<LocalProduitUnitesCompanion> &unites,
                                      bool listeComplete)
{
    static constexpr qsizetype kParSuppression = 500;
    transaction([&] {
        QSet<QString> aSupprimer;
        for (const UniteASupprimer &demande : getUnitesASupprimer(boutiqueId))
            aSupprimer.insert(demande.id);
        QHash<QString, QString> seriesVendues;
        _c.forEach(u"SELECT l.numero_serie AS s, v.id_local AS v FROM local_lignes_vente l JOIN local_ventes v ON "
                        "v.id_local = l.vente_id_local WHERE v.synced = 0 AND v.boutique_id = ? AND l.numero_serie IS NOT NULL"_qs,
                        {boutiqueId},
                        [&](const Sql::Row &l) { seriesVendues.insert(l.text("s"), l.text("v")); });
        QSet<QString> listees;
        for (LocalProduitUnitesCompanion unite : unites) {
            const QString id = unite.id.valueOr(QString());
            // Noted before the deletion check, because the server does list this unit: skipping it
            // must not make it look stale in the clean-up below.
            listees.insert(id);
            if (aSupprimer.contains(id))
                continue;
            const auto vendue = seriesVendues.constFind(unite.numeroSerie.valueOr(QString()));
            // The server has not seen this sale, so its status for the unit is out of date.
            // Writing it as received would put the unit back on sale here.
            if (vendue != seriesVendues.constEnd()) {
                unite.statut = u"VENDU"_qs;
                unite.venteIdLocal = std::optional(*vendue);
            }
            unite.synced = true;
            upsertUnite(unite);
        }
        // A partial list proves nothing about the units it leaves out, so nothing is removed. The
        // units written above are kept.
        if (!listeComplete)
            return;
        QStringList perimees;
        _c.forEach(u"SELECT id FROM local_produit_unites WHERE boutique_id = ? AND synced = 1"_qs, {boutiqueId},
                        [&](const Sql::Row &l) {
                            const QString id = l.text("id");
                            if (!listees.contains(id))
                                perimees << id;
                        });
        // Batches keep the number of bound parameters per statement limited: 1200 stale units go
        // in three deletions, of 500, 500 and 200.
        for (qsizetype debut = 0; debut < perimees.size(); debut += kParSuppression) {
            const QStringList lot = perimees.mid(debut, kParSuppression);
            supprimer(Tables::localProduitUnites(), u"id IN ("_qs + marquesIn(lot.size()) + u')',
                      Sql::Args(lot.begin(), lot.end()));
        }
    });
}

// Queues the deletion to be sent to the server. The request copies the shop, product and serial
// number, so it does not need the unit's row afterwards; that row is not removed here.
void Requetes::demanderSuppressionUnite(const LocalProduitUnite &unite)
{
    LocalUnitesASupprimerCompanion c = LocalUnitesASupprimerCompanion::insert(unite.id, unite.boutiqueId, unite.produitId,
                                                                              unite.numeroSerie);
    upsert(Tables::localUnitesASupprimer(), c.colonnes());
}

std::vector<UniteASupprimer> Requetes::getUnitesASupprimer(const QString &boutiqueId)
{
    return lister<UniteASupprimer>(u"SELECT * FROM local_unites_a_supprimer WHERE boutique_id = ?"_qs, {boutiqueId});
}

qint64 Requetes::retirerSuppressionUnite(const QString &uniteId)
{
    return supprimer(Tables::localUnitesASupprimer(), u"id = ?"_qs, {uniteId});
}

// --- Stock movements -------------------------------------------------------------------------

std::vector<LocalMouvementsStockData> Requetes::getMouvementsByBoutique(const QString &boutiqueId)
{
    return lister<LocalMouvementsStockData>(
        u"SELECT * FROM local_mouvements_stock WHERE boutique_id = ? ORDER BY date_mouvement DESC"_qs, {boutiqueId});
}

// The movement and its effect on the stock are stored together or not at all. The caller supplies
// the sign in variation, which has to agree with the type as ecartsStockEnAttente reads it: a
// quantity of 5 is +5 for ENTREE and -5 for the other types.
void Requetes::appliquerMouvementStock(const LocalMouvementsStockCompanion &mouvement, const QString &produitId,
                                       qint64 variation)
{
    transaction([&] {
        inserer(Tables::localMouvementsStock(), mouvement.colonnes());
        ajusterStockProduit(produitId, variation);
    });
}

// Oldest first, so that movements can be sent in the order they took place.
std::vector<LocalMouvementsStockData> Requetes::getMouvementsNonSync(const QString &boutiqueId)
{
    return lister<LocalMouvementsStockData>(
        u"SELECT * FROM local_mouvements_stock WHERE boutique_id = ? AND synced = ? ORDER BY date_mouvement ASC"_qs,
        {boutiqueId, false});
}

void Requetes::marquerMouvementSync(const QString &mouvementId)
{
    LocalMouvementsStockCompanion c;
    c.synced = true;
    mettreAJour(Tables::localMouvementsStock(), c.colonnes(), u"id = ?"_qs, {mouvementId});
}

// The condition on synced protects movements the server already knows under their id: for those no
// row matches and nothing changes.
qint64 Requetes::renommerMouvementEnAttente(const QString &ancienId, const QString &nouvelId)
{
    LocalMouvementsStockCompanion c;
    c.id = nouvelId;
    return mettreAJour(Tables::localMouvementsStock(), c.colonnes(), u"id = ? AND synced = 0"_qs, {ancienId});
}

// --- Synchronisation incidents ---------------------------------------------------------------

void Requetes::signalerIncident(const QString &boutiqueId, const QString &elementId, const QString &libelle,
                                const QString &message, const QString &type, bool informatif, const QDateTime &quand)
{
    const QString cle = type + u':' + elementId;
    qint64 tentatives = 0;
    _c.forEach(u"SELECT tentatives FROM local_sync_incidents WHERE cle = ?"_qs, {cle},
                    [&](const Sql::Row &l) { tentatives = l.integer("tentatives"); });
    LocalSyncIncidentsCompanion c = LocalSyncIncidentsCompanion::insert(cle, boutiqueId, type, elementId, libelle, message);
    c.tentatives = tentatives + 1;
    c.informatif = informatif;
    c.derniereTentative = quand;
    upsert(Tables::localSyncIncidents(), c.colonnes());
}

// Builds the key exactly as signalerIncident does, whereas supprimerIncident takes a key that is
// already built. With no such incident, nothing is deleted.
qint64 Requetes::leverIncident(const QString &type, const QString &elementId)
{
    return supprimer(Tables::localSyncIncidents(), u"cle = ?"_qs, {type + u':' + elementId});
}

std::vector<IncidentSync> Requetes::getIncidents(const std::optional<QStringList> &boutiques)
{
    const EnAttente::Fragment filtre = EnAttente::filtreBoutiques(boutiques);
    // WHERE 1 gives the shop filter a condition to follow, so the appended fragment must be empty
    // or continue it with a connective.
    return lister<IncidentSync>(u"SELECT * FROM local_sync_incidents WHERE 1"_qs + filtre.sql
                                    + u" ORDER BY derniere_tentative DESC"_qs,
                                filtre.arguments);
}

qint64 Requetes::supprimerIncident(const QString &cle)
{
    return supprimer(Tables::localSyncIncidents(), u"cle = ?"_qs, {cle});
}

// --- Pending uploads -------------------------------------------------------------------------

qint64 Requetes::nombreElementsEnAttente(const std::optional<QStringList> &boutiques)
{
    const EnAttente::Requete requete = EnAttente::requeteEnAttente(boutiques);
    qint64 n = 0;
    _c.forEach(requete.sql, requete.arguments, [&](const Sql::Row &l) { n = l.integer("n"); });
    return n;
}

// Several queries can name the same shop; it is kept once, in the order first met.
QStringList Requetes::boutiquesAvecDonneesEnAttente()
{
    QStringList boutiques;
    for (const QString &sql : EnAttente::requetesBoutiquesEnAttente()) {
        _c.forEach(sql, {}, [&](const Sql::Row &l) {
            const QString boutique = l.text("boutique_id");
            if (!boutiques.contains(boutique))
                boutiques << boutique;
        });
    }
    return boutiques;
}

} // namespace Kovalu::Local
