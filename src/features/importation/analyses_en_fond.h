#pragma once

// The readers of files and pasted text and the analyses that decide what is imported, corrected
// or set aside, run off the interface thread for the import screen. They are plain computations
// over bytes in memory:
//   const Table table = co_await lireTableurEnFond(fichier.nom, fichier.octets);            // TableurIllisible
//   const auto analyse = co_await analyserProduitsEnFond(table, codes, std::nullopt, noms); // EnteteIntrouvable
#include "features/importation/analyse_import.h"
#include "features/importation/analyse_tiers.h"
#include "features/importation/lecture_tableur.h"
#include "framework/async/task.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Importation {

// The readers and analyses on the thread pool, their failures rethrown at the co_await.
Async::Task<Table> lireTableurEnFond(QString nomFichier, QByteArray octets);
Async::Task<Table> lireTexteColleEnFond(QString texte, bool produits);
Async::Task<AnalyseImport<ProduitImporte>> analyserProduitsEnFond(Table table, QSet<QString> codesExistants,
                                                                  std::optional<Forcees> forcees, QStringList nomsExistants);
Async::Task<AnalyseImport<TierImporte>> analyserTiersEnFond(Table table, std::optional<Forcees> forcees, QSet<QString> clesExistantes,
                                                            QSet<QString> telephonesExistants, QString typeParDefaut);

} // namespace Kovalu::Importation
