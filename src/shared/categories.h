#pragma once

// Category ("rayon") trees built from the flat list the server and the database keep. Nothing
// about the list is trusted: a missing parent, a category that is its own parent or a loop of
// parents only changes where a category is placed; no function fails on a broken tree.
// A parent counts ("known parent") only when it is set, differs from the category's own id and
// names a category of the list; with two rows of one id, the later one is found by id.
//   const auto rayons = trierCategories(categories);
//   label->setText(cheminCategorie(produit.categorieId, categories));  // "Boissons › Jus"
#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace Kovalu::Shared {

// The fields of the local category row that the tree reads.
struct Categorie {
    QString id;
    QString nom;
    std::optional<QString> parentId;
    std::optional<QString> couleur;
    bool operator==(const Categorie &) const = default;
};

// The one field of a product that grouping reads, with the product it stands for.
template <typename Produit>
struct ProduitRange {
    std::optional<QString> categorieId;
    Produit produit;
};

inline const QString kSansRayon = QStringLiteral("Sans rayon");
inline const QString kSeparateurChemin = QStringLiteral(" \u203A ");

QList<Categorie> trierCategories(const QList<Categorie> &categories);
QString cheminCategorie(const std::optional<QString> &id, const QList<Categorie> &categories);
QHash<QString, QString> cheminsCategories(const QList<Categorie> &categories);
QStringList idsLignee(const QString &id, const QList<Categorie> &categories);
std::optional<QString> parentDe(const QString &id, const QList<Categorie> &categories);
int profondeurCategorie(const Categorie &categorie, const QList<Categorie> &categories);
QList<Categorie> sousRayons(const std::optional<QString> &parentId, const QList<Categorie> &categories);
QSet<QString> idsAvecSousRayons(const QString &id, const QList<Categorie> &categories);
bool estProduitSansCategorie(const std::optional<QString> &categorieId, const QList<Categorie> &categories);
QColor couleurDuRayon(const Categorie &categorie);
QColor proposerCouleur(const std::optional<QString> &parentId, const QList<Categorie> &categories);

struct GroupeProduits {
    std::optional<Categorie> categorie; // absent: the products without a category
    QList<int> produits;                // indices into the products given, in input order
    std::optional<QString> chemin;
    QString nom() const;
};
// Groups products (given by their category ids) in tree order, the group without a category last.
QList<GroupeProduits> grouperProduitsParCategorie(const QList<std::optional<QString>> &categoriesDesProduits,
                                                  const QList<Categorie> &categories);

} // namespace Kovalu::Shared
