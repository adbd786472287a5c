/*
 * Builds and drives the dish grid from which units are added to one order. Provider changes, the
 * search text and the chosen category all end in rafraichir, which rebuilds the tiles; the
 * delegate then paints them straight from the model's rows. Mouse events on the grid's viewport
 * are filtered here and lead to toucher or appuiLong, which launch coroutines tied to _lifetime.
 * Adding a dish does not touch its tile: the waiting counts are recomputed from the order at the
 * next refresh. While _commande is empty the grid is empty and taps do nothing.
 */
#include "features/restaurant/widgets/choix_menu_vue.h"

#include "core/errors/app_exception.h"
#include "features/catalogue/catalogue.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/widgets/choix_article.h"
#include "features/restaurant/widgets/choix_menu.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/defilement_lateral.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/images/produit_vignette.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Couleurs = Theme::Couleurs;
using Theme::couleur;

namespace {

// The variant is joined only when it has text: "Jus" with "50 cl" gives "Jus · 50 cl", while an
// absent or empty variant leaves no dangling separator.
QString nomAffiche(const Local::LocalProduit &produit)
{
    if (produit.variante && !produit.variante->isEmpty())
        return produit.nom + u" · "_s + *produit.variante;
    return produit.nom;
}

// The text cut to two lines of the rectangle, the second ending with an ellipsis.
QString surDeuxLignes(const QString &texte, const QFontMetricsF &metriques, const QRectF &zone)
{
    // Measured with the same word wrap that paint uses, so a text accepted here also fits when
    // drawn. Width is tested as well because a single long word cannot wrap and sticks out
    // sideways. The extra 1 tolerates fractions of a pixel in the metrics.
    const auto deborde = [&](const QString &t) {
        const QRectF r = metriques.boundingRect(zone, Qt::TextWordWrap, t);
        return r.height() > zone.height() + 1 || r.width() > zone.width() + 1;
    };
    if (!deborde(texte))
        return texte;
    QString court = texte;
    // The ellipsis is part of each test since it takes room itself. One character is kept whatever
    // happens, so the loop ends even in a zone too small for any text.
    while (court.size() > 1 && deborde(court + u"…"_s))
        court.chop(1);
    return court + u"…"_s;
}

// The picture's height in a tile whose inside is `largeur` wide.
qreal hauteurImage(qreal largeur)
{
    // Proportional up to a cap: 108 wide gives 60.48, and from about 157 wide the height stays at
    // 88. Both paint and placerTuiles call this, which keeps the drawn picture and the cell height
    // in step.
    return std::min(largeur * 0.56, 88.0);
}

} // namespace

QVariant ModeleMenu::data(const QModelIndex &index, int role) const
{
    // An index past the last row yields an empty QVariant instead of reaching row() out of range.
    if (!index.isValid() || index.row() >= size())
        return {};
    const TuileMenu &t = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return nomAffiche(t.produit);
    case roleAttente:
        return t.attente;
    case roleIndisponible:
        return t.indisponible;
    case roleOptions:
        return t.options;
    default:
        return {};
    }
}

QSize DelegueMenu::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The view is told that item sizes are uniform, so one size answers for every index.
    // placerTuiles sets it together with the view's grid size, and the two must stay equal.
    return _taille;
}

void DelegueMenu::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // This cast is unchecked: the delegate works only on a view whose model is a ModeleMenu
    // itself. A proxy model placed in between would make it undefined behaviour.
    const auto *modele = static_cast<const ModeleMenu *>(index.model());
    if (index.row() >= modele->size())
        return;
    const TuileMenu &t = modele->row(index.row());
    const Local::LocalProduit &produit = t.produit;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Half the gap is trimmed from each side of the cell, so neighbouring tiles stand 8 apart. A
    // cell 128 wide shows a tile 120 wide, with 108 left inside the 6 pixel insets; placerTuiles
    // subtracts the same 8 and 12 to find the picture's height.
    const qreal demi = ChoixMenu::kEcart / 2.0;
    const QRectF cadre = QRectF(option.rect).adjusted(demi, demi, -demi, -demi);
    QPainterPath fond;
    fond.addRoundedRect(cadre, 14, 14);
    const bool attend = t.attente > 0;
    p->fillPath(fond, couleur(attend ? Couleurs::vertPale : Couleurs::blanc));
    p->setPen(QPen(couleur(attend ? Couleurs::vert : Couleurs::bordure), attend ? 2.0 : 1.0));
    p->drawPath(fond);

    const QRectF interieur = cadre.adjusted(6, 6, -6, -6);
    const QRectF image(interieur.left(), interieur.top(), interieur.width(), hauteurImage(interieur.width()));
    // The tint comes from the category id, so dishes of one category share it; a dish without a
    // category uses the tint of the empty string.
    Shared::Images::peindreVignette(*p, image, 10,
                                    {.nom = produit.nom,
                                     .teinte = Shared::Images::teinteDepuis(produit.categorieId.value_or(QString())),
                                     .grise = t.indisponible,
                                     .ratioIcone = 0.5},
                                    _photos.photo(t.image, option.widget));
    if (attend) {
        const QString nombre = QString::number(t.attente);
        const QFont police = Theme::textFontPx(12, 700);
        // The minimum width equals the badge's height, so with a radius of 12 a short number sits
        // in a circle; longer numbers stretch it into a pill.
        const qreal largeur = std::max<qreal>(24, QFontMetricsF(police).horizontalAdvance(nombre) + 12);
        const QRectF badge(image.right() - largeur - 4, image.top() + 4, largeur, 24);
        p->setPen(Qt::NoPen);
        p->setBrush(couleur(Couleurs::vert));
        p->drawRoundedRect(badge, 12, 12);
        p->setPen(couleur(Couleurs::blanc));
        p->setFont(police);
        p->drawText(badge, Qt::AlignCenter, nombre);
    }
    // Placed at the bottom left, away from the count at the top right, because a dish can run out
    // while units of it still wait to be sent.
    if (t.indisponible) {
        const QFont police = Theme::textFontPx(11, 700);
        const QRectF etiquette(image.left() + 4, image.bottom() - 24, QFontMetricsF(police).horizontalAdvance(u"Pas dispo"_s) + 12, 20);
        QPainterPath pe;
        pe.addRoundedRect(etiquette, 6, 6);
        p->fillPath(pe, couleur(Couleurs::erreur));
        p->setPen(couleur(Couleurs::blanc));
        p->setFont(police);
        p->drawText(etiquette, Qt::AlignCenter, u"Pas dispo"_s);
    }

    qreal y = image.bottom() + 6;
    const QFont policeNom = Theme::textFontPx(13, 600);
    const QFontMetricsF mNom(policeNom);
    // Two lines are reserved even when the name needs one, so prices line up along a row of tiles.
    const QRectF zoneNom(interieur.left(), y, interieur.width(), mNom.lineSpacing() * 2);
    p->setFont(policeNom);
    p->setPen(couleur(t.indisponible ? Couleurs::encreEteinte : Couleurs::encre));
    p->drawText(zoneNom, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, surDeuxLignes(nomAffiche(produit), mNom, zoneNom));
    y = zoneNom.bottom() + 2;
    const QFont policePrix = Theme::textFontPx(13, 700);
    p->setFont(policePrix);
    p->setPen(couleur(t.indisponible ? Couleurs::encreEteinte : Couleurs::vert));
    // The options icon takes the last 20 pixels and 2 more separate it from the price. With 108
    // inside, the price is elided at 86 and the icon starts at 88.
    const qreal placePrix = interieur.width() - (t.options ? 22 : 0);
    p->drawText(QRectF(interieur.left(), y, placePrix, 20), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(policePrix).elidedText(Shared::AmountText::format(produit.prixVenteSuggere), Qt::ElideRight, placePrix));
    if (t.options) {
        p->setFont(Theme::iconFont(16));
        p->setPen(couleur(Couleurs::encreLegere));
        p->drawText(QRectF(interieur.right() - 20, y, 20, 20), Qt::AlignCenter, QString(QChar(Shared::Icones::options)));
    }
    // The view paints its other tiles with the same painter, so the pen, brush, font and render
    // hint must not leak out of this one.
    p->restore();
}

ChoixMenu::ChoixMenu(State::ProviderContainer &container, QString commandeId, bool volet, Shared::Dialogue *dialogue,
                     QWidget *parent)
    : QWidget(parent), _container(container), _id(std::move(commandeId)), _volet(volet), _dialogue(dialogue),
      _watcher(this, container, [this] { rafraichir(); })
{
    setObjectName(u"choixMenu"_s);
    auto *colonne = new QVBoxLayout(this);
    // Beside the ticket the panel keeps the window's edge and the ticket's border at a distance too.
    colonne->setContentsMargins(16, volet ? 12 : 0, 16, 12);
    colonne->setSpacing(10);

    _champ = new Shared::ChampRecherche(u"Chercher un plat, une boisson…"_s, this);
    _champ->setObjectName(u"rechercheMenu"_s);
    connect(_champ, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _recherche = texte;
        rafraichir();
    });
    colonne->addWidget(_champ);

    // Wrapped: on a phone the four courses do not fit beside "Servir : ".
    auto *zoneMoments = new QWidget(this);
    auto *moments = new Shared::FlowLayout(6, 6, zoneMoments);
    moments->setContentsMargins(0, 0, 0, 0);
    auto *servir = Theme::texteSimple(u"Servir : "_s, Theme::Styles::bodyMedium().avecCouleur(Couleurs::encreDouce), zoneMoments);
    servir->setMinimumHeight(34);
    moments->addWidget(servir);
    auto *groupe = new QButtonGroup(this);
    for (qint64 m = 0; m <= 3; ++m) {
        auto *puce = puceChoix(libelleMoment(m), zoneMoments);
        puce->setObjectName(u"servir_"_s + QString::number(m));
        groupe->addButton(puce);
        // The course applies to later additions only, and no tile depends on it, so the chips are
        // updated without a refresh.
        connect(puce, &QToolButton::clicked, this, [this, m] {
            _moment = m;
            majPuces();
        });
        moments->addWidget(puce);
        _puceMoments << puce;
    }
    colonne->addWidget(zoneMoments);

    // The panel wraps its category chips over several lines; the sheet keeps them on one row that
    // scrolls sideways. Both layouts are filled by the same code in construireCategories.
    if (volet) {
        _zoneCategories = new QWidget(this);
        new Shared::FlowLayout(6, 6, _zoneCategories);
        colonne->addWidget(_zoneCategories);
    } else {
        auto *defilement = new QScrollArea(this);
        defilement->setObjectName(u"bandeCategories"_s);
        defilement->setFrameShape(QFrame::NoFrame);
        defilement->setWidgetResizable(true);
        defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        defilement->setFixedHeight(44);
        defilement->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
        _bande = defilement;
        _zoneCategories = new QWidget(defilement);
        _zoneCategories->setStyleSheet(u"background: transparent;"_s);
        auto *rangee = new QHBoxLayout(_zoneCategories);
        rangee->setContentsMargins(0, 0, 0, 0);
        rangee->setSpacing(6);
        defilement->setWidget(_zoneCategories);
        colonne->addWidget(defilement);
    }
    _zoneCategories->setObjectName(u"categoriesMenu"_s);
    // Hidden until construireCategories receives a list that is not empty.
    _zoneCategories->hide();

    _pile = new QStackedWidget(this);
    _vue = new QListView(_pile);
    _vue->setObjectName(u"grilleMenu"_s);
    _modele = new ModeleMenu(this);
    _delegue = new DelegueMenu(this);
    _vue->setModel(_modele);
    _vue->setItemDelegate(_delegue);
    _vue->setViewMode(QListView::IconMode);
    _vue->setMovement(QListView::Static);
    _vue->setResizeMode(QListView::Adjust);
    _vue->setUniformItemSizes(true);
    _vue->setWrapping(true);
    _vue->setFlow(QListView::LeftToRight);
    _vue->setSpacing(0);
    _vue->setFrameShape(QFrame::NoFrame);
    // Selection and focus are off because the grid's presses are interpreted in eventFilter, not
    // by the view.
    _vue->setSelectionMode(QAbstractItemView::NoSelection);
    _vue->setFocusPolicy(Qt::NoFocus);
    _vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _vue->setStyleSheet(u"QListView { background: transparent; }"_s);
    _vue->viewport()->setAutoFillBackground(false);
    _vue->viewport()->setCursor(Qt::PointingHandCursor);
    // A scroll area receives its mouse events on the viewport, so a filter on _vue itself would
    // miss them.
    _vue->viewport()->installEventFilter(this);
    _pile->addWidget(_vue);
    _vide = Theme::texteSimple(QString(), Theme::Styles::bodyLarge().avecCouleur(Couleurs::encreDouce), _pile);
    _vide->setObjectName(u"videMenu"_s);
    _vide->setAlignment(Qt::AlignCenter);
    _vide->setWordWrap(true);
    _pile->addWidget(_vide);
    colonne->addWidget(_pile, 1);

    // The panel has no closing button, so _termine stays null there and rafraichir has to test it
    // before setting its text.
    if (!volet) {
        _termine = new Shared::AppButton(u"Fermer"_s, [this] {
            if (_dialogue)
                _dialogue->fermerAvec(true);
        }, Shared::AppButtonVariant::primary, this);
        _termine->setObjectName(u"boutonTermine"_s);
        _termine->setFullWidth(true);
        colonne->addWidget(_termine);
    }

    _appuiLong.setSingleShot(true);
    _appuiLong.setInterval(500);
    connect(&_appuiLong, &QTimer::timeout, this, [this] {
        // The index is persistent, so it follows its dish when rows move and turns invalid if that
        // row is removed during the press.
        if (!_appuye.isValid())
            return;
        // Marks the press as used, so that the release which follows does not also add a unit.
        _appuiLongFait = true;
        appuiLong(_appuye.row());
    });

    majPuces();
    // Comes last because rafraichir writes to the model, the stack, the empty label and the button
    // created above.
    _watcher.refresh();
}

void ChoixMenu::rafraichir()
{
    const auto &commande = _watcher(commandeProvider(_id));
    const auto &stock = _watcher(Catalogue::stockProvider);
    const auto &categories = _watcher(Catalogue::categoriesSuiviesProvider);
    const auto &groupes = _watcher(groupesParProduitProvider);
    const auto &epuises = _watcher(Catalogue::epuisesProvider);
    const QString origine = _watcher(Shared::Images::apiOriginProvider);

    // Chips are rebuilt only for the first loaded list or one that differs, not at each keystroke
    // in the search field. While categories are loading, the existing chips stay. This runs before
    // the dishes are filtered because it can reset _categorie.
    if (const auto &lues = categories.valueOrNull(); lues && (!_categoriesConnues || *lues != _categories)) {
        _categoriesConnues = true;
        construireCategories(*lues);
    }
    const auto &lue = commande.valueOrNull();
    // Two levels are flattened here: no value yet and a loaded value without an order both leave
    // _commande empty.
    _commande = lue ? *lue : std::nullopt;
    const auto &marques = epuises.valueOrNull();
    // Until the marks are loaded no dish counts as marked; a dish whose followed stock is used up
    // is still unavailable.
    _epuises = marques ? *marques : QSet<QString>();
    if (!_commande) {
        // Not loaded yet, or gone: nothing to pick for.
        _modele->setRows({}, [](const TuileMenu &t) { return t.produit.id; });
        _pile->setCurrentWidget(_vue);
        if (_termine)
            _termine->setText(libelleTermine(0));
        return;
    }
    static const Local::ListeProduits aucun;
    const auto &produits = stock.valueOrNull();
    const Local::ListeProduits &tous = produits ? *produits : aucun;
    // Counted over the whole order, not over the dishes on display, so the button's total does not
    // change with the search or the category.
    const QuantitesAEnvoyer attente = quantitesAEnvoyer(*_commande);
    std::vector<TuileMenu> tuiles;
    // platsAffiches returns its own vector, so its products can be moved into the tiles without
    // touching the provider's list.
    for (auto &produit : platsAffiches(tous, _epuises, _categorie, _recherche)) {
        TuileMenu t;
        t.image = Shared::Images::absoluteMediaUrl(origine, produit.imageUrl);
        t.attente = attente.parProduit.value(produit.id, 0);
        t.indisponible = indisponible(produit, _epuises);
        t.options = !groupes.value(produit.id).isEmpty();
        // Moved last, since the lines above still read the product's id and picture address.
        t.produit = std::move(produit);
        tuiles.push_back(std::move(t));
    }
    const bool vide = tuiles.empty();
    _modele->setRows(std::move(tuiles), [](const TuileMenu &t) { return t.produit.id; });
    if (vide) {
        // An empty catalogue and a filter without a match look the same in the grid, so the
        // message tells them apart by the unfiltered list.
        _vide->setText(tous.empty() ? u"Ajoutez d'abord vos plats et boissons dans Menu."_s : u"Rien ne correspond."_s);
        _pile->setCurrentWidget(_vide);
    } else {
        _pile->setCurrentWidget(_vue);
    }
    if (_termine)
        _termine->setText(libelleTermine(attente.total));
}

void ChoixMenu::construireCategories(const std::vector<Local::LocalCategory> &categories)
{
    _categories = categories;
    QLayout *disposition = _zoneCategories->layout();
    // takeAt hands over the layout item, which is deleted here, but its widget is only scheduled
    // for deletion: a chip's own click handler calls rafraichir and can lead here while that chip
    // is still emitting its signal.
    while (QLayoutItem *item = disposition->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    _puceCategories.clear();
    // If the chosen category no longer exists, the choice falls back to "Tout"; otherwise the grid
    // would stay filtered by a category that has no chip to show it.
    if (_categorie && std::none_of(categories.cbegin(), categories.cend(), [&](const auto &c) { return c.id == *_categorie; }))
        _categorie.reset();
    _zoneCategories->setVisible(!categories.empty());
    if (categories.empty())
        return;
    const auto ajouterPuce = [&](const QString &texte, std::optional<QString> id) {
        auto *puce = puceChoix(texte, _zoneCategories);
        puce->setObjectName(id ? u"categorie_"_s + *id : u"categorie_tout"_s);
        // The handler keeps its own copy of the id, which must be taken before the id is moved
        // into _puceCategories below.
        connect(puce, &QToolButton::clicked, this, [this, id] {
            _categorie = id;
            majPuces();
            rafraichir();
        });
        disposition->addWidget(puce);
        _puceCategories.append({std::move(id), puce});
    };
    ajouterPuce(u"Tout"_s, std::nullopt);
    for (const auto &categorie : categories)
        ajouterPuce(categorie.nom, categorie.id);
    // Only the sheet's row is a QHBoxLayout; there the stretch packs the chips to the left. It is
    // an item without a widget, which is why the clearing loop above tests for one.
    if (auto *rangee = qobject_cast<QHBoxLayout *>(disposition))
        rangee->addStretch();
    if (_bande)
        Shared::defilerLateralement(_bande);
    majPuces();
}

void ChoixMenu::majPuces()
{
    for (int m = 0; m < _puceMoments.size(); ++m)
        _puceMoments[m]->setChecked(m == _moment);
    // No button group ties the category chips together, so this pass is what leaves just one
    // checked. "Tout" carries an empty id, which equals an empty _categorie.
    for (const auto &[id, puce] : std::as_const(_puceCategories))
        puce->setChecked(id == _categorie);
}

void ChoixMenu::placerTuiles()
{
    // Resize events can arrive while the constructor has not created the grid yet.
    if (!_vue)
        return;
    // The view's full width is used, not the viewport's, which shrinks when the scroll bar appears
    // and would change the column count in turn.
    const int largeur = _vue->width();
    if (largeur <= 0)
        return;
    // As many columns as keep the tiles at most 180 wide. The scroll bar's room is kept, so that
    // the last column does not wrap when it appears.
    const int barre = _vue->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, _vue);
    const int utile = std::max(1, largeur - barre);
    const int pas = kLargeurTuileMax + kEcart;
    // Rounded up: 376 usable pixels give 563 / 188 = 2 columns of 188, while 377 give 3 columns of
    // 125. The drawn tile is 8 narrower than its cell, hence 180 at most.
    const int colonnes = std::max(1, (utile + pas - 1) / pas);
    const int tuile = std::max(40, utile / colonnes);
    // A cell 128 wide has a picture 60 high, so 60 + 96 = 156, plus the gap makes 164. A cell 188
    // wide reaches the cap: 88 + 96 = 184 is cut to 172, and the cell is 180 high. What paint adds
    // below the picture must fit in the remainder.
    const int hauteur = std::min(kHauteurTuile, int(hauteurImage(tuile - kEcart - 12)) + 96) + kEcart;
    _delegue->setTaille(QSize(tuile, hauteur));
    _vue->setGridSize(QSize(tuile, hauteur));
    _vue->doItemsLayout();
}

void ChoixMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placerTuiles();
}

bool ChoixMenu::eventFilter(QObject *objet, QEvent *evenement)
{
    if (!_vue || objet != _vue->viewport())
        return QWidget::eventFilter(objet, evenement);
    switch (evenement->type()) {
    case QEvent::Resize:
        placerTuiles();
        break;
    case QEvent::MouseButtonPress: {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        _appuye = _vue->indexAt(souris->position().toPoint());
        _appuiLongFait = false;
        if (_appuye.isValid())
            _appuiLong.start();
        // Consumed, so the list view does not start its own handling of the press.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        _appuiLong.stop();
        auto *souris = static_cast<QMouseEvent *>(evenement);
        const QModelIndex ici = _vue->indexAt(souris->position().toPoint());
        // A tap counts only if it ends on the tile where it began and the long press has not
        // fired.
        if (!_appuiLongFait && ici.isValid() && ici == _appuye)
            toucher(ici.row());
        _appuye = QPersistentModelIndex();
        return true;
    }
    case QEvent::MouseMove:
        // Leaving the tile cancels the long press but keeps _appuye, so coming back and releasing
        // on it is still a tap.
        if (_appuye.isValid() && _vue->indexAt(static_cast<QMouseEvent *>(evenement)->position().toPoint()) != _appuye)
            _appuiLong.stop();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objet, evenement);
}

void ChoixMenu::toucher(int ligne)
{
    if (!_commande || ligne < 0 || ligne >= _modele->size())
        return;
    // A copy, because adding the dish can refresh the model and replace the row while this method
    // still uses it.
    const TuileMenu t = _modele->row(ligne);
    if (const auto refus = refusIndisponible(t.produit, _epuises)) {
        Shared::AppSnackbar::info(this, *refus);
        return;
    }
    // A dish with options cannot be added blindly: the sheet asks for them first.
    if (t.options) {
        Async::launch(choisir(t.produit, false), _lifetime.token());
        return;
    }
    ajouter(t.produit);
}

void ChoixMenu::appuiLong(int ligne)
{
    if (!_commande || ligne < 0 || ligne >= _modele->size())
        return;
    // Unlike a tap, a long press does not stop at an unavailable dish, so its settings remain
    // reachable.
    Async::launch(choisir(_modele->row(ligne).produit, true), _lifetime.token());
}

QCoro::Task<void> ChoixMenu::choisir(Local::LocalProduit produit, bool avecReglages)
{
    if (!_commande)
        co_return;
    // Copied into the coroutine's frame: rafraichir may replace or empty _commande while the sheet
    // is open.
    const CommandeAvecLignes commande = *_commande;
    auto feuille = ouvrirChoixArticle(_container, this, commande, std::move(produit), _moment, avecReglages);
    co_await std::move(feuille);
}

void ChoixMenu::ajouter(const Local::LocalProduit &produit)
{
    // Read from the container at the moment of the tap instead of from _commande, which holds the
    // order as of the last refresh.
    const auto &valeur = _container.read(commandeProvider(_id));
    const auto &lue = valeur.valueOrNull();
    // The outer level is empty while the order is not loaded, the inner one when it no longer
    // exists.
    if (!lue || !*lue)
        return;
    Async::launch(ajouterLigne(**lue, produit), _lifetime.token());
}

QCoro::Task<void> ChoixMenu::ajouterLigne(CommandeAvecLignes commande, Local::LocalProduit produit)
{
    // Taken before the wait, since the picker may be destroyed during the write. Afterwards the
    // token, held in this frame, tells whether `this` may still be used to show the error.
    const Async::StopToken stop = _lifetime.token();
    auto base = _container.read(actionsRestaurantProvider);
    std::optional<QString> echec;
    try {
        auto ecriture = base->ajouter(std::move(commande), std::move(produit), _moment);
        co_await std::move(ecriture);
    } catch (const Core::AppException &erreur) {
        echec = erreur.message();
    }
    if (echec && !stop.stopRequested())
        Shared::AppSnackbar::error(this, *echec);
}

ChoixMenuVolet::ChoixMenuVolet(State::ProviderContainer &container, QString commandeId, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"ChoixMenuVolet"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    // The null dialogue is fine here: only the closing button uses it, and the panel does not
    // create one.
    _choix = new ChoixMenu(container, std::move(commandeId), true, nullptr, this);
    colonne->addWidget(_choix);
}

QCoro::Task<void> ouvrirChoixMenu(State::ProviderContainer &container, QWidget *contexte, QString commandeId)
{
    Shared::OptionsFeuille options;
    options.backgroundColor = QColor::fromRgba(Couleurs::fondPage);
    options.isScrollControlled = true;
    options.hauteurs = Shared::OptionsFeuille::Hauteurs{.initiale = 0.94, .minimum = 0.5, .maximum = 0.94};
    // The id captured by reference lives in this coroutine's frame until the sheet closes. The
    // container belongs to the caller and must outlive the sheet.
    auto feuille = Shared::afficherFeuille(
        [&container, &commandeId](Shared::Dialogue &d) { return new ChoixMenu(container, commandeId, false, &d); }, contexte,
        options);
    // The result is dropped: closing by the button or in another way means the same, as dishes
    // were written to the order as they were tapped.
    co_await std::move(feuille);
}

} // namespace Kovalu::Restaurant
