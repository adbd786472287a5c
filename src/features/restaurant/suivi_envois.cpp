/*
 * Notes which fields of an order changed, which lines moved and which payments are already held,
 * and builds from them the snapshot that goes with a send. noter and noterDeplacement stamp their
 * entries from _sequence, preparer copies the stamps into an EnvoiCommande, and envoye compares
 * them once the send is accepted, so envoye needs the very snapshot that preparer made. The free
 * functions copy the local rows, field by field, into the form a send reads.
 */
#include "features/restaurant/suivi_envois.h"

namespace Kovalu::Restaurant {

void SuiviEnvois::noter(const QString &commandeId, const QStringList &champs)
{
    // operator[] makes the entry even when champs is empty; champsChanges then gives an empty set
    // instead of none. A field noted twice keeps the later number.
    QHash<QString, qint64> &notes = _champs[commandeId];
    for (const QString &champ : champs)
        notes.insert(champ, ++_sequence);
}

void SuiviEnvois::noterDeplacement(const QStringList &ligneIds)
{
    for (const QString &ligneId : ligneIds)
        _deplacements.insert(ligneId, ++_sequence);
}

void SuiviEnvois::paiementsConnus(const QString &commandeId, const QStringList &paiementIds)
{
    QSet<QString> &connus = _paiementsConnus[commandeId];
    for (const QString &id : paiementIds)
        connus.insert(id);
}

Remote::EnvoiCommande SuiviEnvois::preparer(const CommandeAvecLignes &commande, bool encaisse, bool prudent) const
{
    Remote::EnvoiCommande envoi{
        .commande = commandeEnvoyee(commande.commande()), .encaisse = encaisse, .prudent = prudent};
    for (const Local::LocalLigneCommande &ligne : commande.lignes()) {
        envoi.lignes.append(ligneEnvoyee(ligne));
        // Moves are noted by line, not by order, so the ones taken are those of the lines now in
        // this order.
        if (const auto deplacement = _deplacements.constFind(ligne.id); deplacement != _deplacements.constEnd())
            envoi.lignesDeplacees.insert(ligne.id, *deplacement);
    }
    if (const auto notes = _champs.constFind(commande.id()); notes != _champs.constEnd())
        envoi.champsNotes = *notes;
    envoi.paiementsConnus = _paiementsConnus.value(commande.id());
    return envoi;
}

void SuiviEnvois::envoye(const Remote::EnvoiCommande &envoi)
{
    const QString &commandeId = envoi.commande.id;
    if (auto notes = _champs.find(commandeId); notes != _champs.end() && envoi.champsNotes) {
        for (auto champ = envoi.champsNotes->cbegin(); champ != envoi.champsNotes->cend(); ++champ) {
            // A field noted as 7 and sent as 7 is removed. Noted again as 9 in the meantime, it no
            // longer matches and stays for the next send. A field for which envoie is false stays
            // too. The default -1 matches nothing, since the numbers start at 1.
            if (envoi.envoie(champ.key()) && notes->value(champ.key(), -1) == champ.value())
                notes->remove(champ.key());
        }
        // An empty hash would still count as a record in champsChanges, so the entry goes with its
        // last field.
        if (notes->isEmpty())
            _champs.erase(notes);
    }
    const auto &deplaces = envoi.lignesDeplacees;
    for (auto deplacement = deplaces.cbegin(); deplacement != deplaces.cend(); ++deplacement) {
        if (_deplacements.value(deplacement.key(), -1) == deplacement.value())
            _deplacements.remove(deplacement.key());
    }
    // The payments just carried become known ones, so the next snapshot lists them as held.
    QStringList envoyes;
    for (const Remote::PaiementPartiel &paiement : envoi.paiements())
        envoyes << paiement.id;
    if (!envoyes.isEmpty())
        paiementsConnus(commandeId, envoyes);
}

bool SuiviEnvois::oublier(const QString &commandeId, const QString &champ)
{
    const auto notes = _champs.find(commandeId);
    if (notes == _champs.end())
        return true;
    notes->remove(champ);
    if (!notes->isEmpty())
        return false;
    _champs.erase(notes);
    return true;
}

std::optional<QSet<QString>> SuiviEnvois::champsChanges(const QString &commandeId) const
{
    const auto trouve = _champs.constFind(commandeId);
    if (trouve == _champs.constEnd())
        return std::nullopt;
    const QList<QString> champs = trouve->keys();
    return QSet<QString>(champs.cbegin(), champs.cend());
}

void SuiviEnvois::vider() noexcept
{
    _champs.clear();
    _deplacements.clear();
    _paiementsConnus.clear();
}

SuiviEnvois &suiviEnvois()
{
    // Built on the first call and kept until the process ends.
    static SuiviEnvois suivi;
    return suivi;
}

Remote::CommandeEnvoyee commandeEnvoyee(const Local::LocalCommandeTable &c)
{
    return {.id = c.id,
            .tableId = c.tableId,
            .type = c.type,
            .nomClient = c.nomClient,
            .telephoneClient = c.telephoneClient,
            .adresseLivraison = c.adresseLivraison,
            .couverts = c.couverts,
            .statut = c.statut,
            .ouverteLe = c.ouverteLe,
            .venteIdLocal = c.venteIdLocal,
            .synced = c.synced,
            .remiseType = c.remiseType,
            .remiseValeur = c.remiseValeur,
            .remiseMotif = c.remiseMotif,
            .pourboire = c.pourboire,
            .paiementsJson = c.paiementsJson,
            .rev = c.rev};
}

Remote::LigneEnvoyee ligneEnvoyee(const Local::LocalLigneCommande &l)
{
    return {.id = l.id,
            .produitId = l.produitId,
            .nom = l.nom,
            .prixUnitaire = l.prixUnitaire,
            .quantite = l.quantite,
            .note = l.note,
            .poste = l.poste,
            .statut = l.statut,
            .creeeLe = l.creeeLe,
            .envoyeeLe = l.envoyeeLe,
            .synced = l.synced,
            .optionsJson = l.optionsJson,
            .service = l.service,
            .offert = l.offert,
            .motif = l.motif,
            .quantitePayee = l.quantitePayee,
            .rev = l.rev};
}

void oublierEnvois()
{
    suiviEnvois().vider();
}

} // namespace Kovalu::Restaurant
