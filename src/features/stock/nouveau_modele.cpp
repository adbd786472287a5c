/*
 * Holds the choices made while creating a model with variants: one or two named axes, their values
 * and a stock count per combination label. Combinations are not stored but computed from the
 * current values on each request, and the button label, the checks and the final stock list all
 * start from them. Counts live apart in a hash, so changing the values never touches them.
 */
#include "features/stock/nouveau_modele.h"

#include "features/catalogue/catalogue.h"

#include <algorithm>

namespace Kovalu::Stock {

const QStringList &EtatNouveauModele::nomsAxes()
{
    static const QStringList kNoms{QStringLiteral("Taille"), QStringLiteral("Pointure"), QStringLiteral("Couleur")};
    return kNoms;
}

QStringList EtatNouveauModele::valeursRapidesDe(const QString &nomAxe)
{
    if (nomAxe == u"Taille")
        return {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL"), QStringLiteral("XXL")};
    if (nomAxe == u"Pointure")
        return {QStringLiteral("38"), QStringLiteral("39"), QStringLiteral("40"), QStringLiteral("41"),
                QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("44")};
    if (nomAxe == u"Couleur")
        return {QStringLiteral("Noir"), QStringLiteral("Blanc"), QStringLiteral("Bleu"), QStringLiteral("Rouge"),
                QStringLiteral("Vert")};
    return {};
}

EtatNouveauModele::EtatNouveauModele(std::optional<QString> categorieId, QString premierAxe)
    : _categorieId(std::move(categorieId))
    , _axe1(std::move(premierAxe))
    , _axe2(QStringLiteral("Couleur"))
{
}

QString EtatNouveauModele::nomAxe(int axe) const
{
    // Without a second axis the name is empty, which in turn makes its list of quick values empty.
    return axe == 0 ? _axe1 : _axe2.value_or(QString());
}

const QStringList &EtatNouveauModele::valeurs(int axe) const
{
    return axe == 0 ? _valeurs1 : _valeurs2;
}

void EtatNouveauModele::changerNomAxe(int axe, const QString &nom)
{
    if (axe == 0) {
        _axe1 = nom;
        // Values belong to the old name: sizes such as "XL" would make no sense under "Pointure".
        // The clearing happens even when the same name is chosen again.
        _valeurs1.clear();
    } else if (_axe2) {
        _axe2 = nom;
        _valeurs2.clear();
    }
}

void EtatNouveauModele::ajouterDeuxiemeAxe()
{
    _axe2 = QStringLiteral("Couleur");
    _valeurs2.clear();
}

void EtatNouveauModele::retirerDeuxiemeAxe()
{
    _axe2.reset();
    _valeurs2.clear();
}

bool EtatNouveauModele::ajouterValeur(int axe, const QString &texte)
{
    const QString valeur = texte.trimmed();
    // Compared after trimming, so " 40 " is refused when "40" is there, while "noir" and "Noir"
    // are two values.
    if (valeur.isEmpty() || valeurs(axe).contains(valeur))
        return false;
    ajouterRapide(axe, valeur);
    return true;
}

void EtatNouveauModele::ajouterRapide(int axe, const QString &valeur)
{
    if (axe == 0)
        _valeurs1.append(valeur);
    else if (_axe2)
        _valeurs2.append(valeur);
}

void EtatNouveauModele::retirerValeur(int axe, const QString &valeur)
{
    (axe == 0 ? _valeurs1 : _valeurs2).removeAll(valeur);
}

QStringList EtatNouveauModele::valeursRapides(int axe) const
{
    QStringList restantes;
    for (const QString &v : valeursRapidesDe(nomAxe(axe))) {
        if (!valeurs(axe).contains(v))
            restantes.append(v);
    }
    return restantes;
}

QStringList EtatNouveauModele::combinaisons() const
{
    // A second axis that is shown but still empty is passed on as an empty list, not left out.
    QList<QStringList> axes{_valeurs1};
    if (_axe2)
        axes.append(_valeurs2);
    return Catalogue::combinaisons(axes);
}

void EtatNouveauModele::unDePlus(const QString &libelle)
{
    _comptes[libelle] += 1;
}

void EtatNouveauModele::unDeMoins(const QString &libelle)
{
    // An unknown label reads as 0, so taking one away stores 0 instead of a negative count.
    _comptes[libelle] = std::max<qint64>(0, _comptes.value(libelle) - 1);
}

QString EtatNouveauModele::libelleBouton() const
{
    const qsizetype n = combinaisons().size();
    // The same threshold of two as in `erreur`, so the label announces a creation only when that
    // check would pass.
    if (n < 2)
        return QStringLiteral("Ajoutez les tailles ou couleurs");
    return QStringLiteral("Créer %1 variantes").arg(n);
}

std::optional<QString> EtatNouveauModele::erreur(const QString &nom, const QString &prixVente) const
{
    if (nom.trimmed().isEmpty())
        return QStringLiteral("Donnez un nom au modèle.");
    bool nombre = false;
    const double prix = prixVente.trimmed().toDouble(&nombre);
    if (!nombre || prix <= 0)
        return QStringLiteral("Indiquez le prix de vente.");
    if (combinaisons().size() < 2)
        return QStringLiteral("Ajoutez au moins deux tailles ou couleurs.");
    return std::nullopt;
}

Catalogue::StocksParVariante EtatNouveauModele::stocks() const
{
    Catalogue::StocksParVariante liste;
    // Walking the current combinations leaves out counts kept for labels whose value has been
    // removed.
    for (const QString &libelle : combinaisons())
        liste.emplace_back(libelle, _comptes.value(libelle));
    return liste;
}

} // namespace Kovalu::Stock
