/*
 * Decides which sales and payments must wait for records absent from the server, and writes the
 * French sentences shown about synchronisation. The two blocking checks compare a record's ids
 * with the sets in EnAttenteServeur and return the first reason found;
 * premieresVentesACreditEnAttente prepares the dates that paiementTierBloque needs. A purchase
 * price travels as a suffix of the motif, written by motifAvecPrixAchat and read back by
 * prixAchatDuMotif, so the format of montantCourt matters to parsing as well as to display.
 */
#include "features/sync/sync_regles.h"

#include "core/utils/arrondi.h"
#include "core/utils/dates_fr.h"
#include "data/models/modes_paiement.h"
#include "shared/amount_text.h"

#include <QRegularExpression>

#include <cmath>

namespace Kovalu::Sync {

namespace {

// Counts of 0 and below stay singular, as 1 does.
QString avecS(const QString &mot, qint64 nombre)
{
    return nombre >= 2 ? mot + u's' : mot;
}

bool estClient(const Local::LocalPaiementTier &paiement)
{
    return paiement.typeTiers == u"CLIENT";
}

} // namespace

QString montantCourt(double montant)
{
    return Shared::AmountText::texteSimple(montant);
}

QString dateCourte(const QDateTime &instant)
{
    return Core::dateFr(instant, Core::FormatDate::JourMoisHeure);
}

QString pluriel(qint64 nombre, const QString &mot)
{
    return QString::number(nombre) + u' ' + avecS(mot, nombre);
}

std::optional<double> prixAchatDuMotif(const QString &motif)
{
    // The end anchor accepts the price only as the last part of the motif, with either apostrophe.
    // From " · prix d’achat 12 500 F l’unité" it captures "12 500", which becomes 12500 once the
    // spaces are removed. The pattern must stay in step with the suffix built by
    // motifAvecPrixAchat; a negative amount does not match.
    static const QRegularExpression kPrix(QStringLiteral(" · prix d[’']achat ([0-9][0-9 ]*) F l[’']unité\\z"));
    const auto trouve = kPrix.match(motif);
    if (!trouve.hasMatch())
        return std::nullopt;
    return trouve.captured(1).remove(u' ').toDouble();
}

QString motifAvecPrixAchat(const QString &motif, double prix)
{
    return motif + QStringLiteral(" · prix d’achat ") + montantCourt(prix) + QStringLiteral(" l’unité");
}

QString motifSansPrixAchat(const QString &motif)
{
    // After the rewording, free text can no longer match the pattern of prixAchatDuMotif: "prix
    // d'achat 500 F" becomes "coût d’achat 500 F", with the original spacing put back by \1.
    // Applied to a motif that already carries the price suffix, it rewrites that too, and the
    // price can no longer be read.
    static const QRegularExpression kMots(QStringLiteral("prix(\\s+)d\\s*[’']\\s*achat"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString neutre = motif;
    return neutre.replace(kMots, QStringLiteral("coût\\1d’achat"));
}

std::optional<QString> venteBloquee(const std::vector<Local::LocalLignesVenteData> &lignes,
                                    const EnAttenteServeur &attente, const Local::LocalVente &vente)
{
    // The first match wins: a sale held back by both a product and its cash session reports the
    // product.
    if (vente.modePaiement == Models::ModesPaiement::credit && vente.tierId && attente.tiers.contains(*vente.tierId))
        return QStringLiteral("client pas encore envoyé");
    for (const auto &ligne : lignes) {
        if (ligne.produitId && attente.produits.contains(*ligne.produitId))
            return QStringLiteral("produit pas encore envoyé");
        if (ligne.numeroSerie && attente.numerosSerie.contains(*ligne.numeroSerie))
            return QStringLiteral("IMEI ") + *ligne.numeroSerie + QStringLiteral(" pas encore envoyé");
    }
    if (vente.sessionId && attente.sessions.contains(*vente.sessionId))
        return QStringLiteral("caisse pas encore enregistrée sur le serveur");
    return std::nullopt;
}

QHash<QString, QDateTime> premieresVentesACreditEnAttente(const std::vector<Local::LocalVente> &ventes)
{
    QHash<QString, QDateTime> premieres;
    for (const auto &vente : ventes) {
        // A credit sale paid in full by its deposit is skipped: a total of 10 000 with 10 000 down
        // leaves 0 owed, so no payment has to wait for it.
        if (!vente.tierId || vente.synced || vente.modePaiement != Models::ModesPaiement::credit
            || vente.montantTotal - vente.montantAcompte <= 0)
            continue;
        const auto trouve = premieres.constFind(*vente.tierId);
        if (trouve == premieres.constEnd() || vente.dateVente < *trouve)
            premieres.insert(*vente.tierId, vente.dateVente);
    }
    return premieres;
}

std::optional<QString> paiementTierBloque(const Local::LocalPaiementTier &paiement,
                                          const QHash<QString, QDateTime> &premieresVentesACredit,
                                          const EnAttenteServeur &attente)
{
    if (attente.tiers.contains(paiement.tierId))
        return QStringLiteral("client pas encore envoyé");
    // The earliest date is enough: if some waiting sale is not later than the payment, the
    // earliest one is not either. With a sale at 14:00, a payment at 14:00 or 15:00 waits and one
    // at 13:00 goes.
    if (const auto vente = premieresVentesACredit.constFind(paiement.tierId);
        vente != premieresVentesACredit.constEnd() && *vente <= paiement.datePaiement)
        return QStringLiteral("vente à crédit pas encore envoyée");
    if (paiement.sessionId && attente.sessions.contains(*paiement.sessionId))
        return QStringLiteral("caisse pas encore enregistrée sur le serveur");
    return std::nullopt;
}

QString libellePaiementTier(const Local::LocalPaiementTier &paiement)
{
    return (estClient(paiement) ? QStringLiteral("Le paiement de ") : QStringLiteral("Le versement à ")) + paiement.tierNom
           + QStringLiteral(" du ") + dateCourte(paiement.datePaiement) + QStringLiteral(" (")
           + montantCourt(paiement.montant) + u')';
}

std::optional<QString> avisPaiementPlafonne(const Local::LocalPaiementTier &paiement, std::optional<double> applique)
{
    if (!applique)
        return std::nullopt;
    // For 5 000 sent and 3 000 applied the gap is 2 000, the amount to hand back or recover. A
    // negative gap, when more was applied than sent, gives no notice either.
    const double ecart = Core::arrondir(paiement.montant - *applique, 2);
    if (ecart < 1)
        return std::nullopt;
    const bool client = estClient(paiement);
    return QStringLiteral("le compte devait moins sur le serveur : seuls ") + montantCourt(*applique)
           + QStringLiteral(" ont été déduits. ") + (client ? QStringLiteral("Rendez") : QStringLiteral("Récupérez")) + u' '
           + montantCourt(ecart) + u' ' + (client ? QStringLiteral("au client") : QStringLiteral("auprès du fournisseur"))
           + QStringLiteral(", ou notez-les.");
}

QString messageBilanSync(const BilanSync &bilan)
{
    static const QString kElement = QStringLiteral("élément");
    if (bilan.horsLigne) {
        QString texte = QStringLiteral("Pas d'internet. Vos ventes sont gardées dans le téléphone et partiront toutes seules");
        if (bilan.enAttente != 0)
            texte += QStringLiteral(" (") + pluriel(bilan.enAttente, kElement) + u' '
                     + avecS(QStringLiteral("gardé"), bilan.enAttente) + u')';
        return texte + u'.';
    }
    std::vector<const Local::IncidentSync *> bloquants;
    for (const auto &incident : bilan.incidents) {
        // Informative incidents never take over the summary; they leave the counts below to speak.
        // The pointers refer into bilan, which outlives this call.
        if (!incident.informatif)
            bloquants.push_back(&incident);
    }
    if (!bloquants.empty()) {
        QString texte = QStringLiteral("N'a pas pu partir — ") + bloquants.front()->libelle + QStringLiteral(" : ")
                        + bloquants.front()->message;
        if (bloquants.size() >= 2)
            texte += QStringLiteral(" (+ ") + pluriel(qint64(bloquants.size()) - 1, QStringLiteral("autre élément")) + u')';
        return texte;
    }
    const QString envoyes = pluriel(bilan.envoyes, kElement) + u' ' + avecS(QStringLiteral("envoyé"), bilan.envoyes) + u'.';
    // With 3 sent and 1 waiting, both sentences appear; with none sent, only the waiting one does.
    if (bilan.enAttente > 0)
        return (bilan.envoyes != 0 ? envoyes + u' ' : QString()) + pluriel(bilan.enAttente, kElement)
               + QStringLiteral(" encore dans le téléphone : nouvel essai tout seul dans quelques minutes.");
    if (bilan.envoyes == 0)
        return QStringLiteral("Tout est à jour.");
    return envoyes;
}

} // namespace Kovalu::Sync
