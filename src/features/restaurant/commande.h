#pragma once

// A restaurant order as every screen, slip and send handles it: the order row with its lines,
// oldest first, and the figures derived from them, computed on each read.
//   const CommandeAvecLignes commande(ligneCommande, lignes);
//   if (commande.toutPaye()) ...
//   const QString titre = titreCommande(commande, tablesParId);
#include "data/local/local_commande_table.h"
#include "data/local/local_ligne_commande.h"
#include "data/local/local_table_resto.h"
#include "data/remote/envoi_commande.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Restaurant {

class CommandeAvecLignes {
public:
    CommandeAvecLignes(Local::LocalCommandeTable commande, std::vector<Local::LocalLigneCommande> lignes)
        : _commande(std::move(commande)), _lignes(std::move(lignes))
    {
    }

    const Local::LocalCommandeTable &commande() const { return _commande; }
    const std::vector<Local::LocalLigneCommande> &lignes() const { return _lignes; } // oldest first
    const QString &id() const { return _commande.id; }
    // Lets a live list of orders tell its listeners only when something in it changed.
    bool operator==(const CommandeAvecLignes &) const = default;

    // The lines not cancelled, in order.
    std::vector<Local::LocalLigneCommande> actives() const;
    // Active lines at their price, offered ones counting 0.
    double sousTotal() const;
    // The discount as a percentage of the subtotal, held to 0..100.
    double remisePct() const;
    // The subtotal after the discount, in whole francs.
    double total() const;
    double montantRemise() const { return sousTotal() - total(); }
    double aPayer() const { return total() + _commande.pourboire; }
    QList<Remote::PaiementPartiel> paiements() const;
    double dejaPaye() const;
    // What is still owed, never below 0.
    double reste() const;
    // Paid once a payment exists and less than half a franc is left.
    bool toutPaye() const;
    bool annulable() const { return paiements().isEmpty(); }

    bool enLivraison() const;
    bool aEmporter() const;
    bool enCours() const { return Remote::commandeEnCours(_commande.statut); }
    bool additionDemandee() const;

    int nbAEnvoyer() const;
    int nbEnCuisine() const;
    int nbPretes() const;
    // Nothing has gone to the kitchen: every line waits or is cancelled.
    bool rienEnCuisine() const;
    // The waiting lines the next kitchen send takes: those to serve at once and the earliest
    // course waiting, so that a later course never leaves before an earlier one.
    std::vector<Local::LocalLigneCommande> prochainEnvoi() const;
    // The course of that send; none when it holds only lines to serve at once.
    std::optional<qint64> momentDuProchainEnvoi() const;
    // More lines wait than the next send takes.
    bool suiteApres() const;

private:
    Local::LocalCommandeTable _commande;
    std::vector<Local::LocalLigneCommande> _lignes;
};

// The units of a line not paid yet, held to 0..quantity.
qint64 resteAPayer(const Local::LocalLigneCommande &ligne);

// "Table 12" for a table named by a number, the table's name otherwise, "Table" when the table is
// no longer on the plan; "À emporter" or "Livraison", with " · " and the customer's name when given.
QString titreCommande(const CommandeAvecLignes &commande, const QHash<QString, Local::LocalTableResto> &tablesParId);

// The French label of a line status; an unknown status is shown as it is.
QString libelleStatutLigne(const QString &statut);

} // namespace Kovalu::Restaurant
