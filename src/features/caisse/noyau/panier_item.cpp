/*
 * Turns a cart line into readable text and into a hash. Both go through small helpers that keep an
 * absent optional visible, and both cover the same fields as the defaulted equality.
 */
#include "features/caisse/noyau/panier_item.h"

#include <QHashFunctions>
#include <QLocale>
#include <QStringList>

namespace Kovalu::Caisse {

namespace {

QString texte(const std::optional<QString> &valeur)
{
    return valeur ? *valeur : u"null"_qs;
}

// The shortest digits that read back as the same double, so 0.1 prints as 0.1 and two different
// prices never print alike.
QString texte(double valeur)
{
    return QString::number(valeur, 'g', QLocale::FloatingPointShortest);
}

QString texte(const std::optional<double> &valeur)
{
    return valeur ? texte(*valeur) : u"null"_qs;
}

// The leading flag keeps an absent value apart from a present but empty or zero one, which
// equality also tells apart.
template <typename T>
size_t hacher(const std::optional<T> &valeur, size_t seed)
{
    return valeur ? qHashMulti(seed, true, *valeur) : ::qHash(false, seed);
}

} // namespace

QString PanierItem::toString() const
{
    const QStringList champs = {
        u"produitId: "_qs + texte(produitId),
        u"nom: "_qs + nom,
        u"prixUnitaire: "_qs + texte(prixUnitaire),
        u"prixAchat: "_qs + texte(prixAchat),
        u"quantite: "_qs + QString::number(quantite),
        u"remise: "_qs + texte(remise),
        u"lotId: "_qs + texte(lotId),
        u"lotNom: "_qs + texte(lotNom),
        u"lotPrixTotal: "_qs + texte(lotPrixTotal),
        u"numeroSerie: "_qs + texte(numeroSerie),
        u"conditionnementId: "_qs + texte(conditionnementId),
        u"conditionnementNom: "_qs + texte(conditionnementNom),
        u"facteur: "_qs + QString::number(facteur),
        u"unite: "_qs + texte(unite),
        u"prixNormal: "_qs + texte(prixNormal),
        u"prixGrossiste: "_qs + texte(prixGrossiste),
        u"prixRevendeur: "_qs + texte(prixRevendeur),
    };
    return u"PanierItem("_qs + champs.join(u", "_qs) + u')';
}

// Each step takes the previous result as its seed, so equal text in two different fields, such as
// `lotNom` and `unite`, does not cancel out. Equal lines must hash equally: hash only what
// operator== compares.
size_t qHash(const PanierItem &l, size_t seed)
{
    seed = hacher(l.produitId, seed);
    seed = qHashMulti(seed, l.nom, l.prixUnitaire, l.prixAchat, l.quantite, l.remise);
    seed = hacher(l.lotId, seed);
    seed = hacher(l.lotNom, seed);
    seed = hacher(l.lotPrixTotal, seed);
    seed = hacher(l.numeroSerie, seed);
    seed = hacher(l.conditionnementId, seed);
    seed = hacher(l.conditionnementNom, seed);
    seed = qHashMulti(seed, l.facteur);
    seed = hacher(l.unite, seed);
    seed = hacher(l.prixNormal, seed);
    seed = hacher(l.prixGrossiste, seed);
    return hacher(l.prixRevendeur, seed);
}

} // namespace Kovalu::Caisse
