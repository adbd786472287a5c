#include "shared/desktop/modele_tableau.h"

#include "core/utils/texte.h"
#include "shared/desktop/tri_lignes.h"

namespace Kovalu::Shared::Desktop {

ModeleTableau::ModeleTableau(QObject *parent) : QAbstractListModel(parent) {}

void ModeleTableau::setLignes(QList<LigneTableau> lignes, std::optional<PiedTableau> pied)
{
    beginResetModel();
    _lignes = std::move(lignes);
    _pied = std::move(pied);
    _recherche.clear();
    _groupes.clear();
    _valeurs.clear();
    _recherche.reserve(_lignes.size());
    _groupes.reserve(_lignes.size());
    _valeurs.reserve(_lignes.size());
    int separateurs = 0;
    for (const LigneTableau &l : _lignes) {
        QString texte = l.titre;
        for (const Cellule &c : l.cellules) {
            texte += u' ';
            texte += c.texte;
        }
        if (!l.motsCles.isEmpty())
            texte += u' ' + l.motsCles;
        _recherche.append(Core::normaliserTexte(texte));
        QVariantList valeurs;
        if (l.triable()) {
            _groupes.append(2 * separateurs);
            valeurs.reserve(l.valeursTri.size());
            for (const QVariant &v : l.valeursTri)
                valeurs.append(preparerValeurTri(v));
        } else {
            _groupes.append(2 * separateurs + 1);
            ++separateurs;
        }
        _valeurs.append(valeurs);
    }
    endResetModel();
}

int ModeleTableau::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(_lignes.size()) + (_pied ? 1 : 0);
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
    if (role == Qt::DisplayRole)
        return _lignes.at(ligne).cellules.isEmpty() ? _lignes.at(ligne).titre : _lignes.at(ligne).cellules.first().texte;
    if (role == RoleRecherche)
        return _recherche.at(ligne);
    return {};
}

const QVariant &ModeleTableau::valeurPreparee(int ligne, int colonne) const
{
    static const QVariant kAucune;
    const QVariantList &v = _valeurs.at(ligne);
    return colonne < v.size() ? v.at(colonne) : kAucune;
}

FiltreTableau::FiltreTableau(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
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
    // Always an ascending proxy sort: direction, absent values and runs are handled in lessThan.
    invalidate();
    sort(0, Qt::AscendingOrder);
}

bool FiltreTableau::filterAcceptsRow(int ligne, const QModelIndex &) const
{
    ModeleTableau *m = modele();
    if (_mots.isEmpty() || m->estPied(ligne) || !m->lignes().at(ligne).triable())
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
