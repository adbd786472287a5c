#include "data/local/local_vente.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalVente LocalVente::lire(const LecteurLigne &l)
{
    return {
        .idLocal = l.texte(u"id_local"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .sessionId = l.texteNullable(u"session_id"_qs),
        .tierId = l.texteNullable(u"tier_id"_qs),
        .modePaiement = l.texte(u"mode_paiement"_qs),
        .montantTotal = l.reel(u"montant_total"_qs),
        .dateVente = l.instant(u"date_vente"_qs),
        .synced = l.booleen(u"synced"_qs),
        .serverVenteId = l.texteNullable(u"server_vente_id"_qs),
        .numero = l.entierNullable(u"numero"_qs),
        .fidelite = l.texteNullable(u"fidelite"_qs),
        .fidelitePoints = l.entierNullable(u"fidelite_points"_qs),
        .montantAcompte = l.reel(u"montant_acompte"_qs),
        .modeAcompte = l.texteNullable(u"mode_acompte"_qs),
        .montantEspeces = l.reelNullable(u"montant_especes"_qs),
        .operateurMobile = l.texteNullable(u"operateur_mobile"_qs),
        .datePromesse = l.instantNullable(u"date_promesse"_qs),
        .numeroCommande = l.entierNullable(u"numero_commande"_qs),
        .service = l.texteNullable(u"service"_qs),
        .livraison = l.texteNullable(u"livraison"_qs),
        .devisId = l.texteNullable(u"devis_id"_qs),
        .tarif = l.texteNullable(u"tarif"_qs),
    };
}

ColonnesPosees LocalVente::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, idLocal);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, sessionId);
    poserValeur(c, 3, tierId);
    poserValeur(c, 4, modePaiement);
    poserValeur(c, 5, montantTotal);
    poserValeur(c, 6, dateVente);
    poserValeur(c, 7, synced);
    poserValeur(c, 8, serverVenteId);
    poserValeur(c, 9, numero);
    poserValeur(c, 10, fidelite);
    poserValeur(c, 11, fidelitePoints);
    poserValeur(c, 12, montantAcompte);
    poserValeur(c, 13, modeAcompte);
    poserValeur(c, 14, montantEspeces);
    poserValeur(c, 15, operateurMobile);
    poserValeur(c, 16, datePromesse);
    poserValeur(c, 17, numeroCommande);
    poserValeur(c, 18, service);
    poserValeur(c, 19, livraison);
    poserValeur(c, 20, devisId);
    poserValeur(c, 21, tarif);
    return c;
}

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

LocalVentesCompanion LocalVentesCompanion::insert(QString idLocal, QString boutiqueId, QString modePaiement)
{
    LocalVentesCompanion c;
    c.idLocal = std::move(idLocal);
    c.boutiqueId = std::move(boutiqueId);
    c.modePaiement = std::move(modePaiement);
    return c;
}

ColonnesPosees LocalVentesCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, idLocal);
    poser(c, 1, boutiqueId);
    poser(c, 2, sessionId);
    poser(c, 3, tierId);
    poser(c, 4, modePaiement);
    poser(c, 5, montantTotal);
    poser(c, 6, dateVente);
    poser(c, 7, synced);
    poser(c, 8, serverVenteId);
    poser(c, 9, numero);
    poser(c, 10, fidelite);
    poser(c, 11, fidelitePoints);
    poser(c, 12, montantAcompte);
    poser(c, 13, modeAcompte);
    poser(c, 14, montantEspeces);
    poser(c, 15, operateurMobile);
    poser(c, 16, datePromesse);
    poser(c, 17, numeroCommande);
    poser(c, 18, service);
    poser(c, 19, livraison);
    poser(c, 20, devisId);
    poser(c, 21, tarif);
    return c;
}

QString LocalVentesCompanion::toString() const
{
    return texteEnregistrement(u"LocalVentesCompanion"_qs, Tables::localVentes(), colonnes(), true);
}

} // namespace Kovalu::Local
