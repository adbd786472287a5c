#include "features/stock/etat_stock.h"

#include "shared/theme/colors.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

EtatStock etatStock(const Local::LocalProduit &produit)
{
    if (!produit.suiviStock)
        return EtatStock::sansSuivi;
    if (produit.stockActuel <= 0)
        return EtatStock::fini;
    return produit.stockActuel <= produit.stockAlerte ? EtatStock::bientotFini : EtatStock::enStock;
}

bool estFini(const Local::LocalProduit &produit)
{
    return etatStock(produit) == EtatStock::fini;
}

bool estBientotFini(const Local::LocalProduit &produit)
{
    return etatStock(produit) == EtatStock::bientotFini;
}

QString libelleEtat(EtatStock etat)
{
    switch (etat) {
    case EtatStock::fini:
        return u"Fini"_s;
    case EtatStock::bientotFini:
        return u"Bientôt fini"_s;
    case EtatStock::enStock:
        return u"En stock"_s;
    case EtatStock::sansSuivi:
        break;
    }
    return u"Sans stock"_s;
}

CouleursEtat couleursEtat(EtatStock etat)
{
    using namespace Theme::Couleurs;
    switch (etat) {
    case EtatStock::fini:
        return {QColor::fromRgba(erreur), QColor::fromRgba(erreurPale)};
    case EtatStock::bientotFini:
        return {QColor::fromRgba(ambreFonce), QColor::fromRgba(ambrePale)};
    case EtatStock::enStock:
        return {QColor::fromRgba(vert), QColor::fromRgba(vertPale)};
    case EtatStock::sansSuivi:
        break;
    }
    return {QColor::fromRgba(encreDouce), QColor::fromRgba(grisClair)};
}

QString infobulleStock(const Local::LocalProduit &produit, const QString &stockLisible)
{
    if (produit.gereParSerie)
        return u"Ajouter ou retirer des IMEI"_s;
    if (stockLisible != QString::number(produit.stockActuel))
        return stockLisible + u" — ajouter ou retirer"_s;
    return u"Ajouter ou retirer"_s;
}

} // namespace Kovalu::Stock
