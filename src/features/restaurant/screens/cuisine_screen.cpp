/*
 * Turns the live list of kitchen orders into slip cards and a bell, along two paths. The
 * subscription _ecoute calls surNouvellesCommandes(), which compares line ids with _connus and
 * rings; the watcher calls refresh(), which builds slips with bonsCuisine() and hands them to
 * GrilleBons. Both depend on _poste, so changerPoste() renews _connus as well as the display. A
 * timer that rearms itself updates the waiting times between two states.
 */
#include "features/restaurant/screens/cuisine_screen.h"

#include "core/horloge.h"
#include "features/auth/auth.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/screens/cuisine_sonnerie.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "shared/animations.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Couleurs = Theme::Couleurs;

namespace {

// An empty filter accepts every line, and testing it first also guards the dereference.
bool duPoste(const Local::LocalLigneCommande &ligne, const FiltrePoste &poste)
{
    return !poste || ligne.poste == *poste;
}

// The icon is a character of the icon font, so majTete() can swap the bell with setText(). The 22
// px radius, half of 44, makes the hover background a disc.
QToolButton *boutonTete(char16_t icone, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(24));
    b->setFixedSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QToolButton { border: none; border-radius: 22px; color: %1; } QToolButton:hover { background: %2; }"_s
                         .arg(QColor::fromRgba(Couleurs::encre).name(),
                              QColor::fromRgba(Couleurs::survol).name(QColor::HexArgb)));
    return b;
}

QString couleur(QRgb c)
{
    return QColor::fromRgba(c).name();
}

} // namespace

QDateTime heureLigne(const Local::LocalLigneCommande &ligne)
{
    return ligne.envoyeeLe.value_or(ligne.creeeLe);
}

// Ready lines stay on the slip beside those still cooking; lines in another state are left out.
// The result holds copies, so the caller may move them.
std::vector<Local::LocalLigneCommande> lignesDuBon(const CommandeAvecLignes &commande, const FiltrePoste &poste)
{
    std::vector<Local::LocalLigneCommande> lignes;
    for (const Local::LocalLigneCommande &ligne : commande.lignes())
        if (duPoste(ligne, poste) && (ligne.statut == kLigneEnCuisine || ligne.statut == kLignePrete))
            lignes.push_back(ligne);
    return lignes;
}

// Unlike lignesDuBon(), leaves ready lines out: a line that becomes ready leaves the set, and
// would count as new if it went back to the kitchen.
QSet<QString> idsEnCuisine(const std::vector<CommandeAvecLignes> &commandes, const FiltrePoste &poste)
{
    QSet<QString> ids;
    for (const CommandeAvecLignes &commande : commandes)
        for (const Local::LocalLigneCommande &ligne : commande.lignes())
            if (duPoste(ligne, poste) && ligne.statut == kLigneEnCuisine)
                ids.insert(ligne.id);
    return ids;
}

std::vector<DonneesBon> bonsCuisine(const std::vector<CommandeAvecLignes> &commandes, const FiltrePoste &poste,
                                    const QHash<QString, Local::LocalTableResto> &tablesParId)
{
    std::vector<DonneesBon> bons;
    for (const CommandeAvecLignes &commande : commandes) {
        std::vector<Local::LocalLigneCommande> lignes = lignesDuBon(commande, poste);
        // False for an empty list too, so lignes.front() below has a line to read. An order whose
        // lines are all ready loses its slip.
        const bool aPreparer = std::any_of(lignes.begin(), lignes.end(),
                                           [](const auto &l) { return l.statut == kLigneEnCuisine; });
        if (!aPreparer)
            continue;
        // The earliest time over ready lines as well: with one ready since 12:05 and one cooking
        // since 12:20, the slip keeps 12:05 and does not lose its place when its first dish is
        // done.
        QDateTime debut = heureLigne(lignes.front());
        for (const Local::LocalLigneCommande &ligne : lignes)
            debut = std::min(debut, heureLigne(ligne));
        bons.push_back(DonneesBon{.titre = titreCommande(commande, tablesParId),
                                  .commande = commande,
                                  .lignes = std::move(lignes),
                                  .debut = debut});
    }
    std::stable_sort(bons.begin(), bons.end(), [](const DonneesBon &a, const DonneesBon &b) { return a.debut < b.debut; });
    return bons;
}

int colonnesBons(qreal largeur)
{
    // 200 gives 0, raised to 1; 700 gives 2; 1400 gives 4. A negative width also gives 1, so the
    // callers can divide by the result.
    return std::clamp(int(std::floor(largeur / kLargeurColonneBon)), 1, 4);
}

qreal ratioBons(int colonnes)
{
    return colonnes == 1 ? 1.25 : 0.85;
}

// ---- GrilleBons ----

GrilleBons::GrilleBons(State::ProviderContainer &container, QWidget *parent) : QWidget(parent), _container(container)
{
    setObjectName(u"grilleBons"_s);
    QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // QScrollArea looks at this flag in the size policy to decide whether to ask heightForWidth()
    // for the height of the widget it resizes.
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
}

void GrilleBons::afficher(std::vector<DonneesBon> bons, const QDateTime &maintenant)
{
    QStringList ordre;
    ordre.reserve(qsizetype(bons.size()));
    QHash<QString, BonCuisine *> gardes;
    for (DonneesBon &donnees : bons) {
        // Read before donnees is moved into the card.
        const QString id = donnees.commande.id();
        // take() empties the old map as cards are reused, so what remains after the loop belongs
        // to orders that no longer have a slip. This relies on each order coming once in bons.
        BonCuisine *bon = _parCommande.take(id);
        if (!bon) {
            bon = new BonCuisine(_container, this);
            // A child added to a parent that is already visible stays hidden until shown.
            bon->show();
        }
        bon->afficher(std::move(donnees), maintenant);
        gardes.insert(id, bon);
        ordre << id;
    }
    qDeleteAll(_parCommande);
    _parCommande = std::move(gardes);
    // Both comparisons need the old _ordre, so they come before it is replaced.
    const bool memeNombre = ordre.size() == _ordre.size();
    const bool memeOrdre = ordre == _ordre;
    _ordre = std::move(ordre);
    // The height depends on the number of slips, not on which they are, so the surrounding area is
    // asked to measure again only when the number changes.
    if (!memeNombre)
        updateGeometry();
    // If one order replaces another, the number is the same but the ids differ, and the new card
    // still needs its place. A change of size comes through resizeEvent() instead.
    if (!memeOrdre)
        disposer();
}

void GrilleBons::actualiserAttente(const QDateTime &maintenant)
{
    for (BonCuisine *bon : std::as_const(_parCommande))
        bon->actualiserAttente(maintenant);
}

QList<BonCuisine *> GrilleBons::bons() const
{
    QList<BonCuisine *> liste;
    // The hash has no useful order, so the cards are read in the order of _ordre.
    for (const QString &id : _ordre)
        liste << _parCommande.value(id);
    return liste;
}

// For a width of 700 and 5 slips: 676 usable, 2 columns, cells 332 wide and 391 high, 3 rows, so
// 24 + 1173 + 24 = 1221. The cell formula must stay equal to the one in disposer(), or the last
// row would be cut or followed by a gap.
int GrilleBons::heightForWidth(int largeur) const
{
    const int utile = largeur - 2 * kMarge;
    const int n = colonnesBons(utile);
    const qreal cellule = (utile - (n - 1) * kEspaceBons) / qreal(n);
    // Division rounded up: 5 slips in 2 columns need 3 rows, and no slip needs 0.
    const int rangees = (int(_ordre.size()) + n - 1) / n;
    const int hauteur = int(std::ceil(cellule / ratioBons(n)));
    return 2 * kMarge + rangees * hauteur + std::max(0, rangees - 1) * kEspaceBons;
}

QSize GrilleBons::sizeHint() const
{
    return {kLargeurColonneBon, heightForWidth(kLargeurColonneBon)};
}

void GrilleBons::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    disposer();
}

void GrilleBons::disposer()
{
    const int utile = width() - 2 * kMarge;
    const int n = colonnesBons(utile);
    const qreal cellule = (utile - (n - 1) * kEspaceBons) / qreal(n);
    const int hauteur = int(std::ceil(cellule / ratioBons(n)));
    for (int i = 0; i < _ordre.size(); ++i) {
        const int colonne = i % n;
        const int rangee = i / n;
        // Both edges are rounded from the exact position, so errors do not add up from column to
        // column. For a width of 1000 the cells are 317.33 wide and span 12 to 329, 341 to 659 and
        // 671 to 988, with gaps of exactly 12.
        const int x = kMarge + int(std::round(colonne * (cellule + kEspaceBons)));
        const int fin = kMarge + int(std::round(colonne * (cellule + kEspaceBons) + cellule));
        // Each id in _ordre has a card, because afficher() sets the map and the order together.
        _parCommande.value(_ordre[i])->setGeometry(x, kMarge + rangee * (hauteur + kEspaceBons), fin - x, hauteur);
    }
}

// ---- CuisineScreen ----

CuisineScreen::CuisineScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container)
{
    setObjectName(u"CuisineScreen"_s);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor::fromRgba(Couleurs::fondPage));
    setPalette(fond);
    // The router is looked up at each call, as the screen may not yet be under one during
    // construction. Without a router the answer is no.
    _peutRevenir = [this] {
        const auto *routeur = Router::Router::of(this);
        return routeur && routeur->canPop();
    };

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *barre = new QWidget(this);
    barre->setObjectName(u"barreCuisine"_s);
    barre->setFixedHeight(56);
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(8, 0, 8, 0);
    ligne->setSpacing(4);
    _retour = boutonTete(Shared::Icones::retour, barre);
    _retour->setObjectName(u"retourCuisine"_s);
    _retour->setToolTip(u"Retour"_s);
    connect(_retour, &QToolButton::clicked, this, [this] {
        if (auto *routeur = Router::Router::of(this))
            routeur->pop();
    });
    ligne->addWidget(_retour);
    auto *titre = new QLabel(u"Cuisine"_s, barre);
    titre->setObjectName(u"titreCuisine"_s);
    titre->setFont(Theme::textFontPx(20, QFont::DemiBold));
    ligne->addSpacing(8);
    ligne->addWidget(titre, 1);
    _son = boutonTete(Shared::Icones::cloche, barre);
    _son->setObjectName(u"sonCuisine"_s);
    connect(_son, &QToolButton::clicked, this, [this] { basculerSon(); });
    ligne->addWidget(_son);
    colonne->addWidget(barre);

    auto *puces = new QWidget(this);
    puces->setObjectName(u"postesCuisine"_s);
    auto *rangee = new QHBoxLayout(puces);
    rangee->setContentsMargins(12, 0, 12, 8);
    rangee->setSpacing(8);
    // The order must match the array in majTete(), which pairs chips and filters by index.
    const std::vector<std::pair<QString, FiltrePoste>> choix{
        {u"Cuisine"_s, QString(kPosteCuisine)}, {u"Bar"_s, QString(kPosteBar)}, {u"Tout"_s, std::nullopt}};
    for (const auto &[libelle, poste] : choix) {
        auto *puce = new QToolButton(puces);
        puce->setObjectName(u"puce"_s + libelle);
        puce->setText(libelle);
        puce->setCheckable(true);
        puce->setCursor(Qt::PointingHandCursor);
        puce->setFont(Theme::textFontPx(14, QFont::DemiBold));
        puce->setStyleSheet(u"QToolButton { border-radius: 16px; padding: 6px 14px; background: white; color: %1; border: 1px solid %2; }"
                            "QToolButton:checked { background: %3; color: white; border-color: %3; }"_s
                                .arg(couleur(Couleurs::encre), couleur(Couleurs::bordure), couleur(Couleurs::vertFonce)));
        connect(puce, &QToolButton::clicked, this, [this, poste = poste] { changerPoste(poste); });
        _puces << puce;
        rangee->addWidget(puce);
    }
    rangee->addStretch();
    colonne->addWidget(puces);

    _corps = new Shared::FonduEnchaine(this);
    _corps->setObjectName(u"corpsCuisine"_s);
    colonne->addWidget(_corps, 1);

    // The immediate first call only fills _connus, which is still unset, so lines present at
    // opening do not ring.
    _ecoute = _container.listen(
        commandesEnCuisineProvider,
        [this](const State::AsyncValue<std::vector<CommandeAvecLignes>> &valeur) {
            // Without a value _connus is left alone, so lines known before a reload or a failure
            // are not taken for new ones afterwards.
            if (const auto &commandes = valeur.valueOrNull())
                surNouvellesCommandes(*commandes);
        },
        {.fireImmediately = true});
    // Must follow the building of the widgets, since refresh() uses the header buttons, the chips
    // and _corps.
    _watch.refresh();
    armerMinuterie();
}

void CuisineScreen::setPeutRevenir(std::function<bool()> peutRevenir)
{
    _peutRevenir = std::move(peutRevenir);
    majTete();
}

void CuisineScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The answer of _peutRevenir may have changed since construction, so the back button is
    // decided again when the screen appears.
    majTete();
}

bool CuisineScreen::sonActif()
{
    const auto &son = _container.read(sonCuisineProvider);
    const auto &valeur = son.valueOrNull();
    // Sound is on until a stored value says otherwise, including while the setting is loading.
    return !valeur || *valeur;
}

void CuisineScreen::surNouvellesCommandes(const std::vector<CommandeAvecLignes> &commandes)
{
    QSet<QString> ids = idsEnCuisine(commandes, _poste);
    // With a, b known, the set b, c rings for c, while b alone does not. Several new lines give
    // one ring.
    const bool nouveau = _connus && std::any_of(ids.begin(), ids.end(), [this](const QString &id) {
        return !_connus->contains(id);
    });
    // Replaced after the comparison, and even when the sound is off, so turning it on later does
    // not ring for lines that arrived meanwhile.
    _connus = std::move(ids);
    if (nouveau && sonActif())
        _container.read(sonnerieProvider)->jouer();
}

void CuisineScreen::changerPoste(FiltrePoste poste)
{
    _poste = std::move(poste);
    const auto &valeur = _container.read(commandesEnCuisineProvider);
    // Taken again for the new post; otherwise its lines would all look new at the next emission.
    // With no value yet, the next emission becomes the starting point and stays silent.
    if (const auto &commandes = valeur.valueOrNull())
        _connus = idsEnCuisine(*commandes, _poste);
    else
        _connus.reset();
    // Called directly because _poste is a plain member that the watcher does not follow.
    refresh();
}

void CuisineScreen::basculerSon()
{
    // Decided once, before the change is launched, because sonActif() may answer differently
    // afterwards.
    const bool allumer = !sonActif();
    Async::launch(_container.read(sonCuisineProvider.notifier()).changer(allumer));
    // Turning the sound on plays the bell at once, so the user hears what was enabled.
    if (allumer)
        _container.read(sonnerieProvider)->jouer();
    // If the change lands later, the watch on the sound setting in refresh() updates the header
    // again.
    majTete();
}

void CuisineScreen::majTete()
{
    const auto &auth = _container.read(Auth::authStateProvider);
    const auto &utilisateur = auth.valueOrNull();
    // Three steps: a loaded value, a signed-in user in it, then the role. A kitchen account gets
    // no back button, whatever the router says.
    const bool cuisinier = utilisateur && *utilisateur && (*utilisateur)->estCuisine();
    _retour->setVisible(!cuisinier && _peutRevenir && _peutRevenir());
    const bool son = sonActif();
    _son->setText(QString(QChar(son ? Shared::Icones::cloche : Shared::Icones::clocheBarree)));
    _son->setToolTip(son ? u"Couper la sonnerie"_s : u"Remettre la sonnerie"_s);
    _son->setAccessibleName(_son->toolTip());
    const std::array<FiltrePoste, 3> valeurs{QString(kPosteCuisine), QString(kPosteBar), std::nullopt};
    // A click toggles a checkable button by itself, so tapping the chip already chosen would
    // uncheck it; this puts the state back. setChecked() does not emit clicked, so changerPoste()
    // is not called again.
    for (int i = 0; i < _puces.size(); ++i)
        _puces[i]->setChecked(valeurs[size_t(i)] == _poste);
}

void CuisineScreen::refresh()
{
    const auto &valeur = _watch(commandesEnCuisineProvider);
    const auto &tables = _watch(tablesParIdProvider);
    // The results of these two are not used here: watching them reruns this method, and so
    // majTete(), when the sound or the account changes.
    _watch(sonCuisineProvider);
    _watch(Auth::authStateProvider);
    majTete();
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    Shared::quandFondu(
        _corps, valeur,
        [&](const std::vector<CommandeAvecLignes> &commandes) -> QWidget * {
            std::vector<DonneesBon> bons = bonsCuisine(commandes, _poste, tables);
            if (bons.empty()) {
                // _vide is a QPointer: it turns null if the widget is deleted elsewhere, and the
                // page is then rebuilt instead of reused.
                if (!_vide)
                    _vide = new Shared::EtatVide(
                        Shared::Icones::marmite, u"Rien à préparer"_s,
                        {.message = u"Les commandes envoyées par les serveurs arrivent ici toutes seules."_s});
                return _vide.data();
            }
            // One test covers both widgets, since setWidget() makes the grid a child of the scroll
            // area and they are destroyed together. Keeping them preserves the cards and the
            // scroll position.
            if (!_defilement) {
                _defilement = new QScrollArea;
                _defilement->setObjectName(u"defilementCuisine"_s);
                _defilement->setFrameShape(QFrame::NoFrame);
                _defilement->setWidgetResizable(true);
                _defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                _defilement->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
                _grille = new GrilleBons(_container);
                _defilement->setWidget(_grille);
            }
            _grille->afficher(std::move(bons), maintenant);
            return _defilement.data();
        },
        [this](std::exception_ptr echec) -> QWidget * {
            // Retrying invalidates the provider, whose next state comes back here through the
            // watcher.
            return new Shared::EtatErreur(u"Les commandes ne s’affichent pas"_s,
                                          {.onRetry = [this] { _container.invalidate(commandesEnCuisineProvider); },
                                           .echec = echec});
        },
        [] { return new Shared::ChargementDiscret; });
}

// Each shot arms the next one, giving a steady beat of kPeriodeAttente. Timer and time both come
// from the clock provider, so replacing it controls both.
void CuisineScreen::armerMinuterie()
{
    auto horloge = _container.read(Core::horlogeProvider);
    _minuterie = horloge->singleShot(kPeriodeAttente, [this] {
        // Null until a first slip has been shown; the timer keeps running regardless.
        if (_grille)
            _grille->actualiserAttente(_container.read(Core::horlogeProvider)->now());
        armerMinuterie();
    });
}

QWidget *ecranCuisine(State::ProviderContainer &container, QWidget *parent)
{
    return new CuisineScreen(container, parent);
}

} // namespace Kovalu::Restaurant

#include "moc_cuisine_screen.cpp"
