/*
 * Maps a stock state to its label and colours, and picks the tooltip of a stock figure. The label
 * and colour functions share one pattern: tracked states return from inside the switch, and
 * `sansSuivi` breaks out to the neutral result at the end. A new state therefore needs a case in
 * both, or it shows as "Sans stock" in grey.
 */
#include "features/stock/etat_stock.h"

#include "shared/theme/colors.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

QString libelleEtat(Catalogue::EtatStock etat)
{
    switch (etat) {
    case Catalogue::EtatStock::fini:
        return u"Fini"_s;
    case Catalogue::EtatStock::bientotFini:
        return u"Bientôt fini"_s;
    case Catalogue::EtatStock::enStock:
        return u"En stock"_s;
    case Catalogue::EtatStock::sansSuivi:
        break;
    }
    return u"Sans stock"_s;
}

CouleursEtat couleursEtat(Catalogue::EtatStock etat)
{
    using namespace Theme::Couleurs;
    switch (etat) {
    case Catalogue::EtatStock::fini:
        return {QColor::fromRgba(erreur), QColor::fromRgba(erreurPale)};
    case Catalogue::EtatStock::bientotFini:
        return {QColor::fromRgba(ambreFonce), QColor::fromRgba(ambrePale)};
    case Catalogue::EtatStock::enStock:
        return {QColor::fromRgba(vert), QColor::fromRgba(vertPale)};
    case Catalogue::EtatStock::sansSuivi:
        break;
    }
    return {QColor::fromRgba(encreDouce), QColor::fromRgba(grisClair)};
}

QString infobulleStock(const Local::LocalProduit &produit, const QString &stockLisible)
{
    // Tested first, because a serialised product changes by its IMEIs whatever its figure reads.
    if (produit.gereParSerie)
        return u"Ajouter ou retirer des IMEI"_s;
    // The readable stock is repeated only when it says more than the number: for a stock of 30,
    // the text "30" gives the short tooltip.
    if (stockLisible != QString::number(produit.stockActuel))
        return stockLisible + u" — ajouter ou retirer"_s;
    return u"Ajouter ou retirer"_s;
}

} // namespace Kovalu::Stock
