#pragma once

// The data, file names, titles and share subjects of the inventory documents: one inventory's
// report (PDF or spreadsheet), the state of the whole stock (PDF or spreadsheet) and the counting
// sheet to count on paper. The documents themselves are built in shared/documents.
//   const auto rapport = rapportInventaire(inventaire, etatInventaire(inventaire.statut).libelle, entete);
//   const SortieDocument sortie = sortieRapportPdf(rapport);   // "Rapport de comptage", "3 produits · 1 différence"
#include "data/local/local_category.h"
#include "data/local/local_produit.h"
#include "data/remote/inventaires_api.h"
#include "shared/documents/rapport_inventaire_donnees.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace Kovalu::Stock {

Shared::Documents::RapportInventaireDonnees rapportInventaire(const Remote::Inventaire &inventaire, const QString &etat,
                                                               const Shared::Documents::EnteteBoutique &entete);
// One line per product in the given order (only the countable ones with `pourComptage`); a
// product whose category is not among `categories` is on the shelf "Sans rayon".
Shared::Documents::EtatStockDonnees etatDuStock(const Local::ListeProduits &produits,
                                                const std::vector<Local::LocalCategory> &categories,
                                                const Shared::Documents::EnteteBoutique &entete, const QDateTime &maintenant,
                                                bool pourComptage = false);

// How one output is named and shared.
struct SortieDocument {
    QString titre;
    QString sousTitre;
    QString nomFichier;
    QString sujet;
};
SortieDocument sortieRapportPdf(const Shared::Documents::RapportInventaireDonnees &rapport);
SortieDocument sortieRapportCsv(const Shared::Documents::RapportInventaireDonnees &rapport);
SortieDocument sortieEtatStockPdf(const Shared::Documents::EtatStockDonnees &etat);
SortieDocument sortieEtatStockCsv(const Shared::Documents::EtatStockDonnees &etat);
SortieDocument sortieFicheComptage(const Shared::Documents::EtatStockDonnees &etat);

} // namespace Kovalu::Stock
