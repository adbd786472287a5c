#pragma once

// The model behind TableauBureau: the screen's rows in its order (and the total row last), and a
// proxy that filters them by a typed search and by the rows its screen keeps, and sorts them by one
// column within their groups.
// Rows are values, so 10,000 of them cost no widgets; only the visible ones are painted. New rows
// are paired with the shown ones by their ids: only the rows that came, went, moved or changed
// reach the proxy and the view, which keep their place, and the search text and sort values are
// prepared again only for those rows.
#include "framework/ui/keyed_list_model.h"
#include "shared/desktop/colonne.h"

#include <QHash>
#include <QSortFilterProxyModel>

#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>

namespace Kovalu::Shared::Desktop {

// A row as the model keeps it, with what the search and the sort read of it (a long table is
// searched or sorted far less often than it is filled, so they are made when first read).
struct LigneModele {
    LigneTableau ligne;
    mutable std::optional<QString> recherche;    // its texts, folded
    mutable std::optional<QVariantList> valeurs; // its sort values, prepared
    int groupe = 0; // run key: 2k for rows after k separators, 2k+1 for separator k
};

class ModeleTableau : public Ui::KeyedListModel<LigneModele> {
    Q_OBJECT
public:
    enum Role { RoleLigne = Qt::UserRole + 1, RolePied, RoleRecherche };

    explicit ModeleTableau(QObject *parent = nullptr);

    void setLignes(QList<LigneTableau> lignes, std::optional<PiedTableau> pied);
    // The rows of `elements` (records compared with ==): only the records that changed since the
    // previous call are made into rows again by `ligneDe`. `cleDe(e)` is the id `ligneDe(e)` gives.
    template <typename T, typename CleDe, typename LigneDe>
    void setElements(std::shared_ptr<const std::vector<T>> elements, CleDe cleDe, LigneDe ligneDe,
                     std::optional<PiedTableau> pied);

    // The records at `places` of the list last given to setElements changed in place, and only
    // they: their rows alone are made again, without pairing the others.
    template <typename T, typename LigneDe>
    void majElements(const std::vector<int> &places, LigneDe ligneDe);

    int nombreLignes() const { return size(); }
    const LigneTableau &ligne(int i) const { return row(i).ligne; }
    const std::optional<PiedTableau> &pied() const { return _pied; }
    // True for the total row's index.
    bool estPied(int ligne) const { return _pied && ligne == nombreLignes(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The rows the last change made again, when it only changed rows in place.
    const std::optional<std::vector<Ui::KeyedChanges::Range>> &seulementChangees() const { return _seulementChangees; }

    // For the proxy.
    const QString &texteRecherche(int ligne) const;
    int groupeDe(int ligne) const { return row(ligne).groupe; }
    const QVariant &valeurPreparee(int ligne, int colonne) const;

private:
    // FiltreTableau sorts its rows: a row that changes places reaches it as a removal and an
    // insertion, which it places alone, rather than as a move, which makes it sort them all.
    static constexpr auto kDeplacements = Ui::KeyedChanges::Moves::replaced;

    static LigneModele preparer(LigneTableau ligne);
    // After the rows: the run keys, and the total row.
    void terminer(const Ui::KeyedChanges &changes, std::optional<PiedTableau> pied);
    // The rows shown paired by id with `nombre` new ones.
    Ui::KeyedChanges parIds(int nombre, const std::function<QVariant(int)> &idApres,
                            const std::function<bool(int, int)> &pareilles) const;

    std::optional<PiedTableau> _pied;
    std::optional<std::vector<Ui::KeyedChanges::Range>> _seulementChangees;
    // The records of the rows shown when they came from setElements, one a row.
    std::shared_ptr<const void> _elements;
    const std::type_info *_typeElements = nullptr;
};

class FiltreTableau : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltreTableau(QObject *parent = nullptr);
    void setSourceModel(QAbstractItemModel *modele) override;

    // Rows whose texts contain every word of `texte` (folded); group rows and the total stay.
    void setRecherche(const QString &texte);
    QString recherche() const { return _mots.join(u' '); }
    // The rows kept besides the search, by source row (every row when empty), and the counts shown
    // by group rows instead of their own (by source row). A screen that filters a long table gives
    // it all its rows once and then only this, which places the kept rows in one pass where new
    // rows would be paired, made and filtered one by one. After new rows, give them again.
    void setGardees(std::vector<bool> gardees, QHash<int, int> nombres = {});
    // Rows are kept by the screen and none is.
    bool gardeAucune() const { return !_gardees.empty() && _nombreGardees == 0; }
    // The count group row `ligne` shows.
    int nombreDe(int ligne) const;
    // No column: the screen's order.
    void setTri(std::optional<int> colonne, bool croissant);

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex &parent) const override;
    bool lessThan(const QModelIndex &gauche, const QModelIndex &droite) const override;

private:
    ModeleTableau *modele() const;

    QStringList _mots;
    std::vector<bool> _gardees;
    QHash<int, int> _nombres;
    qsizetype _nombreGardees = 0;
    // Rows came, went or moved since the kept rows were given: they are out of place.
    bool _gardeesDecalees = false;
    std::optional<int> _colonne;
    bool _croissant = true;
};

template <typename T, typename CleDe, typename LigneDe>
void ModeleTableau::setElements(std::shared_ptr<const std::vector<T>> elements, CleDe cleDe, LigneDe ligneDe,
                                std::optional<PiedTableau> pied)
{
    const std::vector<T> &apres = *elements;
    const auto *avant = _typeElements && *_typeElements == typeid(T)
                            ? static_cast<const std::vector<T> *>(_elements.get())
                            : nullptr;
    Ui::KeyedChanges changes;
    if (avant != &apres) {
        const int nombre = int(apres.size());
        if (avant) {
            changes = Ui::KeyedChanges::between(
                int(avant->size()), [&](int i) -> decltype(auto) { return cleDe((*avant)[size_t(i)]); }, nombre,
                [&](int j) -> decltype(auto) { return cleDe(apres[size_t(j)]); },
                [&](int i, int j) { return (*avant)[size_t(i)] == apres[size_t(j)]; }, {}, kDeplacements);
        } else { // rows given as rows before: paired by id, all made again
            changes = parIds(
                nombre, [&](int j) { return QVariant::fromValue(cleDe(apres[size_t(j)])); }, [](int, int) { return false; });
        }
    }
    // A reset makes every row again (a search that leaves rows scattered over a long list): a row
    // whose record is as it was is taken as it stands rather than laid out and folded again.
    using Cle = std::decay_t<decltype(cleDe(apres.front()))>;
    QHash<Cle, int> anciennes;
    if (changes.reset && avant) {
        anciennes.reserve(qsizetype(avant->size()));
        for (int i = 0; i < int(avant->size()); ++i)
            anciennes.insert(cleDe((*avant)[size_t(i)]), i);
    }
    apply(changes, [&](int j) {
        const T &element = apres[size_t(j)];
        if (!anciennes.isEmpty())
            if (const auto it = anciennes.constFind(cleDe(element)); it != anciennes.cend() && (*avant)[size_t(*it)] == element) {
                LigneModele reprise = row(*it);
                reprise.groupe = 0; // worked out again with the new neighbours
                return reprise;
            }
        return preparer(ligneDe(element));
    });
    _elements = std::move(elements);
    _typeElements = &typeid(T);
    terminer(changes, std::move(pied));
}

template <typename T, typename LigneDe>
void ModeleTableau::majElements(const std::vector<int> &places, LigneDe ligneDe)
{
    Q_ASSERT(_typeElements && *_typeElements == typeid(T));
    const std::vector<T> &elements = *static_cast<const std::vector<T> *>(_elements.get());
    std::vector<Ui::KeyedChanges::Range> changees;
    for (int i : places) {
        LigneModele refaite = preparer(ligneDe(elements[size_t(i)]));
        refaite.groupe = row(i).groupe;
        storedRow(i) = std::move(refaite);
        if (!changees.empty() && changees.back().first + changees.back().count == i)
            ++changees.back().count;
        else
            changees.push_back({i, 1});
    }
    for (const Ui::KeyedChanges::Range &r : changees)
        emit dataChanged(index(r.first), index(r.first + r.count - 1));
    _seulementChangees = std::move(changees);
}

} // namespace Kovalu::Shared::Desktop
