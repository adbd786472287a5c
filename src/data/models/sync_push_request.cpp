/*
 * Builds the JSON body that sends a shop's sales, expenses and stock movements.
 * SyncPushRequest::toJson is the top: it writes each list, and a sale in turn writes its own
 * lines. Records carry their local identifier under id_local_smartphone. In each record some
 * absent values go out as null and others leave their key out, so the two groups must not be
 * mixed.
 */
#include "data/models/sync_push_request.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

QJsonObject LigneVenteIn::toJson() const
{
    QJsonObject object{
        {"produit_id", orNull(produitId)},
        {"quantite", quantite},
        {"prix_vendu_reel", prixVenduReel},
        {"lot_id", orNull(lotId)},
        {"lot_nom", orNull(lotNom)},
        {"numero_serie", orNull(numeroSerie)},
        {"facteur", facteur},
        {"unite", orNull(unite)},
    };
    // The packaging keys appear only when set, while the keys above are present on every line,
    // with null for an absent product, lot or serial number.
    insertIfSet(object, "conditionnement_id", conditionnementId);
    insertIfSet(object, "conditionnement_nom", conditionnementNom);
    return object;
}

QJsonObject VenteIn::toJson() const
{
    QJsonObject object{
        {"id_local_smartphone", idLocal},
        {"session_id", orNull(sessionId)},
        {"tier_id", orNull(tierId)},
        {"date_vente", writeDateTime(dateVente)},
        {"mode_paiement", modePaiement},
        {"lignes", writeList(lignes)},
        {"montant_acompte", montantAcompte},
    };
    insertIfSet(object, "fidelite", fidelite);
    insertIfSet(object, "fidelite_points", fidelitePoints);
    insertIfSet(object, "mode_acompte", modeAcompte);
    insertIfSet(object, "montant_especes", montantEspeces);
    insertIfSet(object, "operateur_mobile", operateurMobile);
    // The promised date is written as a day by writeDay, not as a date and time like date_vente,
    // so it needs its own test instead of insertIfSet.
    if (datePromesse) {
        object.insert(QLatin1String("date_promesse"), writeDay(*datePromesse));
    }
    insertIfSet(object, "numero_commande", numeroCommande);
    insertIfSet(object, "service", service);
    insertIfSet(object, "livraison", livraison);
    insertIfSet(object, "tarif", tarif);
    return object;
}

// The transaction type is a constant, so a caller cannot send another kind through this struct.
QJsonObject DepenseIn::toJson() const
{
    QJsonObject object{
        {"id_local_smartphone", idLocal},
        {"session_id", orNull(sessionId)},
        {"type_transaction", QLatin1String(kTypeTransaction)},
        {"montant", montant},
        {"motif", motif},
        {"date_transaction", writeDateTime(dateTransaction)},
    };
    insertIfSet(object, "categorie", categorie);
    return object;
}

// unite goes out as null when absent, but the unit purchase price is left out.
QJsonObject MouvementStockIn::toJson() const
{
    QJsonObject object{
        {"id_local_smartphone", idLocal},
        {"produit_id", produitId},
        {"produit_nom", produitNom},
        {"type_mouvement", typeMouvement},
        {"quantite", quantite},
        {"motif", motif},
        {"auteur_nom", auteurNom},
        {"date_mouvement", writeDateTime(dateMouvement)},
        {"unite", orNull(unite)},
    };
    insertIfSet(object, "prix_achat_unitaire", prixAchatUnitaire);
    return object;
}

// entrees_stock is sent as an empty array whatever the request holds; stock changes travel in
// mouvements_stock.
QJsonObject SyncPushRequest::toJson() const
{
    return {
        {"boutique_id", boutiqueId},
        {"ventes", writeList(ventes)},
        {"depenses", writeList(depenses)},
        {"entrees_stock", QJsonArray{}},
        {"mouvements_stock", writeList(mouvementsStock)},
    };
}

} // namespace Kovalu::Models
