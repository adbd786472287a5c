/*
 * Builds the plain values of a desktop table and shares a row's width among its columns. The
 * layout first drops columns whose minimum width exceeds the row, then places the rest left to
 * right, keeping each one's original index so cells still match.
 */
#include "shared/desktop/colonne.h"

#include "shared/amount_text.h"

namespace Kovalu::Shared::Desktop {

Cellule Cellule::montant(double valeur, bool compact)
{
    // Narrow spaces between groups, as amounts are drawn on screen: a full one looks wide in figures.
    Cellule c(AmountText::texteEcran(valeur, compact));
    c.chiffres = true;
    return c;
}

LigneTableau LigneTableau::groupe(const QString &titre, int nombre, bool ouvert, QMap<int, Cellule> totaux, int colonnes,
                                  QVariant id)
{
    LigneTableau l;
    l.genre = Genre::groupe;
    l.titre = titre;
    l.nombre = nombre;
    l.ouvert = ouvert;
    l.id = std::move(id);
    for (int i = 0; i < colonnes; ++i)
        l.cellules.append(totaux.value(i));
    return l;
}

QList<PlaceColonne> dispositionColonnes(const QList<Colonne> &colonnes, qreal largeur)
{
    QList<int> gardees;
    qreal fixe = 0;
    int flexTotal = 0;
    for (int i = 0; i < colonnes.size(); ++i) {
        const Colonne &c = colonnes.at(i);
        if (c.largeurMin && *c.largeurMin > largeur)
            continue;
        gardees.append(i);
        if (c.largeur)
            fixe += *c.largeur;
        else
            flexTotal += std::max(0, c.flex);
    }
    const qreal libre = std::max<qreal>(0, largeur - fixe);
    QList<PlaceColonne> places;
    qreal x = 0;
    for (int i : gardees) {
        const Colonne &c = colonnes.at(i);
        // Flexible columns split what the fixed ones leave: in 800, with one fixed at 200 and two
        // of flex 3 and 1, they get 450 and 150. If the fixed widths fill the row, they get 0.
        const qreal w = c.largeur ? *c.largeur : (flexTotal > 0 ? libre * std::max(0, c.flex) / flexTotal : 0);
        places.append({i, x, w});
        x += w;
    }
    return places;
}

} // namespace Kovalu::Shared::Desktop
