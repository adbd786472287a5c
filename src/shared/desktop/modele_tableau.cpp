#include "shared/desktop/modele_tableau.h"

#include "core/utils/texte.h"
#include "shared/desktop/tri_lignes.h"

#include <algorithm>

namespace Kovalu::Shared::Desktop {

namespace {

bool memeEtiquette(const TexteEtiquette &a, const TexteEtiquette &b)
{
    return a.texte == b.texte && a.couleurTexte == b.couleurTexte && a.fond == b.fond;
}

bool memeCellule(const Cellule &a, const Cellule &b)
{
    return a.texte == b.texte && a.couleur == b.couleur && a.gras == b.gras && a.chiffres == b.chiffres
           && a.barre == b.barre && a.infobulle == b.infobulle && a.etiquette.has_value() == b.etiquette.has_value() && (!a.etiquette || memeEtiquette(*a.etiquette, *b.etiquette));
}

bool memesCellules(const QList<Cellule> &a, const QList<Cellule> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), memeCellule);
}

// Every field of the rows, so that a row that looks different is painted again.
bool memeLigne(const LigneTableau &a, const LigneTableau &b)
{
    return a.genre == b.genre && a.id == b.id && a.selectionnee == b.selectionnee && a.cliquable == b.cliquable
           && a.titre == b.titre && a.nombre == b.nombre && a.ouvert == b.ouvert && a.motsCles == b.motsCles
           && a.valeursTri == b.valeursTri && memesCellules(a.cellules, b.cellules);
}

bool memePied(const PiedTableau &a, const PiedTableau &b)
{
    return a.libelle == b.libelle && a.valeurs.keys() == b.valeurs.keys()
           && memesCellules(a.valeurs.values(), b.valeurs.values());
}

// Ids of every kind, hashed by their text (equal ids have equal texts).
struct HacheId {
    std::size_t operator()(const QVariant &id) const { return qHash(id.toString()); }
};

} // namespace

ModeleTableau::ModeleTableau(QObject *parent) : KeyedListModel(parent) {}

LigneModele ModeleTableau::preparer(LigneTableau ligne)
{
    return LigneModele{.ligne = std::move(ligne)};
}

Ui::KeyedChanges ModeleTableau::parIds(int nombre, const std::function<QVariant(int)> &idApres,
                                      const std::function<bool(int, int)> &pareilles) const
{
    return Ui::KeyedChanges::between(
        nombreLignes(), [&](int i) -> const QVariant & { return ligne(i).id; }, nombre, idApres, pareilles, HacheId{},
        kDeplacements);
}

void ModeleTableau::setLignes(QList<LigneTableau> lignes, std::optional<PiedTableau> pied)
{
    const auto changes = parIds(
        int(lignes.size()), [&](int j) { return lignes.at(j).id; },
        [&](int i, int j) { return memeLigne(ligne(i), lignes.at(j)); });
    apply(changes, [&](int j) { return preparer(std::move(lignes[j])); });
    _elements.reset();
    _typeElements = nullptr;
    terminer(changes, std::move(pied));
}

void ModeleTableau::terminer(const Ui::KeyedChanges &changes, std::optional<PiedTableau> pied)
{
    // Rows made or moved have their run keys only now, and the proxy sorts by them: when some
    // change, the proxy sorts again. Each key follows from the row before, so after rows that only
    // changed, keys are computed again until one agrees with the key kept.
    std::vector<std::pair<int, int>> nouvelles; // row, key
    int faites = 0;                             // rows whose keys are settled
    int precedente = 0;                         // the key of row faites - 1, as it will be
    auto recalculer = [&](int debut, int fin) {
        if (debut > faites && debut > 0)
            precedente = row(debut - 1).groupe;
        for (int i = std::max(debut, faites); i < nombreLignes(); ++i) {
            const int base = i == 0 ? 0 : precedente + (ligne(i - 1).triable() ? 0 : 1);
            const int cle = ligne(i).triable() ? base : base + 1;
            const bool differe = cle != row(i).groupe;
            if (differe)
                nouvelles.emplace_back(i, cle);
            precedente = cle;
            faites = i + 1;
            if (!differe && i >= fin)
                break;
        }
    };
    const bool seulementDonnees = !changes.reset && changes.removed.empty() && changes.reordered.empty()
                                  && changes.moved.empty() && changes.inserted.empty();
    _seulementChangees.reset();
    if (seulementDonnees) {
        _seulementChangees = changes.changed;
        for (const Ui::KeyedChanges::Range &r : changes.changed)
            recalculer(r.first, r.first + r.count);
    } else {
        recalculer(0, nombreLignes());
    }
    if (!nouvelles.empty()) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        for (const auto &[i, cle] : nouvelles)
            storedRow(i).groupe = cle;
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    const int dernier = nombreLignes();
    if (_pied && !pied) {
        beginRemoveRows({}, dernier, dernier);
        _pied.reset();
        endRemoveRows();
    } else if (!_pied && pied) {
        beginInsertRows({}, dernier, dernier);
        _pied = std::move(pied);
        endInsertRows();
    } else if (_pied && !memePied(*_pied, *pied)) {
        _pied = std::move(pied);
        emit dataChanged(index(dernier), index(dernier));
    }
}

int ModeleTableau::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return nombreLignes() + (_pied ? 1 : 0);
}

QVariant ModeleTableau::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int ligne = index.row();
    if (role == RolePied)
        return estPied(ligne);
    if (estPied(ligne))
        return {};
    const LigneTableau &l = this->ligne(ligne);
    if (role == Qt::DisplayRole)
        return l.cellules.isEmpty() ? l.titre : l.cellules.first().texte;
    if (role == RoleRecherche)
        return texteRecherche(ligne);
    return {};
}

const QString &ModeleTableau::texteRecherche(int ligne) const
{
    const LigneModele &m = row(ligne);
    if (!m.recherche) {
        QString texte = m.ligne.titre;
        for (const Cellule &c : m.ligne.cellules) {
            texte += u' ';
            texte += c.texte;
        }
        if (!m.ligne.motsCles.isEmpty())
            texte += u' ' + m.ligne.motsCles;
        m.recherche = Core::normaliserTexte(texte);
    }
    return *m.recherche;
}

const QVariant &ModeleTableau::valeurPreparee(int ligne, int colonne) const
{
    static const QVariant kAucune;
    const LigneModele &m = row(ligne);
    if (!m.valeurs) {
        QVariantList valeurs;
        if (m.ligne.triable()) {
            valeurs.reserve(m.ligne.valeursTri.size());
            for (const QVariant &v : m.ligne.valeursTri)
                valeurs.append(preparerValeurTri(v));
        }
        m.valeurs = std::move(valeurs);
    }
    const QVariantList &v = *m.valeurs;
    return colonne < v.size() ? v.at(colonne) : kAucune;
}

FiltreTableau::FiltreTableau(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Rows that change are filtered and placed again, one by one.
    setDynamicSortFilter(true);
}

void FiltreTableau::setSourceModel(QAbstractItemModel *modele)
{
    QSortFilterProxyModel::setSourceModel(modele);
    if (!modele)
        return;
    // Rows that only change stay in place, and their kept flags with them.
    const auto decalees = [this] { _gardeesDecalees = !_gardees.empty(); };
    connect(modele, &QAbstractItemModel::rowsInserted, this, decalees);
    connect(modele, &QAbstractItemModel::rowsRemoved, this, decalees);
    connect(modele, &QAbstractItemModel::rowsMoved, this, decalees);
    connect(modele, &QAbstractItemModel::layoutChanged, this, decalees);
    connect(modele, &QAbstractItemModel::modelReset, this, decalees);
}

ModeleTableau *FiltreTableau::modele() const
{
    return static_cast<ModeleTableau *>(sourceModel());
}

void FiltreTableau::setRecherche(const QString &texte)
{
    const QStringList mots = Core::normaliserTexte(texte).split(u' ', Qt::SkipEmptyParts);
    if (mots == _mots)
        return;
    _mots = mots;
    invalidateFilter();
}

void FiltreTableau::setTri(std::optional<int> colonne, bool croissant)
{
    _colonne = colonne;
    _croissant = croissant;
    // An ascending proxy sort when a column is chosen: direction, absent values and runs are
    // handled in lessThan. Without one the screen's order stands as it is: a sort would only give
    // it back, at a cost every change of a large table would pay.
    invalidate();
    sort(colonne ? 0 : -1, Qt::AscendingOrder);
}

void FiltreTableau::setGardees(std::vector<bool> gardees, QHash<int, int> nombres)
{
    if (!_gardeesDecalees && gardees == _gardees && nombres == _nombres)
        return;
    _gardeesDecalees = false;
    _gardees = std::move(gardees);
    _nombres = std::move(nombres);
    _nombreGardees = std::count(_gardees.begin(), _gardees.end(), true);
    // One layout change: filtering again row by row tells each run of rows that comes or goes
    // apart, which costs a long table far more than mapping it again.
    invalidate();
}

int FiltreTableau::nombreDe(int ligne) const
{
    return _nombres.value(ligne, modele()->ligne(ligne).nombre);
}

bool FiltreTableau::filterAcceptsRow(int ligne, const QModelIndex &) const
{
    ModeleTableau *m = modele();
    if (m->estPied(ligne))
        return true;
    if (!_gardees.empty() && (size_t(ligne) >= _gardees.size() || !_gardees[size_t(ligne)]))
        return false;
    if (_mots.isEmpty() || !m->ligne(ligne).triable())
        return true;
    const QString &texte = m->texteRecherche(ligne);
    for (const QString &mot : _mots) {
        if (!texte.contains(mot))
            return false;
    }
    return true;
}

bool FiltreTableau::lessThan(const QModelIndex &gauche, const QModelIndex &droite) const
{
    ModeleTableau *m = modele();
    const int a = gauche.row();
    const int b = droite.row();
    // The total row is always last.
    if (m->estPied(a) || m->estPied(b))
        return m->estPied(b) && !m->estPied(a);
    const int ga = m->groupeDe(a);
    const int gb = m->groupeDe(b);
    if (ga != gb)
        return ga < gb;
    if (_colonne && (ga % 2) == 0) {
        const QVariant &va = m->valeurPreparee(a, *_colonne);
        const QVariant &vb = m->valeurPreparee(b, *_colonne);
        int c = comparerValeursPreparees(va, vb);
        const bool presents = va.isValid() && !va.isNull() && vb.isValid() && !vb.isNull();
        if (!_croissant && presents)
            c = -c;
        if (c != 0)
            return c < 0;
    }
    return a < b;
}

} // namespace Kovalu::Shared::Desktop

#include "moc_modele_tableau.cpp"
