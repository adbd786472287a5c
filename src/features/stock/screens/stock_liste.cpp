/*
 * Turns the shop's products and categories into the rows the stock list shows. On an emission,
 * apres gives each product a revision and a category place and counts the finished and nearly
 * finished ones; calculer then works from that prepared state, so apres has to run first for new
 * data to count. The products go through the stock filter, the rayon and the search, then are laid
 * out in groups. montrer compares the result with the rows on display by key and revision and
 * tells the view what differs, and data reads the rows back.
 */
#include "features/stock/screens/stock_liste.h"

#include "core/utils/texte.h"
#include "features/stock/etat_stock.h"

#include <cstdlib>

namespace Kovalu::Stock {

void ListeStock::apres(std::shared_ptr<const Local::ListeProduits> produits,
                       const std::vector<Local::LocalCategory> &categories)
{
    if (!produits)
        produits = std::make_shared<Local::ListeProduits>();
    // The product list is compared by pointer, so a new list object counts as an emission even
    // with equal contents; the categories are compared by value. When neither differs, the places
    // and counts already worked out stay good.
    const bool autresProduits = produits != _produits;
    const bool autresCategories = categories != _rangees;
    if (!autresProduits && !autresCategories)
        return;
    std::vector<int> placesAvant;
    if (autresProduits) {
        // This needs the old list together with the old _revisions, so it runs before _produits is
        // replaced below.
        placesAvant = reviser(*_produits, *produits);
        _index = Catalogue::IndexRecherche::apres(std::move(_index), produits);
        // The last answer holds places in the old list.
        _derniereRecherche.clear();
        _dernierResultat.clear();
        _produits = std::move(produits);
    }
    if (autresCategories) {
        _rangees = categories;
        _categories.clear();
        _categories.reserve(qsizetype(categories.size()));
        _rangCategorie.clear();
        for (const auto &c : categories) {
            _rangCategorie.insert(c.id, int(_categories.size()));
            _categories.append({.id = c.id, .nom = c.nom, .parentId = c.parentId, .couleur = c.couleur});
        }
        const QHash<QString, QString> chemins = Shared::cheminsCategories(_categories);
        _chemins.clear();
        _noms.clear();
        for (const auto &c : _categories) {
            _chemins.append(chemins.value(c.id, c.nom));
            _noms.append(c.nom);
        }
    }
    const auto &liste = *_produits;
    // An unchanged product keeps its category's place while the categories stay.
    std::vector<int> categorieAvant;
    if (!autresCategories)
        categorieAvant = std::move(_categorieDe);
    _categorieDe.assign(liste.size(), -1);
    _finis = _bientotFinis = 0;
    _sansRayon = false;
    for (size_t i = 0; i < liste.size(); ++i) {
        const auto &p = liste[i];
        // placesAvant is empty when just the categories changed, and the test then sends the
        // product to the lookup by id. An id that no category carries gives -1, the same as no
        // category.
        const int avant = i < placesAvant.size() ? placesAvant[i] : -1;
        if (avant >= 0 && size_t(avant) < categorieAvant.size())
            _categorieDe[i] = categorieAvant[size_t(avant)];
        else if (p.categorieId && !p.categorieId->isEmpty())
            _categorieDe[i] = _rangCategorie.value(*p.categorieId, -1);
        _sansRayon = _sansRayon || _categorieDe[i] < 0;
        const Catalogue::EtatStock etat = Catalogue::etatStock(p);
        _finis += etat == Catalogue::EtatStock::fini;
        _bientotFinis += etat == Catalogue::EtatStock::bientotFini;
    }
}

// An equal product takes over its old number and another gets the next unused one. With A, B, C
// numbered 1, 2, 3 and A removed, B is not at place 0, is found at 1 and keeps 2, and C keeps 3;
// had C changed too, it would get 4.
std::vector<int> ListeStock::reviser(const Local::ListeProduits &avant, const Local::ListeProduits &apres)
{
    // Products are paired at their place, else by id (a product added or removed shifts the rest).
    const auto &anciennes = *_revisions;
    // Filled at the first product that is not at its old place, so an emission that keeps the
    // order builds no map.
    QHash<QString, int> placeAvant;
    auto egalAvant = [&](size_t j) -> int {
        const Local::LocalProduit &p = apres[j];
        size_t i = j;
        if (i >= avant.size() || avant[i].id != p.id) {
            if (placeAvant.isEmpty() && !avant.empty()) {
                placeAvant.reserve(qsizetype(avant.size()));
                for (size_t k = 0; k < avant.size(); ++k)
                    placeAvant.insert(avant[k].id, int(k));
            }
            const auto it = placeAvant.constFind(p.id);
            if (it == placeAvant.cend())
                return -1;
            i = size_t(*it);
        }
        return avant[i] == p ? int(i) : -1;
    };
    std::vector<int> places(apres.size(), -1);
    auto revisions = std::make_shared<std::vector<quint64>>(apres.size());
    for (size_t j = 0; j < apres.size(); ++j) {
        // An old place indexes both the old list and the old revisions, so nothing is matched
        // unless the two have the same length.
        if (avant.size() == anciennes.size())
            places[j] = egalAvant(j);
        (*revisions)[j] = places[j] >= 0 ? anciennes[size_t(places[j])] : ++_derniereRevision;
    }
    // A new vector replaces the old one, which results already handed out still share.
    _revisions = std::move(revisions);
    return places;
}

const QString &ListeStock::nomCategorie(int position) const
{
    const int rang = _categorieDe[size_t(position)];
    return rang < 0 ? Shared::kSansRayon : _noms.at(rang);
}

QString ListeStock::nomCategorie(const Local::LocalProduit &produit) const
{
    if (!produit.categorieId)
        return Shared::kSansRayon;
    const int rang = _rangCategorie.value(*produit.categorieId, -1);
    return rang < 0 ? Shared::kSansRayon : _noms.at(rang);
}

// Filters first, then lays out the rows. It is not const because a search leaves its text and
// answer behind for the next call.
ResultatStock ListeStock::calculer(const CriteresStock &criteres)
{
    ResultatStock r;
    r.produits = _produits;
    r.revisions = _revisions;
    const auto &liste = *_produits;
    r.total = int(liste.size());
    r.finis = _finis;
    r.bientotFinis = _bientotFinis;

    // The rayon: the chosen category and its sub-rayons, by place in tree order.
    std::vector<char> rayonGarde;
    bool sansRayonSeul = false;
    if (criteres.rayon) {
        if (*criteres.rayon == kSansCategorieStock) {
            sansRayonSeul = true;
        } else {
            // One flag for each category place, so the test on a product is an index and not a
            // search through ids.
            rayonGarde.assign(size_t(_categories.size()), 0);
            for (const QString &id : Shared::idsAvecSousRayons(*criteres.rayon, _categories))
                if (const int rang = _rangCategorie.value(id, -1); rang >= 0)
                    rayonGarde[size_t(rang)] = 1;
        }
    }
    // A rayon no longer among the categories keeps the products that still carry its id.
    const bool rayonInconnu = criteres.rayon && !sansRayonSeul && !_rangCategorie.contains(*criteres.rayon);
    auto garde = [&](int i) {
        const auto &p = liste[size_t(i)];
        switch (criteres.filtre) {
        case StockFilter::tous:
            break;
        case StockFilter::ruptures:
            if (Catalogue::etatStock(p) != Catalogue::EtatStock::fini)
                return false;
            break;
        case StockFilter::alertes:
            if (Catalogue::etatStock(p) != Catalogue::EtatStock::bientotFini)
                return false;
            break;
        }
        if (!criteres.rayon)
            return true;
        const int rang = _categorieDe[size_t(i)];
        if (sansRayonSeul)
            return rang < 0;
        if (rayonInconnu)
            return p.categorieId == criteres.rayon;
        return rang >= 0 && rayonGarde[size_t(rang)];
    };

    const QString texte = Core::normaliserTexte(criteres.recherche);
    if (texte.isEmpty()) {
        r.visibles.reserve(liste.size());
        for (int i = 0; i < int(liste.size()); ++i)
            if (garde(i))
                r.visibles.push_back(i);
    } else {
        // A name holding "sac" also holds "sa", so after "sa" the search for "sac" looks through
        // the last answer alone. Going back to "sa" searches the whole list again, since "sa" does
        // not start with "sac".
        const bool resserre = !_derniereRecherche.isEmpty() && texte.startsWith(_derniereRecherche);
        std::vector<int> trouves = _index.chercher(texte, resserre ? &_dernierResultat : nullptr);
        _derniereRecherche = texte;
        // Kept before garde is applied: with the filtered positions, loosening a filter and typing
        // on would miss products.
        _dernierResultat = trouves;
        r.visibles.reserve(trouves.size());
        for (int i : trouves)
            if (garde(i))
                r.visibles.push_back(i);
    }

    r.groupe = criteres.regrouper && !criteres.rayon && !_categories.isEmpty();
    if (!r.groupe) {
        r.lignes.reserve(r.visibles.size());
        for (int i : r.visibles)
            r.lignes.push_back({.genre = LigneStock::Genre::produit, .position = i});
        return r;
    }
    // One group a category with visible products, in tree order, then "Sans rayon".
    const int sansRayon = int(_categories.size());
    // Rows are placed by counting. With two categories and counts 2, 0 and 1 (the last for
    // products without one), open groups give the first header place 0 with its products at 1 and
    // 2, no group for the second category, and the last header place 3 with its product at 4: five
    // rows.
    std::vector<int> parGroupe(size_t(sansRayon + 1), 0);
    for (int i : r.visibles) {
        const int rang = _categorieDe[size_t(i)];
        ++parGroupe[size_t(rang < 0 ? sansRayon : rang)];
    }
    std::vector<int> groupeDe(parGroupe.size(), -1);
    std::vector<size_t> debut(parGroupe.size(), 0);
    size_t place = 0;
    for (int g = 0; g <= sansRayon; ++g) {
        if (parGroupe[size_t(g)] == 0)
            continue;
        const QString titre = g == sansRayon ? Shared::kSansRayon : _chemins.at(g);
        groupeDe[size_t(g)] = int(r.groupes.size());
        r.groupes.push_back({.titre = titre, .nombre = parGroupe[size_t(g)], .replie = criteres.replies.contains(titre)});
        debut[size_t(g)] = place;
        place += 1 + (r.groupes.back().replie ? 0 : size_t(parGroupe[size_t(g)]));
    }
    r.lignes.resize(place);
    // Writing the header moves the group's cursor on, so the products written below land right
    // after it, in list order.
    for (int g = 0; g <= sansRayon; ++g)
        if (groupeDe[size_t(g)] >= 0)
            r.lignes[debut[size_t(g)]++] = {.genre = LigneStock::Genre::groupe, .groupe = groupeDe[size_t(g)]};
    for (int i : r.visibles) {
        const int rang = _categorieDe[size_t(i)];
        const int g = rang < 0 ? sansRayon : rang;
        const int groupe = groupeDe[size_t(g)];
        if (r.groupes[size_t(groupe)].replie)
            continue;
        r.lignes[debut[size_t(g)]++] = {.genre = LigneStock::Genre::produit, .position = i, .groupe = groupe};
    }
    return r;
}

// ---- Model ----------------------------------------------------------------------------------

namespace {

// Put before a group's label so that its key cannot equal a product's id made of the same text.
const QString kCleGroupe = QStringLiteral("\u0001");
// Above this many rows, a change of more than a quarter of them is a reset.
constexpr int kSeuilRemise = 2000;

} // namespace

void ModeleStock::montrer(ResultatStock resultat)
{
    const ResultatStock &avant = _resultat;
    const bool memeListe = avant.produits == resultat.produits;
    // A keystroke or a filter that takes away or brings back a quarter of many rows is told as a
    // reset: pairing tens of thousands of keys costs more than a frame, and what a view keeps
    // across it (its place at the top of a list that changed that much) is nothing.
    const int avantNombre = size();
    const int apresNombre = int(resultat.lignes.size());
    const int plus = std::max(avantNombre, apresNombre);
    // The difference is taken against the larger count: 2400 rows going to 1700 gives 700 * 4 =
    // 2800, above 2400, so a reset; going to 1900 gives 2000 and the rows are paired.
    if (plus > kSeuilRemise && std::abs(avantNombre - apresNombre) * 4 > plus) {
        Ui::KeyedChanges remise;
        remise.count = apresNombre;
        remise.reset = true;
        std::vector<LigneStock> lignes = resultat.lignes;
        _resultat = std::move(resultat);
        apply(remise, [&](int j) { return lignes[size_t(j)]; });
        emit montre();
        return;
    }
    auto cle = [](const ResultatStock &r, const LigneStock &l) {
        return l.genre == LigneStock::Genre::groupe ? kCleGroupe + r.groupes[size_t(l.groupe)].titre
                                                    : r.produit(l.position).id;
    };
    const auto changes = Ui::KeyedChanges::between(
        size(), [&](int i) { return cle(avant, row(i)); }, int(resultat.lignes.size()),
        [&](int j) { return cle(resultat, resultat.lignes[size_t(j)]); },
        [&](int i, int j) {
            const LigneStock &a = row(i);
            const LigneStock &b = resultat.lignes[size_t(j)];
            if (a.genre != b.genre)
                return false;
            if (a.genre == LigneStock::Genre::groupe)
                return avant.groupes[size_t(a.groupe)] == resultat.groupes[size_t(b.groupe)];
            // A product that goes into or out of grouping counts as changed; a new group number
            // does not by itself.
            if ((a.groupe < 0) != (b.groupe < 0))
                return false;
            // Within one list the place identifies the product. Across lists places shift, and the
            // revision tells whether the product is still equal.
            return memeListe ? a.position == b.position : avant.revision(a.position) == resultat.revision(b.position);
        });
    // While the change is applied the rows not yet replaced still read the old result; then
    // every row takes its new place and group, equal to what it showed.
    std::vector<LigneStock> lignes = resultat.lignes;
    apply(changes, [&](int j) { return lignes[size_t(j)]; });
    _resultat = std::move(resultat);
    // Rows judged equal were kept with their old position and group number, which index the old
    // result: a product at place 5 may now be at 4 because one above it was removed.
    for (int i = 0; i < size(); ++i)
        storedRow(i) = lignes[size_t(i)];
    emit montre();
}

QVariant ModeleStock::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const int i = index.row();
    const LigneStock &l = row(i);
    // Bounds are tested against the result held now, since a row and that result can belong to
    // different emissions at that time.
    if (l.genre == LigneStock::Genre::groupe ? size_t(l.groupe) >= _resultat.groupes.size()
                                             : size_t(l.position) >= _resultat.produits->size())
        return {}; // asked while a change is applied
    if (estGroupe(i)) {
        if (role == Qt::DisplayRole)
            return groupe(i).titre;
        if (role == RoleGroupe)
            return true;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return produit(i).nom;
    case RoleId:
        return produit(i).id;
    case RoleGroupe:
        return false;
    default:
        return {};
    }
}

} // namespace Kovalu::Stock

#include "moc_stock_liste.cpp"
