#pragma once

// The layout pieces the three stock documents share (count report, counting sheet, stock
// status): a title block beside the shop block, section headings, key-figure boxes, tables with a
// green header row, signed figures, and the page number. These documents keep a fixed green of
// their own rather than the shop's palette.
//   doc.ajouter(titreDocumentStock(entete, logo, u"ÉTAT DU STOCK"_s, u"Au 31/12/2026 à 18:42"_s));
//   doc.ajouter(chiffresCles({{u"Produits"_s, u"12"_s}}));
//   doc.piedDePage([](int page, int total) { return piedStock(page, total, true); });
#include "shared/documents/entete_boutique.h"
#include "shared/documents/mise_en_page.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Kovalu::Shared::Documents {

inline const QColor kVertStock{0x1B, 0x6B, 0x2F};
inline const QColor kVertStockPale{0xEA, 0xF3, 0xEC};
inline const QColor kRougeManque{0xB4, 0x23, 0x18};
inline const QColor kOrangeSurplus{0xB4, 0x53, 0x09};
inline const QColor kFondManque{0xFD, 0xEC, 0xEA};

// The shop block on the free width, 16 points, then the title (18 bold green, spaced) over its
// subtitle (9 grey), right-aligned.
BlocPtr titreDocumentStock(const EnteteBoutique &entete, const std::optional<QImage> &logo, const QString &titre,
                           const QString &sousTitre);
// The heading in upper case, 8 bold green, then 5 points.
BlocPtr rubriqueStock(const QString &texte);

struct ChiffreCle {
    QString libelle;
    QString valeur;
    std::optional<QColor> couleur{};
};
// Boxes sharing the row equally, 8 points apart.
BlocPtr chiffresCles(const std::vector<ChiffreCle> &chiffres);

// A table with the green header row (9 bold white), cells 9 points dark, padded 5 across and 4
// down, a light rule under every row.
std::shared_ptr<Tableau> tableauStock(std::vector<ColonneTableau> colonnes, qreal taille = 9);

// "Page 2 / 3", 7 points grey, right-aligned; under the documents' footer when `avecPied`.
BlocPtr piedStock(int page, int total, bool avecPied);

// "+3" for 3, "0", "-3".
QString signe(qint64 n);
// "+1 500 F", "-1 500 F", "0 F" (for −0.4 too).
QString montantSigne(double x);
// The digits grouped by three with no-break spaces: "12 345".
QString chiffres(qint64 n);

} // namespace Kovalu::Shared::Documents
