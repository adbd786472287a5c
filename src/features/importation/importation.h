#pragma once

// The import of a catalogue or of a list of customers and suppliers, as the rest of the
// application sees it: the readers of files and pasted text, and the analyses that decide what is
// imported, corrected or set aside.
//   const Table table = lireTableur(fichier.nom, fichier.octets);            // TableurIllisible
//   const auto analyse = analyserProduits(table, codes, std::nullopt, noms); // EnteteIntrouvable
// Both are plain computations over bytes in memory; the screens await them off the UI thread:
//   const Table table = co_await lireTableurEnFond(fichier.nom, fichier.octets);
// The import screen opens with what to import:
//   Async::launch(ouvrirImport(this, container, TypeImport::produits));
#include "features/importation/analyse_import.h"
#include "features/importation/analyse_tiers.h"
#include "features/importation/choix_fichier.h"
#include "features/importation/lecture_tableur.h"
#include "features/importation/texte_colle.h"
#include "framework/async/task.h"

class QWidget;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Importation {

// The readers and analyses on the thread pool, their failures rethrown at the co_await.
Async::Task<Table> lireTableurEnFond(QString nomFichier, QByteArray octets);
Async::Task<Table> lireTexteColleEnFond(QString texte, bool produits);
Async::Task<AnalyseImport<ProduitImporte>> analyserProduitsEnFond(Table table, QSet<QString> codesExistants,
                                                                  std::optional<Forcees> forcees, QStringList nomsExistants);
Async::Task<AnalyseImport<TierImporte>> analyserTiersEnFond(Table table, std::optional<Forcees> forcees, QSet<QString> clesExistantes,
                                                            QSet<QString> telephonesExistants, QString typeParDefaut);

// What the import screen brings in; the user can switch on its first step.
enum class TypeImport { produits, tiers };

// The import screen as a full page over the window of `contexte`, until it is closed.
QCoro::Task<void> ouvrirImport(QWidget *contexte, State::ProviderContainer &container, TypeImport type);
// The import screen for a frame of its own (a side pane, a pushed page): it deletes itself when
// the user is done with it or goes back.
QWidget *ecranImport(State::ProviderContainer &container, TypeImport type);

} // namespace Kovalu::Importation
