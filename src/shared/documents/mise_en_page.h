#pragma once

// The small layout engine of PDF documents, over QPdfWriter and QPainter: blocks stacked in a
// column, rows of blocks with fixed, flexible or content widths, boxes with a background, a frame
// and rounded corners, paragraphs of runs (bold parts, letter spacing), images scaled into a box,
// and tables whose first column takes the free width. A document flows its blocks over as many
// pages as they need, with a footer on every page that knows its page number and the total: the
// whole document is laid out first, then painted. Sizes are points (1/72 inch).
//   DocumentPdf doc(theme, FormatPage::a4());
//   doc.ajouter(paragraphe(u"Facture"_s, {.taille = 24, .gras = true, .couleur = encre}));
//   doc.ajouter(tableau);                        // its rows flow onto further pages
//   doc.piedDePage([](int page, int total) { return pied(message); });
//   const QByteArray pdf = doc.pdf(u"Facture 000042"_s, entete.nom);
// Nothing here touches widgets: a document can be built and written on a worker thread.
#include "shared/documents/theme_pdf.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QPainter;
class QPaintDevice;

namespace Kovalu::Shared::Documents {

// A page size with equal margins; a height of 0 makes one page as high as its content (a roll).
struct FormatPage {
    qreal largeur = 0;
    qreal hauteur = 0;
    qreal marge = 0;

    static FormatPage a4() { return {595.2756, 841.8898, 36}; }
    static FormatPage a5() { return {419.5276, 595.2756, 28}; }
    // The 58 mm paper roll, 4 mm margins.

    bool continu() const { return hauteur <= 0; }
};

struct StyleTexte {
    qreal taille = 9.5;
    bool gras = false;
    QColor couleur = Qt::black;
    qreal espacement = 0; // added after every letter, in points

    bool operator==(const StyleTexte &) const = default;
};

// One run of a paragraph.
struct Fragment {
    QString texte;
    StyleTexte style;
};

// The fonts and their metrics on the device the document is written to, made once per style.
class Mesure {
public:
    Mesure(const ThemePdf &theme, QPaintDevice *appareil) : _theme(theme), _appareil(appareil) {}

    QFont police(const StyleTexte &style) const;
    const QFontMetricsF &mesures(const StyleTexte &style) const;

private:
    using Cle = std::tuple<qreal, bool, qreal>;
    struct Entree {
        QFont police;
        QFontMetricsF mesures;
    };
    const Entree &entree(const StyleTexte &style) const;

    const ThemePdf &_theme;
    QPaintDevice *_appareil;
    mutable std::map<Cle, Entree> _cache;
};

class Bloc;
using BlocPtr = std::shared_ptr<const Bloc>;

class Bloc {
public:
    virtual ~Bloc() = default;

    virtual qreal hauteur(const Mesure &m, qreal largeur) const = 0;
    virtual void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const = 0;
    // The width the block needs on one line; rows give it to their `contenu` cells.
    virtual qreal largeurNaturelle(const Mesure &m) const;
    // The pieces a page may be broken between, in order; a block that cannot be broken is its own
    // only piece.
    virtual void morceaux(const BlocPtr &soi, std::vector<BlocPtr> &sortie) const;
    // Keeps this piece on the page of the next one (a table's header row with its first row).
    virtual bool avecLeSuivant() const { return false; }
};

// ---- Blocks ------------------------------------------------------------------------------------

BlocPtr paragraphe(QList<Fragment> fragments, Qt::Alignment alignement = Qt::AlignLeft);
BlocPtr paragraphe(const QString &texte, StyleTexte style = {}, Qt::Alignment alignement = Qt::AlignLeft);
BlocPtr espace(qreal hauteur);
// A full-width bar `epaisseur` high, centred in a band `bande` high (at least `epaisseur`).
BlocPtr trait(qreal epaisseur, QColor couleur, qreal bande = 0);
// The image scaled to fit a `boite` (never cropped, never cut), placed in the width by `alignement`.
BlocPtr image(QImage image, QSizeF boite, Qt::Alignment alignement = Qt::AlignHCenter);

// Children stacked from top to bottom, each over the column's width. A breakable column lets the
// page break between its children (and inside them).
BlocPtr colonne(std::vector<BlocPtr> enfants, bool secable = false);

struct Largeur {
    enum class Genre { fixe, flexible, contenu };
    Genre genre = Genre::flexible;
    qreal valeur = 1; // points for `fixe`, weight for `flexible`

    static Largeur fixe(qreal points) { return {Genre::fixe, points}; }
    static Largeur flexible(qreal poids = 1) { return {Genre::flexible, poids}; }
    static Largeur contenu() { return {Genre::contenu, 0}; }
};

struct Cellule {
    BlocPtr bloc;
    Largeur largeur;
};

// Children side by side, aligned at the top (or centred, or at the bottom); fixed and content widths first, the
// rest shared by weight among the flexible ones.
BlocPtr rangee(std::vector<Cellule> cellules, Qt::Alignment vertical = Qt::AlignTop);

struct StyleBoite {
    QMarginsF marges{};
    std::optional<QColor> fond{};
    std::optional<QColor> cadre{};
    qreal epaisseurCadre = 0.8;
    qreal rayon = 0;
};

// The child inside inner margins, over a background and inside a frame when given.
BlocPtr boite(BlocPtr enfant, StyleBoite style);

// ---- Tables ------------------------------------------------------------------------------------

struct ColonneTableau {
    QString titre;
    Largeur largeur = Largeur::flexible();
    Qt::Alignment alignement = Qt::AlignLeft;
};

struct CelluleTableau {
    QString texte;
    std::optional<QColor> couleur{}; // else the table's body colour
    bool gras = false;
    std::optional<qreal> taille{};   // else the table's size
    qreal hauteurMin = 0;            // of the text area, for a cell left blank to be written in by hand
    std::optional<Fragment> detail{}; // a second line in its own style, under the text
};

struct StyleTableau {
    qreal taille = 9.5;
    QColor couleurCorps = Qt::black;
    std::optional<QColor> fondEntete{};
    QColor couleurEntete = Qt::black;
    QMarginsF marges{6, 5, 6, 5}; // of every cell
    QColor couleurFilet{0xE5, 0xE7, 0xEB};
    qreal epaisseurFilet = 0.6;  // under every row; 0 for none
    bool entete = true;          // a header row of the titles, printed once at the top
};

class Tableau final : public Bloc {
public:
    Tableau(std::vector<ColonneTableau> colonnes, StyleTableau style);

    void ligne(std::vector<CelluleTableau> cellules, std::optional<QColor> fond = std::nullopt);
    std::size_t nombreLignes() const { return _lignes.size(); }

    qreal hauteur(const Mesure &m, qreal largeur) const override;
    void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const override;
    void morceaux(const BlocPtr &soi, std::vector<BlocPtr> &sortie) const override;

    struct Ligne {
        std::vector<CelluleTableau> cellules;
        std::optional<QColor> fond;
        bool entete = false;
    };
    std::vector<qreal> largeurs(qreal total) const;
    qreal hauteurLigne(const Mesure &m, const Ligne &ligne, const std::vector<qreal> &largeurs) const;
    void peindreLigne(QPainter &p, const Mesure &m, const Ligne &ligne, const std::vector<qreal> &largeurs,
                      const QRectF &zone) const;

private:
    std::vector<Ligne> toutesLesLignes() const;

    std::vector<ColonneTableau> _colonnes;
    StyleTableau _style;
    std::vector<Ligne> _lignes;
};

// ---- Document ----------------------------------------------------------------------------------

class DocumentPdf {
public:
    using Pied = std::function<BlocPtr(int page, int total)>;

    DocumentPdf(ThemePdf theme, FormatPage format);

    void ajouter(BlocPtr bloc);
    // Painted at the foot of every page, inside the margins, below the body.
    void piedDePage(Pied pied) { _pied = std::move(pied); }

    // Lays the blocks out on pages, then paints them. Title and author go to the metadata.
    QByteArray pdf(const QString &titre, const QString &auteur) const;

private:
    ThemePdf _theme;
    FormatPage _format;
    std::vector<BlocPtr> _blocs;
    Pied _pied;
};

} // namespace Kovalu::Shared::Documents
