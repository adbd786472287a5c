/*
 * Shows the shop's products as a grid of tiles, with category chips above it and a panel in its
 * place when there is nothing to list. A change in the products, cart, price tier or categories
 * enters through rafraichir(), which keeps the product list and its search index, then filtrer()
 * turns them into tiles or picks a panel. Tiles mostly hold positions in that list rather than
 * copies, so a generation number ties each tile to the list it was made from, and the model reads
 * the figures when the delegate paints. Presses are caught on the view's viewport and lead to a
 * callback with the stored product, or to coroutines that open a sheet and test a stop token
 * before touching the grid.
 */
#include "features/caisse/catalogue/catalogue_grid.h"

#include "core/retours_sensoriels.h"
#include "core/utils/texte.h"
#include "features/caisse/caisse.h"
#include "features/caisse/catalogue/puces_categories.h"
#include "features/caisse/noyau/tarif.h"
#include "features/activite/activite.h"
#include "features/stock/stock.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/appui.h"
#include "shared/champs.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/images/produit_vignette.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// Untouched records of a new emission share their texts with the previous list: equal at a glance.
bool memeTexte(const QString &a, const QString &b)
{
    // Same buffer and same length settle the matter without reading a character; the full
    // comparison runs only for texts held in separate buffers.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

bool memeTexte(const std::optional<QString> &a, const std::optional<QString> &b)
{
    // Two absent values are equal and an absent one never equals a present one, even an empty
    // text. Once both sides agree on has_value(), testing a alone is enough before reading both.
    return a.has_value() == b.has_value() && (!a || memeTexte(*a, *b));
}

// Outer margin of the grid, in pixels.
constexpr int kMarge = 16;
// Gap between two tiles. Each cell carries half of it on every side, which is why the delegate
// insets its frame by kEcart / 2 and placerTuiles() takes the same half off the view's margins.
constexpr int kEcart = 8;
// Inner tile width from which the round add button is drawn; below it the price takes the whole
// line.
constexpr int kLargeurBouton = 112;

QList<Shared::Categorie> enCategories(const std::vector<Local::LocalCategory> &rangees)
{
    QList<Shared::Categorie> liste;
    liste.reserve(qsizetype(rangees.size()));
    for (const auto &c : rangees)
        liste.append({.id = c.id, .nom = c.nom, .parentId = c.parentId, .couleur = c.couleur});
    return liste;
}

} // namespace

// Returns positions in index.produits(), not products, so the answer holds only for the list this
// index was built on. The search runs first, then the category removes from its result, which
// keeps the order of the positions.
std::vector<int> filtrerCatalogue(const IndexRecherche &index, const std::optional<QString> &categorie,
                                  const QString &rechercheNormalisee, const QList<Shared::Categorie> &categories)
{
    std::vector<int> positions;
    if (index.vide())
        return positions;
    if (!rechercheNormalisee.isEmpty())
        positions = index.chercher(rechercheNormalisee);
    else {
        // With no search every product is a candidate, in list order: three products give 0, 1, 2.
        positions.resize(index.produits().size());
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = int(i);
    }
    if (!categorie)
        return positions;
    const auto &produits = index.produits();
    // The pseudo category keeps the products without a category and also those whose category id
    // is not in the list given. With an empty category list no id is known, so every product
    // passes.
    if (*categorie == kSansCategorie) {
        QSet<QString> connues;
        for (const auto &c : categories)
            connues.insert(c.id);
        std::erase_if(positions, [&](int i) {
            const auto &id = produits[size_t(i)].categorieId;
            return id && connues.contains(*id);
        });
        return positions;
    }
    // A category covers its sub-categories too. If A contains A1, choosing A keeps the products of
    // both and drops those with no category; choosing A1 keeps A1 and whatever lies below it.
    const QSet<QString> ids = Shared::idsAvecSousRayons(*categorie, categories) << *categorie;
    std::erase_if(positions, [&](int i) {
        const auto &id = produits[size_t(i)].categorieId;
        return !id || !ids.contains(*id);
    });
    return positions;
}

// Tells whether a position means the same tile in both lists: same order, ids, names, models and
// categories. Prices and stocks are left out on purpose of this test, since tiles read them when
// painting. A field that would change the filtering, grouping or order of tiles has to be compared
// here as well, or rafraichir() would keep a stale grid.
bool memesPlaces(const Local::ListeProduits &avant, const Local::ListeProduits &apres)
{
    // The sizes are compared first because this form of std::equal reads as many records from the
    // second list as the first one holds.
    return avant.size() == apres.size() &&
           std::equal(avant.begin(), avant.end(), apres.begin(), [](const Local::LocalProduit &a, const Local::LocalProduit &b) {
               return memeTexte(a.id, b.id) && memeTexte(a.nom, b.nom) && memeTexte(a.modeleId, b.modeleId) &&
                      memeTexte(a.categorieId, b.categorieId);
           });
}

// Column count from the grid's width on a desktop, from the window's width elsewhere. On a desktop
// 1200 px gives (1200 - 32 + 8) / 168 = 7 columns, and 500 px gives 2, raised to 4.
int colonnesGrille(int largeurGrille, bool bureau, int largeurFenetre)
{
    // One kEcart is added back because n tiles have n - 1 gaps between them, while the division
    // counts a gap for each tile.
    if (bureau)
        return std::max(4, (largeurGrille - 2 * kMarge + kEcart) / 168);
    return largeurFenetre > 600 ? 4 : 3;
}

// Must follow what DelegueTuile::paint() stacks. The 12 is the two 6 px insets, 0.62 the picture's
// height for its width, and 96 the rest: 12 for the vertical insets, 44 for the fixed gaps, price
// and caption, which leaves 40 for two lines of name. A 160 px tile gives 148 * 0.62 + 96 =
// 187.76, so 188.
int hauteurTuile(int largeurTuile)
{
    return int(std::round((largeurTuile - 12) * 0.62 + 96));
}

// ---- Model and delegate ---------------------------------------------------------------------

QVariant ModeleCatalogue::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Tuile &t = row(index.row());
    // The free amount tile has no product behind it, so its text is fixed and it has no tooltip.
    if (t.genre == Tuile::Genre::libre)
        return role == Qt::DisplayRole ? QVariant(u"Montant libre"_s) : QVariant();
    return t.figuresModele ? t.figuresModele->affiche.nom : produit(t, t.position).nom;
}

// Replaces the tiles and the lists they read in one step. The two must come together: a position
// read against a list of another generation would name another product.
void ModeleCatalogue::montrer(std::vector<Tuile> tuiles, ContexteTuiles contexte, bool autreFiltre)
{
    // The places of the rows shown belong to the old list until the change is applied: the old
    // list stays alive, and is read for them, through the signals.
    _ancien = std::exchange(_contexte, std::move(contexte));
    // Runs on both ways out, the reset and the paired change, so the old list is let go as soon as
    // the signals are over.
    const auto fin = qScopeGuard([this] { _ancien = {}; });
    // Another search or category on a large catalogue is told as a reset: pairing tens of
    // thousands of rows costs more than the view's fresh start, which a new search makes anyway.
    // The same filter on a new emission (a sale changed a stock) is paired, so the view keeps its
    // place.
    const int avant = size();
    const int apres = int(tuiles.size());
    // Past the threshold, a change of filter always resets, and otherwise only a count that moves
    // by more than half of the larger one. From 1000 to 400 tiles, 600 * 2 exceeds 1000 and
    // resets; from 1000 to 600, 400 * 2 does not, and the rows are paired.
    if (std::max(avant, apres) > kSeuilRemiseAZero &&
        (autreFiltre || std::abs(avant - apres) * 2 > std::max(avant, apres))) {
        Ui::KeyedChanges remise;
        remise.count = apres;
        remise.reset = true;
        apply(remise, [&](int j) { return std::move(tuiles[size_t(j)]); });
        return;
    }
    // Rows are paired by key, so a product that stays keeps its row identity even if its position
    // in the list has moved.
    setRows(std::move(tuiles), [this](const Tuile &t) -> const QString & { return cle(t); });
}

// The returned reference points into the product list or into the tile itself, so it lasts no
// longer than they do. A product tile has no key of its own: its id is looked up by position.
const QString &ModeleCatalogue::cle(const Tuile &t) const
{
    return t.genre == Tuile::Genre::produit ? produit(t, t.position).id : t.cle;
}

// Finds the record behind a position in the list that the tile was made for. While montrer() runs,
// a tile of generation 4 reads the old list although the context is already at 5; outside
// montrer() there is no old list and the current one serves.
const Local::LocalProduit &ModeleCatalogue::produit(const Tuile &t, int position) const
{
    // Returned for a missing list or a position out of range, so callers always get a valid
    // reference, to a record left at its defaults.
    static const Local::LocalProduit kAucun;
    const ContexteTuiles &c = t.generation != _contexte.generation && _ancien.produits ? _ancien : _contexte;
    if (!c.produits || position < 0 || size_t(position) >= c.produits->size())
        return kAucun;
    return (*c.produits)[size_t(position)];
}

// Changes the figures without emitting a signal: the caller repaints the viewport. The new list
// must have the same places as the one before it, since the tiles keep their positions.
void ModeleCatalogue::setContexte(ContexteTuiles contexte)
{
    _contexte = std::move(contexte);
}

// Gathers what one tile shows, at the time it is painted. A row out of range and the free amount
// tile give an empty preview, so paint() draws the latter on its own.
ApercuTuile ModeleCatalogue::apercu(int ligne) const
{
    ApercuTuile a;
    if (ligne < 0 || ligne >= size())
        return a;
    const Tuile &t = row(ligne);
    if (t.genre == Tuile::Genre::libre)
        return a;
    // A model's tile counts all its variants: two units of one and one of another show 3.
    int auTicket = 0;
    for (int i : t.positions())
        auTicket += _contexte.auTicket.value(produit(t, i).id);
    if (t.figuresModele) {
        // The model's figures were worked out in tuileModele(). This assignment overwrites the
        // whole preview, which is why the cart count is written into it only afterwards.
        a = *t.figuresModele;
    } else {
        const Local::LocalProduit &p = produit(t, t.position);
        a.affiche = p;
        // The tier's price goes into the preview's own copy; the stored record keeps its normal
        // price and is what a tap passes on.
        if (_contexte.tarif != Catalogue::Tarif::normal)
            a.affiche.prixVenteSuggere = Catalogue::prixSelonTarif(Catalogue::prixDuProduit(p), _contexte.tarif);
        a.fini = Catalogue::estFini(p);
        a.bas = Catalogue::estBientotFini(p);
        // Without a packaging table the iterator is only a placeholder that belongs to no
        // container, so the pointer has to be tested before the iterator is compared.
        const auto c = _contexte.conditionnements ? _contexte.conditionnements->constFind(p.id)
                                                  : Catalogue::ConditionnementsParProduit::const_iterator();
        if (_contexte.conditionnements && c != _contexte.conditionnements->cend()) {
            const auto niveaux = Catalogue::niveauxDeVente(p, *c);
            if (!niveaux.empty()) {
                a.prefixe = u"dès "_s;
                QStringList noms;
                // The level names are joined in the reverse of the order niveauxDeVente() gives
                // them.
                for (auto it = niveaux.rbegin(); it != niveaux.rend(); ++it)
                    noms << it->nom;
                a.legende = noms.join(u" · "_s);
            }
        }
    }
    a.auTicket = auTicket;
    // A product without a category, or whose category has no colour, leaves the colour unset, and
    // paint() then draws no band under the picture.
    if (a.affiche.categorieId) {
        const auto couleur = _contexte.couleurs.constFind(*a.affiche.categorieId);
        if (couleur != _contexte.couleurs.cend())
            a.couleur = *couleur;
    }
    a.photo = Shared::Images::absoluteMediaUrl(_contexte.origine, a.affiche.imageUrl);
    return a;
}

// One size for all tiles, set by placerTuiles(), which gives the same one to the view as its grid
// size.
QSize DelegueTuile::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return _taille;
}

// Draws one tile from top to bottom, with y carrying the next free line. The painter's state is
// saved first and has to be restored on each way out, since the view uses the same painter for the
// next tile.
void DelegueTuile::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *modele = static_cast<const ModeleCatalogue *>(index.model());
    const Tuile::Genre genre = modele->row(index.row()).genre;
    const ApercuTuile t = modele->apercu(index.row());
    p->save();
    const Shared::Appui::Echelle echelle(*p, option.rect, _echelle ? _echelle(index) : 1.0);
    p->setRenderHint(QPainter::Antialiasing);
    // Half a gap is left on each side of the cell, so two neighbours stand kEcart apart and the
    // painted frame is as wide as the tile width given to hauteurTuile().
    const QRectF cadre = QRectF(option.rect).adjusted(kEcart / 2.0, kEcart / 2.0, -kEcart / 2.0, -kEcart / 2.0);
    QPainterPath fond;
    fond.addRoundedRect(cadre, 14, 14);
    p->fillPath(fond, Theme::couleur(Theme::Couleurs::blanc));
    const bool auTicket = t.auTicket > 0;
    p->setPen(QPen(auTicket ? Theme::couleur(Theme::Couleurs::vert) : Theme::couleur(Theme::Couleurs::bordure),
                   auTicket ? 2.0 : 1.0));
    p->drawPath(fond);

    const QRectF interieur = cadre.adjusted(6, 6, -6, -6);
    // Narrow tiles (four columns on a tablet's cart layout) scale their text down.
    const qreal e = std::clamp(interieur.width() / 150.0, 0.72, 1.0);
    if (genre == Tuile::Genre::libre) {
        QPainterPath zone;
        const QRectF image(interieur.left(), interieur.top(), interieur.width(), interieur.width() * 0.62);
        zone.addRoundedRect(image, 10, 10);
        p->fillPath(zone, Theme::couleur(Theme::Couleurs::vertPale));
        p->setFont(Theme::iconFont(image.height() * 0.45));
        p->setPen(Theme::couleur(Theme::Couleurs::vert));
        p->drawText(image, Qt::AlignCenter, QString(QChar(Shared::Icones::especes)));
        p->setPen(Theme::couleur(Theme::Couleurs::encre));
        const QFont titre = Theme::textFont(13 * e, QFont::DemiBold);
        p->setFont(titre);
        p->drawText(QRectF(interieur.left(), image.bottom() + 6, interieur.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(titre).elidedText(u"Montant libre"_s, Qt::ElideRight, interieur.width()));
        const QFont sous = Theme::textFont(12 * e);
        p->setFont(sous);
        p->setPen(Theme::couleur(Theme::Couleurs::encreDouce));
        p->drawText(QRectF(interieur.left(), image.bottom() + 28, interieur.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(sous).elidedText(u"sans produit"_s, Qt::ElideRight, interieur.width()));
        // This early way out needs its own restore to match the save above.
        p->restore();
        return;
    }

    const Local::LocalProduit &produit = t.affiche;
    // Whole pixels, so that the picture's lower edge is not blurred.
    const QRectF image(interieur.left(), interieur.top(), interieur.width(), std::round(interieur.width() * 0.62));
    // The placeholder tint comes from the category id, so products of one category share it; a
    // product without one uses the empty text.
    Shared::Images::peindreVignette(*p, image, 10,
                                    {.nom = produit.nom,
                                     .teinte = Shared::Images::teinteDepuis(produit.categorieId.value_or(QString())),
                                     .grise = t.fini,
                                     .couleurRayon = t.couleur},
                                    _photos.photo(t.photo, option.widget));
    qreal y = image.bottom();
    if (t.couleur) {
        QColor bande = *t.couleur;
        if (t.fini)
            bande.setAlphaF(0.45);
        // The band is 4 px high and fits within the 6 px left between the picture and the name.
        p->fillRect(QRectF(image.left(), y, image.width(), 4), bande);
    }
    // The tag sits at the lower left of the picture and the cart count at its upper right, so a
    // finished product that is still in the cart shows both.
    if (t.fini) {
        const QRectF tag(image.left() + 6, image.bottom() - 26, 40, 20);
        QPainterPath pt;
        pt.addRoundedRect(tag, 6, 6);
        p->fillPath(pt, Theme::couleur(Theme::Couleurs::encre));
        p->setPen(Theme::couleur(Theme::Couleurs::blanc));
        p->setFont(Theme::textFont(11, QFont::DemiBold));
        p->drawText(tag, Qt::AlignCenter, u"Fini"_s);
    }
    if (auTicket) {
        const QRectF badge(image.right() - 30, image.top() + 6, 24, 24);
        p->setBrush(Theme::couleur(Theme::Couleurs::vert));
        p->setPen(Qt::NoPen);
        p->drawEllipse(badge);
        p->setPen(Theme::couleur(Theme::Couleurs::blanc));
        p->setFont(Theme::textFont(11, QFont::Bold));
        p->drawText(badge, Qt::AlignCenter, QString::number(t.auTicket));
    }
    y += 6;
    const QColor encre = t.fini ? Theme::couleur(Theme::Couleurs::encreEteinte) : Theme::couleur(Theme::Couleurs::encre);
    p->setPen(encre);
    const QFont policeNom = Theme::textFont(12.5 * e, QFont::DemiBold);
    p->setFont(policeNom);
    const QFontMetricsF mNom(policeNom);
    // Room for two lines is taken even by a short name, so that prices line up across a row of
    // tiles.
    const qreal hauteurNom = mNom.lineSpacing() * 2;
    QString nom = produit.nom;
    // Two lines at most, the second cut with an ellipsis.
    QTextOption options;
    options.setWrapMode(QTextOption::WordWrap);
    const QRectF zoneNom(interieur.left(), y, interieur.width(), hauteurNom);
    // Two lines at most, and no word wider than the tile.
    auto deborde = [&](const QString &texte) {
        const QRectF r = mNom.boundingRect(zoneNom, Qt::TextWordWrap, texte);
        return r.height() > hauteurNom + 1 || r.width() > zoneNom.width() + 1;
    };
    if (deborde(nom)) {
        // Characters are dropped one by one from the end, measuring with the ellipsis in place,
        // since it takes room too. The loop stops at one character, so it ends even on a tile too
        // narrow for anything.
        while (nom.size() > 1 && deborde(nom + u"…"_s))
            nom.chop(1);
        nom += u"…"_s;
    }
    p->drawText(zoneNom, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, nom);
    y += hauteurNom + 2;
    const QFont policePrix = Theme::textFont(13 * e, QFont::Bold);
    p->setFont(policePrix);
    const QString prix = t.prefixe + Shared::AmountText::format(produit.prixVenteSuggere, true);
    p->setPen(t.fini ? Theme::couleur(Theme::Couleurs::encreEteinte) : Theme::couleur(Theme::Couleurs::vert));
    // The 32 px kept back are the button's 28 and 4 of space.
    const qreal placePrix = interieur.width() >= kLargeurBouton ? interieur.width() - 32 : interieur.width();
    p->drawText(QRectF(interieur.left(), y, placePrix, 20), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(policePrix).elidedText(prix, Qt::ElideRight, placePrix));
    if (interieur.width() >= kLargeurBouton) {
        // This button is only painted. The event filter works on whole tiles, so a press on it
        // does the same as a press anywhere else on the tile.
        const QRectF bouton(interieur.right() - 28, y - 4, 28, 28);
        p->setPen(Qt::NoPen);
        p->setBrush(t.fini ? Theme::couleur(Theme::Couleurs::grisClair) : Theme::couleur(Theme::Couleurs::vertPale));
        p->drawEllipse(bouton);
        p->setPen(t.fini ? Theme::couleur(Theme::Couleurs::encreEteinte) : Theme::couleur(Theme::Couleurs::vert));
        p->setFont(Theme::iconFont(18));
        p->drawText(bouton, Qt::AlignCenter, QString(QChar(Shared::Icones::ajouter)));
    }
    y += 20;
    QString legende = t.legende;
    QColor couleurLegende = Theme::couleur(Theme::Couleurs::vert);
    // The low stock notice shows only when the caption line is free: a product with sale levels
    // shows their names instead.
    if (legende.isEmpty() && t.bas) {
        legende = u"plus que "_s + QString::number(produit.stockActuel);
        couleurLegende = QColor(0xB4, 0x53, 0x09);
    }
    if (!legende.isEmpty()) {
        p->setPen(couleurLegende);
        const QFont policeLegende = Theme::textFont(11 * e);
        p->setFont(policeLegende);
        // The 30 px on the right stay free because the button, 28 px high and starting 4 px above
        // the price line, reaches 4 px into the caption's line.
        p->drawText(QRectF(interieur.left(), y, interieur.width() - 30, 16), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(policeLegende).elidedText(legende, Qt::ElideRight, interieur.width() - 30));
    }
    p->restore();
}

// ---- Panels ---------------------------------------------------------------------------------

namespace {

// Panel shown in place of the grid: an icon, a title, an optional message and a column of buttons,
// on a card of at most 360 px held in the middle by the two stretches. The buttons carry their
// whole behaviour in their action; the panel knows nothing of the catalogue.
class EtatCatalogue : public QWidget {
public:
    struct Bouton {
        QString libelle;
        std::function<void()> action;
        bool principal = false;
    };
    EtatCatalogue(char16_t icone, const QString &titre, const QString &message, const std::vector<Bouton> &boutons,
                  QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(u"EtatCatalogue"_s);
        auto *colonne = new QVBoxLayout(this);
        colonne->addStretch();
        auto *carte = new QWidget(this);
        carte->setMaximumWidth(360);
        auto *c = new QVBoxLayout(carte);
        c->setSpacing(6);
        auto *ic = new QLabel(QString(QChar(icone)), carte);
        ic->setFont(Theme::iconFont(56));
        ic->setAlignment(Qt::AlignCenter);
        ic->setStyleSheet(u"color: %1;"_s.arg(Theme::couleur(Theme::Couleurs::encreEteinte).name()));
        c->addWidget(ic);
        auto *t = Theme::texteSimple(titre, Theme::Styles::titleMedium().avecPoids(QFont::DemiBold), carte);
        // titrePanneau() finds the label by this name.
        t->setObjectName(u"titre"_s);
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        c->addWidget(t);
        if (!message.isEmpty()) {
            auto *m = Theme::texteSimple(message, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), carte);
            m->setObjectName(u"message"_s);
            m->setAlignment(Qt::AlignCenter);
            m->setWordWrap(true);
            c->addWidget(m);
        }
        if (!boutons.empty())
            c->addSpacing(10);
        for (const auto &b : boutons) {
            auto *bouton = new Shared::AppButton(b.libelle, b.action,
                                                 b.principal ? Shared::AppButtonVariant::primary : Shared::AppButtonVariant::secondary,
                                                 carte);
            // All the buttons share this name on purpose: boutonsPanneau() collects them by it.
            bouton->setObjectName(u"action"_s);
            bouton->setFullWidth(true);
            c->addWidget(bouton);
        }
        colonne->addWidget(carte, 0, Qt::AlignHCenter);
        colonne->addStretch();
    }
};

} // namespace

// ---- Grid -----------------------------------------------------------------------------------

CatalogueGrid::CatalogueGrid(State::ProviderContainer &container, Options options, QWidget *parent)
    : QWidget(parent), _container(container), _options(std::move(options)), _puces(new PucesCategories(container, this)),
      _bandeVide(new QWidget(this)), _pile(new QStackedWidget(this)), _chargement(new QWidget(_pile)),
      _vue(new VueGrille(_pile)), _modele(new ModeleCatalogue(this)), _delegue(new DelegueTuile(this))
{
    setObjectName(u"CatalogueGrid"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    // Holds the place of the category chips as long as the categories have no value; rafraichir()
    // shows and hides it.
    _bandeVide->setFixedHeight(48);
    _bandeVide->hide();
    colonne->addWidget(_puces);
    colonne->addWidget(_bandeVide);
    colonne->addWidget(_pile, 1);

    auto *centre = new QVBoxLayout(_chargement);
    centre->addWidget(new Shared::ChargementDiscret(28, _chargement), 0, Qt::AlignCenter);
    _pile->addWidget(_chargement);

    _vue->setObjectName(u"grilleProduits"_s);
    _vue->setModel(_modele);
    _vue->setItemDelegate(_delegue);
    _vue->setViewMode(QListView::IconMode);
    _vue->setMovement(QListView::Static);
    // The view lays its tiles out again whenever its own width changes: it is resized apart from
    // the grid (a page of a stack gets its size only when shown), and a layout made at a stale
    // width would keep one tile a row on a wide pane.
    _vue->setResizeMode(QListView::Adjust);
    // Lets the view measure one tile and use that size for all, which holds because the delegate
    // gives every tile the same size.
    _vue->setUniformItemSizes(true);
    _vue->setWrapping(true);
    _vue->setFlow(QListView::LeftToRight);
    _vue->setSpacing(0);
    _vue->setFrameShape(QFrame::NoFrame);
    _vue->setSelectionMode(QAbstractItemView::NoSelection);
    _vue->setFocusPolicy(Qt::NoFocus);
    _vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _vue->setMouseTracking(false);
    _vue->viewport()->setCursor(Qt::PointingHandCursor);
    // The grid handles presses and releases itself, through eventFilter(); the view has neither
    // selection nor focus.
    _vue->viewport()->installEventFilter(this);
    // The pressed tile shrinks a little: the effect watches the viewport's presses (installed
    // after the grid's filter, it sees them first) and the delegate paints that tile scaled.
    _appui = new Shared::Appui(_vue->viewport());
    _delegue->setEchelle([this](const QModelIndex &index) { return echelleTuile(index.row()); });
    _vue->setStyleSheet(u"QListView { background: transparent; }"_s);
    _vue->viewport()->setAutoFillBackground(false);
    _pile->addWidget(_vue);

    _appuiLong.setSingleShot(true);
    _appuiLong.setInterval(500);
    connect(&_appuiLong, &QTimer::timeout, this, [this] {
        // The persistent index turns invalid if the pressed tile leaves the model during the half
        // second, and then nothing is taken off the cart.
        if (_appuye.isValid()) {
            // Set before the action, and whatever its outcome, so that the release which ends a
            // long press is not taken as a tap as well.
            _appuiLongFait = true;
            appuiLong(_appuye.row());
        }
    });
    // The first refresh comes last, because rafraichir() uses the chips, the pile, the view and
    // the delegate set up above.
    _watch.refresh();
}

// The text is kept even when no product list has arrived yet: filtrer() returns at once in that
// case and reads the text when the list comes.
void CatalogueGrid::setRecherche(const QString &texte)
{
    if (texte == _recherche)
        return;
    _recherche = texte;
    filtrer();
}

// The margin is space under the last row only; columns and tile sizes come out as before.
void CatalogueGrid::setMargeBas(int marge)
{
    if (marge == _options.margeBas)
        return;
    _options.margeBas = marge;
    placerTuiles();
}

QString CatalogueGrid::titrePanneau() const
{
    // A panel once made stays in the pile behind the grid, so its existence alone does not mean
    // that it is on screen.
    if (!_panneau || _pile->currentWidget() != _panneau)
        return {};
    auto *t = _panneau->findChild<QLabel *>(u"titre"_s);
    return t ? t->text() : QString();
}

QStringList CatalogueGrid::boutonsPanneau() const
{
    QStringList libelles;
    if (!_panneau || _pile->currentWidget() != _panneau)
        return libelles;
    for (auto *b : _panneau->findChildren<Shared::AppButton *>(u"action"_s))
        libelles << b->text();
    return libelles;
}

// Watching is what makes a change come back here, hence the calls whose result is not used:
// filtrer() and lireContexte() read those values again from the container. A provider read there
// but not watched here would leave the grid out of date.
void CatalogueGrid::rafraichir()
{
    const auto &produits = _watch(Catalogue::stockProvider);
    const auto &categories = _watch(Catalogue::categoriesProvider);
    const auto choix = _watch(categorieChoisieProvider);
    _watch(Catalogue::couleursRayonsProvider);
    _watch(Catalogue::conditionnementsProvider);
    _watch(panierProvider);
    _watch(tarifProvider);
    _watch(Shared::Images::apiOriginProvider);
    Q_UNUSED(choix);

    if (!categories.hasValue()) {
        _puces->hide();
        _bandeVide->show();
    } else {
        _bandeVide->hide();
    }
    if (!produits.hasValue()) {
        if (produits.hasError()) {
            // The error view is made again each time because it holds the error it shows. Retrying
            // invalidates the stock provider, whose next state comes back through this method.
            delete _erreur;
            auto &container = _container;
            _erreur = new Shared::EtatErreur(u"Les produits n'ont pas pu s'afficher"_s,
                                             {.onRetry = [&container] { container.invalidate(Catalogue::stockProvider); },
                                              .echec = produits.error()},
                                             _pile);
            _pile->addWidget(_erreur);
            _pile->setCurrentWidget(_erreur);
            _affichage = Affichage::erreur;
        } else {
            _pile->setCurrentWidget(_chargement);
            _affichage = Affichage::chargement;
        }
        return;
    }
    auto source = produits.sharedValue();
    // The same pointer means the same list: a change in the cart, the tier or the colours skips
    // the index and goes straight to filtrer().
    if (source != _source) {
        // A sale or a pull that changed stocks and prices only keeps every tile in its place: the
        // tiles are not made again, they paint the new figures. A model's tile holds its figures.
        const bool memeGrille = _source && !_modelesMontres && memesPlaces(*_source, *source);
        _source = source;
        // The previous index is handed over to make the next one. It must be replaced before
        // filtrer() runs, as the positions it returns have to fit the new list.
        _index = IndexRecherche::apres(std::move(_index), _source);
        if (!memeGrille)
            ++_generation;
    }
    filtrer();
}

// Builds the tile that stands for all the variants of one model. Its figures are computed once
// here and shared by the copies of the tile, unlike those of a product tile, which are read when
// painted.
Tuile CatalogueGrid::tuileModele(const Catalogue::EntreeCatalogue &entree, std::vector<int> positions) const
{
    Tuile t;
    t.genre = Tuile::Genre::modele;
    // The prefix keeps a model's key apart from the product ids, which are the keys of the other
    // tiles.
    t.cle = u"modele:"_s + entree.representant().modeleId.value_or(QString());
    t.variantes = std::make_shared<const std::vector<int>>(std::move(positions));
    auto figures = std::make_shared<ApercuTuile>();
    figures->affiche = entree.representant();
    figures->affiche.nom = entree.nom();
    // The tile shows the lowest price, preceded by "dès" when the variants differ: 1500 and 2000
    // give "dès" 1500, while two at 1500 show the price alone.
    figures->affiche.prixVenteSuggere = entree.prixMin();
    figures->affiche.stockActuel = entree.stockTotal();
    // The stock above is the sum of all variants, so the alert level of the one that represents
    // them is cleared rather than set against that total.
    figures->affiche.stockAlerte = 0;
    figures->prefixe = entree.prixUnique() ? QString() : u"dès "_s;
    figures->legende = QString::number(entree.variantes().size()) + u" choix"_s;
    figures->fini = Catalogue::estFini(figures->affiche);
    t.figuresModele = std::move(figures);
    t.generation = _generation;
    return t;
}

// Takes the product list, its generation and everything else the tiles read, at one moment, so
// that a painted tile does not mix two states.
ContexteTuiles CatalogueGrid::lireContexte() const
{
    ContexteTuiles c;
    c.produits = _source;
    c.generation = _generation;
    c.conditionnements = _container.read(Catalogue::conditionnementsProvider).sharedValue();
    c.couleurs = _container.read(Catalogue::couleursRayonsProvider);
    for (const auto &ligne : _container.read(panierProvider)) {
        // Free amounts have no product id and belong to no tile. Several lines of one product add
        // up: 2 and 1 give 3 on its tile.
        if (ligne.produitId)
            c.auTicket[*ligne.produitId] += ligne.quantite;
    }
    c.tarif = _container.read(tarifProvider);
    c.origine = _container.read(Shared::Images::apiOriginProvider);
    return c;
}

// Decides what the pile shows for the current search, category and product list. It may be called
// at any time and ends early when nothing that selects tiles has changed.
void CatalogueGrid::filtrer()
{
    if (!_source)
        return;
    const auto &categoriesValeur = _container.read(Catalogue::categoriesProvider);
    // Static, so that the reference taken just below stays valid when the categories have no
    // value.
    static const std::vector<Local::LocalCategory> kAucune;
    const auto &rangees = categoriesValeur.hasValue() ? *categoriesValeur.valueOrNull() : kAucune;
    const QList<Shared::Categorie> categories = enCategories(rangees);
    const auto choix = _container.read(categorieChoisieProvider);
    const QString texte = Core::normaliserTexte(_recherche);
    const auto &produits = _index.produits();

    // Everything that decides which tiles are shown. The category list is represented by its
    // address, so a new emission counts as a change without comparing its contents.
    const Filtre filtre{.generation = _generation,
                        .categorie = choix,
                        .recherche = _recherche,
                        .categories = categoriesValeur.sharedValue().get()};
    // Whether some product lacks a category takes a pass over the whole catalogue, so the answer
    // is kept while only the search or the chosen category changes.
    if (!_filtreMontre || _filtreMontre->generation != filtre.generation || _filtreMontre->categories != filtre.categories)
        _sansRayon.reset();
    if (!_sansRayon) {
        _sansRayon = std::any_of(produits.begin(), produits.end(), [&](const Local::LocalProduit &p) {
            return Shared::estProduitSansCategorie(p.categorieId, categories);
        });
    }
    if (categoriesValeur.hasValue()) {
        _puces->show();
        _puces->afficher({.categories = categories,
                          .couleurs = _container.read(Catalogue::couleursRayonsProvider),
                          .sansRayon = *_sansRayon,
                          .bureau = Shared::estBureau(this)});
    }
    // The same products kept: the cart, the tier or the colours changed, the tiles only repaint.
    if (_filtreMontre == filtre && _affichage == Affichage::grille) {
        _modele->setContexte(lireContexte());
        _vue->viewport()->update();
        return;
    }
    // A new generation or category list under the same search and choice is not another filter:
    // montrer() then tries to pair the rows and the view keeps its place.
    const bool autreFiltre = !_filtreMontre || _filtreMontre->recherche != filtre.recherche ||
                             _filtreMontre->categorie != filtre.categorie;
    _filtreMontre = filtre;
    _modelesMontres = false;

    // Narrow the previous answer while the text only grows within the same choice.
    std::vector<int> positions;
    // The previous answer already has the category applied and its positions belong to one
    // generation, so both must be unchanged. Going from "pa" to "pain" searches only what "pa"
    // found; deleting a letter starts again from the whole index.
    if (!texte.isEmpty() && _derniereGeneration == _generation && _derniereCategorie == choix &&
        !_derniereRecherche.isEmpty() && texte.startsWith(_derniereRecherche)) {
        positions = _index.chercher(texte, &_dernierResultat);
    } else {
        positions = filtrerCatalogue(_index, choix, texte, categories);
    }
    _derniereRecherche = texte;
    _derniereCategorie = choix;
    _dernierResultat = positions;
    _derniereGeneration = _generation;

    // The whole catalogue is tested before the result, so an empty shop gets its welcome panel
    // even when a search or a category is set.
    if (produits.empty()) {
        montrerPanneau(Affichage::caissePrete);
        return;
    }
    if (positions.empty()) {
        // A search comes before the category: with both set, the panel speaks of the name that was
        // not found.
        montrerPanneau(!_recherche.trimmed().isEmpty() ? Affichage::aucunNom
                       : choix                         ? Affichage::rayonVide
                                                       : Affichage::aucunProduit);
        return;
    }

    std::vector<Tuile> tuiles;
    tuiles.reserve(positions.size() + 1);
    // Selling a free amount is offered only on the full catalogue, as the first tile; the extra
    // place reserved above is for it.
    if (_recherche.isEmpty() && !choix) {
        Tuile libre;
        libre.genre = Tuile::Genre::libre;
        libre.cle = u"__montant_libre__"_s;
        tuiles.push_back(std::move(libre));
    }
    bool modeles = false;
    for (std::vector<int> &entree : Catalogue::regrouperCatalogue(produits, positions)) {
        // A group of one is an ordinary product and its tile holds just a position. Larger groups
        // are the variants of a model and become a single tile.
        if (entree.size() == 1) {
            tuiles.push_back({.genre = Tuile::Genre::produit, .position = entree.front(), .generation = _generation});
            continue;
        }
        std::vector<Local::LocalProduit> variantes;
        variantes.reserve(entree.size());
        for (int i : entree)
            variantes.push_back(produits[size_t(i)]);
        tuiles.push_back(tuileModele(Catalogue::EntreeCatalogue(std::move(variantes)), std::move(entree)));
        modeles = true;
    }
    // Read by rafraichir() at the next emission, to know whether tiles with figures of their own
    // are on screen.
    _modelesMontres = modeles;
    _modele->montrer(std::move(tuiles), lireContexte(), autreFiltre);
    _vue->viewport()->update(); // rows kept as they were paint with the new figures too
    _affichage = Affichage::grille;
    _pile->setCurrentWidget(_vue);
    placerTuiles();
}

// Empties the model and brings up the panel for the given state. The tiles go first, even if the
// panel is already there, so that none stays behind with positions of an older list.
void CatalogueGrid::montrerPanneau(Affichage affichage)
{
    _modele->montrer({}, lireContexte(), true);
    // A panel already on screen is left alone, except the one for a name not found, whose title
    // and button contain the text typed.
    if (_panneau && _affichage == affichage && _pile->currentWidget() == _panneau && affichage != Affichage::aucunNom)
        return;
    delete _panneau;
    _affichage = affichage;
    // The actions run later, on a click, so they go through a pointer that turns null once the
    // grid is destroyed.
    QPointer<CatalogueGrid> moi(this);
    auto &container = _container;
    std::vector<EtatCatalogue::Bouton> boutons;
    const QString cherche = _recherche.trimmed();
    switch (affichage) {
    case Affichage::caissePrete:
        boutons = {{u"Vendre un montant"_s, [moi] {
                        if (moi)
                            Async::launch(vendreMontantLibre(moi, moi->_lifetime.token()));
                    }, true},
                   {u"Mettre mes produits"_s, [moi] {
                        if (moi)
                            Async::launch(moi->_container.read(Activite::catalogueMetierProvider)(moi, moi->_container));
                    }},
                   {u"Ajouter un produit à la main"_s, [moi] {
                        if (auto *r = moi ? Router::Router::of(moi) : nullptr)
                            r->go(u"/stock"_s);
                    }}};
        _panneau = new EtatCatalogue(Shared::Icones::boutique, u"Votre caisse est prête"_s,
                                     u"Vendez un montant, ou ajoutez vos produits : nom et prix suffisent."_s, boutons, _pile);
        break;
    case Affichage::aucunNom: {
        // The search applies within the chosen category, so the note about it appears only when
        // one is chosen.
        const bool rayon = container.read(categorieChoisieProvider).has_value();
        boutons = {{u"Effacer la recherche"_s, [moi] {
                        if (moi && moi->_options.onEffacerRecherche)
                            moi->_options.onEffacerRecherche();
                    }},
                   {u"Ajouter « "_s + cherche + u" »"_s, [moi, &container, cherche] {
                        if (moi)
                            Async::connect(Stock::nouveauProduitParType(moi, container, cherche), moi, [] {});
                    }, true}};
        _panneau = new EtatCatalogue(Shared::Icones::recherche, u"Aucun produit ne s\u2019appelle « "_s + cherche + u" »"_s,
                                     rayon ? u"La recherche ne regarde que le rayon choisi."_s : QString(), boutons, _pile);
        break;
    }
    case Affichage::rayonVide:
        boutons = {{u"Voir tous les produits"_s, [&container] {
                        // Clearing the choice is enough: rafraichir() watches this provider and
                        // the full grid follows.
                        container.read(categorieChoisieProvider.notifier()).set(std::nullopt);
                    }}};
        _panneau = new EtatCatalogue(Shared::Icones::rayon, u"Rien dans ce rayon"_s, {}, boutons, _pile);
        break;
    default:
        _panneau = new EtatCatalogue(Shared::Icones::rayon, u"Aucun produit à afficher"_s, {}, {}, _pile);
        break;
    }
    _pile->addWidget(_panneau);
    _pile->setCurrentWidget(_panneau);
}

// Works out columns, cell size and margins, then forces a new layout. Nothing is done before the
// viewport has a width.
void CatalogueGrid::placerTuiles()
{
    const int largeur = _vue->viewport()->width() > 0 ? width() : 0;
    if (largeur <= 0)
        return;
    const QWidget *fenetre = window();
    // For a 1200 px desktop grid with a 16 px scroll bar there are 7 columns, 1200 - 32 + 8 - 16 =
    // 1160 px to share, cells of 165 px and tiles of 157. The cells take 1155 px and with the two
    // 12 px margins and the bar make 1195, so the seventh column fits.
    _colonnes = colonnesGrille(largeur, Shared::estBureau(this), fenetre ? fenetre->width() : largeur);
    // The scroll bar's room is kept, so that the last column does not wrap when it appears.
    const int barre = _vue->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, _vue);
    const int utile = largeur - 2 * kMarge + kEcart - barre;
    // The floor of 40 px keeps the sizes positive in a very narrow grid.
    const int cellule = std::max(40, utile / _colonnes);
    const int tuile = cellule - kEcart;
    const QSize taille(cellule, hauteurTuile(tuile) + kEcart);
    _delegue->setTaille(taille);
    _vue->setGridSize(taille);
    // Each margin is half a gap smaller than the space wanted, the other half being inside the
    // cells: 12 + 4 makes the 16 px of kMarge.
    _vue->setMarges(kMarge - kEcart / 2, kEcart / 2, kMarge - kEcart / 2, kMarge + _options.margeBas - kEcart / 2);
    _vue->doItemsLayout();
}

void CatalogueGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placerTuiles();
    // The chips are told whether the layout is a desktop one, which may change with the size. The
    // filter itself is the same, so with the grid on screen this ends in a repaint.
    if (_puces->isVisible())
        filtrer();
}

// Turns presses on the viewport into taps and long presses. Presses and releases are consumed and
// do not reach the view; moves are passed on.
bool CatalogueGrid::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet != _vue->viewport())
        return QWidget::eventFilter(objet, evenement);
    if (evenement->type() == QEvent::MouseButtonPress) {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        _appuye = _vue->indexAt(souris->position().toPoint());
        // Unlike _appuye, this index is not cleared on release, so the pressed tile is still the
        // one painted at the effect's scale after the finger is lifted.
        _enfoncee = _appuye;
        _appuiLongFait = false;
        if (_appuye.isValid())
            _appuiLong.start();
        return true;
    }
    if (evenement->type() == QEvent::MouseButtonRelease) {
        _appuiLong.stop();
        auto *souris = static_cast<QMouseEvent *>(evenement);
        const QModelIndex ici = _vue->indexAt(souris->position().toPoint());
        // A tap counts only if it ends on the tile where it began and was not held long enough to
        // be a long press. A hold of 500 ms adds nothing on release, even when there was nothing
        // to take off.
        if (!_appuiLongFait && ici.isValid() && ici == _appuye)
            toucher(ici.row());
        _appuye = QPersistentModelIndex();
        return true;
    }
    if (evenement->type() == QEvent::MouseMove && _appuye.isValid()) {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        // Leaving the tile cancels the long press for good, as nothing starts the timer again.
        // Coming back and releasing on the tile is still a tap.
        if (_vue->indexAt(souris->position().toPoint()) != _appuye)
            _appuiLong.stop();
    }
    return QWidget::eventFilter(objet, evenement);
}

qreal CatalogueGrid::echelleTuile(int ligne) const
{
    return _enfoncee.isValid() && _enfoncee.row() == ligne ? _appui->echelle() : 1.0;
}

void CatalogueGrid::toucher(int ligne)
{
    if (ligne < 0 || ligne >= _modele->size())
        return;
    const Tuile t = _modele->row(ligne);
    if (t.genre == Tuile::Genre::libre) {
        Async::launch(vendreMontantLibre(this, _lifetime.token()));
        return;
    }
    // The stored records are passed on, not the tile's preview, whose price may be the tier's and
    // whose name and stock may be those of a whole model.
    std::vector<Local::LocalProduit> stockees;
    for (int i : t.positions())
        stockees.push_back(_index.produits()[size_t(i)]);
    // For a model this rests on the summed stock, so one variant left is enough to go on to the
    // choice of variant.
    if (_modele->apercu(ligne).fini) {
        Async::launch(plusDeStock(this, _lifetime.token(), stockees.front(), t.genre == Tuile::Genre::modele, stockees));
        return;
    }
    actionTuile(t);
}

void CatalogueGrid::actionTuile(const Tuile &t)
{
    std::vector<Local::LocalProduit> stockees;
    for (int i : t.positions())
        stockees.push_back(_index.produits()[size_t(i)]);
    // A model is not a thing that can be sold: the variant has to be chosen first, and onProduit
    // is then called from that coroutine.
    if (t.genre == Tuile::Genre::modele) {
        Async::launch(choisirVarianteEtAjouter(this, _lifetime.token(), std::move(stockees)));
        return;
    }
    if (_options.onProduit)
        _options.onProduit(stockees.front());
}

void CatalogueGrid::appuiLong(int ligne)
{
    if (ligne < 0 || ligne >= _modele->size())
        return;
    const Tuile t = _modele->row(ligne);
    // A long press takes one unit off the cart. On a model's tile it does nothing, since the tile
    // does not tell which variant to take off.
    if (t.genre != Tuile::Genre::produit || _modele->apercu(ligne).auTicket <= 0)
        return;
    // The click sounds only when the cart reports that a unit was taken off. For a product tile
    // the key is the product's id.
    if (_container.read(panierProvider.notifier()).retirerUn(_modele->cle(t)))
        _container.read(Core::audioPlayerProvider)->clicSelection();
}

// Opens the sheet for an amount without a product. The cart is filled from the sheet's own button,
// so nothing is read from the result and moi is not used once the sheet has closed.
QCoro::Task<void> CatalogueGrid::vendreMontantLibre(CatalogueGrid *moi, Async::StopToken stop)
{
    if (stop.stopRequested())
        co_return;
    State::ProviderContainer &container = moi->_container;
    auto constructeur = [&container](Shared::Dialogue &d) -> QWidget * {
        auto *contenu = new QWidget;
        contenu->setObjectName(u"MontantLibre"_s);
        auto *c = new QVBoxLayout(contenu);
        c->setContentsMargins(20, 16, 20, 20);
        c->setSpacing(10);
        c->addWidget(Theme::texteSimple(u"Montant libre"_s, Theme::Styles::titleMedium().avecPoids(QFont::DemiBold), contenu));
        auto *montant = new Shared::MontantField(u"0"_s, contenu);
        montant->setObjectName(u"montant"_s);
        montant->setAutofocus(true);
        c->addWidget(montant);
        auto *quoi = new QLineEdit(contenu);
        quoi->setObjectName(u"quoi"_s);
        quoi->setPlaceholderText(u"Ex. Tomates"_s);
        c->addWidget(Theme::texteSimple(u"Quoi ? (facultatif)"_s, Theme::Styles::labelLarge(), contenu));
        c->addWidget(quoi);
        auto *ajouter = new Shared::AppButton(u"Ajouter"_s, {}, Shared::AppButtonVariant::primary, contenu);
        ajouter->setObjectName(u"ajouter"_s);
        ajouter->setFullWidth(true);
        c->addWidget(ajouter);
        QPointer<Shared::Dialogue> dialogue(&d);
        // Ordinary, narrow no-break and no-break spaces may group the digits and would make the
        // conversion fail: "12 500" is read as 12500. Text that is not a number gives 0, which is
        // handled like an empty field.
        auto lire = [montant] { return montant->text().remove(QChar(u' ')).remove(QChar(0x202F)).remove(QChar(0xA0)).toDouble(); };
        auto majBouton = [ajouter, lire, dialogue, quoi, &container] {
            const double m = lire();
            if (m > 0) {
                ajouter->setText(u"Ajouter "_s + Shared::AmountText::format(m, true));
                // The action is set again at each change with the amount of that moment, so the
                // sum added is the one written on the button. The description is read at the click
                // instead, and may be typed before or after the amount.
                ajouter->setAction([dialogue, quoi, m, &container] {
                    container.read(panierProvider.notifier()).addLibre(quoi->text(), m);
                    container.read(Core::audioPlayerProvider)->clicSelection();
                    if (dialogue)
                        dialogue->fermerAvec(true);
                });
            } else {
                ajouter->setText(u"Ajouter"_s);
                ajouter->setAction({});
            }
        };
        QObject::connect(montant, &QLineEdit::textChanged, contenu, majBouton);
        // No change signal has been sent yet, so the first state is set by hand.
        majBouton();
        return contenu;
    };
    auto feuille = Shared::afficherFeuille(std::move(constructeur), moi);
    co_await std::move(feuille);
}

// Asks which variant to sell and hands it to onProduit. The variants are taken by value because
// they are used again after the wait, when the caller's list may be gone.
QCoro::Task<void> CatalogueGrid::choisirVarianteEtAjouter(CatalogueGrid *moi, Async::StopToken stop,
                                                          std::vector<Local::LocalProduit> variantes)
{
    if (stop.stopRequested() || variantes.empty())
        co_return;
    auto constructeur = [variantes](Shared::Dialogue &d) -> QWidget * {
        auto *contenu = new QWidget;
        contenu->setObjectName(u"ChoixVariante"_s);
        auto *c = new QVBoxLayout(contenu);
        c->setContentsMargins(20, 16, 20, 20);
        c->addWidget(Theme::texteSimple(Catalogue::nomModele(variantes.front()), Theme::Styles::titleMedium().avecPoids(QFont::DemiBold), contenu));
        c->addWidget(Theme::texteSimple(u"Quelle taille ou couleur ?"_s, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), contenu));
        auto *cartes = new QWidget(contenu);
        auto *flux = new Shared::FlowLayout(8, 8, cartes);
        QPointer<Shared::Dialogue> dialogue(&d);
        for (size_t i = 0; i < variantes.size(); ++i) {
            const auto &v = variantes[i];
            const bool fini = Catalogue::estFini(v);
            QString sous = fini ? u"Fini"_s : Shared::AmountText::format(v.prixVenteSuggere, true);
            // The quantity is shown only for products whose stock is tracked; for the others the
            // number would mean nothing.
            if (!fini && v.suiviStock)
                sous += u" · "_s + QString::number(v.stockActuel) + u" en stock"_s;
            auto *carte = new QPushButton(v.variante.value_or(v.nom) + u'\n' + sous, cartes);
            carte->setObjectName(u"variante"_s);
            carte->setEnabled(!fini);
            carte->setMinimumHeight(52);
            // The sheet closes with the card's place in the list: the third card returns 2 and
            // leads to variantes[2]. Finished variants keep their card, disabled, so the places
            // still match.
            QObject::connect(carte, &QPushButton::clicked, contenu, [dialogue, i] {
                if (dialogue)
                    dialogue->fermerAvec(int(i));
            });
            flux->addWidget(carte);
        }
        c->addWidget(cartes);
        return contenu;
    };
    auto feuille = Shared::afficherFeuille(std::move(constructeur), moi);
    const std::optional<QVariant> choix = co_await std::move(feuille);
    // The grid may have gone while the sheet was open, so the token is tested before moi is used
    // again. No value means that the sheet was closed without a choice.
    if (stop.stopRequested() || !choix)
        co_return;
    const int i = choix->toInt();
    if (i >= 0 && size_t(i) < variantes.size() && moi->_options.onProduit)
        moi->_options.onProduit(variantes[size_t(i)]);
}

// Tells that the product or the whole model is out of stock and offers what can be done. The sheet
// closes with 1 to sell anyway and 2 to add stock.
QCoro::Task<void> CatalogueGrid::plusDeStock(CatalogueGrid *moi, Async::StopToken stop, Local::LocalProduit produit,
                                             bool estModele, std::vector<Local::LocalProduit> variantes)
{
    if (stop.stopRequested())
        co_return;
    const QString nom = estModele ? Catalogue::nomModele(produit) : produit.nom;
    const bool serie = produit.gereParSerie;
    auto constructeur = [nom, serie](Shared::Dialogue &d) -> QWidget * {
        auto *contenu = new QWidget;
        contenu->setObjectName(u"PlusDeStock"_s);
        auto *c = new QVBoxLayout(contenu);
        c->setContentsMargins(20, 16, 20, 20);
        c->setSpacing(10);
        auto *titre = Theme::texteSimple(u"Plus de stock pour "_s + nom, Theme::Styles::titleMedium().avecPoids(QFont::DemiBold), contenu);
        titre->setWordWrap(true);
        c->addWidget(titre);
        auto *message = Theme::texteSimple(serie ? u"Ajoutez le numéro IMEI du téléphone dans Produits pour pouvoir le vendre."_s
                                        : u"Le téléphone compte 0. Si vous en avez encore, vous pouvez le vendre quand même, ou ajouter la quantité."_s,
                                  Theme::Styles::bodyMedium(), contenu);
        message->setWordWrap(true);
        c->addWidget(message);
        QPointer<Shared::Dialogue> dialogue(&d);
        // A product managed by serial number cannot be sold without one, so selling anyway is not
        // offered and adding the number becomes the main button.
        if (!serie) {
            auto *vendre = new Shared::AppButton(u"Vendre quand même"_s, [dialogue] {
                if (dialogue)
                    dialogue->fermerAvec(1);
            });
            vendre->setFullWidth(true);
            c->addWidget(vendre);
        }
        auto *ajouter = new Shared::AppButton(serie ? u"Ajouter le numéro IMEI"_s : u"Ajouter une quantité"_s, [dialogue] {
            if (dialogue)
                dialogue->fermerAvec(2);
        }, serie ? Shared::AppButtonVariant::primary : Shared::AppButtonVariant::secondary);
        ajouter->setFullWidth(true);
        c->addWidget(ajouter);
        return contenu;
    };
    auto feuille = Shared::afficherFeuille(std::move(constructeur), moi);
    const std::optional<QVariant> choix = co_await std::move(feuille);
    if (stop.stopRequested() || !choix)
        co_return;
    if (choix->toInt() == 1) {
        // For a model, selling anyway still needs a variant, so the request goes on to the other
        // sheet with the same stop token.
        if (estModele)
            Async::launch(choisirVarianteEtAjouter(moi, stop, std::move(variantes)));
        else if (moi->_options.onProduit)
            moi->_options.onProduit(produit);
        co_return;
    }
    // Stock is added to one variant and the tile does not say which, so a model leads to the stock
    // page instead of a dialog.
    if (estModele) {
        if (auto *r = Router::Router::of(moi))
            r->go(u"/stock"_s);
        co_return;
    }
    // Both receive the stored row: units are counted in it, serial numbers added to it.
    if (!serie) {
        const auto mouvement = moi->_container.read(Stock::mouvementStockDialogProvider);
        co_await mouvement(moi, moi->_container, std::move(produit), u"ENTREE"_s);
        co_return;
    }
    const auto ouvrir = moi->_container.read(Stock::produitFormProvider);
    Stock::OptionsFormulaireProduit options{.produit = produit};
    co_await ouvrir(moi, moi->_container, std::move(options));
}

} // namespace Kovalu::Caisse

#include "moc_catalogue_grid.cpp"
