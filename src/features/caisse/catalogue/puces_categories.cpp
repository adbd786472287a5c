/*
 * Turns the category list and the current choice into two rows of chips, then lays them out as
 * widgets. The pure functions come first: rangeesPuces decides the chips, their lit state and what
 * a tap chooses, while tiennent and replier work out what a folded second row may show from
 * measured widths. PucesCategories holds the last data and choice, and reconstruire throws both
 * rows away and builds them anew from these. A tap on a category chip only writes the shared
 * choice; the new rows appear when the owner calls afficher again. The fold chip instead changes
 * local state and rebuilds by itself.
 */
#include "features/caisse/catalogue/puces_categories.h"

#include "framework/ui/next_turn.h"
#include "shared/defilement_lateral.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// Gap between two chips, used both in the line arithmetic of tiennent and as the spacing of the
// layouts; the two must agree, or the computed lines would no longer match the drawn ones.
constexpr int kEcart = 8;

QFont policePuce(bool choisie, qreal echelle = 1.0)
{
    QFont f = Theme::textFont(12.5 * echelle, choisie ? QFont::DemiBold : QFont::Medium);
    return f;
}

// The fold chip is never lit and has no colour, so its width is that of the plain label replier
// reserved room for.
Puce bascule(const QString &libelle, std::function<void()> action)
{
    return {.libelle = libelle, .choisie = false, .action = std::move(action), .couleur = std::nullopt};
}

} // namespace

// Each action keeps its own copy of the choice as it was when the rows were built, so the rows
// must be built again after a change of choice or a second tap would compare with a stale value.
// With no top-level category both rows stay empty, even when sansRayon is true.
RangeesPuces rangeesPuces(const QList<Shared::Categorie> &categories, const std::optional<QString> &choix,
                          const QHash<QString, QColor> &couleurs, bool sansRayon,
                          std::function<void(std::optional<QString>)> choisir)
{
    RangeesPuces r;
    const QList<Shared::Categorie> racines = Shared::sousRayons(std::nullopt, categories);
    if (racines.isEmpty())
        return r;
    auto connue = [&](const QString &id) {
        return std::any_of(categories.begin(), categories.end(), [&](const Shared::Categorie &c) { return c.id == id; });
    };
    // The marker and ids absent from the list are left out here, so they open no branch and light
    // no category chip.
    std::optional<QString> effective;
    if (choix && *choix != kSansCategorie && connue(*choix))
        effective = choix;
    const QStringList lignee = effective ? Shared::idsLignee(*effective, categories) : QStringList();
    // A category with children opens itself and a leaf opens its parent, so the leaf stays visible
    // among its siblings. Take Boissons > Sodas > Light: choosing Sodas or Light opens Sodas both
    // times. A top-level leaf without a parent opens nothing, and the second row stays empty.
    std::optional<QString> ouverte;
    if (effective) {
        if (!Shared::sousRayons(effective, categories).isEmpty())
            ouverte = effective;
        else
            ouverte = Shared::parentDe(*effective, categories);
    }
    r.categorieOuverte = ouverte;
    auto couleurDe = [&](const QString &id) -> std::optional<QColor> {
        const auto it = couleurs.constFind(id);
        return it == couleurs.cend() ? std::nullopt : std::optional<QColor>(*it);
    };

    r.premiere.push_back({.libelle = u"Tout"_s, .choisie = !choix, .action = [choisir] { choisir(std::nullopt); }});
    // The top-level chip is lit for a choice anywhere below it, but a tap clears the choice only
    // when that very category is chosen. With Light chosen, Boissons is lit and a tap on it moves
    // the choice up to Boissons.
    for (const auto &c : racines) {
        const QString id = c.id;
        r.premiere.push_back({.libelle = c.nom,
                              .choisie = !lignee.isEmpty() && lignee.first() == id,
                              .action = [choisir, choix, id] { choisir(choix == id ? std::nullopt : std::optional(id)); },
                              .couleur = couleurDe(id)});
    }
    if (sansRayon) {
        r.premiere.push_back({.libelle = Shared::kSansRayon,
                              .choisie = choix == kSansCategorie,
                              .action = [choisir, choix] {
                                  choisir(choix == kSansCategorie ? std::nullopt : std::optional(kSansCategorie));
                              }});
    }
    if (ouverte) {
        const QString id = *ouverte;
        // The step-back chip appears only when the open category is below the top level; otherwise
        // the first row already shows it. With Sodas open it reads "‹ Sodas" and leads to
        // Boissons.
        if (!lignee.isEmpty() && lignee.first() != id) {
            QString nom;
            for (const auto &c : categories)
                if (c.id == id)
                    nom = c.nom;
            const auto parent = Shared::parentDe(id, categories);
            r.seconde.push_back({.libelle = u"\u2039 "_s + nom,
                                 .choisie = choix == id,
                                 .action = [choisir, parent] { choisir(parent); },
                                 .couleur = couleurDe(id)});
        }
        // Tapping the chosen child again falls back to its parent, not to every product, so the
        // branch stays open.
        for (const auto &enfant : Shared::sousRayons(ouverte, categories)) {
            const QString eid = enfant.id;
            const auto parent = Shared::parentDe(eid, categories);
            r.seconde.push_back({.libelle = enfant.nom,
                                 .choisie = choix == eid,
                                 .action = [choisir, choix, eid, parent] { choisir(choix == eid ? parent : std::optional(eid)); },
                                 .couleur = couleurDe(eid)});
        }
    }
    return r;
}

// Measured in the selected weight whatever the chip's state, so selecting one does not change its
// width or move its neighbours. The 24 and 2 cover padding and border, the 16 the colour square
// with its gap: a label 40.2 wide gives 41 + 26 = 67, or 83 with a colour. paintEvent draws with
// matching offsets, so change them together.
int largeurPuce(const Puce &puce, qreal echelleTexte)
{
    const QFontMetricsF mesure(policePuce(true, echelleTexte));
    const qreal texte = mesure.horizontalAdvance(puce.libelle);
    return int(std::ceil(texte)) + 24 + 2 + (puce.couleur ? 16 : 0);
}

// Fills the lines greedily and returns the index of the first chip that finds no place, or the
// full count. Five chips of 50 in a width of 120 take 50 + 8 + 50 = 108 per line, so 4 fit; with a
// reserve of 40 the second line has 80 and only 3 fit. The result is 0 when the first chip alone
// is wider than a line.
int tiennent(const std::vector<int> &largeurs, int largeur, int reserve)
{
    int ligne = 1;
    int utilise = 0;
    bool vide = true;
    for (size_t j = 0; j < largeurs.size(); ++j) {
        const int w = largeurs[j];
        const int essai = vide ? w : utilise + kEcart + w;
        const int limite = ligne == 1 ? largeur : largeur - reserve;
        if (essai <= limite) {
            utilise = essai;
            vide = false;
            continue;
        }
        if (ligne == 2)
            return int(j);
        ligne = 2;
        // A chip that starts the second line must fit there on its own, since no third line exists
        // to take it.
        if (w > largeur - reserve)
            return int(j);
        utilise = w;
        vide = false;
    }
    return int(largeurs.size());
}

// Tries the whole row without a reserve first, so no fold chip appears when everything fits.
// Otherwise an unfolded row shows every chip plus "Moins", and a folded one keeps the first k
// chips plus the count of the others. An empty row leaves at the first test.
Repli replier(const std::vector<int> &largeurs, const std::vector<bool> &choisies, int largeur, bool deplie,
              const std::function<int(int)> &largeurBascule)
{
    const int n = int(largeurs.size());
    Repli r;
    if (tiennent(largeurs, largeur, 0) >= n) {
        for (int i = 0; i < n; ++i)
            r.indices.push_back(i);
        return r;
    }
    if (deplie) {
        for (int i = 0; i < n; ++i)
            r.indices.push_back(i);
        r.bascule = u"Moins"_s;
        return r;
    }
    // The fold chip is measured with n because n - k is unknown until k is found, and n has at
    // least as many digits. With five chips of 50, a width of 120 and a fold chip of 32, the
    // reserve is 40, k is 3 and the label says "+ 2 autres". The lower bound of 1 keeps a chip
    // even when none fits, which the call to back() below relies on.
    const int k = std::clamp(tiennent(largeurs, largeur, largeurBascule(n) + kEcart), 1, n);
    for (int i = 0; i < k; ++i)
        r.indices.push_back(i);
    // A chosen chip hidden by the fold takes the last visible place, so the current choice stays
    // on screen: with k at 3 and index 4 chosen, the row shows 0, 1 and 4. The hidden count does
    // not change.
    const auto premiere = std::find(choisies.begin(), choisies.end(), true);
    if (premiere != choisies.end()) {
        const int index = int(premiere - choisies.begin());
        if (index >= k)
            r.indices.back() = index;
    }
    r.bascule = u"+ "_s + QString::number(n - k) + u" autres"_s;
    return r;
}

PuceCategorie::PuceCategorie(const Puce &puce, QWidget *parent)
    : QPushButton(puce.libelle, parent), _choisie(puce.choisie), _couleur(puce.couleur)
{
    setObjectName(u"puce"_s);
    setCursor(Qt::PointingHandCursor);
    setFont(policePuce(puce.choisie));
    setFocusPolicy(Qt::TabFocus);
    // Copied into the slot so that the button does not depend on the Puce it was built from;
    // calling an empty std::function would throw, hence the test.
    const auto action = puce.action;
    connect(this, &QPushButton::clicked, this, [action] {
        if (action)
            action();
    });
}

QSize PuceCategorie::sizeHint() const
{
    const qreal echelle = 1.0;
    return {largeurPuce({.libelle = text(), .couleur = _couleur}, echelle), QFontMetrics(font()).height() + 14 + 2};
}

// Paints the whole chip without calling the base class, so the style's own button look is not
// drawn.
void PuceCategorie::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on whole pixels, which keeps it sharp under
    // antialiasing.
    const QRectF cadre = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath chemin;
    chemin.addRoundedRect(cadre, 8, 8);
    const QColor teinte = _couleur.value_or(Theme::couleur(Theme::Couleurs::vert));
    if (_choisie) {
        p.fillPath(chemin, teinte);
        p.setPen(QPen(teinte, 1));
    } else {
        p.fillPath(chemin, Theme::couleur(Theme::Couleurs::blanc));
        p.setPen(QPen(Theme::couleur(Theme::Couleurs::bordure), 1));
    }
    p.drawPath(chemin);
    qreal x = 13;
    if (_couleur) {
        QPainterPath carre;
        carre.addRoundedRect(QRectF(x, (height() - 10) / 2.0, 10, 10), 3, 3);
        // The square turns white on a chosen chip because the background then has the square's own
        // colour.
        p.fillPath(carre, _choisie ? Theme::couleur(Theme::Couleurs::blanc) : *_couleur);
        x += 16;
    }
    p.setFont(font());
    p.setPen(_choisie ? Theme::couleur(Theme::Couleurs::blanc) : Theme::couleur(Theme::Couleurs::encre));
    p.drawText(QRectF(x, 0, width() - x - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

PucesCategories::PucesCategories(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _colonne(new QVBoxLayout(this))
{
    setObjectName(u"PucesCategories"_s);
    // The two side margins of 16 are the 32 that reconstruire subtracts from the width.
    _colonne->setContentsMargins(16, 8, 16, 8);
    _colonne->setSpacing(8);
}

// Reads the choice at each call and sets up no watch, so the owner must call again when the choice
// changes. Equal data and choice leave the widgets alone; the test on _premiere still lets the
// first call through when it brings default data.
void PucesCategories::afficher(const Donnees &donnees)
{
    const auto choix = _container.read(categorieChoisieProvider);
    if (donnees == _donnees && choix == _choix && _premiere)
        return;
    _donnees = donnees;
    _choix = choix;
    reconstruire();
}

void PucesCategories::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the desktop second row is folded from a measured width. Comparing with the width last
    // built for ignores pure height changes, including those a rebuild causes itself.
    if (_donnees.bureau && _seconde && event->size().width() != _largeurConstruite)
        reconstruire();
}

void PucesCategories::reconstruire()
{
    // Deleting a widget also takes it out of its layout. The pointers are cleared at once because
    // the early returns below may leave a row unbuilt, and afficher and resizeEvent test them.
    delete _premiere;
    delete _seconde;
    _premiere = _seconde = nullptr;
    auto &container = _container;
    // Captures the container and not this, so the action itself does not need this widget; the
    // container must outlive the chips.
    auto choisir = [&container](std::optional<QString> valeur) { container.read(categorieChoisieProvider.notifier()).set(valeur); };
    const RangeesPuces r = rangeesPuces(_donnees.categories, _choix, _donnees.couleurs, _donnees.sansRayon, choisir);
    // Unfolding belongs to one open category: moving to another branch folds the row again, while
    // a choice among the same siblings keeps it unfolded.
    if (r.categorieOuverte != _ouverte) {
        _ouverte = r.categorieOuverte;
        _deplie = false;
    }
    setVisible(!r.premiere.empty());
    if (r.premiere.empty())
        return;
    auto rangeeDefilante = [this](const std::vector<Puce> &puces) {
        auto *defile = new QScrollArea(this);
        defile->setFrameShape(QFrame::NoFrame);
        defile->setFixedHeight(36);
        defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        defile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        defile->setWidgetResizable(true);
        auto *interieur = new QWidget(defile);
        auto *rangee = new QHBoxLayout(interieur);
        rangee->setContentsMargins(0, 0, 0, 0);
        rangee->setSpacing(kEcart);
        for (const auto &p : puces)
            rangee->addWidget(new PuceCategorie(p, interieur));
        // Keeps the chips to the left when they are narrower than the area.
        rangee->addStretch();
        defile->setWidget(interieur);
        defile->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
        Shared::defilerLateralement(defile);
        return defile;
    };
    if (!_donnees.bureau) {
        _premiere = rangeeDefilante(r.premiere);
        _colonne->addWidget(_premiere);
        if (!r.seconde.empty()) {
            _seconde = rangeeDefilante(r.seconde);
            _colonne->addWidget(_seconde);
        }
        return;
    }
    _premiere = new QWidget(this);
    auto *flux = new Shared::FlowLayout(kEcart, kEcart, _premiere);
    flux->setContentsMargins(0, 0, 0, 0);
    for (const auto &p : r.premiere)
        flux->addWidget(new PuceCategorie(p, _premiere));
    _colonne->addWidget(_premiere);
    if (r.seconde.empty())
        return;
    // Width left inside the column's margins, 768 for a widget of 800; the floor of 1 covers a
    // widget narrower than its margins.
    const int largeur = std::max(1, width() - 32);
    _largeurConstruite = width();
    const qreal echelle = 1.0;
    std::vector<int> largeurs;
    std::vector<bool> choisies;
    for (const auto &p : r.seconde) {
        largeurs.push_back(largeurPuce(p, echelle));
        choisies.push_back(p.choisie);
    }
    const Repli repli = replier(largeurs, choisies, largeur, _deplie, [echelle](int n) {
        return largeurPuce({.libelle = u"+ "_s + QString::number(n) + u" autres"_s}, echelle);
    });
    _seconde = new QWidget(this);
    auto *flux2 = new Shared::FlowLayout(kEcart, kEcart, _seconde);
    flux2->setContentsMargins(0, 0, 0, 0);
    for (int i : repli.indices)
        flux2->addWidget(new PuceCategorie(r.seconde[size_t(i)], _seconde));
    if (repli.bascule) {
        // The target state is fixed when the chip is built, so a repeated tap before the rebuild
        // asks for the same state instead of toggling back.
        const bool deplier = !_deplie;
        QPointer<PucesCategories> moi(this);
        auto *b = new PuceCategorie(bascule(*repli.bascule, [moi, deplier] {
                                        if (!moi)
                                            return;
                                        // The tap comes from a chip of the row being rebuilt.
                                        Ui::onNextTurn(moi, [moi, deplier] {
                                            moi->_deplie = deplier;
                                            moi->reconstruire();
                                        });
                                    }),
                                    _seconde);
        b->setObjectName(u"bascule"_s);
        flux2->addWidget(b);
    }
    _colonne->addWidget(_seconde);
}

} // namespace Kovalu::Caisse

namespace Kovalu::Caisse {

const State::StateProvider<std::optional<QString>> categorieChoisieProvider{
    [](State::Ref &) { return std::optional<QString>(); }, {.name = QStringLiteral("categorieChoisie")}};

} // namespace Kovalu::Caisse

#include "moc_puces_categories.cpp"
