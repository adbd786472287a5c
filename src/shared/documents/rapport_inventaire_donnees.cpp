/*
 * Prepares the figures and orderings for the inventory and stock reports from their `lignes`. The
 * methods are const and recompute their result at each call, so they follow later changes to the
 * lines, and sorting works on copies. Name ordering rests on `cleTri`, whose accent-free keys
 * `trierParNom` uses for articles and `parCategorie` for categories.
 */
#include "shared/documents/rapport_inventaire_donnees.h"

#include "core/utils/dates_fr.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Kovalu::Shared::Documents {

// Makes a key whose plain comparison gives a French reader's order: "Épicerie" becomes "epicerie"
// and "Œufs" becomes "oeufs". Compared by code point, "é" would come after "z". Lowering the case
// first means only small letters need a case below; characters not listed pass unchanged.
QString cleTri(const QString &texte)
{
    const QString bas = texte.toLower();
    QString cle;
    cle.reserve(bas.size());
    for (const QChar c : bas) {
        switch (c.unicode()) {
        case u'à': case u'â': case u'ä': cle += u'a'; break;
        case u'ç': cle += u'c'; break;
        case u'é': case u'è': case u'ê': case u'ë': cle += u'e'; break;
        case u'î': case u'ï': cle += u'i'; break;
        case u'ô': case u'ö': cle += u'o'; break;
        case u'ù': case u'û': case u'ü': cle += u'u'; break;
        case u'ÿ': cle += u'y'; break;
        case u'œ': cle += QStringLiteral("oe"); break;
        case u'æ': cle += QStringLiteral("ae"); break;
        default: cle += c;
        }
    }
    return cle;
}

namespace {

// Sorts by the names' keys, each key made once; equal keys keep their order.
template <typename T, typename Nom>
void trierParNom(std::vector<T> &elements, Nom nom)
{
    // Keys are sorted with their original index, so the elements themselves stay in place during
    // the sort and each is moved just once afterwards.
    std::vector<std::pair<QString, std::size_t>> cles;
    cles.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        cles.emplace_back(cleTri(nom(elements[i])), i);
    // Only the key is compared, not the index; the stable sort is what keeps equal names in their
    // original order.
    std::stable_sort(cles.begin(), cles.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<T> tries;
    tries.reserve(elements.size());
    for (const auto &[cle, i] : cles)
        tries.push_back(std::move(elements[i]));
    elements = std::move(tries);
}

} // namespace

QString RapportInventaireDonnees::nomFichier() const
{
    // No extension is appended here.
    return QStringLiteral("Inventaire-") + Core::dateFr(date, Core::FormatDate::ChiffresCompactsHeure);
}

double RapportInventaireDonnees::valeurSurplus() const
{
    double somme = 0;
    for (const auto &l : lignes)
        if (l.valeurEcart > 0)
            somme += l.valeurEcart;
    return somme;
}

// The shortfall is returned as a positive amount: lines of -500 and -200 give 700. Surplus minus
// this value is the net difference.
double RapportInventaireDonnees::valeurManquante() const
{
    double somme = 0;
    for (const auto &l : lignes)
        if (l.valeurEcart < 0)
            somme -= l.valeurEcart;
    return somme;
}

std::vector<LigneRapportInventaire> RapportInventaireDonnees::ecarts() const
{
    std::vector<LigneRapportInventaire> e;
    // Chosen by quantity, not by value, so a miscounted article whose difference is worth 0 is
    // still listed.
    std::copy_if(lignes.begin(), lignes.end(), std::back_inserter(e), [](const auto &l) { return l.compte != l.attendu; });
    // Shortages come first, then surpluses, each by falling absolute value: -500, +900 and -1200
    // come out as -1200, -500, +900.
    std::stable_sort(e.begin(), e.end(), [](const auto &a, const auto &b) {
        const bool manqueA = a.compte < a.attendu;
        const bool manqueB = b.compte < b.attendu;
        if (manqueA != manqueB)
            return manqueA;
        return std::abs(a.valeurEcart) > std::abs(b.valeurEcart);
    });
    return e;
}

std::vector<LigneRapportInventaire> RapportInventaireDonnees::lignesTriees() const
{
    // A copy is needed because `trierParNom` moves elements out of the vector it receives.
    std::vector<LigneRapportInventaire> l = lignes;
    trierParNom(l, [](const LigneRapportInventaire &x) -> const QString & { return x.nom; });
    return l;
}

QString EtatStockDonnees::nomFichier() const
{
    return QStringLiteral("Etat-du-stock-") + Core::dateFr(date, Core::FormatDate::ChiffresCompacts);
}

std::vector<RayonEtatStock> EtatStockDonnees::parCategorie() const
{
    // Keyed by the sort key, then the name itself, so that "Boissons" and "boissons" stay two
    // categories side by side.
    std::map<std::pair<QString, QString>, std::vector<LigneEtatStock>> groupes;
    // The first line of a category creates its group. The map keeps the categories in key order,
    // so they need no sort of their own.
    for (const LigneEtatStock &l : lignes)
        groupes[{cleTri(l.rayon), l.rayon}].push_back(l);
    std::vector<RayonEtatStock> rayons;
    rayons.reserve(groupes.size());
    for (auto &[cle, lignesRayon] : groupes) {
        trierParNom(lignesRayon, [](const LigneEtatStock &x) -> const QString & { return x.nom; });
        // The map's key is const, so the name is copied, while the lines can be moved out because
        // `groupes` is discarded on return.
        rayons.push_back({cle.second, std::move(lignesRayon)});
    }
    return rayons;
}

double EtatStockDonnees::valeurAchat() const
{
    double somme = 0;
    for (const auto &l : lignes)
        somme += l.valeurAchat();
    return somme;
}

double EtatStockDonnees::valeurVente() const
{
    double somme = 0;
    for (const auto &l : lignes)
        somme += l.valeurVente();
    return somme;
}

// Negative quantities reduce this total, unlike in `nbArticles`: stocks of 10 and -3 give 7 here
// and 10 there.
qint64 EtatStockDonnees::stockTotal() const
{
    qint64 somme = 0;
    for (const auto &l : lignes)
        somme += l.quantite;
    return somme;
}

qint64 EtatStockDonnees::nbArticles() const
{
    qint64 somme = 0;
    // A negative stock counts as 0, so it cannot cancel articles of another line.
    for (const auto &l : lignes)
        somme += std::max<qint64>(l.quantite, 0);
    return somme;
}

} // namespace Kovalu::Shared::Documents
