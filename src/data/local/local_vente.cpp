/*
 * Translates a sale between its database row, the full LocalVente and the partial
 * LocalVentesCompanion. lire fills the 22 fields by column name; colonnes on either type does the
 * reverse; toCompanion passes from full to partial. A new column therefore has to be added in five
 * places here: lire, both colonnes, toCompanion and, when it is required, insert. Forgetting one
 * still compiles, and the value is then lost on that path alone.
 */
#include "data/local/local_vente.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

// Fifteen columns are read as optionals because NULL has its own meaning: a sale with no numero
// differs from one numbered 0. The seven others go through the plain readers. Their order is that
// of the struct, which designated initializers require.
LocalVente LocalVente::lire(const Sql::Row &l)
{
    return {
        .idLocal = l.text("id_local"),
        .boutiqueId = l.text("boutique_id"),
        .sessionId = l.get<std::optional<QString>>("session_id"),
        .tierId = l.get<std::optional<QString>>("tier_id"),
        .modePaiement = l.text("mode_paiement"),
        .montantTotal = l.real("montant_total"),
        .dateVente = l.instant("date_vente"),
        .synced = l.boolean("synced"),
        .serverVenteId = l.get<std::optional<QString>>("server_vente_id"),
        .numero = l.get<std::optional<qint64>>("numero"),
        .fidelite = l.get<std::optional<QString>>("fidelite"),
        .fidelitePoints = l.get<std::optional<qint64>>("fidelite_points"),
        .montantAcompte = l.real("montant_acompte"),
        .modeAcompte = l.get<std::optional<QString>>("mode_acompte"),
        .montantEspeces = l.get<std::optional<double>>("montant_especes"),
        .operateurMobile = l.get<std::optional<QString>>("operateur_mobile"),
        .datePromesse = l.get<std::optional<QDateTime>>("date_promesse"),
        .numeroCommande = l.get<std::optional<qint64>>("numero_commande"),
        .service = l.get<std::optional<QString>>("service"),
        .livraison = l.get<std::optional<QString>>("livraison"),
        .devisId = l.get<std::optional<QString>>("devis_id"),
        .tarif = l.get<std::optional<QString>>("tarif"),
    };
}

// The key column is id_local, not id as in the neighbouring records; the lines of a sale refer to
// it through vente_id_local. The fifteen optional members may be empty, and an empty one is left
// out of the map, so writing this map does not by itself state a NULL.
Sql::ColumnMap LocalVente::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id_local"_qs, idLocal);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"session_id"_qs, sessionId);
    poserValeur(c, u"tier_id"_qs, tierId);
    poserValeur(c, u"mode_paiement"_qs, modePaiement);
    poserValeur(c, u"montant_total"_qs, montantTotal);
    poserValeur(c, u"date_vente"_qs, dateVente);
    poserValeur(c, u"synced"_qs, synced);
    poserValeur(c, u"server_vente_id"_qs, serverVenteId);
    poserValeur(c, u"numero"_qs, numero);
    poserValeur(c, u"fidelite"_qs, fidelite);
    poserValeur(c, u"fidelite_points"_qs, fidelitePoints);
    poserValeur(c, u"montant_acompte"_qs, montantAcompte);
    poserValeur(c, u"mode_acompte"_qs, modeAcompte);
    poserValeur(c, u"montant_especes"_qs, montantEspeces);
    poserValeur(c, u"operateur_mobile"_qs, operateurMobile);
    poserValeur(c, u"date_promesse"_qs, datePromesse);
    poserValeur(c, u"numero_commande"_qs, numeroCommande);
    poserValeur(c, u"service"_qs, service);
    poserValeur(c, u"livraison"_qs, livraison);
    poserValeur(c, u"devis_id"_qs, devisId);
    poserValeur(c, u"tarif"_qs, tarif);
    return c;
}

// The result covers the whole sale, so an update made from it also rewrites columns the caller did
// not mean to touch. n decides how champNullable renders the fifteen optional fields and has no
// bearing on the seven required ones.
LocalVentesCompanion LocalVente::toCompanion([[maybe_unused]] bool n) const
{
    LocalVentesCompanion c;
    c.idLocal = idLocal;
    c.boutiqueId = boutiqueId;
    c.sessionId = champNullable(sessionId, n);
    c.tierId = champNullable(tierId, n);
    c.modePaiement = modePaiement;
    c.montantTotal = montantTotal;
    c.dateVente = dateVente;
    c.synced = synced;
    c.serverVenteId = champNullable(serverVenteId, n);
    c.numero = champNullable(numero, n);
    c.fidelite = champNullable(fidelite, n);
    c.fidelitePoints = champNullable(fidelitePoints, n);
    c.montantAcompte = montantAcompte;
    c.modeAcompte = champNullable(modeAcompte, n);
    c.montantEspeces = champNullable(montantEspeces, n);
    c.operateurMobile = champNullable(operateurMobile, n);
    c.datePromesse = champNullable(datePromesse, n);
    c.numeroCommande = champNullable(numeroCommande, n);
    c.service = champNullable(service, n);
    c.livraison = champNullable(livraison, n);
    c.devisId = champNullable(devisId, n);
    c.tarif = champNullable(tarif, n);
    return c;
}

QString LocalVente::toString() const
{
    return texteEnregistrement(u"LocalVente"_qs, Tables::localVentes(), colonnes(), false);
}

// Fills the identifier, the shop and the payment mode only. montant_total, date_vente and synced
// stay unset, so a caller who knows them must assign them on the returned companion before writing
// it.
LocalVentesCompanion LocalVentesCompanion::insert(QString idLocal, QString boutiqueId, QString modePaiement)
{
    LocalVentesCompanion c;
    c.idLocal = std::move(idLocal);
    c.boutiqueId = std::move(boutiqueId);
    c.modePaiement = std::move(modePaiement);
    return c;
}

// Offers the 22 columns of the sale in the order LocalVente uses. rowid is not among them: a value
// put there reaches neither this map, nor the equality, nor the text form.
Sql::ColumnMap LocalVentesCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id_local"_qs, idLocal);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"session_id"_qs, sessionId);
    c.add(u"tier_id"_qs, tierId);
    c.add(u"mode_paiement"_qs, modePaiement);
    c.add(u"montant_total"_qs, montantTotal);
    c.add(u"date_vente"_qs, dateVente);
    c.add(u"synced"_qs, synced);
    c.add(u"server_vente_id"_qs, serverVenteId);
    c.add(u"numero"_qs, numero);
    c.add(u"fidelite"_qs, fidelite);
    c.add(u"fidelite_points"_qs, fidelitePoints);
    c.add(u"montant_acompte"_qs, montantAcompte);
    c.add(u"mode_acompte"_qs, modeAcompte);
    c.add(u"montant_especes"_qs, montantEspeces);
    c.add(u"operateur_mobile"_qs, operateurMobile);
    c.add(u"date_promesse"_qs, datePromesse);
    c.add(u"numero_commande"_qs, numeroCommande);
    c.add(u"service"_qs, service);
    c.add(u"livraison"_qs, livraison);
    c.add(u"devis_id"_qs, devisId);
    c.add(u"tarif"_qs, tarif);
    return c;
}

// Describes the partial row from its column map, against the same table definition as the full
// record; the final true is what sets this call apart from LocalVente::toString.
QString LocalVentesCompanion::toString() const
{
    return texteEnregistrement(u"LocalVentesCompanion"_qs, Tables::localVentes(), colonnes(), true);
}

} // namespace Kovalu::Local
