/*
 * Prints product labels on A4 sheets, three across and eight down. The coroutine cuts the list
 * into runs of 24, turns each label into a column of name, bar code and price, and wraps each run
 * in a block as high as the page body, so that the document's own paging puts one run on a page.
 * Inside that block the grid is computed by hand, in points, from the margins and counts below.
 */
#include "shared/documents/etiquettes_pdf.h"

#include "shared/documents/blocs_documents.h"
#include "shared/documents/mise_en_page.h"
#include "shared/documents/theme_pdf.h"
#include "shared/impression/codes_barres.h"
#include "shared/impression/texte_ticket.h"

#include <QPainter>

#include <algorithm>

namespace Kovalu::Shared::Documents {

namespace {

// PDF points in a millimetre: 72 points to an inch of 25.4 mm.
constexpr qreal kMm = 72.0 / 25.4;
constexpr int kColonnes = 3;
constexpr int kRangs = 8;
constexpr int kParPage = kColonnes * kRangs;
constexpr qreal kMargeCote = 7 * kMm;
constexpr qreal kMargeHaut = 13 * kMm;

const StyleTexte kStyleCode{.taille = 7, .couleur = Qt::black};
const StyleTexte kStyleNom{.taille = 8, .gras = true, .couleur = Qt::black};
const StyleTexte kStylePrix{.taille = 11, .gras = true, .couleur = Qt::black};

// The bars with their code in small type beneath. The fixed height covers both, so the text line
// is taken out of the bars' share.
class CodeBarre final : public Bloc {
public:
    CodeBarre(QString code, QList<Impression::ElementCode> elements, qreal hauteur)
        : _code(std::move(code)), _elements(std::move(elements)), _hauteur(hauteur)
    {
    }
    qreal hauteur(const Mesure &, qreal) const override { return _hauteur; }
    void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const override
    {
        const qreal hauteurTexte = m.mesures(kStyleCode).height();
        const qreal hauteurBarres = std::max<qreal>(zone.height() - hauteurTexte, 1);
        // The right edge of the furthest element, light ones included, sets the scale: a symbol 95
        // units wide in a zone of 190 points is drawn at 2 points a unit.
        qreal etendue = 0;
        for (const auto &e : _elements)
            etendue = std::max(etendue, e.gauche + e.largeur);
        // With no elements there is nothing to divide by; the bars are skipped and the code is
        // still written.
        if (etendue > 0) {
            const qreal echelle = zone.width() / etendue;
            p.save();
            // An outline would widen the dark bars and narrow the gaps between them.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            for (const auto &e : _elements)
                if (e.sombre)
                    p.drawRect(QRectF(zone.left() + e.gauche * echelle, zone.top(), e.largeur * echelle, hauteurBarres));
            p.restore();
        }
        p.save();
        p.setFont(m.police(kStyleCode));
        p.setPen(kStyleCode.couleur);
        p.drawText(QRectF(zone.left(), zone.top() + hauteurBarres, zone.width(), hauteurTexte), Qt::AlignCenter, _code);
        p.restore();
    }

private:
    QString _code;
    QList<Impression::ElementCode> _elements;
    qreal _hauteur;
};

// One line cut off at the width, without ellipsis.
class LigneCoupee final : public Bloc {
public:
    LigneCoupee(QString texte, StyleTexte style) : _texte(std::move(texte)), _style(style) {}
    qreal hauteur(const Mesure &m, qreal) const override { return m.mesures(_style).height(); }
    void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const override
    {
        p.save();
        p.setClipRect(zone);
        p.setFont(m.police(_style));
        p.setPen(_style.couleur);
        const qreal largeur = m.mesures(_style).horizontalAdvance(_texte);
        // A text that is too long starts at the left so that the clip removes its end; centred, it
        // would lose both ends.
        const Qt::Alignment alignement = largeur > zone.width() ? Qt::AlignLeft : Qt::AlignHCenter;
        p.drawText(zone, alignement | Qt::AlignVCenter | Qt::TextSingleLine, _texte);
        p.restore();
    }

private:
    QString _texte;
    StyleTexte _style;
};

// One page of up to 24 labels; as high as the page's body, so that each run takes a page.
class PageEtiquettes final : public Bloc {
public:
    PageEtiquettes(std::vector<BlocPtr> etiquettes, qreal hauteur) : _etiquettes(std::move(etiquettes)), _hauteur(hauteur) {}
    qreal hauteur(const Mesure &, qreal) const override { return _hauteur; }
    void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const override
    {
        // The page's side margin is the document's; the top and bottom ones are deeper.
        const QRectF grille = zone.adjusted(0, kMargeHaut - kMargeCote, 0, -(kMargeHaut - kMargeCote));
        // Cells share what is left after the margins: on A4, 196 mm over three columns and 271 mm
        // over eight rows, or about 65.3 by 33.9 mm each.
        const qreal largeurCase = grille.width() / kColonnes;
        const qreal hauteurCase = grille.height() / kRangs;
        for (std::size_t i = 0; i < _etiquettes.size(); ++i) {
            // Labels fill row by row: index 7 lands in row 2, column 1, both counted from 0. A
            // short last run leaves the remaining cells blank.
            const int rang = int(i) / kColonnes;
            const int col = int(i) % kColonnes;
            const QRectF interieur(grille.left() + col * largeurCase + 3 * kMm, grille.top() + rang * hauteurCase + 2 * kMm,
                                   largeurCase - 6 * kMm, hauteurCase - 4 * kMm);
            // The height is capped at the cell's inner height, and a lower label is centred in it.
            const qreal h = std::min(_etiquettes[i]->hauteur(m, interieur.width()), interieur.height());
            _etiquettes[i]->peindre(p, m,
                                    QRectF(interieur.left(), interieur.top() + (interieur.height() - h) / 2, interieur.width(), h));
        }
    }

private:
    std::vector<BlocPtr> _etiquettes;
    qreal _hauteur;
};

BlocPtr etiquettePdf(const Impression::EtiquetteProduit &e, const QList<Impression::ElementCode> &elements)
{
    return colonne({
        std::make_shared<LigneCoupee>(e.nom, kStyleNom),
        espace(1.5 * kMm),
        std::make_shared<CodeBarre>(e.code, elements, 14 * kMm),
        espace(1 * kMm),
        paragraphe(Impression::montantTicket(e.prix), kStylePrix, Qt::AlignHCenter),
    });
}

} // namespace

Async::Task<QByteArray> genererEtiquettesPdf(QList<Impression::EtiquetteProduit> etiquettes)
{
    auto chargementTheme = themePdfInter();
    const ThemePdf theme = co_await std::move(chargementTheme);
    const FormatPage format{FormatPage::a4().largeur, FormatPage::a4().hauteur, kMargeCote};
    auto doc = std::make_shared<DocumentPdf>(theme, format);
    // Matches the document's body height, which PageEtiquettes needs in order to fill one page.
    const qreal corps = format.hauteur - 2 * format.marge;
    // The symbol is the same for every copy of a code: encoded once.
    QString dernierCode;
    QList<Impression::ElementCode> elements;
    bool encode = false;
    // With 30 labels this makes a page of 24 and one of 6; an empty list adds no block.
    for (qsizetype debut = 0; debut < etiquettes.size(); debut += kParPage) {
        std::vector<BlocPtr> page;
        for (qsizetype i = debut; i < std::min<qsizetype>(debut + kParPage, etiquettes.size()); ++i) {
            const auto &e = etiquettes.at(i);
            // Only the previous code is remembered, so copies must be adjacent to share the work:
            // A, A, B, A encodes three times. The flag forces the first encoding, since an empty
            // first code would equal the initial `dernierCode`.
            if (!encode || e.code != dernierCode) {
                elements = Impression::elementsCode(e.code);
                dernierCode = e.code;
                encode = true;
            }
            page.push_back(etiquettePdf(e, elements));
        }
        doc->ajouter(std::make_shared<PageEtiquettes>(std::move(page), corps));
    }
    auto ecriture = ecrirePdf(std::move(doc), QStringLiteral("Étiquettes code-barres"), QString());
    co_return co_await std::move(ecriture);
}

} // namespace Kovalu::Shared::Documents
