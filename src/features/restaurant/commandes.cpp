/*
 * Connects the restaurant's order operations to the database and to the send tracker. Reads come
 * either as live streams, run again when the order or line table changes, or as single reads;
 * writes run inside a transaction. Writes that the server must learn of also leave a note in the
 * tracker, and a confirmation by rev later marks the rows as sent. Merging a server copy touches
 * both sides: it updates the rows, then adjusts the tracker from the result.
 */
#include "features/restaurant/commandes.h"

#include "data/local/restaurant_operations_actions.h"
#include "data/local/restaurant_operations_bons.h"
#include "data/local/suivi_commandes.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/suivi_envois.h"

namespace Kovalu::Restaurant {

namespace Ops = Local::OperationsRestaurant;

namespace {

// Both tables are watched because a line can change an order's figures while the order's own row
// stays the same.
const QStringList kTablesCommandes{QStringLiteral("local_commandes_table"), QStringLiteral("local_lignes_commande")};

// Takes the rows by value and moves each order and its lines out, so no line is copied. The order
// of the list is kept.
std::vector<CommandeAvecLignes> enregistrements(std::vector<Ops::CommandeLignes> lues)
{
    std::vector<CommandeAvecLignes> commandes;
    commandes.reserve(lues.size());
    for (Ops::CommandeLignes &lue : lues)
        commandes.emplace_back(std::move(lue.commande), std::move(lue.lignes));
    return commandes;
}

Async::Stream<std::vector<CommandeAvecLignes>> suivreCommandes(Local::AppDatabase &base, Ops::FiltreCommandes filtre,
                                                               const QString &boutiqueId)
{
    // The orders kept between reads, for every listener of this list: a line's change reads that line.
    auto suivi = std::make_shared<Ops::SuiviCommandes>(filtre, boutiqueId);
    // The closure shares ownership of the reader, which therefore outlives this call and keeps its
    // state from one run of the query to the next.
    return base.suivre<std::vector<CommandeAvecLignes>>(kTablesCommandes, [suivi](Local::Requetes &r) {
        return enregistrements(suivi->lire(r));
    });
}

} // namespace

// Parses both texts, merges the lists and writes the result back as text: A and B joined with B
// and C give A, B, C. It has this text-to-text form so that fusionnerCommandeServeur can hand it
// to the merge as a callback.
QString reunirPaiementsTextes(const QString &premiers, const QString &suivants)
{
    return Remote::PaiementPartiel::ecrire(
        Remote::reunirPaiements(Remote::PaiementPartiel::lire(premiers), Remote::PaiementPartiel::lire(suivants)));
}

// The id is captured by value because the query runs again long after this call has returned. An
// order that is not found yields an empty optional rather than ending the stream.
Async::Stream<std::optional<CommandeAvecLignes>> watchCommande(Local::AppDatabase &base, const QString &commandeId)
{
    return base.suivre<std::optional<CommandeAvecLignes>>(
        kTablesCommandes, [commandeId](Local::Requetes &r) -> std::optional<CommandeAvecLignes> {
            auto lue = Ops::getCommandeAvecLignes(r, commandeId);
            if (!lue)
                return std::nullopt;
            return CommandeAvecLignes(std::move(lue->commande), std::move(lue->lignes));
        });
}

Async::Stream<std::vector<CommandeAvecLignes>> watchCommandesEnCours(Local::AppDatabase &base, const QString &boutiqueId)
{
    return suivreCommandes(base, Ops::FiltreCommandes::EnCours, boutiqueId);
}

Async::Stream<std::vector<CommandeAvecLignes>> watchCommandesEnCuisine(Local::AppDatabase &base,
                                                                       const QString &boutiqueId)
{
    return suivreCommandes(base, Ops::FiltreCommandes::EnCuisine, boutiqueId);
}

QCoro::Task<void> ouvrirCommande(std::shared_ptr<Local::AppDatabase> base, Local::LocalCommandesTableCompanion commande)
{
    // Capturing the order by reference in the transaction is valid because the coroutine keeps its
    // parameters alive until the await ends.
    const QString id = commande.id.get();
    auto ecriture = base->transaction([&commande](Local::Requetes &r) { Ops::ouvrirCommande(r, commande); });
    co_await std::move(ecriture);
    suiviEnvois().noter(id, QStringList{QString::fromLatin1(Remote::EnvoiCommande::kTable),
                                        QString::fromLatin1(Remote::EnvoiCommande::kCouverts),
                                        QString::fromLatin1(Remote::EnvoiCommande::kNomClient),
                                        QString::fromLatin1(Remote::EnvoiCommande::kStatut)});
}

// Gives the caller a step to run inside its own transaction, so the order is marked paid together
// with the caller's other writes or not at all. The status is noted when this function is called,
// not when the step runs. The step captures by value, since it outlives the call, and uses the
// time as given, without the clock fallback of changerStatutCommande.
std::function<void(Local::Requetes &)> etapeCommandePayee(QString commandeId, QString venteIdLocal, QDateTime maintenant)
{
    suiviEnvois().noter(commandeId, QString::fromLatin1(Remote::EnvoiCommande::kStatut));
    return [commandeId, venteIdLocal, maintenant](Local::Requetes &r) {
        Ops::changerStatutCommande(r, commandeId, QStringLiteral("PAYEE"), venteIdLocal, maintenant);
    };
}

QCoro::Task<void> changerStatutCommande(std::shared_ptr<Local::AppDatabase> base, QString commandeId, QString statut,
                                        std::optional<QString> venteIdLocal, QDateTime maintenant)
{
    // Noted before the write, so the note is already there once the new status can be read from
    // the database.
    suiviEnvois().noter(commandeId, QString::fromLatin1(Remote::EnvoiCommande::kStatut));
    // A default-constructed date is invalid, which is how an omitted argument is recognised.
    if (!maintenant.isValid())
        maintenant = base->maintenant();
    auto ecriture = base->transaction(
        [&](Local::Requetes &r) { Ops::changerStatutCommande(r, commandeId, statut, venteIdLocal, maintenant); });
    co_await std::move(ecriture);
}

QCoro::Task<std::vector<CommandeAvecLignes>> commandesAEnvoyer(std::shared_ptr<Local::AppDatabase> base,
                                                               QString boutiqueId)
{
    // The ids and their orders are read in the same callback, in the order the ids come. An id
    // whose order cannot be found is skipped.
    auto lecture = base->lire([&boutiqueId](Local::Requetes &r) {
        std::vector<Ops::CommandeLignes> commandes;
        for (const QString &id : Ops::commandesAEnvoyer(r, boutiqueId)) {
            if (auto lue = Ops::getCommandeAvecLignes(r, id))
                commandes.push_back(std::move(*lue));
        }
        return enregistrements(std::move(commandes));
    });
    std::vector<CommandeAvecLignes> commandes = co_await std::move(lecture);
    co_return commandes;
}

QCoro::Task<void> confirmerEnvoi(std::shared_ptr<Local::AppDatabase> base, Remote::EnvoiCommande envoi)
{
    auto ecriture = base->transaction([&envoi](Local::Requetes &r) {
        // Suppose the order was sent at rev 4 and edited to rev 5 during the send: confirming rev
        // 4 does not match, so the edit still waits for a later pass.
        Ops::confirmerEnvoiCommande(r, envoi.commande.id, envoi.commande.rev);
        for (const Remote::LigneEnvoyee &ligne : envoi.lignes) {
            // Lines already synced when the send was read had nothing to confirm.
            if (!ligne.synced)
                Ops::confirmerEnvoiLigne(r, ligne.id, ligne.rev);
        }
    });
    co_await std::move(ecriture);
}

QCoro::Task<void> rattacherCommande(std::shared_ptr<Local::AppDatabase> base, QString sourceId, QString cibleId)
{
    const QDateTime maintenant = base->maintenant();
    auto ecriture = base->transaction([&](Local::Requetes &r) {
        // The unsent ids are collected before the move, because afterwards these lines no longer
        // belong to the source order. They leave the transaction as its result.
        QStringList deplacees;
        for (const Local::LocalLigneCommande &ligne : Ops::getLignesCommande(r, sourceId)) {
            if (!ligne.synced)
                deplacees << ligne.id;
        }
        Ops::rattacherCommande(r, sourceId, cibleId, maintenant);
        r.leverIncident(kIncidentCommande, sourceId);
        return deplacees;
    });
    const QStringList deplacees = co_await std::move(ecriture);
    // Reached only if the transaction succeeded: a failure throws from the await, and no move is
    // noted for lines that stayed in place.
    suiviEnvois().noterDeplacement(deplacees);
}

QCoro::Task<void> nettoyerCommandesTerminees(std::shared_ptr<Local::AppDatabase> base, QDateTime maintenant)
{
    auto ecriture = base->transaction([&maintenant](Local::Requetes &r) { Ops::nettoyerCommandesTerminees(r, maintenant); });
    co_await std::move(ecriture);
}

QCoro::Task<std::vector<Local::LocalLigneCommande>> lignesAImprimer(std::shared_ptr<Local::AppDatabase> base,
                                                                    QString boutiqueId)
{
    auto lecture = base->lire([&boutiqueId](Local::Requetes &r) { return Ops::lignesAImprimer(r, boutiqueId); });
    std::vector<Local::LocalLigneCommande> lignes = co_await std::move(lecture);
    co_return lignes;
}

// Meant to follow the printing of the lines given by lignesAImprimer, so that they are not listed
// again on this device.
QCoro::Task<void> marquerImprimees(std::shared_ptr<Local::AppDatabase> base, QStringList ligneIds)
{
    auto ecriture = base->transaction([&ligneIds](Local::Requetes &r) { Ops::marquerImprimees(r, ligneIds); });
    co_await std::move(ecriture);
}

// Works in up to two transactions with the tracker updated between them. The first merges the
// server's copy and reports what happened; the second runs only for an order the server closed, to
// mark it sent when nothing of it remains to send.
QCoro::Task<FusionServeur> fusionnerCommandeServeur(std::shared_ptr<Local::AppDatabase> base, QString boutiqueId,
                                                    QJsonObject commande)
{
    const QDateTime maintenant = base->maintenant();
    const QString id = commande.value(QLatin1String("id")).toString();
    const QString statut = QString::fromLatin1(Remote::EnvoiCommande::kStatut);
    auto ecriture = base->transaction([&](Local::Requetes &r) {
        return Ops::fusionnerCommandeServeur(r, boutiqueId, commande, reunirPaiementsTextes, maintenant);
    });
    const Ops::CommandeFusionnee fusion = co_await std::move(ecriture);
    // The tracker learns the server's payments whatever the outcome of the merge.
    suiviEnvois().paiementsConnus(id, fusion.paiements);
    // The closure made on this device was kept against the server's copy, so the status must be
    // sent again.
    if (fusion.fermetureGardee)
        suiviEnvois().noter(id, statut);
    // The order of the tests matters: the status note is dropped only when the server closed the
    // order, and the result of dropping it decides whether to go on.
    if (fusion.fermeeParLeServeur && suiviEnvois().oublier(id, statut)) {
        // Nothing of the order row waits but what the server holds already: a finished order
        // takes no more changes, so it is not sent again.
        const QSet<QString> connus(fusion.paiements.cbegin(), fusion.paiements.cend());
        auto confirmation = base->transaction([&](Local::Requetes &r) {
            // The order is read again because it may have changed since the first transaction
            // ended; one that is gone or already synced needs nothing.
            const auto locale = Ops::getCommande(r, id);
            if (!locale || locale->synced)
                return;
            const auto paiements = Remote::PaiementPartiel::lire(locale->paiementsJson);
            // If the device holds payments A and B and the server only A, the order stays unsent
            // so that B still goes. With no local payment the test passes. The rev confirmed is
            // the one just read in this same transaction.
            if (std::ranges::all_of(paiements, [&connus](const Remote::PaiementPartiel &p) { return connus.contains(p.id); }))
                Ops::confirmerEnvoiCommande(r, id, locale->rev);
        });
        co_await std::move(confirmation);
    }
    co_return FusionServeur{.fermeeParLeServeur = fusion.fermeeParLeServeur, .lignesHorsAddition = fusion.lignesHorsAddition};
}

} // namespace Kovalu::Restaurant
