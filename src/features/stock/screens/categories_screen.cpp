/*
 * Shows the shop's rayons as an indented list, with a sheet of products behind each row and a menu
 * to edit, extend or delete it. refresh is the centre: it follows the categories and the stock,
 * copies the products into _produits, rebuilds the surrounding page when needed and lets corps
 * build the rows. Those rows come from lignesRayons, which stores products as positions in
 * _produits, so the two must come from the same pass. Writes run as coroutines that check a stop
 * token before using the screen again. The list changes only when the watched providers do.
 */
#include "features/stock/screens/categories_screen.h"

#include "core/errors/server_error.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/etat_stock.h"
#include "features/stock/providers/categories_crud_notifier.h"
#include "features/stock/screens/categorie_form.h"
#include "features/stock/widgets/categorie_selector.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/categories.h"
#include "shared/confirmation.h"
#include "shared/desktop/ecran_grand_titre.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/images/photos_peintes.h"
#include "shared/images/produit_vignette.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/couleurs_rayons.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

// A tile of 44 in a row of 64 leaves 10 pixels above and below it.
constexpr int kHauteurProduit = 64;
constexpr int kVignette = 44;

// The plural starts at two, as in French: 0 gives "0 produit", 1 gives "1 produit" and 2 gives "2
// produits". The "s" goes on the end, so only words with a regular plural fit.
QString pluriel(int n, const QString &mot) { return QString::number(n) + u' ' + mot + (n >= 2 ? u"s"_s : QString()); }

// A glyph of the symbols font as a menu icon.
QIcon iconeGlyphe(char16_t glyphe, const QColor &couleur)
{
    QPixmap image(QSize(40, 40));
    // 40 pixels at a ratio of 2 make a 20 × 20 drawing area, which is why the glyph is placed with
    // those coordinates. The ratio has to be set before the painter opens.
    image.setDevicePixelRatio(2);
    // A new pixmap has undefined content, so it is cleared before the glyph is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(Theme::iconFont(20));
    p.setPen(couleur);
    p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QString(QChar(glyphe)));
    return QIcon(image);
}

// A row of the tree: tapped anywhere but on its menu, it opens its products.
class RangeeRayon : public QWidget {
public:
    explicit RangeeRayon(std::function<void()> onTap) : _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves it; without that the hover
        // background in paintEvent would not follow the mouse.
        setAttribute(Qt::WA_Hover);
        setMinimumHeight(60);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release and only inside the row, so a press can be abandoned by dragging away. A
        // plain label ignores the release, which then climbs to this row, while the options button
        // accepts its own.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
        QWidget::mouseReleaseEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!underMouse())
            return;
        QPainter p(this);
        p.fillRect(rect(), Theme::couleur(Couleurs::survol));
    }

private:
    std::function<void()> _onTap;
};

QWidget *separateur()
{
    auto *trait = new QWidget;
    trait->setFixedHeight(1);
    trait->setAttribute(Qt::WA_StyledBackground);
    trait->setStyleSheet(u"background: %1;"_s.arg(Theme::couleur(Couleurs::separateur).name()));
    return trait;
}

// A product of the sheet: its tile, its name, its stock (or "Fini") and its price.
class ProduitRayonDelegate : public QStyledItemDelegate {
public:
    explicit ProduitRayonDelegate(QListView *vue) : QStyledItemDelegate(vue), _vue(vue)
    {
        // The fonts are prepared once here, since paint runs for each visible row on each redraw.
        _nom = Styles::bodyMedium().avecPoids(600).font();
        _detail = Styles::bodySmall().font();
        _prix = Styles::chiffresPetit().font();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The height is the same for every row, which the view's uniform item sizes setting relies
        // on.
        return {option.rect.width(), kHauteurProduit};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF zone = QRectF(option.rect).adjusted(16, 0, -16, 0);
        const QString nom = index.data(Qt::DisplayRole).toString();
        // Read as an integer, so the two tests below split at the same point: 1 and above is in
        // stock, 0 or less is greyed and labelled "Fini".
        const qint64 stock = index.data(ModeleProduitsRayon::StockRole).toLongLong();
        const QVariant couleurRayon = index.data(ModeleProduitsRayon::CouleurRole);
        const QRectF vignette(zone.left(), zone.center().y() - kVignette / 2.0, kVignette, kVignette);
        Shared::Images::peindreVignette(
            *p, vignette, Shared::Images::kArrondiVignette,
            {.nom = nom,
             .teinte = index.data(ModeleProduitsRayon::TeinteRole).toInt(),
             .grise = stock < 1,
             .ratioIcone = 0.5,
             .couleurRayon = couleurRayon.isValid() ? std::optional(couleurRayon.value<QColor>()) : std::nullopt},
            _photos.photo(index.data(ModeleProduitsRayon::PhotoRole).toString(), _vue));

        const QString prix = index.data(ModeleProduitsRayon::PrixRole).toString();
        const QFontMetricsF mesurePrix(_prix);
        // The price is measured first because it is shown whole; the name and the stock line share
        // what is left.
        const qreal largeurPrix = mesurePrix.horizontalAdvance(prix);
        p->setFont(_prix);
        p->setPen(Theme::couleur(Couleurs::encre));
        p->drawText(QRectF(zone.right() - largeurPrix, zone.top(), largeurPrix, zone.height()), Qt::AlignVCenter | Qt::AlignRight, prix);

        const qreal gauche = vignette.right() + 12;
        // For a row 360 wide the content runs from 16 to 344 and the text starts at 72, after the
        // tile and its gap. A price 50 wide then leaves 344 - 50 - 12 - 72 = 210. The floor of 0
        // covers a row too narrow for both.
        const qreal largeur = std::max<qreal>(zone.right() - largeurPrix - 12 - gauche, 0);
        const QFontMetricsF mesureNom(_nom);
        // Drawn with the pen still set for the price. The name sits just above the middle of the
        // row and the stock line starts 2 pixels below it.
        p->setFont(_nom);
        p->drawText(QRectF(gauche, zone.center().y() - mesureNom.height(), largeur, mesureNom.height()),
                    Qt::AlignLeft | Qt::AlignBottom, mesureNom.elidedText(nom, Qt::ElideRight, largeur));
        p->setFont(_detail);
        p->setPen(Theme::couleur(stock > 0 ? Couleurs::encreLegere : Couleurs::erreur));
        p->drawText(QRectF(gauche, zone.center().y() + 2, largeur, QFontMetricsF(_detail).height()), Qt::AlignLeft | Qt::AlignTop,
                    stock > 0 ? QString::number(stock) + u" en stock"_s : u"Fini"_s);
        // No line under the last row. For the others, bottom() is the last pixel inside the row,
        // so adding a half centres the 1 px line on it: a row from 0 to 63 gets its line at 63.5.
        if (index.row() + 1 < index.model()->rowCount()) {
            p->setPen(QPen(Theme::couleur(Couleurs::separateur), 1));
            p->drawLine(QPointF(gauche, option.rect.bottom() + 0.5), QPointF(zone.right(), option.rect.bottom() + 0.5));
        }
        p->restore();
    }

private:
    QListView *_vue;
    // Mutable because paint is const, yet asking for a photo may change this member.
    mutable Shared::Images::PhotosPeintes _photos;
    QFont _nom;
    QFont _detail;
    QFont _prix;
};

} // namespace

// Gives one row per category, in the order received, then a "Sans rayon" row if some products need
// it. The positions stored in each row index the produits argument, so they mean nothing with
// another list.
std::vector<LigneRayon> lignesRayons(const std::vector<Local::LocalCategory> &categories,
                                     const std::vector<Local::LocalProduit> &produits)
{
    const QList<Shared::Categorie> arbre = enCategories(categories);
    QList<std::optional<QString>> categoriesDesProduits;
    categoriesDesProduits.reserve(qsizetype(produits.size()));
    for (const auto &p : produits)
        categoriesDesProduits.append(p.categorieId);
    // The same rule as the till and the stock list: no category, or one the shop does not have.
    const QList<Shared::GroupeProduits> groupes = Shared::grouperProduitsParCategorie(categoriesDesProduits, arbre);
    // First the products attached directly to each category, by id. The totals with descendants
    // are added up from these further down.
    QHash<QString, QList<int>> directs;
    QList<int> sansRayon;
    for (const auto &g : groupes) {
        if (g.categorie)
            directs.insert(g.categorie->id, g.produits);
        else
            sansRayon = g.produits;
    }
    const auto compterFinis = [&](const std::vector<int> &positions) {
        return int(std::count_if(positions.begin(), positions.end(), [&](int i) { return Catalogue::estFini(produits[size_t(i)]); }));
    };

    const QHash<QString, QString> chemins = Shared::cheminsCategories(arbre);
    std::vector<LigneRayon> lignes;
    lignes.reserve(categories.size() + 1);
    for (qsizetype i = 0; i < arbre.size(); ++i) {
        const Shared::Categorie &c = arbre.at(i);
        LigneRayon ligne;
        // Uses the same index in both lists, which relies on enCategories keeping the order and
        // the number of the categories.
        ligne.categorie = categories[size_t(i)];
        ligne.libelle = c.nom;
        ligne.chemin = chemins.value(c.id, c.nom);
        ligne.profondeur = Shared::profondeurCategorie(c, arbre);
        ligne.sousRayons = int(Shared::sousRayons(c.id, arbre).size());
        ligne.couleur = Shared::couleurDuRayon(c);
        // In tree order, so that the products of one sub-rayon stay together.
        const QSet<QString> ids = Shared::idsAvecSousRayons(c.id, arbre);
        for (const auto &d : arbre) {
            if (ids.contains(d.id))
                for (int position : directs.value(d.id))
                    ligne.produits.push_back(position);
        }
        ligne.finis = compterFinis(ligne.produits);
        lignes.push_back(std::move(ligne));
    }
    // This row has no category, and that absence is what ligne uses to pick another icon and leave
    // out the options menu. It is added last and only when it has products.
    if (!sansRayon.isEmpty()) {
        LigneRayon ligne;
        ligne.libelle = Shared::kSansRayon;
        ligne.chemin = Shared::kSansRayon;
        ligne.produits.assign(sansRayon.begin(), sansRayon.end());
        ligne.finis = compterFinis(ligne.produits);
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

// For example "1 rayon · 12 produits". refresh also compares this text with the previous one to
// decide whether the desktop page must be rebuilt.
QString resumeRayons(int categories, int produits)
{
    return pluriel(categories, u"rayon"_s) + u" · "_s + pluriel(produits, u"produit"_s);
}

QString detailRayon(const LigneRayon &ligne)
{
    // The sub-rayon part appears only when there are some: 2 and 5 give "2 sous-rayons · 5
    // produits", 0 and 0 give just "Aucun produit".
    QString texte;
    if (ligne.sousRayons > 0)
        texte = pluriel(ligne.sousRayons, u"sous-rayon"_s) + u" · "_s;
    const int n = int(ligne.produits.size());
    return texte + (n == 0 ? u"Aucun produit"_s : pluriel(n, u"produit"_s));
}

// Works on its own copy, so the caller's list keeps its order unless it is moved in. The sort is
// stable: products with the same name stay in the order they came.
std::vector<Local::LocalProduit> produitsParNom(std::vector<Local::LocalProduit> produits)
{
    // QString's own order compares UTF-16 code units: "Attiéké" < "Bière" < "eau".
    std::stable_sort(produits.begin(), produits.end(), [](const auto &a, const auto &b) { return a.nom < b.nom; });
    return produits;
}

// --- Products sheet -------------------------------------------------------------------------

void ModeleProduitsRayon::setCouleurs(std::optional<QColor> couleurFeuille, QHash<QString, QColor> couleursRayons)
{
    _couleurFeuille = std::move(couleurFeuille);
    _couleursRayons = std::move(couleursRayons);
    // The colours are not part of the rows, so the view has to be told that what it shows has
    // changed. An empty model is skipped, as it has no first or last index to name.
    if (size() > 0)
        emit dataChanged(index(0), index(size() - 1));
}

QVariant ModeleProduitsRayon::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const Local::LocalProduit &p = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return p.nom;
    case StockRole:
        return p.stockActuel;
    case PrixRole:
        return Shared::AmountText::format(p.prixVenteSuggere, true);
    case TeinteRole:
        return Shared::Images::teinteDepuis(p.categorieId.value_or(QString()));
    case PhotoRole:
        // The address depends on _origine, which the sheet's refresh provides through setOrigine.
        return Shared::Images::absoluteMediaUrl(_origine, p.imageUrl);
    case CouleurRole:
        // The colour of the sheet comes first, so products from sub-rayons take the colour of the
        // rayon that was opened. Without one, the product's own category decides; if that is
        // missing or unknown, the invalid value makes the delegate pass no colour.
        if (_couleurFeuille)
            return *_couleurFeuille;
        if (p.categorieId && _couleursRayons.contains(*p.categorieId))
            return _couleursRayons.value(*p.categorieId);
        return {};
    default:
        return {};
    }
}

ProduitsRayonSheet::ProduitsRayonSheet(State::ProviderContainer &container, QString titre, std::optional<QColor> couleur,
                                       std::vector<Local::LocalProduit> produits, QWidget *parent)
    : QWidget(parent), _couleur(std::move(couleur)), _modele(new ModeleProduitsRayon), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"ProduitsRayonSheet"_s);
    // The model was created without a parent in the initialiser list; this ties its life to the
    // sheet, as a view does not own its model.
    _modele->setParent(this);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 8, 0, 12);
    colonne->setSpacing(2);
    auto *entete = new QVBoxLayout;
    entete->setContentsMargins(20, 0, 20, 8);
    entete->setSpacing(2);
    auto *libelle = Theme::texteSimple(titre, Styles::bodyLarge().avecTaille(17).avecPoids(600));
    libelle->setObjectName(u"titreFeuille"_s);
    libelle->setWordWrap(true);
    entete->addWidget(libelle);
    // The count is read here because produits is moved into the model at the end of the
    // constructor.
    auto *compte = Theme::texteSimple(pluriel(int(produits.size()), u"produit"_s), Styles::bodySmall().avecCouleur(Couleurs::encreLegere));
    compte->setObjectName(u"nombreProduits"_s);
    entete->addWidget(compte);
    colonne->addLayout(entete);
    // Without products no list view is created and _liste is not assigned here, so code that uses
    // it must allow for this case.
    if (produits.empty()) {
        auto *note = Theme::texteSimple(u"Aucun produit pour l'instant. Choisissez ce rayon dans la fiche d'un produit."_s,
                                        Styles::bodyMedium().avecCouleur(Couleurs::encreLegere));
        note->setObjectName(u"aucunProduit"_s);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        note->setContentsMargins(24, 24, 24, 24);
        colonne->addWidget(note);
        colonne->addStretch();
    } else {
        _liste = new QListView;
        _liste->setObjectName(u"produitsRayon"_s);
        _liste->setModel(_modele);
        _liste->setItemDelegate(new ProduitRayonDelegate(_liste));
        // Lets the view measure one row and reuse the result, which holds because the delegate
        // gives a fixed height.
        _liste->setUniformItemSizes(true);
        _liste->setFrameShape(QFrame::NoFrame);
        _liste->setSelectionMode(QAbstractItemView::NoSelection);
        _liste->setFocusPolicy(Qt::NoFocus);
        _liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        _liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _liste->viewport()->setAutoFillBackground(false);
        _liste->setStyleSheet(u"QListView { background: transparent; }"_s);
        colonne->addWidget(_liste, 1);
    }
    // The list opened with stays: later stock changes do not reach an open sheet.
    _modele->setRows(produitsParNom(std::move(produits)), [](const Local::LocalProduit &p) { return p.id; });
    // Runs once the rows are in place, so that the origin and the colours are applied to a filled
    // model.
    _watch.refresh();
}

void ProduitsRayonSheet::refresh()
{
    _modele->setOrigine(_watch(Shared::Images::apiOriginProvider));
    // With a sheet colour the map is left empty and its provider is not followed, since data()
    // would not get as far as the map. Only the sheet without a colour needs the colours by
    // category.
    _modele->setCouleurs(_couleur, _couleur ? QHash<QString, QColor>() : _watch(Catalogue::couleursRayonsProvider));
}

// --- Screen ---------------------------------------------------------------------------------

CategoriesScreen::CategoriesScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"CategoriesScreen"_s);
    // A subclass of QWidget does not paint a style sheet background by itself; this attribute
    // makes it do so.
    setAttribute(Qt::WA_StyledBackground);
    // In a style sheet selector the "::" of a C++ class name is written "--". Naming the class
    // also keeps the background from spreading to the child widgets.
    setStyleSheet(u"Kovalu--Stock--CategoriesScreen { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    // Lets the screen take the keyboard focus, which it needs to receive F5.
    setFocusPolicy(Qt::StrongFocus);
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);
    // A direct child of the screen and outside its layout, so it floats over the page and survives
    // construire. It must exist before the first refresh, because construire raises it.
    _flottant = new Shared::AppButton(u"Ajouter un rayon"_s, [this] { Async::launch(ouvrirFormulaire(std::nullopt, std::nullopt)); },
                                      Shared::AppButtonVariant::primary, this);
    _flottant->setObjectName(u"ajouterRayonFlottant"_s);
    _flottant->setIcone(Shared::Icones::ajouter);
    _flottant->hide();
    Shared::ancrerEnBasADroite(_flottant);
    _suivi = new Shared::SuiviBureau(this);
    // A switch between the phone and desktop layouts changes no provider, so it has to trigger the
    // refresh itself.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { _watch.refresh(); });
    // Comes last because refresh uses _colonne and _flottant.
    _watch.refresh();
}

// Replaces the whole page around the list. The new _fondu is empty afterwards, so the caller has
// to fill it, as refresh does right after. _bureau and _resume must be up to date before the call.
void CategoriesScreen::construire()
{
    if (_page) {
        // The old page leaves the screen now but is destroyed later, since the rebuild can start
        // from one of its own widgets, such as the refresh button.
        _page->hide();
        _page->deleteLater();
    }
    _fondu = new Shared::FonduEnchaine;
    // The explicit this-> is needed: inside this statement the plain name means the local button
    // and not the method.
    auto *actualiser = new Shared::AppButton(u"Actualiser"_s, [this] { this->actualiser(); }, Shared::AppButtonVariant::texte);
    actualiser->setObjectName(u"actualiserRayons"_s);
    actualiser->setIcone(Shared::Icones::actualiser);
    actualiser->setCompact(true);
    actualiser->setToolTip(u"Recharger les rayons (F5)"_s);
    QWidget *page = nullptr;
    if (_bureau) {
        page = new QWidget;
        auto *colonne = new QVBoxLayout(page);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->setSpacing(0);
        // The summary is handed over when the panel is built, which is why a new summary means a
        // new page on desktop.
        auto *panneau = new Shared::Desktop::PanneauControle(
            {.fil = {{u"Rayons"_s}},
             .onAction = [this] { Async::launch(ouvrirFormulaire(std::nullopt, std::nullopt)); },
             .outils = actualiser,
             .resume = _resume});
        panneau->setObjectName(u"panneauRayons"_s);
        _panneau = panneau;
        colonne->addWidget(panneau);
        auto *defile = new QScrollArea;
        defile->setObjectName(u"defilementRayons"_s);
        defile->setWidgetResizable(true);
        defile->setFrameShape(QFrame::NoFrame);
        defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        defile->viewport()->setAutoFillBackground(false);
        defile->setWidget(_fondu);
        colonne->addWidget(new Shared::LargeurLecture(defile, Shared::kLargeurLecture), 1);
    } else {
        // The phone layout has no control panel, and the pointer must not keep naming the one of
        // the discarded page.
        _panneau = nullptr;
        page = new Shared::Desktop::EcranGrandTitre({.titre = u"Rayons"_s,
                                                     .enTete = new Shared::Desktop::GrandTitre(u"Rayons"_s),
                                                     .corps = _fondu,
                                                     .actions = {actualiser},
                                                     .navigation = &_container});
    }
    page->setObjectName(u"pageRayons"_s);
    _colonne->addWidget(page, 1);
    _page = page;
    // The page has just been added above its siblings and would cover the floating button.
    _flottant->raise();
}

void CategoriesScreen::refresh()
{
    const auto &categories = _watch(Catalogue::categoriesProvider);
    const auto &stock = _watch(Catalogue::stockProvider);
    // While the products load the list counts as empty.
    static const std::vector<Local::LocalCategory> kAucune;
    // Copied into the screen because the rows keep positions in this list and look them up when
    // tapped. It has to be filled before corps runs.
    if (stock.hasValue())
        _produits.assign(stock.valueOrNull()->begin(), stock.valueOrNull()->end());
    else
        _produits.clear();
    const auto &rangees = categories.hasValue() ? *categories.valueOrNull() : kAucune;
    const QString resume = resumeRayons(int(rangees.size()), int(_produits.size()));
    const bool bureau = Shared::estBureau(this);
    // Rebuilds on the first pass, on a change of layout and, on desktop only, on a new summary.
    // Going from "3 rayons · 12 produits" to "3 rayons · 13 produits" rebuilds the desktop page;
    // on a phone the page stays, as corps writes the summary itself.
    if (!_page || bureau != _bureau || (bureau && resume != _resume)) {
        _bureau = bureau;
        _resume = resume;
        construire();
    }
    // Needed for the phone case, where the summary can change without passing through the block
    // above; corps reads it just after.
    _resume = resume;
    // Hidden on desktop, where the panel has its own button, and while loading, on an error or on
    // an empty list. The empty state brings its own button for the same action.
    _flottant->setVisible(!_bureau && categories.hasValue() && !categories.hasError() && !rangees.empty());
    Shared::quandFondu(
        _fondu.data(), categories, [this](const std::vector<Local::LocalCategory> &liste) { return corps(liste); },
        [this](std::exception_ptr e) -> QWidget * {
            // The error and loading views show no rows, so the rows computed for the previous list
            // are dropped with them.
            _lignes.clear();
            return new Shared::EtatErreur(u"Les rayons ne s’affichent pas"_s, {.onRetry = [this] { actualiser(); }, .echec = e});
        },
        [this]() -> QWidget * {
            _lignes.clear();
            auto *attente = new QWidget;
            auto *colonne = new QVBoxLayout(attente);
            colonne->setContentsMargins(0, 32, 0, 0);
            colonne->addWidget(new Shared::ChargementDiscret(28), 0, Qt::AlignHCenter | Qt::AlignTop);
            colonne->addStretch();
            return attente;
        });
}

QWidget *CategoriesScreen::corps(const std::vector<Local::LocalCategory> &categories)
{
    // A known but empty list, unlike the loading and error cases that refresh handles; it invites
    // the user to create a first rayon.
    if (categories.empty()) {
        _lignes.clear();
        auto *vide = new Shared::EtatVide(Shared::Icones::rayon, u"Pas encore de rayons"_s,
                                          {.message = u"Boissons, Hygiène… : vos produits se trouvent plus vite en caisse."_s,
                                           .actionLabel = u"Ajouter un rayon"_s,
                                           .action = [this] { Async::launch(ouvrirFormulaire(std::nullopt, std::nullopt)); }});
        vide->setObjectName(u"aucunRayon"_s);
        return vide;
    }
    // Uses the _produits that refresh has just filled, so the positions in these rows match it.
    _lignes = lignesRayons(categories, _produits);
    auto *contenu = new QWidget;
    contenu->setObjectName(u"listeRayons"_s);
    auto *colonne = new QVBoxLayout(contenu);
    // The larger bottom margin on a phone lets the last row scroll clear of the floating button.
    colonne->setContentsMargins(16, 8, 16, _bureau ? 24 : 96);
    colonne->setSpacing(8);
    if (!_bureau) {
        auto *resume = Theme::texteSimple(_resume, Styles::bodyMedium().avecCouleur(Couleurs::encreLegere));
        resume->setObjectName(u"resumeRayons"_s);
        resume->setContentsMargins(4, 0, 0, 0);
        colonne->addWidget(resume);
    }
    auto *carte = new QWidget;
    carte->setObjectName(u"carteRayons"_s);
    carte->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the border and the rounded corners are not repeated
    // on the rows inside.
    carte->setStyleSheet(u"QWidget#carteRayons { background: white; border: 1px solid %1; border-radius: 16px; }"_s.arg(
        Theme::couleur(Couleurs::bordure).name()));
    auto *rangees = new QVBoxLayout(carte);
    rangees->setContentsMargins(0, 4, 0, 4);
    rangees->setSpacing(0);
    for (size_t i = 0; i < _lignes.size(); ++i) {
        // The line goes before each row but the first, so it lies only between rows.
        if (i > 0)
            rangees->addWidget(separateur());
        rangees->addWidget(ligne(_lignes[i]));
    }
    colonne->addWidget(carte);
    colonne->addStretch();
    return contenu;
}

QWidget *CategoriesScreen::ligne(const LigneRayon &l)
{
    // The sheet's colour is the category's own; "Sans rayon" has none.
    std::optional<QColor> couleurFeuille;
    if (l.categorie)
        couleurFeuille = l.couleur;
    // Guards the callbacks below, which can be called when the screen no longer exists.
    QPointer<CategoriesScreen> moi(this);
    // The rows are built again with every new product list, so positions name the products shown.
    auto *rangee = new RangeeRayon([moi, titre = l.chemin, couleurFeuille, positions = l.produits] {
        if (!moi)
            return;
        // The products are copied at the moment of the tap, so the sheet does not depend on
        // _produits, which the next refresh replaces.
        std::vector<Local::LocalProduit> produits;
        produits.reserve(positions.size());
        for (int i : positions)
            produits.push_back(moi->_produits[size_t(i)]);
        Async::launch(moi->voirProduits(titre, couleurFeuille, std::move(produits)));
    });
    rangee->setObjectName(l.categorie ? u"rayon-"_s + l.categorie->id : u"sansRayon"_s);
    auto *h = new QHBoxLayout(rangee);
    // Each level moves the row 20 pixels to the right: a top rayon starts at 16, one two levels
    // down at 56.
    h->setContentsMargins(16 + 20 * l.profondeur, 8, 8, 8);
    h->setSpacing(12);
    if (l.categorie) {
        // The icon is looked up from the rayon's name, with the general rayon icon when nothing
        // matches. Sub-rayons get a smaller one.
        const char16_t glyphe = Shared::Images::iconeProduit(l.libelle).value_or(Shared::Icones::rayon);
        h->addWidget(new Shared::Icone(glyphe, l.profondeur == 0 ? 24 : 20, l.couleur.value_or(QColor()), true));
    } else {
        h->addWidget(new Shared::Icone(Shared::Icones::interdit, 24, Theme::couleur(Couleurs::encreEteinte)));
    }
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *nom = Theme::texteSimple(QString(), Styles::bodyLarge().avecTaille(16).avecPoids(600));
    nom->setObjectName(u"nomRayon"_s);
    // The label's own width is ignored, so a long name cannot force the row wider than the screen.
    nom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The text is cut at a fixed 520 pixels and not at the label's real width; the tooltip holds
    // the full name. The text is set after the style because the measurement needs the final font.
    nom->setText(nom->fontMetrics().elidedText(l.libelle, Qt::ElideRight, 520));
    nom->setToolTip(l.libelle);
    textes->addWidget(nom);
    auto *ligneDetail = new QHBoxLayout;
    ligneDetail->setSpacing(0);
    auto *detail = Theme::texteSimple(detailRayon(l), Styles::bodySmall().avecTaille(12).avecCouleur(Couleurs::encreLegere));
    detail->setObjectName(u"detailRayon"_s);
    ligneDetail->addWidget(detail);
    // A separate label, because the sold-out count has its own colour and weight. A row without
    // sold-out products ends after the product count.
    if (l.finis > 0) {
        auto *finis = Theme::texteSimple(u" · "_s + pluriel(l.finis, u"fini"_s),
                                         Styles::bodySmall().avecTaille(12).avecPoids(600).avecCouleur(Couleurs::erreur));
        finis->setObjectName(u"finisRayon"_s);
        ligneDetail->addWidget(finis);
    }
    ligneDetail->addStretch();
    textes->addLayout(ligneDetail);
    h->addLayout(textes, 1);

    if (l.categorie) {
        auto *options = new QToolButton;
        options->setObjectName(u"optionsRayon"_s);
        options->setToolTip(u"Options du rayon"_s);
        options->setAccessibleName(u"Options du rayon"_s);
        options->setAutoRaise(true);
        options->setCursor(Qt::PointingHandCursor);
        // The menu opens on the press itself, as the button has no other action; the style below
        // hides the arrow Qt would add.
        options->setPopupMode(QToolButton::InstantPopup);
        options->setStyleSheet(u"QToolButton { border: none; padding: 6px; } QToolButton::menu-indicator { image: none; }"_s);
        options->setFont(Theme::iconFont(22));
        options->setText(QString(QChar(Shared::Icones::options)));
        // Parented to the button because setMenu does not take ownership; the menu then goes away
        // with its row.
        auto *menu = new QMenu(options);
        // A copy for the actions below: the argument belongs to _lignes, which is replaced when
        // the list is built again.
        const Local::LocalCategory categorie = *l.categorie;
        const QColor encre = Theme::couleur(Couleurs::encre);
        auto *modifier = menu->addAction(iconeGlyphe(Shared::Icones::modifier, encre), u"Modifier"_s);
        modifier->setData(u"modifier"_s);
        // A category without a parent argument opens the form for editing. The next action passes
        // the reverse, no category but this one's id as parent, which opens it to create a
        // sub-rayon.
        connect(modifier, &QAction::triggered, this, [moi, categorie] {
            if (moi)
                Async::launch(moi->ouvrirFormulaire(categorie, std::nullopt));
        });
        auto *sous = menu->addAction(iconeGlyphe(Shared::Icones::ajouter, encre), u"Ajouter un sous-rayon"_s);
        sous->setData(u"sous"_s);
        connect(sous, &QAction::triggered, this, [moi, id = categorie.id] {
            if (moi)
                Async::launch(moi->ouvrirFormulaire(std::nullopt, id));
        });
        // Its icon carries the red: a menu entry has no colour of its own here.
        auto *supprimer = menu->addAction(iconeGlyphe(Shared::Icones::supprimer, Theme::couleur(Couleurs::erreur)), u"Supprimer"_s);
        supprimer->setData(u"supprimer"_s);
        connect(supprimer, &QAction::triggered, this, [moi, categorie] {
            if (moi)
                Async::launch(moi->supprimer(categorie));
        });
        options->setMenu(menu);
        h->addWidget(options);
    } else {
        h->addWidget(new Shared::Icone(Shared::Icones::chevron, 22, Theme::couleur(Couleurs::encreLegere)));
    }
    return rangee;
}

QCoro::Task<void> CategoriesScreen::voirProduits(QString titre, std::optional<QColor> couleur,
                                                 std::vector<Local::LocalProduit> produits)
{
    // The captured parameters belong to this coroutine and live until the sheet closes. They are
    // copied and not moved into the sheet, so they stay intact for the builder.
    Shared::ConstructeurContenu contenu = [this, &titre, &couleur, &produits](Shared::Dialogue &) -> QWidget * {
        return new ProduitsRayonSheet(_container, titre, couleur, produits);
    };
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    options.hauteurs = Shared::OptionsFeuille::Hauteurs{.initiale = 0.6, .minimum = 0.3, .maximum = 0.92};
    auto feuille = Shared::afficherFeuille(std::move(contenu), window(), options);
    co_await std::move(feuille);
}

QCoro::Task<void> CategoriesScreen::ouvrirFormulaire(std::optional<Local::LocalCategory> categorie,
                                                     std::optional<QString> parentId)
{
    auto formulaire = ouvrirFormulaireCategorie(this, _container, std::move(categorie), std::move(parentId));
    // The answer is dropped on purpose of the flow: the form shows its own success message, and
    // the rows follow the providers.
    co_await std::move(formulaire);
}

QCoro::Task<void> CategoriesScreen::supprimer(Local::LocalCategory categorie)
{
    // Taken before the first wait, because both the question and the deletion can outlast the
    // screen.
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.message = u"Les produits de ce rayon sont gardés : ils passent dans « Sans rayon »."_s;
    const QString titre = u"Supprimer « "_s + categorie.nom + u" » ?"_s;
    auto question = Shared::confirmer(this, u"Supprimer le rayon"_s, titre, options);
    const bool confirme = co_await std::move(question);
    // The stop is checked before anything touches the screen again; a refusal ends here too, with
    // nothing sent.
    if (stop.stopRequested() || !confirme)
        co_return;
    std::optional<QString> erreur;
    try {
        auto suppression = _container.read(categoriesCrudProvider.notifier()).deleteCategorie(categorie.id);
        co_await std::move(suppression);
    } catch (const Async::Cancelled &) {
        // A cancellation passes through, so it is not shown as a failed deletion.
        throw;
    } catch (...) {
        erreur = Core::messageErreur(std::current_exception());
    }
    // Checked again after the second wait: both messages below need a living screen. The name
    // comes from the coroutine's own copy, so it is still available.
    if (stop.stopRequested())
        co_return;
    if (erreur)
        Shared::AppSnackbar::error(this, *erreur);
    else
        Shared::AppSnackbar::success(this, u"« "_s + categorie.nom + u" » supprimé."_s);
}

// Only the categories are invalidated here. The screen follows that provider, so the new state
// reaches it through refresh without a direct call.
void CategoriesScreen::actualiser() { _container.invalidate(Catalogue::categoriesProvider); }

void CategoriesScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        // Returning without the base call keeps the key handled here; the other keys go to
        // QWidget, which lets them continue to the parent.
        actualiser();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Kovalu::Stock

#include "moc_categories_screen.cpp"
