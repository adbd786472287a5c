/*
 * Draws the supplies shop: a page with search, category chips and a grid of tiles, plus one sheet
 * for a product and one for the cart. The page and both sheets share a pattern: the constructor
 * builds the fixed frame, then refresh() reads the cart from shopCartProvider and rebuilds the
 * parts that change. The quantity buttons don't edit labels; they call the cart's notifier, and
 * the watch leads back to refresh(). The cart sheet ends in commander(), which hands the cart
 * lines to the WhatsApp order.
 */
#include "features/materiel/screens/shop_screen.h"

#include "features/materiel/materiel.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/appui.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/images/cache_images.h"
#include "shared/images/media_url.h"
#include "shared/layout.h"
#include "shared/menu_button.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Materiel {

namespace {

// Gives the "#rrggbb" form that the style sheets below insert. The alpha part is dropped, so a
// translucent colour comes out opaque.
QString couleur(QRgb rgb)
{
    return QColor::fromRgba(rgb).name();
}

char16_t iconeCategorie(ProductCategory categorie)
{
    switch (categorie) {
    case ProductCategory::printers:
        return Shared::Icones::imprimer;
    case ProductCategory::rolls:
        return Shared::Icones::recu;
    case ProductCategory::accessories:
        return Shared::Icones::tablette;
    case ProductCategory::all:
        // Leaves the switch for the grid icon below, which also serves a value outside the enum.
        // With no default label, the compiler can warn when a new category has no case here.
        break;
    }
    return Shared::Icones::grille;
}

// The button's text is a single glyph of the icon font, which means nothing to a screen reader, so
// the tooltip is also set as the accessible name. The object name is what style sheets and
// findChild() can use to pick out the button.
QToolButton *boutonIcone(char16_t icone, const QString &bulle, const QString &nom, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setToolTip(bulle);
    bouton->setAccessibleName(bulle);
    bouton->setAutoRaise(true);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setFont(Theme::iconFont(22));
    bouton->setText(QString(QChar(icone)));
    return bouton;
}

// − quantity +; without a plus action the plus is greyed and says why.
QWidget *stepper(int quantite, std::function<void()> moins, std::function<void()> plus, QWidget *parent)
{
    auto *bloc = new QWidget(parent);
    bloc->setObjectName(QStringLiteral("stepper"));
    auto *ligne = new QHBoxLayout(bloc);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    auto *retirer = boutonIcone(Shared::Icones::retirer, QStringLiteral("Retirer un"), QStringLiteral("moins"), bloc);
    retirer->setFixedSize(48, 48);
    // The block is the connection's context object, so the action is disconnected when the stepper
    // is destroyed by a rebuild.
    QObject::connect(retirer, &QToolButton::clicked, bloc, std::move(moins));
    ligne->addWidget(retirer);
    // The number is fixed when the stepper is built. A click changes the cart, and the owner's
    // refresh() then makes a new stepper with the new quantity.
    auto *nombre = new QLabel(QString::number(quantite), bloc);
    nombre->setObjectName(QStringLiteral("quantite"));
    nombre->setAlignment(Qt::AlignCenter);
    nombre->setMinimumWidth(28);
    nombre->setFont(Theme::textFont(15, QFont::Bold));
    ligne->addWidget(nombre);
    auto *ajouter = boutonIcone(Shared::Icones::ajouter, plus ? QStringLiteral("Ajouter un") : QStringLiteral("Plus de stock disponible"),
                                QStringLiteral("plus"), bloc);
    ajouter->setFixedSize(48, 48);
    // An empty std::function converts to false. This test and the ones around it must run before
    // plus is moved into the connection.
    ajouter->setEnabled(bool(plus));
    if (plus)
        QObject::connect(ajouter, &QToolButton::clicked, bloc, std::move(plus));
    ligne->addWidget(ajouter);
    return bloc;
}

struct Badge {
    QString texte;
    QString couleur;
};

// Picks at most one badge, the first match in the order sold out, discounted, new, popular. A
// product with stock 0 and a 20 % discount shows "Rupture", and a new one with that discount and
// stock left shows "−20%".
std::optional<Badge> badge(const ShopProduct &p)
{
    if (p.stock < 1)
        return Badge{QStringLiteral("Rupture"), QStringLiteral("#6E6257")};
    if (p.discounted())
        return Badge{QStringLiteral("−") + QString::number(p.promoPercent()) + u'%', QStringLiteral("#C62828")};
    if (p.isNew)
        return Badge{QStringLiteral("Nouveau"), QStringLiteral("#1B6B2F")};
    if (p.isPopular)
        return Badge{QStringLiteral("Populaire"), QStringLiteral("#0F3D1C")};
    return std::nullopt;
}

// The photo (only a web address is fetched) or the product's icon, with its badge.
QWidget *visuel(const ShopProduct &p, int hauteur, const QString &origine, QWidget *parent)
{
    auto *cadre = new QLabel(parent);
    cadre->setObjectName(QStringLiteral("visuel"));
    cadre->setFixedHeight(hauteur);
    cadre->setAlignment(Qt::AlignCenter);
    cadre->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(couleur(Theme::Couleurs::grisClair)));
    cadre->setFont(Theme::iconFont(48));
    // The icon is set first, so the frame has content while the photo loads and keeps it when
    // there is no usable address or the load fails.
    cadre->setText(QString(QChar(p.icon)));
    const QString adresse = Shared::Images::absoluteMediaUrl(origine, p.imageUrl);
    if (!adresse.isEmpty() && Shared::Images::CacheImages::adresseAcceptee(adresse)) {
        // The image can arrive after a refresh() has replaced the tile that asked for it. The
        // guarded pointer then reads as null and the callback returns without touching the dead
        // label.
        QPointer<QLabel> cible(cadre);
        Shared::Images::CacheImages::instance().charger(adresse, cadre, [cible, hauteur](const QPixmap &image) {
            if (!cible || image.isNull())
                return;
            cible->setStyleSheet(QStringLiteral("background: white; border-radius: 12px;"));
            // A QLabel shows either text or a pixmap, so this call also removes the icon. The
            // height is forced to that of the frame and the width follows the photo's proportions:
            // at height 132, a photo of 400 × 400 becomes 132 × 132.
            cible->setPixmap(image.scaledToHeight(hauteur, Qt::SmoothTransformation));
        });
    }
    if (const auto b = badge(p)) {
        auto *marque = new QLabel(b->texte, cadre);
        marque->setObjectName(QStringLiteral("badge"));
        marque->setFont(Theme::textFont(11, QFont::Bold));
        marque->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 2px 8px;").arg(b->couleur));
        // The badge lies over the picture as a plain child outside any layout, so it must be
        // placed by hand and sized to its text with adjustSize().
        marque->move(8, 8);
        marque->adjustSize();
    }
    return cadre;
}

// Builds the price as rich text, with the old price struck through in front when there is a
// discount. The discounted() test guards the dereference of oldPrice and must stay ahead of it.
// The amounts are escaped because the label reads its text as HTML.
QLabel *prix(const ShopProduct &p, qreal taille, QWidget *parent)
{
    QString texte;
    if (p.discounted())
        texte = QStringLiteral("<s style='color:#6E6257; font-size:small'>%1</s> ").arg(Shared::AmountText::format(*p.oldPrice, true).toHtmlEscaped());
    texte += QStringLiteral("<b>%1</b>").arg(Shared::AmountText::format(p.price, true).toHtmlEscaped());
    auto *label = new QLabel(texte, parent);
    label->setObjectName(QStringLiteral("prix"));
    label->setTextFormat(Qt::RichText);
    label->setFont(Theme::textFont(taille));
    return label;
}

// A tile of the grid: a tap opens the details.
class CarteProduit : public QFrame {
public:
    CarteProduit(std::function<void()> ouvrir, QWidget *parent) : QFrame(parent), _ouvrir(std::move(ouvrir))
    {
        setObjectName(QStringLiteral("carteProduit"));
        setCursor(Qt::PointingHandCursor);
        // The selector names the object because QLabel derives from QFrame: a bare QFrame rule
        // would also paint the labels inside the tile white and round their corners.
        setStyleSheet(QStringLiteral("QFrame#carteProduit { background: white; border-radius: 14px; }"));
        new Shared::Appui(this, 0.97);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must still fall inside the tile, so sliding the pointer off before letting
        // go cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _ouvrir)
            _ouvrir();
    }

private:
    std::function<void()> _ouvrir;
};

// Icon above a centred message, for an empty cart, an empty result or a failed load. The root
// layout is a column, and callers rely on that when they add a hint or a button to it through
// layout().
QWidget *etatVide(char16_t icone, const QString &texte, QWidget *parent)
{
    auto *bloc = new QWidget(parent);
    bloc->setObjectName(QStringLiteral("etatVide"));
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(24, 40, 24, 40);
    colonne->addWidget(new Shared::Icone(icone, 48, QColor::fromRgba(Theme::Couleurs::encreLegere), false, bloc), 0, Qt::AlignHCenter);
    auto *message = Theme::paragraphe(texte, bloc, 14);
    message->setObjectName(QStringLiteral("messageVide"));
    message->setAlignment(Qt::AlignCenter);
    colonne->addWidget(message);
    return bloc;
}

// Empties a layout before it is refilled. takeAt() hands over the item, which is deleted here;
// deleting it doesn't delete its widget, so that is handled separately. The widget must go through
// deleteLater(), because a rebuild can start inside its own click: a category chip calls
// choisirCategorie(), which calls refresh(), which clears the chips while that chip is still
// emitting. It is hidden at once so that old and new widgets don't show together until the event
// loop deletes it.
void viderLayout(QLayout *layout)
{
    while (auto *item = layout->takeAt(0)) {
        if (auto *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace

// Keeps the products that pass both the category and the search, in catalogue order. The query is
// trimmed and lowercased, so "  Rouleau " looks for "rouleau" in the name, the tagline and the
// description, and one hit is enough. Accents still count. A query of spaces alone filters
// nothing, as does ProductCategory::all.
QList<ShopProduct> filtrer(const QList<ShopProduct> &produits, ProductCategory categorie, const QString &requete)
{
    const QString q = requete.trimmed().toLower();
    QList<ShopProduct> retenus;
    for (const ShopProduct &p : produits) {
        if (categorie != ProductCategory::all && p.category != categorie)
            continue;
        if (!q.isEmpty() && !p.name.toLower().contains(q) && !p.tagline.toLower().contains(q) && !p.description.toLower().contains(q))
            continue;
        retenus.append(p);
    }
    return retenus;
}

// French keeps the singular for zero as well as one: 0 gives "0 article", 1 gives "1 article" and
// 2 gives "2 articles".
QString libelleArticles(int unites)
{
    return QString::number(unites) + QStringLiteral(" article") + (unites >= 2 ? QStringLiteral("s") : QString());
}

ShopScreen::ShopScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("ShopScreen"));
    // A QWidget subclass doesn't paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    // Qt style sheets write the "::" of a namespaced class as "--". The selector must follow if
    // the class is renamed or moved to another namespace, or the page loses its background.
    setStyleSheet(QStringLiteral("Kovalu--Materiel--ShopScreen { background: %1; }").arg(couleur(Theme::Couleurs::fondPage)));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);

    auto *barre = new QWidget(this);
    auto *tete = new QHBoxLayout(barre);
    tete->setContentsMargins(16, 12, 16, 8);
    tete->addWidget(new Shared::MenuButton(_container, barre));
    auto *titre = new QLabel(QStringLiteral("Matériel Kovalu"), barre);
    titre->setObjectName(QStringLiteral("titre"));
    titre->setFont(Theme::textFont(20, QFont::Bold));
    tete->addWidget(titre, 1);
    _boutonPanier = boutonIcone(Shared::Icones::panier, QStringLiteral("Panier"), QStringLiteral("boutonPanier"), barre);
    // A slot can't await, so the coroutine that shows the sheet is launched from here and the
    // click handler returns.
    connect(_boutonPanier, &QToolButton::clicked, this, [this] { Async::launch(ouvrirPanier()); });
    // The badge is a child of the cart button and sits outside any layout. Its position is fixed
    // below, and refresh() resizes it each time the number changes width, as from 9 to 10.
    _badgePanier = new QLabel(_boutonPanier);
    _badgePanier->setObjectName(QStringLiteral("badgePanier"));
    _badgePanier->setFont(Theme::textFont(10, QFont::Bold));
    _badgePanier->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 0 5px;").arg(couleur(Theme::Couleurs::erreur)));
    _badgePanier->move(18, 0);
    tete->addWidget(_boutonPanier);
    racine->addWidget(barre);

    auto *defile = new QScrollArea(this);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both the scroll area and the widget inside it are made transparent, so that the page colour
    // set above shows through.
    defile->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *corps = new QWidget(defile);
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(16, 8, 16, 24);
    colonne->setSpacing(14);

    _recherche = new QLineEdit(corps);
    _recherche->setObjectName(QStringLiteral("recherche"));
    _recherche->setPlaceholderText(QStringLiteral("Rechercher un produit…"));
    _recherche->setClearButtonEnabled(true);
    _recherche->setMinimumHeight(44);
    _recherche->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 12px; padding: 0 12px; }")
                                  .arg(couleur(Theme::Couleurs::bordure)));
    // Each edit, including the clear button, stores the text and redraws. refresh() rebuilds the
    // chips and the result area but leaves this field alone, so the focus and the cursor survive
    // while the user types.
    connect(_recherche, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _requete = texte;
        refresh();
    });
    colonne->addWidget(_recherche);

    auto *contenuPromo = new QWidget;
    auto *promo = new QVBoxLayout(contenuPromo);
    promo->setContentsMargins(0, 0, 0, 0);
    promo->setSpacing(4);
    promo->addWidget(Theme::paragraphe(QStringLiteral("Équipez votre comptoir"), contenuPromo, 18, Theme::Couleurs::blanc, QFont::Bold));
    promo->addWidget(Theme::paragraphe(QStringLiteral("Imprimantes de tickets, rouleaux, lecteurs de codes-barres : testés avec Kovalu."),
                                       contenuPromo, 13, Theme::Couleurs::blanc));
    auto *rangPromo = new QHBoxLayout;
    // Starts empty; refresh() writes the best discount on rolls here, or hides the line when there
    // is none.
    _lignePromo = Theme::paragraphe(QString(), contenuPromo, 13, Theme::Couleurs::ambre, QFont::Bold);
    _lignePromo->setObjectName(QStringLiteral("lignePromo"));
    rangPromo->addWidget(_lignePromo, 1);
    auto *voir = new Shared::AppButton(QStringLiteral("Voir"), [this] { choisirCategorie(ProductCategory::rolls); },
                                       Shared::AppButtonVariant::secondary, contenuPromo);
    // refresh() looks this button up by this exact name, among the children of the promo line's
    // parent. The name there and the shared parent contenuPromo must stay in step with this code.
    voir->setObjectName(QStringLiteral("voirRouleaux"));
    rangPromo->addWidget(voir);
    promo->addLayout(rangPromo);
    _promo = new Shared::BlocNuit(contenuPromo, corps);
    colonne->addWidget(_promo);
    colonne->addWidget(Theme::paragraphe(QStringLiteral("Livraison en 48 à 72 h, paiement à la livraison, aide sur WhatsApp 7 jours sur 7."), corps, 13));

    // The chips have their own scroll area, so that a row wider than the page moves sideways on
    // its own while the page around it doesn't scroll horizontally.
    auto *defilePuces = new QScrollArea(corps);
    defilePuces->setFrameShape(QFrame::NoFrame);
    defilePuces->setWidgetResizable(true);
    defilePuces->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilePuces->setFixedHeight(48);
    _puces = new QWidget(defilePuces);
    auto *rangPuces = new QHBoxLayout(_puces);
    rangPuces->setContentsMargins(0, 0, 0, 0);
    rangPuces->setSpacing(8);
    defilePuces->setWidget(_puces);
    colonne->addWidget(defilePuces);

    // This area receives one of four contents from refresh(): the loading sign, the error with its
    // retry button, the empty message or the grid.
    _zone = new QWidget(corps);
    _zoneLayout = new QVBoxLayout(_zone);
    _zoneLayout->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(_zone);
    colonne->addStretch(1);
    defile->setWidget(corps);
    racine->addWidget(new Shared::LargeurLecture(defile, Shared::kLargeurLecture, this), 1);

    // The bar is added to the root column, below the scroll area and not inside it, so it stays in
    // view while the products scroll.
    _barrePanier = new QFrame(this);
    _barrePanier->setObjectName(QStringLiteral("barrePanier"));
    _barrePanier->setStyleSheet(QStringLiteral("QFrame#barrePanier { background: white; border-top: 1px solid %1; }").arg(couleur(Theme::Couleurs::bordure)));
    auto *rangBarre = new QHBoxLayout(_barrePanier);
    rangBarre->setContentsMargins(16, 10, 16, 10);
    auto *textes = new QVBoxLayout;
    _articles = Theme::paragraphe(QString(), _barrePanier, 13);
    _articles->setObjectName(QStringLiteral("articles"));
    textes->addWidget(_articles);
    _total = Theme::paragraphe(QString(), _barrePanier, 16, Theme::Couleurs::encre, QFont::Bold);
    _total->setObjectName(QStringLiteral("totalPanier"));
    textes->addWidget(_total);
    rangBarre->addLayout(textes, 1);
    auto *voirPanier = new Shared::AppButton(QStringLiteral("Voir le panier"), [this] { Async::launch(ouvrirPanier()); },
                                             Shared::AppButtonVariant::primary, _barrePanier);
    voirPanier->setObjectName(QStringLiteral("voirPanier"));
    rangBarre->addWidget(voirPanier);
    racine->addWidget(_barrePanier);

    _suivi = new Shared::SuiviBureau(this);
    // A change reported by the desktop tracker redraws the page just as a cart change does.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { refresh(); });
    // The first fill must come last: refresh() writes to the badge, the promo line, the chips, the
    // result area and the cart bar, and none of these pointers is tested for null there.
    _watch.refresh();
}

// Used by the chips and by the promo button. The search text is left as it is, so the new category
// applies on top of a query already typed.
void ShopScreen::choisirCategorie(ProductCategory categorie)
{
    _categorie = categorie;
    refresh();
}

// Redraws all that depends on the catalogue, the cart, the category or the search. The three
// watched reads stand at the top, ahead of the early returns, so that a run which ends on the
// loading or error display makes them too.
void ShopScreen::refresh()
{
    const auto &catalogue = _watch(shopCatalogProvider);
    const QList<ShopCartLine> lignes = _watch(shopCartProvider);
    const QString origine = _watch(Shared::Images::apiOriginProvider);

    int unites = 0;
    double total = 0;
    // Counts units, not lines, and sums price × quantity. Two printers at 50 000 and three rolls
    // at 1 000 give 5 units and a total of 103 000.
    for (const auto &l : lignes) {
        unites += l.quantity;
        total += l.product.price * l.quantity;
    }
    _badgePanier->setText(QString::number(unites));
    _badgePanier->adjustSize();
    _badgePanier->setVisible(unites > 0);
    _barrePanier->setVisible(unites > 0);
    _articles->setText(libelleArticles(unites));
    _total->setText(Shared::AmountText::format(total));

    // While the catalogue is loading or has failed, an empty list stands in for it: the promo line
    // is hidden and the chips show 0, with no special case in the code that follows.
    const QList<ShopProduct> produits = catalogue.valueOrNull().value_or(QList<ShopProduct>{});
    // Finds the highest discount among the rolls; other categories don't count. With rolls at 10 %
    // and 25 % and a printer at 40 %, the line reads "Jusqu'à −25 % sur les rouleaux". Zero means
    // no roll is discounted, and it hides both the line and its button.
    int meilleure = 0;
    for (const auto &p : produits)
        if (p.category == ProductCategory::rolls && p.discounted())
            meilleure = std::max(meilleure, p.promoPercent());
    _lignePromo->parentWidget()->findChild<Shared::AppButton *>(QStringLiteral("voirRouleaux"))->setVisible(meilleure > 0);
    _lignePromo->setVisible(meilleure > 0);
    _lignePromo->setText(QStringLiteral("Jusqu'à −") + QString::number(meilleure) + QStringLiteral(" % sur les rouleaux"));

    // The chips are made anew on each run, since their counts and their checked state may both
    // have changed.
    viderLayout(_puces->layout());
    for (ProductCategory c : {ProductCategory::printers, ProductCategory::rolls, ProductCategory::accessories, ProductCategory::all}) {
        // The counts come from the whole catalogue and ignore the search, so they tell the size of
        // a category and not the number of tiles shown below.
        const auto nombre = c == ProductCategory::all
                                ? produits.size()
                                : std::count_if(produits.begin(), produits.end(), [c](const ShopProduct &p) { return p.category == c; });
        auto *puce = new QToolButton(_puces);
        puce->setObjectName(QStringLiteral("puce"));
        puce->setProperty("categorie", int(c));
        puce->setCheckable(true);
        // The new chip takes its state from _categorie and not from the old button, so exactly one
        // chip of the row is checked after each rebuild.
        puce->setChecked(c == _categorie);
        puce->setCursor(Qt::PointingHandCursor);
        puce->setToolButtonStyle(Qt::ToolButtonTextOnly);
        puce->setText(QString(QChar(iconeCategorie(c))) + QStringLiteral("  ") + libelleCategorie(c) + QStringLiteral("  ") + QString::number(nombre));
        puce->setStyleSheet(QStringLiteral("QToolButton { border-radius: 16px; padding: 6px 12px; background: white; color: %1; border: 1px solid %2; }"
                                           "QToolButton:checked { background: %3; color: white; border-color: %3; }")
                                .arg(couleur(Theme::Couleurs::encre), couleur(Theme::Couleurs::bordure), couleur(Theme::Couleurs::vertFonce)));
        QFont police = Theme::textFont(13, QFont::DemiBold);
        // The label mixes words and an icon glyph in one string. The text font comes first and
        // draws the words, and the icon font is the fallback for the glyph that the first one
        // lacks.
        police.setFamilies({police.family(), Theme::iconFont(16).family()});
        puce->setFont(police);
        connect(puce, &QToolButton::clicked, this, [this, c] { choisirCategorie(c); });
        _puces->layout()->addWidget(puce);
    }
    // QLayout has no addStretch(), hence the cast, which holds because the constructor gives
    // _puces a QHBoxLayout. The stretch pushes the chips to the left; viderLayout() removes it
    // with the rest, so stretches don't pile up.
    static_cast<QHBoxLayout *>(_puces->layout())->addStretch(1);

    viderLayout(_zoneLayout);
    // The value is tested before the error, so a catalogue that holds both still shows its
    // products. Without a value, an error offers a retry, and the remaining case is shown as
    // loading.
    if (!catalogue.hasValue()) {
        if (catalogue.hasError()) {
            auto *vide = etatVide(Shared::Icones::nuageBarre, QStringLiteral("Catalogue indisponible. Vérifiez la connexion."), _zone);
            // Retry only invalidates the catalogue provider. The handler itself neither fetches
            // nor redraws.
            auto *reessayer = new Shared::AppButton(QStringLiteral("Réessayer"), [this] { _container.invalidate(shopCatalogProvider); },
                                                    Shared::AppButtonVariant::texte, vide);
            reessayer->setObjectName(QStringLiteral("reessayer"));
            vide->layout()->addWidget(reessayer);
            _zoneLayout->addWidget(vide);
        } else {
            _zoneLayout->addWidget(new Shared::ChargementDiscret(28, _zone), 0, Qt::AlignCenter);
        }
        return;
    }
    const QList<ShopProduct> filtres = filtrer(produits, _categorie, _requete);
    if (filtres.isEmpty()) {
        // Trimmed as in filtrer(), so that a query of spaces is treated as no query and the
        // message speaks of the category instead of quoting a blank.
        const QString q = _requete.trimmed();
        _zoneLayout->addWidget(q.isEmpty() ? etatVide(Shared::Icones::stock, QStringLiteral("Aucun produit dans cette catégorie"), _zone)
                                           : etatVide(Shared::Icones::rechercheVide, QStringLiteral("Aucun résultat pour « ") + q + QStringLiteral(" »"), _zone));
        return;
    }
    auto *grille = new QWidget(_zone);
    grille->setObjectName(QStringLiteral("grille"));
    auto *flux = new Shared::FlowLayout(12, 12, grille);
    for (const ShopProduct &p : filtres) {
        QWidget *tuile = carte(p, lignes);
        flux->addWidget(tuile);
    }
    Q_UNUSED(origine);
    _zoneLayout->addWidget(grille);
}

// Builds one tile of fixed size. Its foot has three states: a sold-out tag, a round add button
// when the product isn't in the cart, or a stepper below the price when it is.
QWidget *ShopScreen::carte(const ShopProduct &p, const QList<ShopCartLine> &lignes)
{
    // The product is captured by copy, because the tile outlives the filtered list it comes from,
    // a local of refresh().
    auto *tuile = new CarteProduit([this, p] { Async::launch(ouvrirDetails(p)); }, _zone);
    tuile->setProperty("produitId", p.id);
    tuile->setFixedSize(204, 336);
    auto *colonne = new QVBoxLayout(tuile);
    colonne->setContentsMargins(10, 10, 10, 10);
    colonne->setSpacing(6);
    // A plain read is enough here: refresh(), which calls this method, already watches the origin
    // and rebuilds the tiles.
    colonne->addWidget(visuel(p, 132, _container.read(Shared::Images::apiOriginProvider), tuile));
    auto *nom = Theme::paragraphe(p.name, tuile, 14, Theme::Couleurs::encre, QFont::DemiBold);
    nom->setObjectName(QStringLiteral("nom"));
    // Caps the name at two lines plus 2 pixels of slack, so that a long name can't push the price
    // out of the tile. With a line spacing of 20 the limit is 42 pixels.
    nom->setMaximumHeight(nom->fontMetrics().lineSpacing() * 2 + 2);
    colonne->addWidget(nom);
    auto *accroche = new QLabel(tuile);
    // The tile is 204 wide with margins of 10, which leaves 184 pixels; cutting the tagline at 180
    // keeps it on one line inside them.
    accroche->setText(accroche->fontMetrics().elidedText(p.tagline, Qt::ElideRight, 180));
    accroche->setStyleSheet(QStringLiteral("color: %1;").arg(couleur(Theme::Couleurs::encreDouce)));
    colonne->addWidget(accroche);
    colonne->addStretch(1);
    auto *rang = new QHBoxLayout;
    rang->addWidget(prix(p, 13, tuile), 1);
    const int quantite = quantiteDe(lignes, p.id);
    // The lambdas below capture this reference, which binds them to the notifier itself and not to
    // this local variable. The notifier must therefore live as long as the tile's buttons.
    auto &panier = _container.read(shopCartProvider.notifier());
    if (p.stock < 1) {
        auto *rupture = new QLabel(QStringLiteral("Rupture"), tuile);
        rupture->setObjectName(QStringLiteral("rupture"));
        rupture->setStyleSheet(QStringLiteral("color: #6E6257; background: %1; border-radius: 10px; padding: 2px 8px;").arg(couleur(Theme::Couleurs::grisClair)));
        rang->addWidget(rupture);
    } else if (quantite == 0) {
        auto *ajouter = boutonIcone(Shared::Icones::ajouter, QStringLiteral("Ajouter au panier"), QStringLiteral("ajouter"), tuile);
        ajouter->setStyleSheet(QStringLiteral("QToolButton { color: white; background: %1; border-radius: 18px; }").arg(couleur(Theme::Couleurs::vert)));
        ajouter->setFixedSize(36, 36);
        connect(ajouter, &QToolButton::clicked, this, [&panier, p] { panier.add(p); });
        rang->addWidget(ajouter);
    }
    colonne->addLayout(rang);
    if (p.stock >= 1 && quantite > 0) {
        std::function<void()> plus;
        // The plus action is left empty once the cart holds all the stock, which greys the button.
        // With a stock of 3, a quantity of 2 still allows one more and a quantity of 3 doesn't.
        if (quantite < p.stock)
            plus = [&panier, p] { panier.add(p); };
        colonne->addWidget(stepper(quantite, [&panier, p] { panier.decrement(p); }, plus, tuile), 0, Qt::AlignHCenter);
    }
    return tuile;
}

// The product is taken by value, because the coroutine is suspended while the sheet is open and a
// reference to the caller's product could dangle by then.
QCoro::Task<void> ShopScreen::ouvrirDetails(ShopProduct produit)
{
    // A local reference lets the builder capture the container without capturing the page.
    auto &container = _container;
    Shared::ConstructeurContenu constructeur = [&container, produit](Shared::Dialogue &d) {
        return new FeuilleProduit(container, d, produit);
    };
    // The sheet opens at its maximum, 0.78, so it can't grow from there, and 0.5 is the lowest
    // height it accepts.
    const Shared::OptionsFeuille options{.backgroundColor = QColor(Qt::white), .isScrollControlled = true, .showDragHandle = false,
                                         .hauteurs = Shared::OptionsFeuille::Hauteurs{.initiale = 0.78, .minimum = 0.5, .maximum = 0.78}};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), this, options);
    co_await std::move(feuille);
}

QCoro::Task<void> ShopScreen::ouvrirPanier()
{
    auto &container = _container;
    // The page is handed to the cart sheet, which shows its messages over it and tests it for the
    // desktop layout.
    QWidget *ecran = this;
    Shared::ConstructeurContenu constructeur = [&container, ecran](Shared::Dialogue &d) { return new FeuillePanier(container, d, ecran); };
    const Shared::OptionsFeuille options{.backgroundColor = QColor(Qt::white), .isScrollControlled = true, .showDragHandle = false};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), this, options);
    co_await std::move(feuille);
}

// The picture, texts and prices are built once from the sheet's own copy of the product. Only the
// footer follows the cart, so a catalogue change while the sheet is open doesn't alter the stock
// or the price shown here.
FeuilleProduit::FeuilleProduit(State::ProviderContainer &container, Shared::Dialogue &dialogue, ShopProduct produit, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _produit(std::move(produit)), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("FeuilleProduit"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 12, 20, 16);
    colonne->setSpacing(10);
    colonne->addWidget(visuel(_produit, 180, container.read(Shared::Images::apiOriginProvider), this));
    colonne->addWidget(Theme::paragraphe(_produit.name, this, 20, Theme::Couleurs::encre, QFont::Bold));
    QString categorie = libelleCategorie(_produit.category);
    if (_produit.isPopular)
        categorie += QStringLiteral(" · Populaire");
    colonne->addWidget(Theme::paragraphe(categorie, this, 13));
    auto *rangPrix = new QHBoxLayout;
    if (_produit.discounted()) {
        auto *ancien = new QLabel(QStringLiteral("<s>%1</s>").arg(_produit.oldPriceLabel().toHtmlEscaped()), this);
        ancien->setObjectName(QStringLiteral("ancienPrix"));
        rangPrix->addWidget(ancien);
        auto *remise = new QLabel(QStringLiteral("−") + QString::number(_produit.promoPercent()) + u'%', this);
        remise->setStyleSheet(QStringLiteral("color: white; background: #C62828; border-radius: 8px; padding: 2px 8px;"));
        rangPrix->addWidget(remise);
    }
    auto *actuel = Theme::paragraphe(_produit.priceLabel(), this, 22, Theme::Couleurs::vert, QFont::Bold);
    actuel->setObjectName(QStringLiteral("prix"));
    rangPrix->addWidget(actuel, 1);
    colonne->addLayout(rangPrix);
    auto *stock = _produit.stock > 0 ? Theme::paragraphe(QStringLiteral("✓ En stock"), this, 13, Theme::Couleurs::vert, QFont::DemiBold)
                                     : Theme::paragraphe(QStringLiteral("Produit momentanément en rupture de stock."), this, 13, Theme::Couleurs::erreur);
    stock->setObjectName(QStringLiteral("stock"));
    // The box is added to the style the paragraph already has. Setting a new style sheet alone
    // would throw away what that one contains.
    if (_produit.stock <= 0)
        stock->setStyleSheet(stock->styleSheet() + QStringLiteral("background: %1; border-radius: 8px; padding: 8px;").arg(couleur(Theme::Couleurs::erreurPale)));
    colonne->addWidget(stock);
    // The heading and the chips are skipped together, so that a product without specs doesn't show
    // a title with nothing under it.
    if (!_produit.specs.isEmpty()) {
        colonne->addWidget(Theme::paragraphe(QStringLiteral("Caractéristiques"), this, 14, Theme::Couleurs::encre, QFont::Bold));
        auto *specs = new QWidget(this);
        auto *flux = new Shared::FlowLayout(6, 6, specs);
        for (const QString &s : _produit.specs) {
            auto *puce = new QLabel(s, specs);
            puce->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; padding: 3px 10px;").arg(couleur(Theme::Couleurs::grisClair)));
            flux->addWidget(puce);
        }
        colonne->addWidget(specs);
    }
    colonne->addWidget(Theme::paragraphe(QStringLiteral("Description"), this, 14, Theme::Couleurs::encre, QFont::Bold));
    colonne->addWidget(Theme::paragraphe(_produit.description, this, 13));
    // The footer must exist before the first refresh at the end of the constructor, since
    // refresh() empties and fills its layout.
    _pied = new QWidget(this);
    _pied->setLayout(new QHBoxLayout);
    _pied->layout()->setContentsMargins(0, 8, 0, 0);
    colonne->addWidget(_pied);
    _watch.refresh();
}

void FeuilleProduit::refresh()
{
    // Watched ahead of the sold-out return, so this read happens in both cases.
    const QList<ShopCartLine> lignes = _watch(shopCartProvider);
    viderLayout(_pied->layout());
    auto &panier = _container.read(shopCartProvider.notifier());
    // Without stock, a disabled button takes the whole footer, and neither the stepper nor the add
    // action is built.
    if (_produit.stock <= 0) {
        auto *rupture = new Shared::AppButton(QStringLiteral("Rupture de stock"), {}, Shared::AppButtonVariant::primary, _pied);
        rupture->setObjectName(QStringLiteral("ruptureStock"));
        rupture->setEnabled(false);
        rupture->setFullWidth(true);
        _pied->layout()->addWidget(rupture);
        return;
    }
    const int quantite = quantiteDe(lignes, _produit.id);
    std::function<void()> plus;
    if (quantite < _produit.stock)
        plus = [&panier, p = _produit] { panier.add(p); };
    _pied->layout()->addWidget(stepper(quantite, [&panier, p = _produit] { panier.decrement(p); }, plus, _pied));
    // The actions below capture copies of the product and the dialogue pointer, and not the sheet,
    // so they can finish after the dialogue has started to close.
    const ShopProduct produit = _produit;
    Shared::Dialogue *dialogue = &_dialogue;
    // At quantity 0 the button adds one unit and closes. Otherwise the stepper has already written
    // its changes to the cart, so "Mettre à jour le panier" only closes the sheet and confirms.
    auto *action = quantite == 0
                       ? new Shared::AppButton(QStringLiteral("Ajouter au panier"), [&panier, produit, dialogue] {
                             // The parent is fetched before the dialogue closes, because the
                             // message is shown after that and needs a widget that is still on
                             // screen.
                             QWidget *contexte = dialogue->parentWidget();
                             panier.add(produit);
                             dialogue->fermerAvec(true);
                             Shared::AppSnackbar::success(contexte, QStringLiteral("« ") + produit.name + QStringLiteral(" » ajouté au panier."));
                         }, Shared::AppButtonVariant::primary, _pied)
                       : new Shared::AppButton(QStringLiteral("Mettre à jour le panier"), [dialogue] {
                             QWidget *contexte = dialogue->parentWidget();
                             dialogue->fermerAvec(true);
                             Shared::AppSnackbar::success(contexte, QStringLiteral("Panier mis à jour."));
                         }, Shared::AppButtonVariant::primary, _pied);
    action->setObjectName(QStringLiteral("actionPanier"));
    action->setIcone(quantite == 0 ? Shared::Icones::ajouter : Shared::Icones::panier);
    _pied->layout()->addWidget(action);
}

// Builds the title, the total and the order button once; refresh() fills the list between them.
// The page is kept so that messages can appear over it.
FeuillePanier::FeuillePanier(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *ecran, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _ecran(ecran), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("FeuillePanier"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 12, 20, 16);
    colonne->setSpacing(10);
    auto *tete = new QHBoxLayout;
    tete->addWidget(Theme::paragraphe(QStringLiteral("Votre commande"), this, 20, Theme::Couleurs::encre, QFont::Bold), 1);
    // The close button is added only when the page isn't in the desktop layout. This is decided
    // once, when the sheet is built.
    if (!Shared::estBureau(ecran)) {
        auto *fermer = boutonIcone(Shared::Icones::fermer, QStringLiteral("Fermer"), QStringLiteral("fermer"), this);
        connect(fermer, &QToolButton::clicked, this, [this] { _dialogue.reject(); });
        tete->addWidget(fermer);
    }
    colonne->addLayout(tete);
    _liste = new QWidget(this);
    _lignes = new QVBoxLayout(_liste);
    _lignes->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(_liste, 1);
    auto *pied = new QHBoxLayout;
    pied->addWidget(Theme::paragraphe(QStringLiteral("Total"), this, 15, Theme::Couleurs::encre, QFont::DemiBold), 1);
    _total = Theme::paragraphe(QString(), this, 18, Theme::Couleurs::encre, QFont::Bold);
    _total->setObjectName(QStringLiteral("total"));
    pied->addWidget(_total);
    colonne->addLayout(pied);
    colonne->addWidget(Theme::paragraphe(QString(QChar(Shared::Icones::livraison)) + QStringLiteral("  Livraison et paiement confirmés par WhatsApp"), this, 12));
    _commander = new Shared::AppButton(QStringLiteral("Commander via WhatsApp"), [this] { Async::launch(commander()); },
                                       Shared::AppButtonVariant::primary, this);
    _commander->setObjectName(QStringLiteral("commander"));
    _commander->setIcone(Shared::Icones::discussion);
    _commander->setFullWidth(true);
    colonne->addWidget(_commander);
    // Runs last because refresh() uses _lignes, _total and _commander, which are set above.
    _watch.refresh();
}

// Rebuilds the rows, the total and the state of the order button. It runs on cart changes and is
// also called by commander() when an order starts and ends.
void FeuillePanier::refresh()
{
    const QList<ShopCartLine> lignes = _watch(shopCartProvider);
    auto &panier = _container.read(shopCartProvider.notifier());
    viderLayout(_lignes);
    double total = 0;
    // The loop below then has nothing to do and the total stays at 0, so no early return is needed
    // and the button at the end is still updated.
    if (lignes.isEmpty()) {
        auto *vide = etatVide(Shared::Icones::panier, QStringLiteral("Votre panier est vide"), _liste);
        vide->layout()->addWidget(Theme::paragraphe(QStringLiteral("Parcourez la boutique et ajoutez vos produits."), vide, 13));
        _lignes->addWidget(vide);
    }
    for (const ShopCartLine &l : lignes) {
        total += l.product.price * l.quantity;
        auto *rang = new QWidget(_liste);
        rang->setObjectName(QStringLiteral("lignePanier"));
        rang->setProperty("produitId", l.product.id);
        auto *ligne = new QHBoxLayout(rang);
        ligne->setContentsMargins(0, 4, 0, 4);
        auto *icone = new QLabel(QString(QChar(l.product.icon)), rang);
        icone->setFont(Theme::iconFont(24));
        ligne->addWidget(icone);
        auto *nom = new QLabel(rang);
        // Names are cut at 200 pixels with an ellipsis, which keeps the stepper, the subtotal and
        // the remove button in the row.
        nom->setText(nom->fontMetrics().elidedText(l.product.name, Qt::ElideRight, 200));
        ligne->addWidget(nom, 1);
        std::function<void()> plus;
        // The limit is the stock stored in the cart line, not the one in the current catalogue: at
        // 4 units out of 4 the plus is greyed.
        if (l.quantity < l.product.stock)
            plus = [&panier, p = l.product] { panier.add(p); };
        ligne->addWidget(stepper(l.quantity, [&panier, p = l.product] { panier.decrement(p); }, plus, rang));
        auto *sous = new QLabel(l.subtotalLabel(), rang);
        sous->setObjectName(QStringLiteral("sousTotal"));
        ligne->addWidget(sous);
        auto *retirer = boutonIcone(Shared::Icones::supprimer, QStringLiteral("Retirer du panier"), QStringLiteral("retirer"), rang);
        QWidget *ecran = _ecran;
        // The line is copied into the handler, because l refers to a list local to refresh(). The
        // message goes over the page when there is one, and over this sheet otherwise.
        connect(retirer, &QToolButton::clicked, this, [&panier, p = l.product, ecran, this] {
            panier.remove(p);
            Shared::AppSnackbar::info(ecran ? ecran : this, QStringLiteral("« ") + p.name + QStringLiteral(" » retiré."));
        });
        ligne->addWidget(retirer);
        _lignes->addWidget(rang);
    }
    _total->setText(Shared::AmountText::format(total));
    // The busy state disables the button itself; an empty cart leaves nothing to order.
    _commander->setLoading(_occupe);
    // Comes after setLoading(), so that for an empty cart this call has the last word on whether
    // the button is enabled.
    if (lignes.isEmpty())
        _commander->setEnabled(false);
}

// Sends the cart as an order and keeps the button busy meanwhile. Success and failure both pass
// through the same cleanup; a failure is then thrown on to the launcher.
QCoro::Task<void> FeuillePanier::commander()
{
    // The flag turns away a second call while the first is still waiting, so that one cart isn't
    // ordered twice at once.
    if (_occupe)
        co_return;
    // The token is taken before the first wait and kept in the coroutine's own frame, so it can be
    // asked later even if the sheet no longer exists.
    const Async::StopToken stop = _lifetime.token();
    _occupe = true;
    refresh();
    // The order works on a copy of the lines, so changes made to the cart during the wait don't
    // alter it.
    const QList<ShopCartLine> lignes = _container.read(shopCartProvider);
    std::exception_ptr echec;
    try {
        auto commande = commanderSurWhatsApp(_container, lignes, _ecran);
        co_await std::move(commande);
    } catch (const Async::Cancelled &) {
        // A cancellation leaves at once and skips the cleanup below, which would touch members of
        // the sheet.
        throw;
    } catch (...) {
        // The error is stored instead of thrown, so that the button can be released first.
        echec = std::current_exception();
    }
    // The sheet may have been closed during the wait. Its members are touched only if no stop was
    // requested; otherwise the flag and the widgets are left alone.
    if (!stop.stopRequested()) {
        _occupe = false;
        refresh();
    }
    // Reached even when the sheet is gone, which works because echec is a local of the coroutine.
    // Without this, a failed order would look like a successful one to the caller.
    if (echec)
        std::rethrow_exception(echec);
}

} // namespace Kovalu::Materiel

#include "moc_shop_screen.cpp"
