/*
 * Converts a page of past sales between JSON and value types. VenteListResponse reads the sales,
 * each sale reads its lines and its returns, and each return reads its own lines; an error at any
 * level ends the reading of the page. Missing optional values are either kept unset or replaced by
 * a default, depending on whether the difference matters to the reader of the field. The toJson
 * methods mirror the same tree and keys.
 */
#include "data/models/vente_historique.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

LigneVenteHistorique LigneVenteHistorique::fromJson(const QJsonObject &object)
{
    // The fallback of 1 for "facteur" makes a line without it count in base units. With quantite 2
    // and facteur 12, the line stands for 24 base units; a fallback of 0 would turn every such
    // line into nothing. The loss flag is read on its own and not derived from the sign of the
    // margin, so the two are not checked against each other.
    return {
        .id = requireString(object, "id"),
        .produitId = optionalString(object, "produit_id"),
        .produitNom = optionalString(object, "produit_nom"),
        .quantite = requireInt(object, "quantite"),
        .prixVenduReel = real(object, "prix_vendu_reel"),
        .margeCalculee = real(object, "marge_calculee"),
        .venteAPerte = boolOr(object, "vente_a_perte", false),
        .quantiteRetournee = intOr(object, "quantite_retournee", 0),
        .numeroSerie = optionalString(object, "numero_serie"),
        .facteur = intOr(object, "facteur", 1),
    };
}

QJsonObject LigneVenteHistorique::toJson() const
{
    return {
        {"id", id},
        {"produit_id", orNull(produitId)},
        {"produit_nom", orNull(produitNom)},
        {"quantite", quantite},
        {"prix_vendu_reel", prixVenduReel},
        {"marge_calculee", margeCalculee},
        {"vente_a_perte", venteAPerte},
        {"quantite_retournee", quantiteRetournee},
        {"numero_serie", orNull(numeroSerie)},
        {"facteur", facteur},
    };
}

RetourLigneHistorique RetourLigneHistorique::fromJson(const QJsonObject &object)
{
    // The product's name is required but the link to the sold line is not, so a returned line can
    // be named even when it cannot be tied to a line of the sale.
    return {
        .ligneVenteId = optionalString(object, "ligne_vente_id"),
        .produitNom = requireString(object, "produit_nom"),
        .quantite = requireInt(object, "quantite"),
        .prixUnitaire = real(object, "prix_unitaire"),
    };
}

QJsonObject RetourLigneHistorique::toJson() const
{
    return {
        {"ligne_vente_id", orNull(ligneVenteId)},
        {"produit_nom", produitNom},
        {"quantite", quantite},
        {"prix_unitaire", prixUnitaire},
    };
}

RetourHistorique RetourHistorique::fromJson(const QJsonObject &object)
{
    // The two amounts stay optional because unset and 0 say different things: not told, or nothing
    // paid back or deducted. A missing author becomes an empty string, so toJson writes "" where
    // the server may have sent null.
    return {
        .id = requireString(object, "id"),
        .dateRetour = requireDateTime(object, "date_retour"),
        .montant = real(object, "montant"),
        .echange = boolOr(object, "echange", false),
        .auteurNom = optionalString(object, "auteur_nom").value_or(QString()),
        .montantDetteReduite = optionalReal(object, "montant_dette_reduite"),
        .montantRendu = optionalReal(object, "montant_rendu"),
        .lignes = optionalList<RetourLigneHistorique>(object, "lignes"),
    };
}

QJsonObject RetourHistorique::toJson() const
{
    return {
        {"id", id},
        {"date_retour", writeDateTime(dateRetour)},
        {"montant", montant},
        {"echange", echange},
        {"auteur_nom", auteurNom},
        {"montant_dette_reduite", orNull(montantDetteReduite)},
        {"montant_rendu", orNull(montantRendu)},
        {"lignes", writeList(lignes)},
    };
}

VenteHistorique VenteHistorique::fromJson(const QJsonObject &object)
{
    // A missing or null status reads as active. Any other text is kept as it is, without a check
    // against the constants of the header, so code that compares statuses must expect an unknown
    // one. Missing lines or returns give empty lists, so an empty list does not prove that the
    // server sent one.
    return {
        .id = requireString(object, "id"),
        .boutiqueId = requireString(object, "boutique_id"),
        .numero = optionalInt(object, "numero"),
        .dateVente = requireDateTime(object, "date_vente"),
        .montantTotal = real(object, "montant_total"),
        .modePaiement = requireString(object, "mode_paiement"),
        .signaleProprietaire = boolOr(object, "signale_proprietaire", false),
        .tierId = optionalString(object, "tier_id"),
        .clientNom = optionalString(object, "client_nom"),
        .caissierId = optionalString(object, "caissier_id"),
        .caissierNom = optionalString(object, "caissier_nom"),
        .statut = optionalString(object, "statut").value_or(QString::fromLatin1(kActive)),
        .dateRetour = optionalDateTime(object, "date_retour"),
        .montantRembourse = real(object, "montant_rembourse"),
        .montantAcompte = real(object, "montant_acompte"),
        .modeAcompte = optionalString(object, "mode_acompte"),
        .montantEspeces = optionalReal(object, "montant_especes"),
        .operateurMobile = optionalString(object, "operateur_mobile"),
        .datePromesse = optionalDateTime(object, "date_promesse"),
        .numeroCommande = optionalInt(object, "numero_commande"),
        .service = optionalString(object, "service"),
        .livraison = optionalString(object, "livraison"),
        .tarif = optionalString(object, "tarif"),
        .lignes = optionalList<LigneVenteHistorique>(object, "lignes"),
        .retours = optionalList<RetourHistorique>(object, "retours"),
    };
}

QJsonObject VenteHistorique::toJson() const
{
    // The two optional dates go straight to writeDateTime instead of orNull, because a date has to
    // become text before JSON can hold it. The promised date leaves as a full date-time here, not
    // as the day alone that the push sends.
    return {
        {"id", id},
        {"boutique_id", boutiqueId},
        {"numero", orNull(numero)},
        {"date_vente", writeDateTime(dateVente)},
        {"montant_total", montantTotal},
        {"mode_paiement", modePaiement},
        {"signale_proprietaire", signaleProprietaire},
        {"tier_id", orNull(tierId)},
        {"client_nom", orNull(clientNom)},
        {"caissier_id", orNull(caissierId)},
        {"caissier_nom", orNull(caissierNom)},
        {"statut", statut},
        {"date_retour", writeDateTime(dateRetour)},
        {"montant_rembourse", montantRembourse},
        {"montant_acompte", montantAcompte},
        {"mode_acompte", orNull(modeAcompte)},
        {"montant_especes", orNull(montantEspeces)},
        {"operateur_mobile", orNull(operateurMobile)},
        {"date_promesse", writeDateTime(datePromesse)},
        {"numero_commande", orNull(numeroCommande)},
        {"service", orNull(service)},
        {"livraison", orNull(livraison)},
        {"tarif", orNull(tarif)},
        {"lignes", writeList(lignes)},
        {"retours", writeList(retours)},
    };
}

VenteListResponse VenteListResponse::fromJson(const QJsonObject &object)
{
    // Both keys are required, so an answer without "ventes" is an error and not an empty page. The
    // total is not compared with the list: 120 with 50 sales is a normal page, and paging must
    // rely on the total, not on the list's size.
    return {
        .total = requireInt(object, "total"),
        .ventes = requireList<VenteHistorique>(object, "ventes"),
    };
}

QJsonObject VenteListResponse::toJson() const
{
    return {{"total", total}, {"ventes", writeList(ventes)}};
}

} // namespace Kovalu::Models
