#pragma once

// Operations on the whole database: the sign-out clean-up (what the server has goes, what still
// waits stays), forgetting a deleted shop, and the training file's emptying and catalogue copy.
// Each runs in one transaction on the connection's thread (see tiers_operations.h).
#include "data/local/incident_sync.h"
#include "data/local/requetes.h"

namespace Kovalu::Local::Nettoyages {

void viderDonneesSynchronisees(Requetes &r);
void oublierBoutique(Requetes &r, const QString &boutiqueId);
void toutEffacer(Requetes &r);
// Called on the training database with the normal one as `source`: empties this one, then copies
// the catalogue side of every shop, with every balance due set to 0. The source is only read.
void copierCatalogueDepuis(Requetes &cible, Requetes &source);
// The same in two halves, for two databases on their own workers: the rows read from the source,
// then written (after emptying) into the target, in one transaction.
using CatalogueCopie = std::vector<std::pair<const Sql::Table *, std::vector<Sql::ColumnMap>>>;
CatalogueCopie lireCatalogue(Requetes &source);
void ecrireCatalogue(Requetes &cible, const CatalogueCopie &copie);

// A new product the server refused: its row and packaging levels, in one transaction (with the
// incident a push may have recorded for it).
void retirerProduitRefuse(Requetes &r, const QString &produitId);
// A product the server has deleted: its row, packaging levels, serial units, queued unit
// deletions and unsent stock movements (and their incidents), in one transaction, so that no
// orphan barcode stays scannable, no orphan serial number is refused on another product and no
// movement waits for a product the server no longer has. Sent movements stay as history.
void supprimerProduit(Requetes &r, const QString &produitId);

// Undoes on the device an element that keeps failing to reach the server and removes its
// incident; false (and nothing changed) for an informative incident or a type that cannot be
// given up. `achatsCarte`: the purchases the loyalty card of the incident's shop requires.
bool abandonnerElement(Requetes &r, const IncidentSync &incident, qint64 achatsCarte);

} // namespace Kovalu::Local::Nettoyages
