#pragma once

// What every A4 and A5 document shares: the fixed colours, the shop's colours and logo
// (`ressourcesDocument`), the shop block, the header rule, section labels, the footer, and the
// amount texts of documents (no-break spaces between the groups and before "F").
//   const RessourcesDocument r = co_await ressourcesDocument(donnees.boutique);
//   doc.ajouter(blocBoutique(donnees.boutique, r.logo));
//   doc.ajouter(filetEntete(r.c));
//   doc.piedDePage([=](int, int) { return pied(message); });
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "shared/documents/entete_boutique.h"
#include "shared/documents/mise_en_page.h"
#include "shared/documents/palette_document.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace Kovalu::Shared::Documents {

inline const QColor kTexteCorps{0x1F, 0x2A, 0x22};
inline const QColor kTexteSecondaire{0x6B, 0x72, 0x80};
inline const QColor kFiletClair{0xE5, 0xE7, 0xEB};

// The five palette colours as the documents paint them.
struct CouleursPdf {
    QColor principale;
    QColor surPrincipale;
    QColor encre;
    QColor pale;
    QColor filet;

    static CouleursPdf depuis(const PaletteDocument &palette);
};

struct RessourcesDocument {
    CouleursPdf c;
    std::optional<QImage> logo{};
};

// The colours chosen for the shop, else its logo's, else the default green, and the logo to print.
// A logo is downloaded only when it is printed or when no colour was chosen; a logo that cannot be
// had within the image limit is left out. Never fails.
Async::Task<RessourcesDocument> ressourcesDocument(EnteteBoutique entete, Async::Clock &horloge = Async::systemClock());

// The amount rounded to the franc: "1 235 F", "-1 500 F", "0 F" (U+00A0 between the groups and
// before F).
QString montantPdf(double montant);
// A unit price: with its cents when it has some ("1 250,50 F", the space before F an ordinary
// one), else as montantPdf; empty when absent.
QString prixUnitairePdf(std::optional<double> prix);

// The logo in a 64-point box, then the name (16 bold) over the header lines, address and
// telephone (8.5, secondary colour).
BlocPtr blocBoutique(const EnteteBoutique &entete, const std::optional<QImage> &logo);
// A full-width 2-point bar in the palette's rule colour, 14 points above and below.
BlocPtr filetEntete(const CouleursPdf &c);
// A section label: 8.5 points, bold, in the palette's ink.
BlocPtr libelle(const QString &texte, const CouleursPdf &c);
// One row of a totals column: the label on the left, the amount on the right; a strong row is
// larger, on the palette's main colour.
BlocPtr ligneTotal(const QString &libelle, const QString &montant, const CouleursPdf &c, bool fort = false);
// A thin rule, the trimmed message when there is one, and "Document établi avec Kovalu".
BlocPtr pied(const QString &message);

// Writes `document` off the interface thread and gives its bytes.
Async::Task<QByteArray> ecrirePdf(std::shared_ptr<DocumentPdf> document, QString titre, QString auteur);

} // namespace Kovalu::Shared::Documents
