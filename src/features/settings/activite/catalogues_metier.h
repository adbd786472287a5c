#pragma once

// The seven starter catalogues a new shop picks its first products from: typical goods of one
// kind of shop with typical prices in francs. Names are unique within a catalogue (the screen keys
// its ticks and price fields by them); two catalogues may share a name, at the same price.
//   for (const CatalogueMetier &catalogue : cataloguesMetier()) …
// Not the shop's trade (Models::Activite::Metier): a catalogue is only a list to start from.
#include <QList>
#include <QString>

namespace Kovalu::Settings {

struct ProduitModele {
    QString nom;
    double prix = 0;
    bool operator==(const ProduitModele &) const = default;
};

struct CatalogueMetier {
    QString cle;   // not shown
    QString titre; // the list's line and the page's title
    QList<ProduitModele> produits;
};

const QList<CatalogueMetier> &cataloguesMetier();

} // namespace Kovalu::Settings
