#pragma once

// The counting screen's list: one card per countable product that passes the filters, painted by
// a delegate over a keyed list model of positions in the ListeComptage, so that tens of thousands
// of products filter as the user types without one widget per row.
//   auto *liste = new ListeProduitsComptage;
//   liste->montrer(produits, produits->filtrer(filtres, comptes), quantites);   // std::shared_ptr<const ListeComptage>
#include "features/stock/inventaire_comptage.h"
#include "framework/ui/keyed_list_model.h"

#include <QHash>
#include <QListView>

#include <memory>

namespace Kovalu::Stock {

struct LigneComptage {
    int position = 0;   // in the ListeComptage
    qint64 compte = -1; // the counted quantity; -1 while not counted
    bool operator==(const LigneComptage &) const = default;
};

class ModeleComptage : public Ui::KeyedListModel<LigneComptage, Ui::RowStorage::sideBySide> {
public:
    enum Roles { CompteRole = Qt::UserRole + 1, TeinteRole, PhotoRole };

    void montrer(std::shared_ptr<const ListeComptage> produits, const std::vector<int> &positions,
                 const QHash<QString, qint64> &comptes);
    const Local::LocalProduit &produit(int ligne) const { return _produits->produits()[size_t(row(ligne).position)]; }
    QVariant data(const QModelIndex &index, int role) const override;
    // The server origin that relative photo addresses are read against.
    void setOrigine(const QString &origine) { _origine = origine; }

private:
    QString _origine;
    std::shared_ptr<const ListeComptage> _produits;
};

class ListeProduitsComptage : public QListView {
    Q_OBJECT
public:
    explicit ListeProduitsComptage(QWidget *parent = nullptr);

    ModeleComptage *modele() const { return _modele; }
    // `comptes` by product identifier.
    void montrer(std::shared_ptr<const ListeComptage> produits, const std::vector<int> &positions,
                 const QHash<QString, qint64> &comptes);

signals:
    void produitChoisi(int ligne);

private:
    ModeleComptage *_modele;
};

} // namespace Kovalu::Stock
