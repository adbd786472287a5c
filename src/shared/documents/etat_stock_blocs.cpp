/*
 * Builds the blocks and signed figures that give the stock documents one look. The functions keep
 * no state: each returns a new block or text, and the caller adds the blocks to its document in
 * reading order. Tables come back without rows, for the caller to fill.
 */
#include "shared/documents/etat_stock_blocs.h"

#include "shared/amount_text.h"
#include "shared/documents/blocs_documents.h"

#include <cstdlib>

namespace Kovalu::Shared::Documents {

BlocPtr titreDocumentStock(const EnteteBoutique &entete, const std::optional<QImage> &logo, const QString &titre,
                           const QString &sousTitre)
{
    std::vector<BlocPtr> droite{
        paragraphe(titre, {.taille = 18, .gras = true, .couleur = kVertStock, .espacement = 1.2}, Qt::AlignRight),
        espace(4),
        paragraphe(sousTitre, {.taille = 9, .couleur = kTexteSecondaire}, Qt::AlignRight),
    };
    // The title column takes the width of its content and the shop block gets what remains, so a
    // long title narrows the shop block.
    return rangee({{blocBoutique(entete, logo), Largeur::flexible()},
                   {espace(0), Largeur::fixe(16)},
                   {colonne(std::move(droite)), Largeur::contenu()}});
}

BlocPtr rubriqueStock(const QString &texte)
{
    return colonne({paragraphe(texte.toUpper(), {.taille = 8, .gras = true, .couleur = kVertStock, .espacement = 1}),
                    espace(5)});
}

BlocPtr chiffresCles(const std::vector<ChiffreCle> &chiffres)
{
    std::vector<Cellule> cellules;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        // A gap goes before every box but the first, so four figures give seven cells. The gaps
        // are fixed and the boxes flexible, which keeps the boxes equally wide.
        if (i > 0)
            cellules.push_back({espace(0), Largeur::fixe(8)});
        const ChiffreCle &c = chiffres[i];
        BlocPtr contenu = colonne({
            paragraphe(c.libelle.toUpper(), {.taille = 7, .gras = true, .couleur = kVertStock, .espacement = 0.8}),
            espace(3),
            paragraphe(c.valeur, {.taille = 12, .gras = true, .couleur = c.couleur.value_or(kTexteCorps)}),
        });
        cellules.push_back({boite(std::move(contenu), {.marges = QMarginsF(8, 8, 8, 8), .fond = kVertStockPale, .rayon = 6}),
                            Largeur::flexible()});
    }
    return rangee(std::move(cellules));
}

// The size applies to the whole table unless a cell sets its own. The result is shared so that the
// caller can go on adding rows and then hand the same table to the document.
std::shared_ptr<Tableau> tableauStock(std::vector<ColonneTableau> colonnes, qreal taille)
{
    return std::make_shared<Tableau>(std::move(colonnes), StyleTableau{.taille = taille,
                                                                       .couleurCorps = kTexteCorps,
                                                                       .fondEntete = kVertStock,
                                                                       .couleurEntete = Qt::white,
                                                                       .marges = QMarginsF(5, 4, 5, 4),
                                                                       .couleurFilet = kFiletClair,
                                                                       .epaisseurFilet = 0.6});
}

BlocPtr piedStock(int page, int total, bool avecPied)
{
    BlocPtr numero = paragraphe(QStringLiteral("Page %1 / %2").arg(page).arg(total), {.taille = 7, .couleur = kTexteSecondaire},
                                Qt::AlignRight);
    // Without the footer the number stands alone; with it, the number goes underneath.
    if (!avecPied)
        return numero;
    return colonne({pied(QString()), std::move(numero)});
}

QString signe(qint64 n)
{
    // QString::number already writes the minus, so only positive numbers need a sign added.
    return n >= 1 ? QStringLiteral("+") + QString::number(n) : QString::number(n);
}

QString montantSigne(double x)
{
    return AmountText::avecSigne(x, u"-", true);
}

QString chiffres(qint64 n)
{
    // The conversion to double is exact up to 2^53, far above a usual stock count.
    return AmountText::chiffres(double(n), QChar(0x00A0));
}

} // namespace Kovalu::Shared::Documents
