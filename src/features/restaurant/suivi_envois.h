#pragma once

// The restaurant's in-memory record of the local changes of table orders not yet accepted by the
// server: the order fields each device changed, the lines moved from another order, and the
// payments the server already holds, so that a send carries only those. Every note takes the next
// number of one counter, so a send accepted after a newer edit forgets only what it carried. One
// for the whole process (`suiviEnvois()`), on the interface thread, never stored; signing out
// forgets it, since it describes the previous account's sends.
//   suiviEnvois().noter(commandeId, {u"couverts"_s});
//   const Remote::EnvoiCommande envoi = suiviEnvois().preparer(commande, utilisateur.encaisse());
//   … the server accepts envoi … suiviEnvois().envoye(envoi);
#include "data/remote/envoi_commande.h"
#include "features/restaurant/commande.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Restaurant {

class SuiviEnvois {
public:
    void noter(const QString &commandeId, const QStringList &champs);
    void noter(const QString &commandeId, const QString &champ) { noter(commandeId, QStringList{champ}); }
    void noterDeplacement(const QStringList &ligneIds);
    // Payments of the order the server is known to hold: they are never sent again.
    void paiementsConnus(const QString &commandeId, const QStringList &paiementIds);

    // A snapshot of what is recorded for the order, to decide what one send carries.
    Remote::EnvoiCommande preparer(const CommandeAvecLignes &commande, bool encaisse, bool prudent = false) const;
    // Forgets what the accepted send carried, but not a field or a move noted again since.
    void envoye(const Remote::EnvoiCommande &envoi);

    // Forgets one noted field of the order; true when none is left noted for it.
    bool oublier(const QString &commandeId, const QString &champ);
    // The fields changed since the last accepted send; none when nothing is recorded for the order.
    std::optional<QSet<QString>> champsChanges(const QString &commandeId) const;
    // Forgets every order; the counter goes on, so an older snapshot never matches a new note.
    void vider() noexcept;

private:
    qint64 _sequence = 0;
    QHash<QString, QHash<QString, qint64>> _champs;
    QHash<QString, qint64> _deplacements;
    QHash<QString, QSet<QString>> _paiementsConnus;
};

SuiviEnvois &suiviEnvois();

// The order and its lines as a send reads them.
Remote::CommandeEnvoyee commandeEnvoyee(const Local::LocalCommandeTable &commande);
Remote::LigneEnvoyee ligneEnvoyee(const Local::LocalLigneCommande &ligne);

} // namespace Kovalu::Restaurant
