/*
 * Reads a flat category list as a tree to give its order, paths, ancestors, descendants, colours
 * and product groups. The tree functions build a temporary index by id and judge parents through
 * parentConnu, so they agree on which categories are roots. The index and the child lists hold
 * pointers into the caller's list, which must stay alive and unchanged meanwhile; the public
 * functions return copies. Walks up and down remember the ids they have met, so a loop of parents
 * ends them.
 */
#include "shared/categories.h"

#include "core/utils/texte.h"
#include "shared/theme/couleurs_rayons.h"

#include <algorithm>

namespace Kovalu::Shared {

namespace {

using Index = QHash<QString, const Categorie *>;

Index indexer(const QList<Categorie> &categories)
{
    Index index;
    for (const auto &c : categories)
        index.insert(c.id, &c); // the later row of one id wins
    return index;
}

// Without a known parent a category ends its lineage, counts as a root and is listed by sousRayons
// for an absent parent. Longer loops are not seen here; the walks handle them.
std::optional<QString> parentConnu(const Categorie &c, const Index &index)
{
    if (c.parentId && *c.parentId != c.id && index.contains(*c.parentId))
        return c.parentId;
    return std::nullopt;
}

// Root first, the category last; a loop of parents stops before its first repeat.
QList<const Categorie *> lignee(const QString &id, const Index &index)
{
    QList<const Categorie *> notes;
    QSet<QString> vus;
    const Categorie *courant = index.value(id, nullptr);
    // If A and B are each other's parent, starting from A collects A then B and stops; reversed,
    // the result is B, A.
    while (courant && !vus.contains(courant->id)) {
        vus.insert(courant->id);
        notes.append(courant);
        const auto parent = parentConnu(*courant, index);
        courant = parent ? index.value(*parent) : nullptr;
    }
    std::reverse(notes.begin(), notes.end());
    return notes;
}

QString chemin(const QString &id, const Index &index)
{
    const auto noeuds = lignee(id, index);
    // An id that is not in the list has no lineage and reads as having no category.
    if (noeuds.isEmpty())
        return kSansRayon;
    QStringList noms;
    for (const auto *c : noeuds)
        noms.append(c->nom);
    return noms.join(kSeparateurChemin);
}

// Children keep the input order until they are sorted. Members of a loop all have a known parent,
// so they land in enfants and none of them in racines.
QHash<QString, QList<const Categorie *>> enfantsParParent(const QList<Categorie> &categories, const Index &index,
                                                          QList<const Categorie *> &racines)
{
    QHash<QString, QList<const Categorie *>> enfants;
    for (const auto &c : categories) {
        if (const auto parent = parentConnu(c, index))
            enfants[*parent].append(&c);
        else
            racines.append(&c);
    }
    return enfants;
}

void trierParNom(QList<const Categorie *> &groupe)
{
    // Stable, so names that compare equal without accents keep their input order.
    std::stable_sort(groupe.begin(), groupe.end(),
                     [](const Categorie *a, const Categorie *b) { return Core::comparerSansAccents(a->nom, b->nom) < 0; });
}

} // namespace

QList<Categorie> trierCategories(const QList<Categorie> &categories)
{
    const Index index = indexer(categories);
    QList<const Categorie *> racines;
    auto enfants = enfantsParParent(categories, index, racines);
    trierParNom(racines);
    for (auto &groupe : enfants)
        trierParNom(groupe);

    QList<Categorie> resultat;
    QSet<QString> emis;
    // Depth first with an explicit stack: deep trees never exhaust the call stack.
    const auto parcourir = [&](const QList<const Categorie *> &depart) {
        // Each entry is a sibling group and the position of its next category. The entries point
        // into racines and enfants, neither of which may change during the walk.
        QList<QPair<const QList<const Categorie *> *, int>> pile{{&depart, 0}};
        while (!pile.isEmpty()) {
            auto &[groupe, position] = pile.last();
            if (position >= groupe->size()) {
                pile.removeLast();
                continue;
            }
            // The position moves on before the append below, which may reallocate pile and leave
            // groupe and position dangling.
            const Categorie *c = groupe->at(position++);
            // An id is output once: further rows with the same id are dropped.
            if (emis.contains(c->id))
                continue;
            emis.insert(c->id);
            resultat.append(*c);
            // constFind adds nothing to the hash, whereas operator[] would insert an entry for a
            // leaf and could move the groups that pile points to.
            const auto it = enfants.constFind(c->id);
            if (it != enfants.cend())
                pile.append({&*it, 0});
        }
    };
    parcourir(racines);
    // Loops of parents, which no root reaches, and everything under them, in input order.
    for (const auto &c : categories) {
        if (emis.contains(c.id))
            continue;
        emis.insert(c.id);
        resultat.append(c);
    }
    return resultat;
}

QString cheminCategorie(const std::optional<QString> &id, const QList<Categorie> &categories)
{
    if (!id)
        return kSansRayon;
    return chemin(*id, indexer(categories));
}

// Builds the index once for the whole list, where calling cheminCategorie for each category would
// rebuild it every time.
QHash<QString, QString> cheminsCategories(const QList<Categorie> &categories)
{
    const Index index = indexer(categories);
    QHash<QString, QString> resultat;
    for (const auto &c : categories)
        resultat.insert(c.id, chemin(c.id, index));
    return resultat;
}

QStringList idsLignee(const QString &id, const QList<Categorie> &categories)
{
    QStringList ids;
    // The pointers lead into categories, not into the temporary index, so they remain valid in the
    // loop.
    for (const auto *c : lignee(id, indexer(categories)))
        ids.append(c->id);
    return ids;
}

// The lineage ends with the category itself, so its parent is the last but one. An unknown id (0
// entries) or a root (1 entry) has none.
std::optional<QString> parentDe(const QString &id, const QList<Categorie> &categories)
{
    const QStringList ids = idsLignee(id, categories);
    if (ids.size() < 2)
        return std::nullopt;
    return ids.at(ids.size() - 2);
}

// A root has depth 0 and its child 1; a category that is not in the list gives -1.
int profondeurCategorie(const Categorie &categorie, const QList<Categorie> &categories)
{
    return int(idsLignee(categorie.id, categories).size()) - 1;
}

QList<Categorie> sousRayons(const std::optional<QString> &parentId, const QList<Categorie> &categories)
{
    const Index index = indexer(categories);
    QList<const Categorie *> choisis;
    for (const auto &c : categories) {
        // Two absent values compare equal, so an absent parentId selects the roots, including
        // categories whose stored parent is unknown.
        if (parentConnu(c, index) == parentId)
            choisis.append(&c);
    }
    trierParNom(choisis);
    QList<Categorie> resultat;
    for (const auto *c : choisis)
        resultat.append(*c);
    return resultat;
}

// The result holds id itself, even when the list doesn't know it.
QSet<QString> idsAvecSousRayons(const QString &id, const QList<Categorie> &categories)
{
    const Index index = indexer(categories);
    QList<const Categorie *> racines;
    const auto enfants = enfantsParParent(categories, index, racines);
    QSet<QString> resultat;
    QStringList pile{id};
    while (!pile.isEmpty()) {
        const QString courant = pile.takeLast();
        if (resultat.contains(courant))
            continue;
        resultat.insert(courant);
        for (const auto *enfant : enfants.value(courant))
            pile.append(enfant->id);
    }
    return resultat;
}

// An id that names no category counts as none, the same rule grouperProduitsParCategorie applies.
bool estProduitSansCategorie(const std::optional<QString> &categorieId, const QList<Categorie> &categories)
{
    if (!categorieId)
        return true;
    return std::none_of(categories.begin(), categories.end(),
                        [&](const Categorie &c) { return c.id == *categorieId; });
}

QColor couleurDuRayon(const Categorie &categorie)
{
    return Theme::lireCouleur(categorie.couleur).value_or(Theme::couleurDeSecours(categorie.id));
}

// Counts how often the siblings and the parent use each palette colour and takes the least used.
// Counts of 2, 0, 1, 0 give the second colour, as min_element returns the first minimum. Colours
// outside the palette count for nothing.
QColor proposerCouleur(const std::optional<QString> &parentId, const QList<Categorie> &categories)
{
    const auto &palette = Theme::paletteRayons();
    QList<int> comptes(palette.size(), 0);
    const auto compter = [&](const QColor &couleur) {
        for (int i = 0; i < palette.size(); ++i) {
            if (palette.at(i).couleur.rgb() == couleur.rgb())
                ++comptes[i];
        }
    };
    for (const auto &c : categories) {
        if (c.parentId == parentId)
            compter(couleurDuRayon(c));
    }
    // Counting the parent's own colour steers a child away from it while a less used one exists.
    if (parentId) {
        const Index index = indexer(categories);
        if (const Categorie *parent = index.value(*parentId, nullptr))
            compter(couleurDuRayon(*parent));
    }
    const auto plusRare = std::min_element(comptes.begin(), comptes.end());
    return palette.at(int(plusRare - comptes.begin())).couleur;
}

QString GroupeProduits::nom() const
{
    if (chemin)
        return *chemin;
    return categorie ? categorie->nom : kSansRayon;
}

// Each product index ends up in exactly one group. For products in b, none, a, b and tree order a,
// b, the groups are a with 2, b with 0 and 3, then no category with 1.
QList<GroupeProduits> grouperProduitsParCategorie(const QList<std::optional<QString>> &categoriesDesProduits,
                                                  const QList<Categorie> &categories)
{
    const Index index = indexer(categories);
    QHash<QString, QList<int>> parCategorie;
    QList<int> sansCategorie;
    for (int i = 0; i < categoriesDesProduits.size(); ++i) {
        const auto &id = categoriesDesProduits.at(i);
        if (id && index.contains(*id))
            parCategorie[*id].append(i);
        else
            sansCategorie.append(i);
    }
    const auto chemins = cheminsCategories(categories);
    QList<GroupeProduits> resultat;
    for (const auto &c : trierCategories(categories)) {
        // Categories without products of their own get no group, even if their children have some.
        const auto it = parCategorie.constFind(c.id);
        if (it == parCategorie.cend())
            continue;
        resultat.append({c, *it, chemins.value(c.id)});
    }
    if (!sansCategorie.isEmpty())
        resultat.append({std::nullopt, sansCategorie, std::nullopt});
    return resultat;
}

} // namespace Kovalu::Shared
