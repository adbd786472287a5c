#pragma once

// The import of a catalogue or of a list of customers and suppliers, as the rest of the
// application sees it: the readers of files and pasted text, and the analyses that decide what is
// imported, corrected or set aside.
//   const Table table = lireTableur(fichier.nom, fichier.octets);            // TableurIllisible
//   const auto analyse = analyserProduits(table, codes, std::nullopt, noms); // EnteteIntrouvable
// Both are plain computations over bytes in memory: run them with Async::runInBackground.
#include "features/importation/analyse_import.h"
#include "features/importation/analyse_tiers.h"
#include "features/importation/lecture_tableur.h"
#include "features/importation/texte_colle.h"
