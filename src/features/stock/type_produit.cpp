/*
 * Derives the kinds on offer from the shop's trade and its enabled features; the order of the
 * checks is the order of the result.
 */
#include "features/stock/type_produit.h"

namespace Kovalu::Stock {

using Models::Activite::Fonction;
using Models::Activite::Metier;

QList<TypeProduit> typesProposes(const Models::Activite::ActiviteBoutique &activite)
{
    QList<TypeProduit> types;
    if (activite.metier() == Metier(Metier::restaurant))
        types.append(TypeProduit::plat);
    types.append(TypeProduit::simple);
    if (activite.a(Fonction::imei))
        types.append(TypeProduit::telephone);
    if (activite.a(Fonction::taillesCouleurs)) {
        types.append(TypeProduit::tailleCouleur);
        types.append(TypeProduit::chaussures);
    }
    return types;
}

QString premierAxe(TypeProduit type)
{
    // A two-way choice: each kind other than shoes gets "Taille", even one without axes.
    return type == TypeProduit::chaussures ? QStringLiteral("Pointure") : QStringLiteral("Taille");
}

} // namespace Kovalu::Stock
