/*
 * Builds three widgets for the stock list: filter chips with their counts, the bar shown while
 * products are being picked, and the tools menu. None of them changes stock or keeps the chosen
 * filter for itself: a touch goes out through a callback given by the caller. The chips show a new
 * state when montrer is called with new options, while the selection bar takes its options at
 * construction and afterwards adapts only one label to its width. The tools menu and its dot are
 * worked out from the same two counts and the shop's activity, so their conditions have to agree.
 */
#include "features/stock/screens/stock_elements.h"

#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

using namespace Theme::Couleurs;
using Models::Activite::Fonction;
using Models::Activite::Metier;

// Gives the "#rrggbb" form that the style sheets below take. QColor::name() leaves out the alpha,
// so a translucent colour would come out opaque.
QString nom(QRgb c)
{
    return QColor::fromRgba(c).name();
}

bool estRestaurantStock(const Models::Activite::ActiviteBoutique &activite)
{
    return activite.metier() == Metier(Metier::restaurant);
}

} // namespace

// ---- Quick filters --------------------------------------------------------------------------

StockFilter FiltresRapides::apresToucher(StockFilter courant, StockFilter puce)
{
    // Touching the current chip switches back to the full list: with ruptures current, ruptures
    // gives tous, and alertes gives alertes. Touching tous while it is current gives tous again.
    return puce == courant ? StockFilter::tous : puce;
}

// Creates the chips once, without counts or colours, and leaves those to montrer. Later updates
// reuse the same buttons, so the connections made here stay valid.
FiltresRapides::FiltresRapides(Options options, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"FiltresRapides"_s);
    auto *dehors = new QHBoxLayout(this);
    dehors->setContentsMargins(0, 0, 0, 0);
    auto *defile = new QScrollArea;
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    defile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The band fills the scroll area when there is room, and scrolls sideways once the chips'
    // minimum widths no longer fit.
    defile->setWidgetResizable(true);
    defile->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    auto *bande = new QWidget;
    bande->setStyleSheet(u"background: transparent;"_s);
    auto *ligne = new QHBoxLayout(bande);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(8);
    const struct {
        QString mot;
        QRgb couleur;
        StockFilter filtre;
    } puces[] = {{u"produits"_s, encre, StockFilter::tous},
                 {u"Finis"_s, erreur, StockFilter::ruptures},
                 {u"Bientôt finis"_s, ambreFonce, StockFilter::alertes}};
    for (const auto &p : puces) {
        auto *bouton = new QPushButton;
        bouton->setCursor(Qt::PointingHandCursor);
        bouton->setMinimumHeight(40);
        // Carries the filter as a plain int, so a chip can be recognised without reading its
        // label.
        bouton->setProperty("filtre", int(p.filtre));
        // The count in bold in its colour (grey below 1), then the word.
        auto *contenu = new QHBoxLayout(bouton);
        contenu->setContentsMargins(14, 0, 14, 0);
        contenu->setSpacing(6);
        auto *compte = new QLabel;
        compte->setObjectName(u"comptePuce"_s);
        compte->setFont(Theme::textFontPx(14, QFont::Bold));
        auto *mot = new QLabel(p.mot);
        mot->setObjectName(u"motPuce"_s);
        for (QLabel *l : {compte, mot}) {
            // The labels cover the button, so they let mouse events through and the press and
            // hover reach it.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            contenu->addWidget(l);
        }
        bouton->setText(QString());
        const StockFilter filtre = p.filtre;
        // The chip's filter is captured by value because the puces array dies with the
        // constructor. The current filter is read from _options at the time of the click, so the
        // toggle works against what montrer showed last.
        connect(bouton, &QPushButton::clicked, this, [this, filtre] {
            // A copy: the action may show new options.
            const auto action = _options.onFiltre;
            if (action)
                action(apresToucher(_options.courant, filtre));
        });
        ligne->addWidget(bouton);
        _puces.append(bouton);
        _etats.push_back({.bouton = bouton, .compte = compte, .mot = mot, .libelle = p.mot, .couleur = p.couleur,
                          .filtre = p.filtre});
    }
    // Has to come after the loop, since montrer walks _etats to fill in the chips. The options are
    // moved only here and must not be read below.
    montrer(std::move(options));
    ligne->addStretch();
    defile->setWidget(bande);
    defile->setFixedHeight(44);
    dehors->addWidget(defile);
}

// Replaces the options, callback included, and updates the chips in place. It calls no callback,
// so it may be run from inside onFiltre.
void FiltresRapides::montrer(Options options)
{
    _options = std::move(options);
    for (Puce &p : _etats) {
        const bool courante = p.filtre == _options.courant;
        const int compte = p.filtre == StockFilter::tous     ? _options.total
                           : p.filtre == StockFilter::ruptures ? _options.finis
                                                               : _options.bientotFinis;
        // The object name follows the state: looking up "PuceCourante" finds the chip of the
        // current filter.
        p.bouton->setObjectName(courante ? u"PuceCourante"_s : u"Puce"_s);
        p.compte->setText(QString::number(compte));
        // The button has no text of its own, only child labels, so it needs a spoken name such as
        // "3 Finis".
        p.bouton->setAccessibleName(QString::number(compte) + u' ' + p.libelle);
        // Two digits sum up all that the styling depends on: an empty, current chip gives "11", a
        // chip at 5 that is not current gives "00". Going from 5 to 7 keeps the key, so the style
        // sheets are not set again. A new look that depends on anything else must add it to this
        // key.
        const QString style = u"%1%2"_s.arg(compte < 1).arg(courante);
        if (style != p.style) {
            p.style = style;
            p.compte->setStyleSheet(u"color: %1; background: transparent;"_s.arg(nom(compte < 1 ? encreEteinte : p.couleur)));
            p.mot->setFont(Theme::textFontPx(14, courante ? QFont::DemiBold : QFont::Normal));
            p.mot->setStyleSheet(u"color: %1; background: transparent;"_s.arg(nom(courante ? vert : encre)));
            p.bouton->setStyleSheet(u"QPushButton { background: %1; border: 1px solid %2; border-radius: 20px; }"
                                    "QPushButton:hover { border-color: %3; }"_s
                                        .arg(nom(courante ? vertPale : blanc), nom(courante ? vertPale : bordure), nom(sauge)));
        }
        // A push button's size hint ignores the layout inside it, so the width is set by hand: 34
        // is the two side margins of 14 plus the spacing of 6. This stays outside the style test
        // because going from 9 to 10 widens the text without changing the key.
        p.bouton->setMinimumWidth(p.compte->sizeHint().width() + p.mot->sizeHint().width() + 34);
    }
}

// ---- Selection bar --------------------------------------------------------------------------

BarreChoix::BarreChoix(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName(u"BarreChoix"_s);
    setMinimumHeight(56);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(8, 6, 12, 6);
    ligne->setSpacing(8);
    _fermer = new QToolButton;
    _fermer->setObjectName(u"FermerChoix"_s);
    _fermer->setToolTip(u"Fermer le choix"_s);
    _fermer->setText(QString(QChar(Shared::Icones::fermer)));
    _fermer->setFont(Theme::iconFont(22));
    _fermer->setAutoRaise(true);
    _fermer->setFixedSize(40, 40);
    _fermer->setCursor(Qt::PointingHandCursor);
    connect(_fermer, &QToolButton::clicked, this, [this] {
        if (_options.onFermer)
            _options.onFermer();
    });
    // Three wordings: an invitation at 0, "1 choisi", then the plural, as in "3 choisis".
    _compte = new QLabel(_options.choisis == 0 ? u"Touchez les produits"_s
                                               : QString::number(_options.choisis) +
                                                     (_options.choisis == 1 ? u" choisi"_s : u" choisis"_s));
    _compte->setObjectName(u"CompteChoix"_s);
    _compte->setFont(Theme::textFontPx(15, QFont::DemiBold));
    ligne->addWidget(_fermer);
    ligne->addWidget(_compte, 1);
    // With nothing visible there is nothing to choose, so the button is not created and majTout
    // has to cope with its absence.
    if (_options.visibles >= 1) {
        _tout = new QPushButton;
        _tout->setObjectName(u"ToutChoisir"_s);
        _tout->setFlat(true);
        _tout->setCursor(Qt::PointingHandCursor);
        _tout->setFont(Theme::textFontPx(14, QFont::DemiBold));
        _tout->setStyleSheet(u"QPushButton { color: %1; border: none; padding: 8px; }"_s.arg(nom(vert)));
        connect(_tout, &QPushButton::clicked, this, [this] {
            if (_options.onToutBasculer)
                _options.onToutBasculer();
        });
        ligne->addWidget(_tout);
    }
    _modifier = new QPushButton(QString(QChar(Shared::Icones::modifier)) + u"  Modifier"_s);
    _modifier->setText(u"Modifier"_s);
    _modifier->setObjectName(u"ModifierChoix"_s);
    // Leaving onModifier empty is how the caller greys the button out.
    _modifier->setEnabled(bool(_options.onModifier));
    _modifier->setCursor(Qt::PointingHandCursor);
    _modifier->setMinimumHeight(40);
    _modifier->setFont(Theme::textFontPx(14, QFont::DemiBold));
    _modifier->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; border-radius: 20px; padding: 0 18px; }"
                             "QPushButton:disabled { background: %2; color: %3; }"_s
                                 .arg(nom(vert), nom(grisClair), nom(encreEteinte)));
    connect(_modifier, &QPushButton::clicked, this, [this] {
        if (_options.onModifier)
            _options.onModifier();
    });
    ligne->addWidget(_modifier);
    // Gives the button a first label; resizeEvent corrects it once the bar has its real width.
    majTout();
}

void BarreChoix::majTout()
{
    if (!_tout)
        return;
    // With 12 visible products, a bar 439 wide shows "Tout (12)" and one 440 wide shows "Tout
    // choisir (12)". Once all are chosen, the same limit picks between "Aucun" and "Tout enlever".
    const bool court = width() < 440;
    if (_options.tousChoisis)
        _tout->setText(court ? u"Aucun"_s : u"Tout enlever"_s);
    else
        _tout->setText((court ? u"Tout ("_s : u"Tout choisir ("_s) + QString::number(_options.visibles) + u')');
}

void BarreChoix::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    majTout();
}

void BarreChoix::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor::fromRgba(bordure));
    // The line takes the last pixel row: y = 55 for a bar 56 high.
    p.drawLine(0, height() - 1, width(), height() - 1);
}

// ---- Tools menu -----------------------------------------------------------------------------

QList<Shared::Desktop::EntreeOutil> entreesOutils(int inventairesAValider, int mouvementsRecents,
                                                  const Models::Activite::ActiviteBoutique &activite)
{
    using Shared::Desktop::entreeOutil;
    // Each entry carries its Outil inside a QVariant; menuOutils takes it out again with
    // value<Outil>(), so both ends must keep the same type.
    auto v = [](Outil o) { return QVariant::fromValue(o); };
    const bool restaurant = estRestaurantStock(activite);
    QList<Shared::Desktop::EntreeOutil> entrees;
    if (restaurant)
        entrees << entreeOutil(v(Outil::options), Shared::Icones::couverts, u"Options et suppléments"_s, u"Cuisson, accompagnements, formules"_s);
    entrees << entreeOutil(v(Outil::modifierPlusieurs), Shared::Icones::epingleMaison,
                           restaurant ? u"Modifier plusieurs plats"_s : u"Modifier plusieurs produits"_s,
                           u"Même quantité, prix ou rayon d’un coup"_s);
    // Without this function the entry is left out together with its count, and pastilleOutils
    // repeats the same test.
    if (activite.a(Fonction::inventaire))
        entrees << entreeOutil(v(Outil::inventaire), Shared::Icones::vueListe, u"Compter le stock"_s, u"Vérifier ce qui reste en rayon"_s,
                               {.compte = inventairesAValider});
    // Present for every activity, which is why pastilleOutils counts movements without a
    // condition.
    entrees << entreeOutil(v(Outil::mouvements), Shared::Icones::echange, u"Entrées et sorties"_s, u"Tout ce qui a bougé dans le stock"_s,
                           {.compte = mouvementsRecents});
    entrees << entreeOutil(v(Outil::categories), Shared::Icones::rayon, u"Rayons"_s, u"Ranger les produits par famille"_s);
    if (activite.a(Fonction::arrivages))
        entrees << entreeOutil(v(Outil::commandes), Shared::Icones::livraison, u"Arrivages"_s, u"Marchandise reçue des fournisseurs"_s);
    if (activite.a(Fonction::transferts))
        entrees << entreeOutil(v(Outil::transferts), Shared::Icones::echange, u"Autres boutiques"_s, u"Envoyer du stock à une boutique"_s);
    entrees << entreeOutil(v(Outil::importer), Shared::Icones::importer, u"Importer"_s, u"Depuis Odoo ou un fichier Excel"_s);
    entrees << Shared::Desktop::separateurOutil();
    entrees << entreeOutil(v(Outil::actualiser), Shared::Icones::actualiser, u"Actualiser"_s, u"Recharger la liste"_s);
    return entrees;
}

bool pastilleOutils(int inventairesAValider, int mouvementsRecents, const Models::Activite::ActiviteBoutique &activite)
{
    // The dot must lead to an entry that shows a count. With 2 inventories to validate, no
    // movement and a shop without the inventaire function, it stays off, since the menu has no
    // such entry.
    return (inventairesAValider > 0 && activite.a(Fonction::inventaire)) || mouvementsRecents > 0;
}

Shared::Desktop::RoueOutils *menuOutils(int inventairesAValider, int mouvementsRecents,
                                        const Models::Activite::ActiviteBoutique &activite,
                                        std::function<void(Outil)> onOutil, QColor couleur)
{
    // Created without a parent: the caller receives it and has to place it in a widget or layout
    // that will own it.
    auto *roue = new Shared::Desktop::RoueOutils(
        entreesOutils(inventairesAValider, mouvementsRecents, activite),
        [onOutil = std::move(onOutil)](const QVariant &valeur) {
            // An empty onOutil is accepted, and choosing a tool then does nothing.
            if (onOutil)
                onOutil(valeur.value<Outil>());
        },
        pastilleOutils(inventairesAValider, mouvementsRecents, activite), couleur);
    roue->setObjectName(u"MenuOutils"_s);
    return roue;
}

} // namespace Kovalu::Stock

#include "moc_stock_elements.cpp"
