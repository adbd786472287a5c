#pragma once

// The rows of the desktop tables: column descriptions shared by the header, the data rows, the
// group rows and the total row of one table, and the rows themselves as plain values.
//   static const QList<Colonne> kColonnes = {{.titre = "Produit", .flex = 3},
//                                            {.titre = "Prix", .flex = 1, .aDroite = true, .largeurMin = 1000}};
//   LigneTableau l{.cellules = {{p.nom}, Cellule::montant(p.prix)}, .valeursTri = {p.nom, p.prix}};
#include "shared/images/produit_vignette.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace Kovalu::Shared::Desktop {

struct Colonne {
    QString titre{};              // empty: the column cannot be sorted
    int flex = 1;               // share of the free width when there is no fixed width
    std::optional<qreal> largeur{};
    bool aDroite = false;       // amounts and quantities
    // Built into the header cell instead of the title (a "select all" box); such a column is not
    // sorted from the header.
    std::function<QWidget *()> enTete{};
    std::optional<qreal> largeurMin{}; // shown only when the row is at least this wide
};

// A small coloured tag drawn in a cell ("Fini", "12 en stock").
struct TexteEtiquette {
    QString texte{};
    QColor couleurTexte{};
    QColor fond{};
};

// A product's thumbnail drawn in a cell, a square of side `cote`.
struct VignetteCellule {
    Images::Vignette vignette{};
    QString photo{}; // absolute address, empty without
    qreal cote = 32;
};

struct Cellule {
    QString texte{};
    std::optional<QColor> couleur{};
    bool gras = false;
    bool chiffres = false; // figures font
    bool barre = false;    // struck through (the amount of a sale given back)
    std::optional<TexteEtiquette> etiquette{};
    std::optional<VignetteCellule> vignette{};
    QString infobulle{};   // shown on hovering the cell of a table row (the full text of a cut one)

    Cellule() = default;
    Cellule(const QString &t) : texte(t) {}
    Cellule(const char *t) : texte(QString::fromUtf8(t)) {}
    // An amount in the money format, in figures.
    static Cellule montant(double valeur, bool compact = false);
};

struct LigneTableau {
    enum class Genre { donnee, groupe };
    Genre genre = Genre::donnee;
    QList<Cellule> cellules{};  // one a column; for a group row, its totals
    // Sort values indexed like the columns; an invalid QVariant, or an index beyond the list, is
    // no value. Texts, numbers, date-times and truth values compare by kind.
    QVariantList valeursTri{};
    bool selectionnee = false;
    bool cliquable = true;
    QVariant id{};              // given back on taps
    // Group rows only.
    QString titre{};
    int nombre = 0;
    bool ouvert = true;
    // Extra words found by the search box beside the cell texts (a barcode, a reference).
    QString motsCles{};

    static LigneTableau groupe(const QString &titre, int nombre, bool ouvert, QMap<int, Cellule> totaux,
                               int colonnes, QVariant id = {});
    bool triable() const { return genre == Genre::donnee; }
};

struct PiedTableau {
    QString libelle = QStringLiteral("Total");
    QMap<int, Cellule> valeurs{};
};

// Where each kept column stands within a row of `largeur` (the row's width less 8 on each side).
struct PlaceColonne {
    int index{};
    qreal x{};
    qreal largeur{};
};
QList<PlaceColonne> dispositionColonnes(const QList<Colonne> &colonnes, qreal largeur);

} // namespace Kovalu::Shared::Desktop
