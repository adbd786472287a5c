#pragma once

// The model behind TableauBureau: the screen's rows in its order (and the total row last), and a
// proxy that filters them by a typed search and sorts them by one column within their groups.
// Rows are values, so 10,000 of them cost no widgets; only the visible ones are painted.
#include "shared/desktop/colonne.h"

#include <QAbstractListModel>
#include <QSortFilterProxyModel>

#include <optional>

namespace Kovalu::Shared::Desktop {

class ModeleTableau : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { RoleLigne = Qt::UserRole + 1, RolePied, RoleRecherche };

    explicit ModeleTableau(QObject *parent = nullptr);

    void setLignes(QList<LigneTableau> lignes, std::optional<PiedTableau> pied);
    const QList<LigneTableau> &lignes() const { return _lignes; }
    const std::optional<PiedTableau> &pied() const { return _pied; }
    // True for the total row's index.
    bool estPied(int ligne) const { return _pied && ligne == _lignes.size(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // For the proxy, computed once per setLignes.
    const QString &texteRecherche(int ligne) const { return _recherche.at(ligne); }
    int groupeDe(int ligne) const { return _groupes.at(ligne); }
    const QVariant &valeurPreparee(int ligne, int colonne) const;

private:
    QList<LigneTableau> _lignes;
    std::optional<PiedTableau> _pied;
    QStringList _recherche;
    QList<int> _groupes;                 // run key: 2k for rows after k separators, 2k+1 for separator k
    QList<QVariantList> _valeurs;        // prepared sort values
};

class FiltreTableau : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltreTableau(QObject *parent = nullptr);

    // Rows whose texts contain every word of `texte` (folded); group rows and the total stay.
    void setRecherche(const QString &texte);
    QString recherche() const { return _mots.join(u' '); }
    // No column: the screen's order.
    void setTri(std::optional<int> colonne, bool croissant);

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex &parent) const override;
    bool lessThan(const QModelIndex &gauche, const QModelIndex &droite) const override;

private:
    ModeleTableau *modele() const;

    QStringList _mots;
    std::optional<int> _colonne;
    bool _croissant = true;
};

} // namespace Kovalu::Shared::Desktop
