/*
 * Turns a list of blocks into the bytes of a PDF. A block gives its height for a width and paints
 * itself in a zone; both must reach the same layout, as neither hands its result to the other.
 * DocumentPdf::pdf() asks the blocks for their pieces, measures these, assigns them to pages, then
 * paints; text goes through Coupeur for measuring as well as painting. Fonts and metrics come from
 * one Mesure tied to the PDF writer. Once the writer has finished, its bytes are patched for
 * readable spaces and extended with the document information.
 */
#include "shared/documents/mise_en_page.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <utility>

namespace Kovalu::Shared::Documents {

// ---- Fonts -------------------------------------------------------------------------------------

const Mesure::Entree &Mesure::entree(const StyleTexte &style) const
{
    // The key holds size, weight and letter spacing; the colour is left out, so texts that differ
    // only in colour share one entry. On a miss the metrics are taken for the output device, so
    // that wrapping is computed with the widths the writer will draw.
    const Cle cle{style.taille, style.gras, style.espacement};
    auto trouve = _cache.find(cle);
    if (trouve == _cache.end()) {
        QFont police = _theme.police(style.taille, style.gras);
        if (style.espacement != 0)
            police.setLetterSpacing(QFont::AbsoluteSpacing, style.espacement);
        trouve = _cache.emplace(cle, Entree{police, QFontMetricsF(police, _appareil)}).first;
    }
    return trouve->second;
}

QFont Mesure::police(const StyleTexte &style) const
{
    return entree(style).police;
}

// Refers to the cached entry, so measuring word after word does not build the font again.
const QFontMetricsF &Mesure::mesures(const StyleTexte &style) const
{
    return entree(style).mesures;
}

// ---- Bloc --------------------------------------------------------------------------------------

qreal Bloc::largeurNaturelle(const Mesure &) const
{
    // Zero unless a block overrides it: a Trait in a content cell of a Rangee therefore gets no
    // width, and needs a fixed or flexible cell.
    return 0;
}

// By default a block is one piece that no page break divides. `soi` is the shared pointer to this
// very object, so that the list of pieces shares its ownership.
void Bloc::morceaux(const BlocPtr &soi, std::vector<BlocPtr> &sortie) const
{
    sortie.push_back(soi);
}

namespace {

// ---- Paragraphs --------------------------------------------------------------------------------

struct Segment {
    // Index into the paragraph's fragments, which gives the style. `x`, counted from the line's
    // left edge, and `largeur` stay 0 until finirLigne() measures the segment.
    int fragment = 0;
    QString texte;
    qreal x = 0;
    qreal largeur = 0;
};

// One wrapped line, closed by finirLigne(). `ascent` is the largest among its segments, so that
// mixed sizes stand on one baseline, and `hauteur` adds the largest descent, without leading.
struct LigneTexte {
    std::vector<Segment> segments;
    qreal largeur = 0;
    qreal ascent = 0;
    qreal hauteur = 0;
};

bool espaceOrdinaire(QChar c)
{
    // A no-break space is part of its word: amounts never break between their groups.
    return c == u' ' || c == u'\t' || c == u'\r';
}

// Greedy word wrapping over runs; a word wider than the line is cut between its letters.
class Coupeur {
public:
    // Keeps references to the measure and the fragments, which must outlive it. The width is
    // raised to at least 1, so that a column squeezed to zero or below still yields lines.
    Coupeur(const Mesure &m, const QList<Fragment> &fragments, qreal largeur)
        : _m(m), _fragments(fragments), _largeur(std::max<qreal>(largeur, 1))
    {
    }

    // Cuts the text into spaces, line breaks and words, closing a line at each break or overflow.
    // To be called once per object, because the result is moved out.
    std::vector<LigneTexte> lignes()
    {
        for (int f = 0; f < _fragments.size(); ++f) {
            const QString &texte = _fragments[f].texte;
            qsizetype i = 0;
            while (i < texte.size()) {
                const QChar c = texte.at(i);
                if (c == u'\n') {
                    finirLigne(true);
                    ++i;
                    continue;
                }
                qsizetype j = i;
                if (espaceOrdinaire(c)) {
                    while (j < texte.size() && espaceOrdinaire(texte.at(j)))
                        ++j;
                    // Spaces between words wait for the next word. Those that open the paragraph or
                    // follow a line break indent it; those a wrap leaves at a line's start are dropped.
                    if (!_courante.segments.empty()) {
                        // Replaces a run already waiting: when one fragment ends with spaces and
                        // the next begins with some, only the later run is kept.
                        _espace = Attente{f, texte.mid(i, j - i)};
                    } else if (_resultat.empty() || _forcee) {
                        ajouter(f, texte.mid(i, j - i), avance(f, texte.mid(i, j - i)));
                        _retrait = true;
                    }
                } else {
                    while (j < texte.size() && !espaceOrdinaire(texte.at(j)) && texte.at(j) != u'\n')
                        ++j;
                    mot(f, texte.mid(i, j - i));
                }
                i = j;
            }
        }
        // An empty paragraph still gives one line, and so does a final line break: "a\n" gives "a"
        // and an empty line. Spaces still waiting here are dropped.
        if (!_courante.segments.empty() || _resultat.empty() || _forcee)
            finirLigne(false);
        return std::move(_resultat);
    }

private:
    struct Attente {
        int fragment;
        QString texte;
    };

    qreal avance(int f, const QString &texte) const
    {
        return _m.mesures(_fragments[f].style).horizontalAdvance(texte);
    }

    // Places one word. With 100 available, a line at 80, a space of 5 and a word of 20 make 105:
    // the line is closed, the space dropped, and the word opens the next line. A word of 15 makes
    // exactly 100 and stays.
    void mot(int f, QString texte)
    {
        if (std::exchange(_retrait, false) && _courante.largeur + avance(f, texte) > _largeur)
            _courante = {}; // no room for the indent: the word takes the whole line
        qreal largeurEspace = _espace && !_courante.segments.empty() ? avance(_espace->fragment, _espace->texte) : 0;
        qreal largeurMot = avance(f, texte);
        if (!_courante.segments.empty() && _courante.largeur + largeurEspace + largeurMot > _largeur) {
            finirLigne(false);
            largeurEspace = 0;
        }
        // Cuts a word wider than a whole line. `n` goes down until the start fits, but not below
        // one letter, so each turn makes progress even in a very narrow column. With letters 10
        // wide and 100 available, 25 letters give 10, 10 and 5, the last 5 staying on the open
        // line.
        while (_courante.segments.empty() && largeurMot > _largeur && texte.size() > 1) {
            qsizetype n = texte.size() - 1;
            while (n > 1 && avance(f, texte.left(n)) > _largeur)
                --n;
            ajouter(f, texte.left(n), avance(f, texte.left(n)));
            finirLigne(false);
            texte = texte.mid(n);
            largeurMot = avance(f, texte);
        }
        // A width above 0 means that a space is waiting and that the line was not closed above,
        // since finirLigne() clears the space.
        if (largeurEspace > 0)
            ajouter(_espace->fragment, _espace->texte, largeurEspace);
        _espace.reset();
        ajouter(f, texte, largeurMot);
    }

    // Text from the same fragment as the last segment is joined to it, so that words and the
    // spaces between them are drawn as one string. The width added here is a running sum that
    // serves the wrapping tests.
    void ajouter(int f, const QString &texte, qreal largeur)
    {
        if (!_courante.segments.empty() && _courante.segments.back().fragment == f)
            _courante.segments.back().texte += texte;
        else
            _courante.segments.push_back(Segment{f, texte, 0, 0});
        _courante.largeur += largeur;
    }

    // Closes the current line, works out its positions and resets the state for the next one.
    // `forcee` tells a line break from a wrap: after a wrap, leading spaces must not indent the
    // new line.
    void finirLigne(bool forcee)
    {
        qreal x = 0;
        qreal ascent = 0;
        qreal descente = 0;
        for (Segment &s : _courante.segments) {
            const QFontMetricsF &mesures = _m.mesures(_fragments[s.fragment].style);
            s.x = x;
            s.largeur = mesures.horizontalAdvance(s.texte);
            x += s.largeur;
            ascent = std::max(ascent, mesures.ascent());
            descente = std::max(descente, mesures.descent());
        }
        if (_courante.segments.empty()) {
            // An empty line (a line break alone) keeps the height of the text around it.
            const QFontMetricsF &mesures = _m.mesures(_fragments.isEmpty() ? StyleTexte{} : _fragments.front().style);
            ascent = mesures.ascent();
            descente = mesures.descent();
        }
        // The widths measured on the joined segments replace the running sum, so that right and
        // centred alignment use what is really drawn.
        _courante.largeur = x;
        _courante.ascent = ascent;
        _courante.hauteur = ascent + descente;
        _resultat.push_back(std::move(_courante));
        _courante = {};
        _espace.reset();
        _retrait = false;
        _forcee = forcee;
    }

    const Mesure &_m;
    const QList<Fragment> &_fragments;
    qreal _largeur;
    std::vector<LigneTexte> _resultat;
    LigneTexte _courante;
    std::optional<Attente> _espace;
    bool _forcee = false;
    bool _retrait = false; // the current line holds only its indent
};

// A text whose fragments are all empty takes no height and paints nothing, whereas a single space
// or line break still takes lines.
bool vide(const QList<Fragment> &fragments)
{
    return std::all_of(fragments.begin(), fragments.end(), [](const Fragment &f) { return f.texte.isEmpty(); });
}

qreal hauteurTexte(const Mesure &m, const QList<Fragment> &fragments, qreal largeur)
{
    if (vide(fragments))
        return 0;
    const auto lignes = Coupeur(m, fragments, largeur).lignes();
    return std::accumulate(lignes.begin(), lignes.end(), qreal(0),
                           [](qreal h, const LigneTexte &l) { return h + l.hauteur; });
}

// Wraps the text again at the zone's width, which must be the width given to hauteurTexte(), or
// the lines would no longer match the reserved height. drawText() takes the baseline, hence the
// ascent added to the top of the line.
void peindreTexte(QPainter &p, const Mesure &m, const QList<Fragment> &fragments, Qt::Alignment alignement,
                  const QRectF &zone)
{
    if (vide(fragments))
        return;
    qreal y = zone.top();
    for (const LigneTexte &ligne : Coupeur(m, fragments, zone.width()).lignes()) {
        qreal x = zone.left();
        if (alignement & Qt::AlignRight)
            x = zone.right() - ligne.largeur;
        else if (alignement & Qt::AlignHCenter)
            x = zone.left() + (zone.width() - ligne.largeur) / 2;
        for (const Segment &s : ligne.segments) {
            const StyleTexte &style = fragments[s.fragment].style;
            p.setFont(m.police(style));
            p.setPen(style.couleur);
            p.drawText(QPointF(x + s.x, y + ligne.ascent), s.texte);
        }
        y += ligne.hauteur;
    }
}

class Paragraphe final : public Bloc {
public:
    Paragraphe(QList<Fragment> fragments, Qt::Alignment alignement)
        : _fragments(std::move(fragments)), _alignement(alignement)
    {
    }

    qreal hauteur(const Mesure &m, qreal largeur) const override { return hauteurTexte(m, _fragments, largeur); }

    void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const override
    {
        peindreTexte(p, m, _fragments, _alignement, zone);
    }

    // Wraps within 1e9, so that in practice only line breaks end a line, and keeps the widest. The
    // result is rounded up to a hundredth plus 0.01, 35.123 giving 35.14, so that rounding does
    // not make the text wrap when it is later given exactly this width.
    qreal largeurNaturelle(const Mesure &m) const override
    {
        const auto lignes = Coupeur(m, _fragments, 1e9).lignes();
        qreal largeur = 0;
        for (const LigneTexte &l : lignes)
            largeur = std::max(largeur, l.largeur);
        return std::ceil(largeur * 100) / 100 + 0.01;
    }

private:
    QList<Fragment> _fragments;
    Qt::Alignment _alignement;
};

// A gap. Its size is also its natural width, so that it can separate the cells of a Rangee, where
// it then counts for as much in the row's height. DocumentPdf::pdf() recognises this type when a
// page is full.
class Espace final : public Bloc {
public:
    explicit Espace(qreal hauteur) : _hauteur(hauteur) {}
    qreal hauteur(const Mesure &, qreal) const override { return _hauteur; }
    void peindre(QPainter &, const Mesure &, const QRectF &) const override {}
    qreal largeurNaturelle(const Mesure &) const override { return _hauteur; }

private:
    qreal _hauteur;
};

// A horizontal rule centred in a band at least as high as itself: a thickness of 1 in a band of 9
// leaves 4 above and 4 below.
class Trait final : public Bloc {
public:
    Trait(qreal epaisseur, QColor couleur, qreal bande)
        : _epaisseur(epaisseur), _couleur(couleur), _bande(std::max(bande, epaisseur))
    {
    }
    qreal hauteur(const Mesure &, qreal) const override { return _bande; }
    void peindre(QPainter &p, const Mesure &, const QRectF &zone) const override
    {
        p.fillRect(QRectF(zone.left(), zone.top() + (_bande - _epaisseur) / 2, zone.width(), _epaisseur), _couleur);
    }

private:
    qreal _epaisseur;
    QColor _couleur;
    qreal _bande;
};

// An image scaled up or down into a box, its proportions kept: 400 × 100 in a box of 120 × 60
// becomes 120 × 30, painted 15 below the top. The box's height is reserved even when the image is
// null.
class Image final : public Bloc {
public:
    Image(QImage image, QSizeF boite, Qt::Alignment alignement)
        : _image(std::move(image)), _boite(boite), _alignement(alignement)
    {
    }
    qreal hauteur(const Mesure &, qreal) const override { return _boite.height(); }
    qreal largeurNaturelle(const Mesure &) const override { return _boite.width(); }
    void peindre(QPainter &p, const Mesure &, const QRectF &zone) const override
    {
        if (_image.isNull() || _image.width() == 0 || _image.height() == 0)
            return;
        const QSizeF boite(std::min(_boite.width(), zone.width()), _boite.height());
        const QSizeF taille = QSizeF(_image.size()).scaled(boite, Qt::KeepAspectRatio);
        // The alignment moves the box within the zone while the image stays centred inside the
        // box, so a narrow image aligned left does not touch the left edge.
        qreal x = zone.left() + (boite.width() - taille.width()) / 2;
        if (_alignement & Qt::AlignHCenter)
            x = zone.left() + (zone.width() - taille.width()) / 2;
        else if (_alignement & Qt::AlignRight)
            x = zone.right() - boite.width() + (boite.width() - taille.width()) / 2;
        p.drawImage(QRectF(QPointF(x, zone.top() + (boite.height() - taille.height()) / 2), taille), _image);
    }

private:
    QImage _image;
    QSizeF _boite;
    Qt::Alignment _alignement;
};

// Blocks stacked from top to bottom at the full width. When `secable`, it hands over its
// children's pieces instead of itself, so a page may break between them; otherwise it is one
// piece.
class Colonne final : public Bloc {
public:
    Colonne(std::vector<BlocPtr> enfants, bool secable) : _enfants(std::move(enfants)), _secable(secable) {}

    qreal hauteur(const Mesure &m, qreal largeur) const override
    {
        qreal h = 0;
        for (const BlocPtr &e : _enfants)
            h += e->hauteur(m, largeur);
        return h;
    }

    void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const override
    {
        qreal y = zone.top();
        for (const BlocPtr &e : _enfants) {
            const qreal h = e->hauteur(m, zone.width());
            e->peindre(p, m, QRectF(zone.left(), y, zone.width(), h));
            y += h;
        }
    }

    qreal largeurNaturelle(const Mesure &m) const override
    {
        qreal largeur = 0;
        for (const BlocPtr &e : _enfants)
            largeur = std::max(largeur, e->largeurNaturelle(m));
        return largeur;
    }

    void morceaux(const BlocPtr &soi, std::vector<BlocPtr> &sortie) const override
    {
        if (!_secable) {
            sortie.push_back(soi);
            return;
        }
        for (const BlocPtr &e : _enfants)
            e->morceaux(e, sortie);
    }

private:
    std::vector<BlocPtr> _enfants;
    bool _secable;
};

// Cells side by side, the row being as high as the tallest. It does not override morceaux(), so a
// page does not break inside a row, even around a column that is `secable`.
class Rangee final : public Bloc {
public:
    Rangee(std::vector<Cellule> cellules, Qt::Alignment vertical) : _cellules(std::move(cellules)), _vertical(vertical)
    {
    }

    qreal hauteur(const Mesure &m, qreal largeur) const override
    {
        const auto l = largeurs(m, largeur);
        qreal h = 0;
        for (std::size_t i = 0; i < _cellules.size(); ++i)
            h = std::max(h, _cellules[i].bloc->hauteur(m, l[i]));
        return h;
    }

    void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const override
    {
        const auto l = largeurs(m, zone.width());
        qreal x = zone.left();
        for (std::size_t i = 0; i < _cellules.size(); ++i) {
            // The cell's own height, not the row's, is what lets a short cell be placed at the
            // middle or bottom beside a taller one.
            const qreal h = _cellules[i].bloc->hauteur(m, l[i]);
            const qreal y = _vertical & Qt::AlignVCenter  ? zone.top() + (zone.height() - h) / 2
                            : _vertical & Qt::AlignBottom ? zone.bottom() - h
                                                          : zone.top();
            _cellules[i].bloc->peindre(p, m, QRectF(x, y, l[i], h));
            x += l[i];
        }
    }

    qreal largeurNaturelle(const Mesure &m) const override
    {
        qreal largeur = 0;
        for (const Cellule &c : _cellules)
            largeur += c.largeur.genre == Largeur::Genre::fixe ? c.largeur.valeur : c.bloc->largeurNaturelle(m);
        return largeur;
    }

private:
    // Serves fixed cells first, then content cells, then flexible ones by weight. With a total of
    // 200, a flexible label 60 wide and a content value 180 wide, 60 is reserved, the value gets
    // 140 and the label 60. For a label 150 wide only 100 is reserved, half of what is left.
    // hauteur() and peindre() both call this, so they agree on the widths.
    std::vector<qreal> largeurs(const Mesure &m, qreal total) const
    {
        std::vector<qreal> l(_cellules.size(), 0);
        qreal reste = total;
        qreal poids = 0;
        for (std::size_t i = 0; i < _cellules.size(); ++i) {
            const Largeur &w = _cellules[i].largeur;
            if (w.genre == Largeur::Genre::fixe)
                l[i] = w.valeur;
            else if (w.genre == Largeur::Genre::flexible)
                poids += w.valeur;
            reste -= l[i];
        }
        // A long value must not squeeze its label to nothing: the flexible cells keep their own
        // width, up to half of what is left, and the content cells wrap within the rest.
        qreal reserve = 0;
        for (const Cellule &c : _cellules)
            if (c.largeur.genre == Largeur::Genre::flexible)
                reserve += c.bloc->largeurNaturelle(m);
        reserve = std::min(reserve, std::max<qreal>(reste, 0) / 2);
        qreal pourContenu = std::max<qreal>(reste - reserve, 0);
        for (std::size_t i = 0; i < _cellules.size(); ++i) {
            if (_cellules[i].largeur.genre != Largeur::Genre::contenu)
                continue;
            // Content cells are served from left to right: each takes up to its natural width from
            // what the earlier ones left, so a later cell may wrap sooner or end with no width.
            l[i] = std::clamp(_cellules[i].bloc->largeurNaturelle(m), qreal(0), pourContenu);
            pourContenu -= l[i];
            reste -= l[i];
        }
        // When the weights add up to 0 the flexible cells keep a width of 0, and no division takes
        // place.
        for (std::size_t i = 0; i < _cellules.size(); ++i)
            if (_cellules[i].largeur.genre == Largeur::Genre::flexible && poids > 0)
                l[i] = std::max<qreal>(reste, 0) * _cellules[i].largeur.valeur / poids;
        return l;
    }

    std::vector<Cellule> _cellules;
    Qt::Alignment _vertical;
};

// A block inside margins, with an optional background and frame. The frame's thickness is not
// added to the margins, so they have to be wide enough to keep the content clear of it.
class Boite final : public Bloc {
public:
    Boite(BlocPtr enfant, StyleBoite style) : _enfant(std::move(enfant)), _style(style) {}

    qreal hauteur(const Mesure &m, qreal largeur) const override
    {
        const QMarginsF &g = _style.marges;
        return _enfant->hauteur(m, largeur - g.left() - g.right()) + g.top() + g.bottom();
    }

    void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const override
    {
        if (_style.fond || _style.cadre) {
            // Saving and restoring the painter keeps this brush and pen from reaching the blocks
            // painted next. The background comes before the child, which is painted over it.
            p.save();
            p.setBrush(_style.fond ? QBrush(*_style.fond) : QBrush(Qt::NoBrush));
            p.setPen(_style.cadre ? QPen(*_style.cadre, _style.epaisseurCadre) : QPen(Qt::NoPen));
            // A pen draws half its thickness on each side of the path; moving the path inwards by
            // that half, 0.5 for a frame of 1, keeps the frame inside the zone.
            const qreal demi = _style.cadre ? _style.epaisseurCadre / 2 : 0;
            const QRectF cadre = zone.adjusted(demi, demi, -demi, -demi);
            if (_style.rayon > 0)
                p.drawRoundedRect(cadre, _style.rayon, _style.rayon);
            else
                p.drawRect(cadre);
            p.restore();
        }
        const QRectF interieur = zone.marginsRemoved(_style.marges);
        _enfant->peindre(p, m, QRectF(interieur.left(), interieur.top(), interieur.width(),
                                      _enfant->hauteur(m, interieur.width())));
    }

    qreal largeurNaturelle(const Mesure &m) const override
    {
        return _enfant->largeurNaturelle(m) + _style.marges.left() + _style.marges.right();
    }

private:
    BlocPtr _enfant;
    StyleBoite _style;
};

// One row of a table, the piece a page breaks between.
class LigneDeTableau final : public Bloc {
public:
    // Shares ownership of the table, whose columns and style it needs. Rows work out the column
    // widths from the same total, so the columns stay aligned from one row, and one page, to the
    // next.
    LigneDeTableau(std::shared_ptr<const Tableau> tableau, Tableau::Ligne ligne)
        : _tableau(std::move(tableau)), _ligne(std::move(ligne))
    {
    }
    qreal hauteur(const Mesure &m, qreal largeur) const override
    {
        return _tableau->hauteurLigne(m, _ligne, _tableau->largeurs(largeur));
    }
    void peindre(QPainter &p, const Mesure &m, const QRectF &zone) const override
    {
        _tableau->peindreLigne(p, m, _ligne, _tableau->largeurs(zone.width()), zone);
    }
    // Holds the header to the row after it, so that it is not left alone at the foot of a page.
    bool avecLeSuivant() const override { return _ligne.entete; }

private:
    std::shared_ptr<const Tableau> _tableau;
    Tableau::Ligne _ligne;
};

} // namespace

// The block classes are local to this file: callers build them through this function and the ones
// below, and hold them as BlocPtr.
BlocPtr paragraphe(QList<Fragment> fragments, Qt::Alignment alignement)
{
    return std::make_shared<Paragraphe>(std::move(fragments), alignement);
}

BlocPtr paragraphe(const QString &texte, StyleTexte style, Qt::Alignment alignement)
{
    return paragraphe(QList<Fragment>{Fragment{texte, style}}, alignement);
}

BlocPtr espace(qreal hauteur)
{
    return std::make_shared<Espace>(hauteur);
}

BlocPtr trait(qreal epaisseur, QColor couleur, qreal bande)
{
    return std::make_shared<Trait>(epaisseur, couleur, bande);
}

BlocPtr image(QImage image, QSizeF boite, Qt::Alignment alignement)
{
    return std::make_shared<Image>(std::move(image), boite, alignement);
}

BlocPtr colonne(std::vector<BlocPtr> enfants, bool secable)
{
    return std::make_shared<Colonne>(std::move(enfants), secable);
}

BlocPtr rangee(std::vector<Cellule> cellules, Qt::Alignment vertical)
{
    return std::make_shared<Rangee>(std::move(cellules), vertical);
}

BlocPtr boite(BlocPtr enfant, StyleBoite style)
{
    return std::make_shared<Boite>(std::move(enfant), style);
}

// ---- Tables ------------------------------------------------------------------------------------

Tableau::Tableau(std::vector<ColonneTableau> colonnes, StyleTableau style)
    : _colonnes(std::move(colonnes)), _style(style)
{
}

// Brings the row to exactly one cell per column, adding empty cells or dropping extra ones.
// Measuring and painting index the cells by column number and rely on this.
void Tableau::ligne(std::vector<CelluleTableau> cellules, std::optional<QColor> fond)
{
    cellules.resize(_colonnes.size());
    _lignes.push_back(Ligne{std::move(cellules), fond, false});
}

// The header is built from the column titles at each call and comes once, ahead of the rows; it is
// not kept in `_lignes`.
std::vector<Tableau::Ligne> Tableau::toutesLesLignes() const
{
    std::vector<Ligne> lignes;
    lignes.reserve(_lignes.size() + 1);
    if (_style.entete) {
        Ligne entete{{}, _style.fondEntete, true};
        for (const ColonneTableau &c : _colonnes)
            entete.cellules.push_back(CelluleTableau{c.titre, _style.couleurEntete, true});
        lignes.push_back(std::move(entete));
    }
    lignes.insert(lignes.end(), _lignes.begin(), _lignes.end());
    return lignes;
}

// Unlike in a Rangee, a content column is not measured: whatever is not fixed shares the rest by
// weight, a weight below 1 counting as 1. With a total of 500, a fixed column of 100 and weights
// of 3 and 1, the widths are 100, 300 and 100. The division is reached only for a column that is
// not fixed, so `poids` is then at least 1.
std::vector<qreal> Tableau::largeurs(qreal total) const
{
    std::vector<qreal> l(_colonnes.size(), 0);
    qreal reste = total;
    qreal poids = 0;
    for (std::size_t i = 0; i < _colonnes.size(); ++i) {
        if (_colonnes[i].largeur.genre == Largeur::Genre::fixe) {
            l[i] = _colonnes[i].largeur.valeur;
            reste -= l[i];
        } else {
            poids += std::max<qreal>(_colonnes[i].largeur.valeur, 1);
        }
    }
    for (std::size_t i = 0; i < _colonnes.size(); ++i)
        if (_colonnes[i].largeur.genre != Largeur::Genre::fixe)
            l[i] = std::max<qreal>(reste, 0) * std::max<qreal>(_colonnes[i].largeur.valeur, 1) / poids;
    return l;
}

namespace {

// The detail comes after a line break in the cell's own style, so it starts on a line below the
// text and wraps within the same column.
QList<Fragment> fragmentsCellule(const CelluleTableau &c, const StyleTableau &style)
{
    const StyleTexte texte{.taille = c.taille.value_or(style.taille), .gras = c.gras,
                           .couleur = c.couleur.value_or(style.couleurCorps)};
    QList<Fragment> fragments{Fragment{c.texte, texte}};
    if (c.detail)
        fragments << Fragment{QStringLiteral("\n"), texte} << *c.detail;
    return fragments;
}

} // namespace

// The height includes margins and rule: text 12 high, margins of 4 above and below and a rule of
// 0.5 make 20.5. `hauteurMin` applies to the content alone, before the margins are added.
qreal Tableau::hauteurLigne(const Mesure &m, const Ligne &ligne, const std::vector<qreal> &largeurs) const
{
    const QMarginsF &g = _style.marges;
    // Every row is at least one line high, empty cells or not.
    qreal h = m.mesures(StyleTexte{.taille = _style.taille}).height();
    for (std::size_t i = 0; i < _colonnes.size(); ++i) {
        h = std::max(h, ligne.cellules[i].hauteurMin);
        h = std::max(h, hauteurTexte(m, fragmentsCellule(ligne.cellules[i], _style), largeurs[i] - g.left() - g.right()));
    }
    return h + g.top() + g.bottom() + _style.epaisseurFilet;
}

void Tableau::peindreLigne(QPainter &p, const Mesure &m, const Ligne &ligne, const std::vector<qreal> &largeurs,
                           const QRectF &zone) const
{
    const QMarginsF &g = _style.marges;
    // Worked out from the row rather than read from the zone. The background covers this height
    // down to the rule, which takes the last strip.
    const qreal h = hauteurLigne(m, ligne, largeurs);
    if (ligne.fond)
        p.fillRect(QRectF(zone.left(), zone.top(), zone.width(), h - _style.epaisseurFilet), *ligne.fond);
    qreal x = zone.left();
    for (std::size_t i = 0; i < _colonnes.size(); ++i) {
        const QRectF cellule(x + g.left(), zone.top() + g.top(), largeurs[i] - g.left() - g.right(),
                             h - g.top() - g.bottom() - _style.epaisseurFilet);
        peindreTexte(p, m, fragmentsCellule(ligne.cellules[i], _style), _colonnes[i].alignement, cellule);
        x += largeurs[i];
    }
    if (_style.epaisseurFilet > 0)
        p.fillRect(QRectF(zone.left(), zone.top() + h - _style.epaisseurFilet, zone.width(), _style.epaisseurFilet),
                   _style.couleurFilet);
}

// Serves, with peindre(), a table placed inside another block such as a Boite. A table added
// directly to a document is laid out through the rows that morceaux() gives.
qreal Tableau::hauteur(const Mesure &m, qreal largeur) const
{
    const auto l = largeurs(largeur);
    qreal h = 0;
    for (const Ligne &ligne : toutesLesLignes())
        h += hauteurLigne(m, ligne, l);
    return h;
}

void Tableau::peindre(QPainter &p, const Mesure &m, const QRectF &zone) const
{
    const auto l = largeurs(zone.width());
    qreal y = zone.top();
    for (const Ligne &ligne : toutesLesLignes()) {
        const qreal h = hauteurLigne(m, ligne, l);
        peindreLigne(p, m, ligne, l, QRectF(zone.left(), y, zone.width(), h));
        y += h;
    }
}

// `soi` must point to this table: the rows receive it as shared owners, so they can be measured
// and painted one by one on different pages.
void Tableau::morceaux(const BlocPtr &soi, std::vector<BlocPtr> &sortie) const
{
    const auto tableau = std::static_pointer_cast<const Tableau>(soi);
    for (Ligne &ligne : toutesLesLignes())
        sortie.push_back(std::make_shared<LigneDeTableau>(tableau, std::move(ligne)));
}

// ---- Document ----------------------------------------------------------------------------------

DocumentPdf::DocumentPdf(ThemePdf theme, FormatPage format) : _theme(std::move(theme)), _format(format) {}

// A null block is ignored, so pdf() can use the entries without testing them.
void DocumentPdf::ajouter(BlocPtr bloc)
{
    if (bloc)
        _blocs.push_back(std::move(bloc));
}

namespace {

// A piece assigned to a page, `y` being counted from below the top margin. The pointer owns
// nothing: the `morceaux` list in pdf() keeps the block alive until it is painted.
struct Place {
    const Bloc *bloc;
    qreal y;
    qreal hauteur;
};

QByteArray chainePdf(const QString &texte)
{
    // UTF-16BE with its byte-order mark, written in hexadecimal: any text, no escaping.
    QByteArray octets("<FEFF");
    // Four digits for each UTF-16 unit: "Aé" gives 0041 then 00E9 after the mark. A character
    // beyond U+FFFF comes out as its two surrogates, as the encoding wants.
    for (const QChar c : texte)
        octets += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return octets + '>';
}

// The writer's text layer reads each glyph back as the lowest code point the font draws with it,
// and the fonts draw the tab with the space's glyph: every space would be copied, and searched
// for, as a tab. The maps are rewritten in place, a "<0009>" destination becoming "<0020>" of the
// same length, so no offset of the file moves.
void espacesLisibles(QByteArray &pdf)
{
    static const QRegularExpression reference(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    static const QRegularExpression jeton(QStringLiteral("<[0-9A-Fa-f]+>|\\[|\\]|beginbfrange|endbfrange|beginbfchar|endbfchar"));
    // Latin-1 gives one character per byte. This copy serves only to find the references; the maps
    // themselves are looked up and changed in `pdf`.
    const QString texte = QString::fromLatin1(pdf);
    QSet<QString> vus;
    for (const QRegularExpressionMatch &m : reference.globalMatch(texte)) {
        const QString numero = m.captured(1);
        // Several references may name the same map, and one pass over it is enough.
        if (vus.contains(numero))
            continue;
        vus.insert(numero);
        // The leading line break anchors the number, so that a search for object 12 does not stop
        // at object 112.
        const QByteArray entete = '\n' + numero.toLatin1() + " 0 obj\n<< /Length ";
        const qsizetype objet = pdf.indexOf(entete);
        if (objet < 0)
            continue;
        const qsizetype debutLongueur = objet + entete.size();
        const qsizetype finLongueur = pdf.indexOf(' ', debutLongueur);
        bool ok = false;
        const qsizetype longueur = pdf.mid(debutLongueur, finLongueur - debutLongueur).toLongLong(&ok);
        const qsizetype flux = pdf.indexOf("stream\n", finLongueur);
        if (!ok || flux < 0 || pdf.mid(finLongueur, flux - finLongueur) != " >>\n")
            continue; // not the plain map this writer makes: left as it is
        // The data begins after "stream\n", 7 bytes long. A length that would run past the end of
        // the file leaves the map as it is.
        const qsizetype debut = flux + 7;
        if (debut + longueur > pdf.size())
            continue;
        const QString carte = QString::fromLatin1(pdf.mid(debut, longueur));
        // In a range "<a> <b> <d>" or "<a> <b> [<d> …]" and a pair "<a> <d>", only destinations change.
        enum class Zone { aucune, plages, paires } zone = Zone::aucune;
        // The token's place in its entry. In a range written 0003, 0003, 0009 the places are 0, 1
        // and 2, and only the last is a destination; in a pair it is place 1. Between brackets
        // each token is a destination, and the place stands still until "]" starts a new entry.
        int rang = 0;
        bool tableau = false;
        for (const QRegularExpressionMatch &j : jeton.globalMatch(carte)) {
            const QString t = j.captured();
            if (t == u"beginbfrange" || t == u"beginbfchar") {
                zone = t == u"beginbfrange" ? Zone::plages : Zone::paires;
                rang = 0;
            } else if (t == u"endbfrange" || t == u"endbfchar") {
                zone = Zone::aucune;
            } else if (zone == Zone::aucune) {
                continue;
            } else if (t == u"[") {
                tableau = true;
            } else if (t == u"]") {
                tableau = false;
                rang = 0;
            } else {
                const bool destination = tableau || (zone == Zone::plages ? rang == 2 : rang == 1);
                // A source code equal to 0009 is left alone, as it names a glyph and not a
                // character. Six bytes replace six, so the positions found in `carte` still hold
                // in `pdf`.
                if (destination && t == u"<0009>")
                    pdf.replace(debut + j.capturedStart(), 6, "<0020>");
                if (!tableau)
                    rang = (rang + 1) % (zone == Zone::plages ? 3 : 2);
            }
        }
    }
}

// The writer names no author: the document information is written again as an incremental
// update (a new information object, its cross-reference section and a trailer pointing back to
// the writer's), which leaves every byte the writer wrote where it is.
QByteArray avecInformations(QByteArray pdf, const QString &titre, const QString &auteur)
{
    // The last occurrences are taken because the trailer stands at the end of the file. If either
    // is absent, or they come in the wrong order, the bytes are returned unchanged.
    const qsizetype debutXref = pdf.lastIndexOf("startxref");
    const qsizetype debutTrailer = pdf.lastIndexOf("trailer");
    if (debutXref < 0 || debutTrailer < 0 || debutTrailer > debutXref)
        return pdf;
    const QByteArray trailer = pdf.mid(debutTrailer, debutXref - debutTrailer);
    // Reads the digits, spaces and "R" that follow a key: "/Size 15" gives "15" and "/Root 1 0 R"
    // gives "1 0 R". An absent key gives nothing.
    const auto entier = [&trailer](const QByteArray &cle) -> std::optional<QByteArray> {
        const qsizetype i = trailer.indexOf(cle);
        if (i < 0)
            return std::nullopt;
        qsizetype j = i + cle.size();
        while (j < trailer.size() && trailer.at(j) == ' ')
            ++j;
        qsizetype k = j;
        while (k < trailer.size() && (std::isdigit(static_cast<unsigned char>(trailer.at(k))) || trailer.at(k) == ' '
                                      || trailer.at(k) == 'R'))
            ++k;
        return trailer.mid(j, k - j).trimmed();
    };
    const auto taille = entier("/Size");
    const auto racine = entier("/Root");
    // The first line after "startxref", 9 characters long, is the offset of the writer's
    // cross-reference table; the new trailer names it as /Prev, so that readers still find the
    // older objects.
    const QByteArray ancienXref = pdf.mid(debutXref + 9).trimmed().split('\n').value(0).trimmed();
    bool ok = false;
    // /Size is one more than the highest object number, hence the first free one: with a size of
    // 15 the new object is number 15 and the new size is 16.
    const int numero = taille ? taille->toInt(&ok) : 0;
    if (!ok || !racine || ancienXref.isEmpty())
        return pdf;

    if (!pdf.endsWith('\n'))
        pdf += '\n';
    // Taken after the line break that may have been added: the cross-reference entry needs the
    // exact byte at which the object starts.
    const qsizetype position = pdf.size();
    pdf += QByteArray::number(numero) + " 0 obj\n<<\n/Title " + chainePdf(titre) + "\n/Author " + chainePdf(auteur)
           + "\n/Creator " + chainePdf(QStringLiteral("Kovalu")) + "\n/Producer " + chainePdf(QStringLiteral("Kovalu"))
           + "\n>>\nendobj\n";
    const qsizetype xref = pdf.size();
    // One entry of exactly 20 bytes: ten digits of offset, five of generation, the letter and a
    // line end of two characters. Readers count on that length, hence the padding and the space
    // before the line break.
    pdf += "xref\n" + QByteArray::number(numero) + " 1\n" + QByteArray::number(position).rightJustified(10, '0')
           + " 00000 n \n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(numero + 1) + "\n/Root " + *racine + "\n/Info "
           + QByteArray::number(numero) + " 0 R\n/Prev " + ancienXref + "\n>>\nstartxref\n" + QByteArray::number(xref)
           + "\n%%EOF\n";
    return pdf;
}

} // namespace

// Measures and places everything before painting, since the footer shows the page count and the
// height of a continuous page comes from its content.
QByteArray DocumentPdf::pdf(const QString &titre, const QString &auteur) const
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter ecrivain(&tampon);
    // One device unit is one point, so that font sizes and layout sizes are the same unit.
    ecrivain.setResolution(72);
    ecrivain.setTitle(titre);
    ecrivain.setCreator(QStringLiteral("Kovalu"));
    ecrivain.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // Created once the resolution is set, because the font metrics are taken from the writer.
    const Mesure m(_theme, &ecrivain);
    const qreal largeurUtile = _format.largeur - 2 * _format.marge;

    std::vector<BlocPtr> morceaux;
    for (const BlocPtr &bloc : _blocs)
        bloc->morceaux(bloc, morceaux);
    std::vector<qreal> hauteurs;
    hauteurs.reserve(morceaux.size());
    for (const BlocPtr &morceau : morceaux)
        hauteurs.push_back(morceau->hauteur(m, largeurUtile));

    // The footer's height is the same on every page; the page count is known only once laid out.
    const qreal hauteurPied = _pied ? _pied(1, 1)->hauteur(m, largeurUtile) : 0;
    std::vector<std::vector<Place>> pages(1);
    qreal hauteurPage = _format.hauteur;
    if (_format.continu()) {
        qreal y = 0;
        for (std::size_t i = 0; i < morceaux.size(); ++i) {
            pages.back().push_back(Place{morceaux[i].get(), y, hauteurs[i]});
            y += hauteurs[i];
        }
        // Content of 300, a footer of 20 and margins of 10 give a page 340 high. The lower limit
        // leaves 1 between the margins, so that a document without content still has a page of
        // some height.
        hauteurPage = std::max<qreal>(y + hauteurPied + 2 * _format.marge, 2 * _format.marge + 1);
    } else {
        const qreal corps = _format.hauteur - 2 * _format.marge - hauteurPied;
        qreal y = 0;
        for (std::size_t i = 0; i < morceaux.size(); ++i) {
            // A piece that keeps with the next needs room for both. With a body of 740 and `y` at
            // 700, a header of 20 followed by a row of 30 needs 750 and moves to a new page,
            // although the header alone would fit.
            qreal besoin = hauteurs[i];
            if (morceaux[i]->avecLeSuivant() && i + 1 < morceaux.size())
                besoin += hauteurs[i + 1];
            // Testing that the page holds something lets a piece higher than the body go on a
            // fresh page without leaving a blank one before it.
            if (y + besoin > corps && !pages.back().empty()) {
                pages.emplace_back();
                y = 0;
                // A gap does not open a page.
                if (dynamic_cast<const Espace *>(morceaux[i].get()))
                    continue;
            }
            pages.back().push_back(Place{morceaux[i].get(), y, hauteurs[i]});
            y += hauteurs[i];
        }
    }

    // ExactMatch keeps the computed size from being taken for a standard one close to it. The
    // layout is set before the painter begins, so that it applies from the first page.
    const QPageSize taille(QSizeF(_format.largeur, hauteurPage), QPageSize::Point, QString(), QPageSize::ExactMatch);
    ecrivain.setPageLayout(QPageLayout(taille, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));

    QPainter peintre(&ecrivain);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    const int total = int(pages.size());
    for (int n = 0; n < total; ++n) {
        // The painter begins on the first page, so only the following ones are asked for.
        if (n > 0)
            ecrivain.newPage();
        for (const Place &place : pages[n])
            place.bloc->peindre(peintre, m, QRectF(_format.marge, _format.marge + place.y, largeurUtile, place.hauteur));
        if (_pied) {
            // Built again for each page with its number and the true total, but placed by the
            // height measured on _pied(1, 1): the footer must keep that height whatever the
            // numbers.
            const BlocPtr pied = _pied(n + 1, total);
            const qreal yPied = hauteurPage - _format.marge - hauteurPied;
            pied->peindre(peintre, m, QRectF(_format.marge, yPied, largeurUtile, hauteurPied));
        }
    }
    // Ending the painter makes the writer complete the file, with the cross-reference table and
    // trailer that avecInformations() looks for; both patches therefore come after it.
    peintre.end();
    tampon.close();
    espacesLisibles(octets);
    return avecInformations(std::move(octets), titre, auteur);
}

} // namespace Kovalu::Shared::Documents
