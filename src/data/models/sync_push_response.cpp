/*
 * Turns the server's answer to a push into value types and back into JSON.
 * SyncPushResponse::fromJson reads four lists and hands each element to its own type's fromJson; a
 * sale's result goes two levels deeper, into its receipt and that receipt's lines. An error thrown
 * at any depth leaves through all these calls, so the caller gets a whole answer or none. The
 * toJson side walks the same tree with the same keys, so a key renamed in one direction must be
 * renamed in the other.
 */
#include "data/models/sync_push_response.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

RecuLigne RecuLigne::fromJson(const QJsonObject &object)
{
    // Designated initialisers must follow the order in which the struct declares its fields, here
    // and in the other fromJson methods. A field forgotten here still compiles and keeps its
    // default from the header.
    return {
        .nom = requireString(object, "nom"),
        .quantite = requireInt(object, "quantite"),
        .prixUnitaire = real(object, "prix_unitaire"),
        .totalLigne = real(object, "total_ligne"),
    };
}

QJsonObject RecuLigne::toJson() const
{
    return {
        {"nom", nom},
        {"quantite", quantite},
        {"prix_unitaire", prixUnitaire},
        {"total_ligne", totalLigne},
    };
}

RecuOut RecuOut::fromJson(const QJsonObject &object)
{
    // The lines are required here, while the lists of SyncPushResponse are optional: a receipt
    // without "lignes" is refused, not read as an empty one. The customer's name is optional.
    return {
        .venteId = requireString(object, "vente_id"),
        .numero = requireString(object, "numero"),
        .boutiqueNom = requireString(object, "boutique_nom"),
        .dateVente = requireDateTime(object, "date_vente"),
        .modePaiement = requireString(object, "mode_paiement"),
        .lignes = requireList<RecuLigne>(object, "lignes"),
        .montantTotal = real(object, "montant_total"),
        .clientNom = optionalString(object, "client_nom"),
    };
}

QJsonObject RecuOut::toJson() const
{
    return {
        {"vente_id", venteId},
        {"numero", numero},
        {"boutique_nom", boutiqueNom},
        {"date_vente", writeDateTime(dateVente)},
        {"mode_paiement", modePaiement},
        {"lignes", writeList(lignes)},
        {"montant_total", montantTotal},
        {"client_nom", orNull(clientNom)},
    };
}

VentePushResult VentePushResult::fromJson(const QJsonObject &object)
{
    // Both flags fall back to false, so a result without "deja_synchronisee" counts as a sale the
    // server has just taken.
    return {
        .idLocal = requireString(object, "id_local_smartphone"),
        .venteId = requireString(object, "vente_id"),
        .numero = optionalInt(object, "numero"),
        .dejaSynchronisee = boolOr(object, "deja_synchronisee", false),
        .signaleProprietaire = boolOr(object, "signale_proprietaire", false),
        .avertissement = optionalString(object, "avertissement"),
        .recu = optionalNested<RecuOut>(object, "recu"),
    };
}

QJsonObject VentePushResult::toJson() const
{
    // The receipt is a nested object, so it has to go through its own toJson first. Both branches
    // are spelled as QJsonValue to give the conditional one type.
    return {
        {"id_local_smartphone", idLocal},
        {"vente_id", venteId},
        {"numero", orNull(numero)},
        {"deja_synchronisee", dejaSynchronisee},
        {"signale_proprietaire", signaleProprietaire},
        {"avertissement", orNull(avertissement)},
        {"recu", recu ? QJsonValue(recu->toJson()) : QJsonValue(QJsonValue::Null)},
    };
}

DepensePushResult DepensePushResult::fromJson(const QJsonObject &object)
{
    // The server's identifier is optional for an expense, whereas a sale or a stock movement
    // without one is refused.
    return {
        .idLocal = requireString(object, "id_local_smartphone"),
        .transactionId = optionalString(object, "transaction_id"),
        .dejaSynchronisee = boolOr(object, "deja_synchronisee", false),
    };
}

QJsonObject DepensePushResult::toJson() const
{
    return {
        {"id_local_smartphone", idLocal},
        {"transaction_id", orNull(transactionId)},
        {"deja_synchronisee", dejaSynchronisee},
    };
}

MouvementStockPushResult MouvementStockPushResult::fromJson(const QJsonObject &object)
{
    // The stock level stays optional so that "not told" remains distinct from a real stock of 0.
    return {
        .idLocal = requireString(object, "id_local_smartphone"),
        .mouvementId = requireString(object, "mouvement_id"),
        .dejaSynchronise = boolOr(object, "deja_synchronise", false),
        .stockActuel = optionalInt(object, "stock_actuel"),
        .avertissement = optionalString(object, "avertissement"),
    };
}

QJsonObject MouvementStockPushResult::toJson() const
{
    return {
        {"id_local_smartphone", idLocal},
        {"mouvement_id", mouvementId},
        {"deja_synchronise", dejaSynchronise},
        {"stock_actuel", orNull(stockActuel)},
        {"avertissement", orNull(avertissement)},
    };
}

AlerteStockItem AlerteStockItem::fromJson(const QJsonObject &object)
{
    // No field has a fallback. The out-of-stock flag is taken as the server sends it and is not
    // worked out from the two quantities.
    return {
        .produitId = requireString(object, "produit_id"),
        .nom = requireString(object, "nom"),
        .stockActuel = requireInt(object, "stock_actuel"),
        .stockAlerte = requireInt(object, "stock_alerte"),
        .enRupture = requireBool(object, "en_rupture"),
    };
}

QJsonObject AlerteStockItem::toJson() const
{
    return {
        {"produit_id", produitId},
        {"nom", nom},
        {"stock_actuel", stockActuel},
        {"stock_alerte", stockAlerte},
        {"en_rupture", enRupture},
    };
}

SyncPushResponse SyncPushResponse::fromJson(const QJsonObject &object)
{
    // The lists are independent: an answer holding just "ventes" with one result gives one sale
    // and three empty lists. Results are to be matched by idLocal, since nothing here ties their
    // order to that of the request.
    return {
        .ventes = optionalList<VentePushResult>(object, "ventes"),
        .depenses = optionalList<DepensePushResult>(object, "depenses"),
        .mouvementsStock = optionalList<MouvementStockPushResult>(object, "mouvements_stock"),
        .alertesStock = optionalList<AlerteStockItem>(object, "alertes_stock"),
    };
}

QJsonObject SyncPushResponse::toJson() const
{
    return {
        {"ventes", writeList(ventes)},
        {"depenses", writeList(depenses)},
        {"mouvements_stock", writeList(mouvementsStock)},
        {"alertes_stock", writeList(alertesStock)},
    };
}

} // namespace Kovalu::Models
