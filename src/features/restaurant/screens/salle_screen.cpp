/*
 * Shows the restaurant's tables as a grid with the takeaway and delivery orders below it, and
 * opens new orders or existing ones from taps. Data flows one way: refresh() reads the watched
 * providers, vueSalle() turns tables and orders into a VueSalle kept in _vue, and the chips, grid
 * and counter rows are updated from it. Taps go the other way: a tile, chip or button calls a
 * method that looks into _vue, opens a sheet as a coroutine when a choice is needed, and ends in
 * voir() with an order id. Coroutines take a stop token before their first wait and test it before
 * touching the screen again. Tiles and counter rows are cached by id, so a refresh updates
 * existing widgets instead of rebuilding them.
 */
#include "features/restaurant/screens/salle_screen.h"

#include "core/errors/app_exception.h"
#include "features/auth/auth.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/screens/commande_screen.h"
#include "features/restaurant/widgets/tuile_table.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/navigation.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace {

namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

// Gap in pixels between tiles, in both directions, and between counter rows; the grid's height and
// tile positions are both computed from it.
constexpr int kEcart = 8;

// Gives the "#rrggbb" form that the style sheets take: 0xff112233 becomes "#112233". The alpha
// part is dropped, so a translucent colour comes out opaque.
QString couleur(QRgb c)
{
    return QColor::fromRgba(c).name();
}

QLabel *texte(const QString &contenu, const Theme::TextStyle &style, QWidget *parent = nullptr)
{
    auto *label = Theme::texteSimple(contenu, style, parent);
    label->setWordWrap(true);
    return label;
}

// A page over the shell, or a window of its own where the application set no navigation.
QWidget *feuilleCouverts(Shared::Dialogue &d, const QString &question)
{
    // The sheet answers with an integer: 1 to 8 for a numbered button, 0 for opening without
    // counting. Closing it in another way gives ouvrirTable() no value at all, which is how it
    // tells "no count" from "cancelled".
    auto *contenu = new QWidget;
    contenu->setObjectName(u"feuilleCouverts"_s);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(16);
    auto *titre = texte(question, Styles::titleMedium().avecPoids(600), contenu);
    titre->setObjectName(u"questionCouverts"_s);
    colonne->addWidget(titre);
    auto *grille = new QGridLayout;
    grille->setSpacing(10);
    for (int n = 1; n <= 8; ++n) {
        auto *bouton = new QPushButton(QString::number(n), contenu);
        bouton->setObjectName(u"couverts"_s + QString::number(n));
        bouton->setCursor(Qt::PointingHandCursor);
        bouton->setFixedSize(64, 64);
        bouton->setFont(Styles::titleLarge().font());
        bouton->setStyleSheet(u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 12px; }"
                              "QPushButton:pressed { background: %4; }"_s
                                  .arg(couleur(Couleurs::blanc), couleur(Couleurs::encre), couleur(Couleurs::bordure),
                                       couleur(Couleurs::grisClair)));
        // The dialogue is the context object, so the connection ends with it and the captured
        // reference is not used after its destruction.
        QObject::connect(bouton, &QPushButton::clicked, &d, [&d, n] { d.fermerAvec(n); });
        // Four buttons per row: 4 lands in row 0, column 3 and 5 in row 1, column 0.
        grille->addWidget(bouton, (n - 1) / 4, (n - 1) % 4, Qt::AlignCenter);
    }
    colonne->addLayout(grille);
    auto *sansCompter = new Shared::AppButton(u"Ouvrir sans compter"_s, [&d] { d.fermerAvec(0); },
                                              Shared::AppButtonVariant::texte, contenu);
    sansCompter->setObjectName(u"sansCompter"_s);
    colonne->addWidget(sansCompter, 0, Qt::AlignHCenter);
    return contenu;
}

// Lets the user pick among the orders of one table; the sheet closes with the chosen order's id as
// a string, which choisirCommande() reads back.
QWidget *feuilleCommandes(Shared::Dialogue &d, const std::vector<CommandeAvecLignes> &commandes)
{
    auto *contenu = new QWidget;
    contenu->setObjectName(u"feuilleCommandes"_s);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(12, 8, 12, 16);
    colonne->setSpacing(4);
    for (const CommandeAvecLignes &c : commandes) {
        auto *ligne = new QPushButton(contenu);
        ligne->setObjectName(u"choixCommande"_s);
        ligne->setProperty("commandeId", c.id());
        ligne->setCursor(Qt::PointingHandCursor);
        ligne->setFlat(true);
        // A push button sizes itself from its own text, which is empty here, and not from the
        // layout placed inside it; the explicit minimum makes room for the two labels.
        ligne->setMinimumHeight(60);
        ligne->setStyleSheet(u"QPushButton { border: none; border-radius: 10px; text-align: left; }"
                             "QPushButton:hover { background: %1; }"_s.arg(couleur(Couleurs::grisClair)));
        auto *textes = new QVBoxLayout(ligne);
        textes->setContentsMargins(12, 8, 12, 8);
        textes->setSpacing(2);
        auto *titre = Theme::texteSimple(u"Commande de "_s + c.commande().serveurNom, Styles::bodyLarge().avecPoids(600), ligne);
        titre->setObjectName(u"titre"_s);
        // The labels cover the button, so they must let mouse events through or a tap on the text
        // would not reach it.
        titre->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *montant = Theme::texteSimple(Shared::AmountText::format(c.total()),
                                           Styles::bodyMedium().avecCouleur(Couleurs::encreLegere), ligne);
        montant->setObjectName(u"montant"_s);
        montant->setAttribute(Qt::WA_TransparentForMouseEvents);
        textes->addWidget(titre);
        textes->addWidget(montant);
        // Copied because the lambda runs long after the loop's reference to the order has gone.
        const QString id = c.id();
        QObject::connect(ligne, &QPushButton::clicked, &d, [&d, id] { d.fermerAvec(id); });
        colonne->addWidget(ligne);
    }
    return contenu;
}

} // namespace

// Pure computation from the two lists, with no widget involved. With one order on a known table,
// one takeaway and one on a table missing from the plan, enCours is 3, parTable has two keys and
// comptoir holds two orders.
VueSalle vueSalle(const std::vector<Local::LocalTableResto> &tables, const std::vector<CommandeAvecLignes> &commandes,
                  const std::optional<QString> &salleChoisie)
{
    VueSalle vue;
    QSet<QString> connues;
    connues.reserve(qsizetype(tables.size()));
    for (const Local::LocalTableResto &table : tables) {
        connues.insert(table.id);
        // Rooms keep the order in which the tables first mention them, and that becomes the order
        // of the chips.
        if (!vue.salles.contains(table.zone))
            vue.salles << table.zone;
    }
    for (const CommandeAvecLignes &commande : commandes) {
        // Counted before any sorting, so the count and total cover all rooms and the counter
        // whatever room is chosen, and an order filed in two places still counts once.
        ++vue.enCours;
        vue.total += commande.total();
        if (commande.aEmporter()) {
            vue.comptoir.push_back(commande);
            continue;
        }
        const QString tableId = commande.commande().tableId.value_or(QString());
        vue.parTable[tableId].push_back(commande);
        // An order whose table is not in the plan has no tile to tap. Listing it with the counter
        // orders keeps it reachable.
        if (!connues.contains(tableId))
            vue.comptoir.push_back(commande);
    }
    // A chosen room that no table belongs to any more is ignored: vue.salle stays empty, which
    // means all rooms, rather than showing an empty grid.
    if (salleChoisie && vue.salles.contains(*salleChoisie))
        vue.salle = salleChoisie;
    for (const Local::LocalTableResto &table : tables) {
        if (!vue.salle || table.zone == *vue.salle)
            vue.visibles.push_back(table);
    }
    return vue;
}

// Number of columns for a width, with the result held between a floor and a ceiling. On a phone,
// 390 gives 3 and 1000 would give 9 but is capped at 8; on a desktop, 1280 gives 8 and 300 would
// give 1 but is raised to 3.
int colonnesSalle(qreal largeur, bool bureau)
{
    if (bureau)
        return std::clamp(int(largeur / 160), 3, 16);
    return std::clamp(int(largeur / 110), 3, 8);
}

// A name made only of the digits 0 to 9 gets the word "Table" before it: "12" asks "Table 12 :
// combien de personnes ?", while "Terrasse" asks "Terrasse : combien de personnes ?". The
// emptiness test is needed because all_of is true on an empty name.
QString questionCouverts(const QString &nomTable)
{
    const bool numero = !nomTable.isEmpty() && std::all_of(nomTable.begin(), nomTable.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    return (numero ? u"Table "_s + nomTable : nomTable) + u" : combien de personnes ?"_s;
}

// The tiles of the tables shown, kept by table id: a change of orders repaints the tiles it
// touches and a change of plan only makes the tiles of new tables.
class GrilleTables : public QWidget {
public:
    // The tap callback receives a table id, not a table, so the receiver looks up the current data
    // at the time of the tap. Tiles keep a fixed ratio, so the height follows from the width and
    // the size policy says so.
    explicit GrilleTables(std::function<void(const QString &)> toucher, QWidget *parent = nullptr)
        : QWidget(parent), _toucher(std::move(toucher))
    {
        setObjectName(u"grilleTables"_s);
        QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politique.setHeightForWidth(true);
        setSizePolicy(politique);
    }

    // Every table of the plan has its tile; those of the other rooms wait hidden.
    void afficher(const std::vector<Local::LocalTableResto> &tables, const VueSalle &vue)
    {
        // Shared empty list for tables without orders; being static, it can be bound by reference
        // in the choice below.
        static const std::vector<CommandeAvecLignes> aucune;
        QSet<QString> plan;
        plan.reserve(qsizetype(tables.size()));
        QStringList ordre;
        ordre.reserve(qsizetype(vue.visibles.size()));
        for (const Local::LocalTableResto &table : tables) {
            // A reference into the hash: an unknown id inserts a null pointer, which the block
            // below replaces by a new tile. No other key may be inserted while this reference is
            // in use.
            TuileTable *&tuile = _tuiles[table.id];
            if (!tuile) {
                const QString id = table.id;
                tuile = new TuileTable([this, id] { _toucher(id); }, this);
                ++_creees;
            }
            const auto trouve = vue.parTable.constFind(table.id);
            tuile->afficher(table, vueTuile(trouve == vue.parTable.cend() ? aucune : *trouve));
            plan.insert(table.id);
            // Must stay the same test as the one filling vue.visibles, since toucherTable()
            // ignores a tap on a table absent from that list.
            const bool visible = !vue.salle || table.zone == *vue.salle;
            tuile->setVisible(visible);
            if (visible)
                ordre << table.id;
        }
        // Tiles of tables that left the plan are hidden at once and destroyed later, from the
        // event loop. A removed table that was visible also changes the order, so the block below
        // replaces _ordre before positions are computed from it.
        for (auto it = _tuiles.begin(); it != _tuiles.end();) {
            if (!plan.contains(it.key())) {
                (*it)->hide();
                (*it)->deleteLater();
                it = _tuiles.erase(it);
            } else {
                ++it;
            }
        }
        // Positions depend only on which tables are shown and in what order; a change of orders
        // alone repaints tiles without a new layout.
        if (ordre != _ordre) {
            _ordre = ordre;
            updateGeometry();
            disposer();
        }
    }

    // Changes the column rule, so both the height asked of the parent layout and the tile
    // positions must be recomputed. It may run before afficher(), as in refresh(): the previous
    // _ordre still matches the existing tiles then.
    void setBureau(bool bureau)
    {
        if (bureau == _bureau)
            return;
        _bureau = bureau;
        updateGeometry();
        disposer();
    }

    // Running count of tiles made, not of tiles alive: it does not go down when tables are
    // removed.
    int creees() const { return _creees; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override
    {
        // Without this case, zero rows would still subtract one gap and give a height of -8.
        if (_ordre.isEmpty())
            return 0;
        const int colonnes = colonnesSalle(largeur, _bureau);
        // Division rounded up: 5 tables in 4 columns give (5 + 3) / 4 = 2 rows. Two rows have one
        // gap between them, hence rangees - 1 in the height.
        const int rangees = int((_ordre.size() + colonnes - 1) / colonnes);
        return int(std::ceil(rangees * hauteurTuile(largeur, colonnes) + (rangees - 1) * kEcart));
    }
    QSize sizeHint() const override
    {
        // Before the first layout the width may be 0, so a nominal 480 is used to give a plausible
        // height.
        const int largeur = width() > 0 ? width() : 480;
        return {largeur, heightForWidth(largeur)};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent *) override { disposer(); }

private:
    // Width left after the gaps, shared equally and kept fractional: 360 pixels in 3 columns give
    // (360 - 16) / 3, about 114.67.
    static qreal largeurTuile(int largeur, int colonnes) { return (largeur - kEcart * (colonnes - 1.0)) / colonnes; }
    static qreal hauteurTuile(int largeur, int colonnes) { return largeurTuile(largeur, colonnes) / TuileTable::kRapport; }

    // Places the shown tiles row by row in the order of _ordre. Each id in _ordre must have its
    // tile in _tuiles, as the pointer found is used without a test.
    void disposer()
    {
        const int colonnes = colonnesSalle(width(), _bureau);
        const qreal l = largeurTuile(width(), colonnes);
        const qreal h = hauteurTuile(width(), colonnes);
        for (int i = 0; i < _ordre.size(); ++i) {
            const int c = i % colonnes;
            const int r = i / colonnes;
            const QPointF coin(c * (l + kEcart), r * (h + kEcart));
            // Both corners are rounded from their exact positions, so rounding errors do not add
            // up along a row. The -1 is there because a QRect built from two points includes the
            // second. At width 360 the third tile runs from 245 to 359, ending on the last pixel.
            const QRect place(QPoint(int(std::round(coin.x())), int(std::round(coin.y()))),
                              QPoint(int(std::round(coin.x() + l)) - 1, int(std::round(coin.y() + h)) - 1));
            _tuiles.value(_ordre.at(i))->setGeometry(place);
        }
    }

    std::function<void(const QString &)> _toucher;
    QHash<QString, TuileTable *> _tuiles;
    QStringList _ordre;
    bool _bureau = false;
    int _creees = 0;
};

// Builds the permanent widgets once; the header, the error page and the empty page are made later
// by refresh(), when their conditions are known.
SalleScreen::SalleScreen(State::ProviderContainer &container, Options options, QWidget *parent)
    : QWidget(parent), _container(container), _options(std::move(options)), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"SalleScreen"_s);
    // A QWidget subclass does not paint a style sheet background by itself without this attribute.
    // In the selector below, Qt writes "--" for the "::" of a namespaced class.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Restaurant--SalleScreen { background: %1; }"_s.arg(couleur(Couleurs::fondPage)));
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);

    _pile = new QStackedWidget(this);
    _defilement = new QScrollArea;
    _defilement->setObjectName(u"defilementSalle"_s);
    _defilement->setWidgetResizable(true);
    _defilement->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(u"pageSalle"_s);
    // Selected by object name so that the background does not spread to the child widgets.
    page->setStyleSheet(u"QWidget#pageSalle { background: %1; }"_s.arg(couleur(Couleurs::fondPage)));
    auto *corps = new QVBoxLayout(page);
    corps->setContentsMargins(16, 8, 16, 24);
    corps->setSpacing(12);

    _puces = new QWidget(page);
    _puces->setObjectName(u"pucesSalles"_s);
    new Shared::FlowLayout(8, 8, _puces);
    _puces->layout()->setContentsMargins(0, 0, 0, 0);
    corps->addWidget(_puces);

    _resume = Theme::texteSimple(QString(), Styles::bodyMedium().avecCouleur(Couleurs::encreDouce).avecPoids(600), page);
    _resume->setObjectName(u"resumeSalle"_s);
    corps->addWidget(_resume);

    _ajouterTables = new Shared::AppButton(u"Ajouter mes tables"_s, [this] { ouvrirPlan(); }, Shared::AppButtonVariant::texte, page);
    _ajouterTables->setObjectName(u"ajouterTables"_s);
    _ajouterTables->setIcone(Shared::Icones::ajouter);
    corps->addWidget(_ajouterTables, 0, Qt::AlignLeft);

    _grille = new GrilleTables([this](const QString &id) { toucherTable(id); }, page);
    corps->addWidget(_grille);

    _titreComptoir = Theme::texteSimple(QString(), Styles::titleSmall().avecPoids(600), page);
    _titreComptoir->setObjectName(u"titreComptoir"_s);
    corps->addSpacing(4);
    corps->addWidget(_titreComptoir);
    _comptoir = new QVBoxLayout;
    _comptoir->setSpacing(kEcart);
    corps->addLayout(_comptoir);
    corps->addStretch(1);
    _defilement->setWidget(page);
    // Added first, so the normal page has index 0, which refresh() relies on; the error and empty
    // pages are appended after it.
    _pile->addWidget(new Shared::LargeurLecture(_defilement, Shared::kLargeurLecture));
    _colonne->addWidget(_pile, 1);

    _flottants = new QWidget(this);
    _flottants->setObjectName(u"boutonsFlottants"_s);
    auto *pileBoutons = new QVBoxLayout(_flottants);
    pileBoutons->setContentsMargins(0, 0, 0, 0);
    pileBoutons->setSpacing(10);
    auto *livrer = new Shared::AppButton(u"Livraison"_s, [this] { Async::launch(livraison()); },
                                         Shared::AppButtonVariant::outlined, _flottants);
    livrer->setObjectName(u"livraisonFlottant"_s);
    livrer->setIcone(Shared::Icones::livraison);
    livrer->setStyleSheet(u"background: white; border-radius: 16px;"_s);
    auto *emporter = new Shared::AppButton(u"À emporter"_s, [this] { Async::launch(aEmporter()); },
                                           Shared::AppButtonVariant::primary, _flottants);
    emporter->setObjectName(u"emporterFlottant"_s);
    emporter->setIcone(Shared::Icones::sacAchats);
    // Both buttons take the width of the wider one. Measured after the icons are set, as they can
    // change the size hint.
    const int largeur = std::max(livrer->sizeHint().width(), emporter->sizeHint().width());
    livrer->setMinimumWidth(largeur);
    emporter->setMinimumWidth(largeur);
    pileBoutons->addWidget(livrer);
    pileBoutons->addWidget(emporter);
    // This panel floats over the page and belongs to no layout, so it has to take its size from
    // its content itself.
    _flottants->adjustSize();
    Shared::ancrerEnBasADroite(_flottants);

    _suivi = new Shared::SuiviBureau(this);
    // A switch between phone and desktop presentation goes through the same refresh as a data
    // change, which then rereads estBureau().
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { _watch.refresh(); });
    // Comes last because refresh() uses the widgets created above.
    _watch.refresh();
}

SalleScreen::~SalleScreen() = default;

// Total of tiles and counter rows created since the start. It stays the same across a refresh that
// only updates existing ones.
int SalleScreen::elementsCrees() const
{
    return _grille->creees() + _lignesCreees;
}

// Replaces the whole header from _bureau, _peutModifier and _aDesTables, which the caller must
// have set beforehand.
void SalleScreen::construireEntete()
{
    // Deferred deletion, since a button of the old header may still be handling its click.
    if (_entete)
        _entete->deleteLater();
    auto *entete = new QWidget;
    entete->setObjectName(u"enteteSalle"_s);
    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(20, 16, 16, 8);
    ligne->setSpacing(8);
    auto *titre = Theme::texteSimple(u"Salle"_s, Styles::headlineSmall().avecTaille(22).avecPoids(700), entete);
    titre->setObjectName(u"titreSalle"_s);
    ligne->addWidget(titre, 1);
    // The edit button needs the right to edit, an existing table and a way to open the plan. With
    // no tables yet, the empty page or the page's own button offers the plan instead.
    if (_peutModifier && _aDesTables && _options.planSalle) {
        auto *modifier = new QToolButton(entete);
        modifier->setObjectName(u"modifierTables"_s);
        modifier->setToolTip(u"Modifier les tables"_s);
        modifier->setAccessibleName(u"Modifier les tables"_s);
        modifier->setText(QString(QChar(Shared::Icones::modifier)));
        modifier->setFont(Theme::iconFont(24, false));
        modifier->setAutoRaise(true);
        modifier->setCursor(Qt::PointingHandCursor);
        connect(modifier, &QToolButton::clicked, this, [this] { ouvrirPlan(); });
        ligne->addWidget(modifier);
    }
    // On a desktop these two buttons take the place of the floating ones, which refresh() hides.
    if (_bureau) {
        auto *livrer = new Shared::Desktop::BoutonFenetre(
            {.libelle = u"Livraison"_s, .onPressed = [this] { Async::launch(livraison()); }, .icone = Shared::Icones::livraison});
        livrer->setObjectName(u"livraison"_s);
        auto *emporter = new Shared::Desktop::BoutonFenetre({.libelle = u"À emporter"_s,
                                                             .onPressed = [this] { Async::launch(aEmporter()); },
                                                             .icone = Shared::Icones::sacAchats,
                                                             .principal = true});
        emporter->setObjectName(u"aEmporter"_s);
        ligne->addWidget(livrer);
        ligne->addWidget(emporter);
    }
    // Index 0 keeps the header above the stack of pages, which was put in the column first.
    _colonne->insertWidget(0, entete);
    _entete = entete;
}

// Ends on one of three pages: error, empty or normal. The first two return early, leaving the
// chips, the grid and the rows as they were until a later refresh reaches the normal page.
void SalleScreen::refresh()
{
    const bool bureau = Shared::estBureau(this);
    const auto &tables = _watch(tablesRestoProvider);
    const auto &commandes = _watch(commandesEnCoursProvider);
    const auto &auth = _watch(Auth::authStateProvider);
    const auto &utilisateur = auth.valueOrNull();
    // False only for a known user who has a poste; while the user is unknown or absent, editing
    // stays offered.
    const bool peutModifier = !(utilisateur && *utilisateur && (*utilisateur)->poste.has_value());
    static const std::vector<Local::LocalTableResto> aucuneTable;
    static const std::vector<CommandeAvecLignes> aucuneCommande;
    // A provider without a value counts as an empty list. The static lists outlive the call, so
    // references to them stay valid.
    const auto &listeTables = tables.valueOrNull() ? *tables.valueOrNull() : aucuneTable;
    const auto &listeCommandes = commandes.valueOrNull() ? *commandes.valueOrNull() : aucuneCommande;
    _vue = vueSalle(listeTables, listeCommandes, _salleChoisie);

    const bool aDesTables = !listeTables.empty();
    // The header is rebuilt only on the first pass or when one of the three values it depends on
    // changes.
    if (!_entete || bureau != _bureau || peutModifier != _peutModifier || aDesTables != _aDesTables) {
        _bureau = bureau;
        _aDesTables = aDesTables;
        // The text and action of the empty page depend on the right to edit, so a cached page is
        // dropped when that right changes. The comparison must come before _peutModifier is
        // updated below.
        if (peutModifier != _peutModifier && _vide) {
            _vide->deleteLater();
            _vide = nullptr;
        }
        _peutModifier = peutModifier;
        construireEntete();
    }
    _flottants->setVisible(!_bureau);
    if (_flottants->isVisible())
        _flottants->raise();
    // The taller bottom margin on a phone lets the last rows scroll clear of the floating buttons.
    _defilement->widget()->layout()->setContentsMargins(16, 8, 16, _bureau ? 24 : 150);

    // An error takes over the page only when the failing provider has no value to show; with an
    // earlier value, the room stays displayed.
    const bool enErreur = (tables.hasError() && !tables.valueOrNull()) || (commandes.hasError() && !commandes.valueOrNull());
    if (enErreur) {
        // Made anew on each failing refresh so that it shows the current error. The previous one
        // is deleted later, as its retry button may be what caused this refresh.
        if (_erreur)
            _erreur->deleteLater();
        const bool tablesEnErreur = tables.hasError();
        _erreur = new Shared::EtatErreur(u"La salle ne s’affiche pas"_s,
                                         {.onRetry = [this, tablesEnErreur] {
                                              if (tablesEnErreur)
                                                  _container.invalidate(tablesRestoProvider);
                                              else
                                                  _container.invalidate(commandesEnCoursProvider);
                                          },
                                          .echec = tablesEnErreur ? tables.error() : commandes.error()});
        _erreur->setObjectName(u"erreurSalle"_s);
        _pile->addWidget(_erreur);
        _pile->setCurrentWidget(_erreur);
        return;
    }
    // With no tables, all orders land in comptoir, so this page appears only when there are no
    // orders either. As soon as one exists, the normal page is used to keep it reachable.
    if (!aDesTables && _vue.comptoir.empty()) {
        if (!_vide) {
            Shared::EtatVide::Options vide;
            if (_peutModifier) {
                vide.message = u"Ajoutez vos tables une fois : elles apparaissent ensuite sur tous les téléphones de la boutique."_s;
                if (_options.planSalle) {
                    vide.actionLabel = u"Ajouter mes tables"_s;
                    vide.action = [this] { ouvrirPlan(); };
                }
            } else {
                vide.message = u"Le patron ajoute les tables depuis son téléphone."_s;
            }
            _vide = new Shared::EtatVide(Shared::Icones::tableRestaurant, u"Préparez votre salle"_s, vide);
            _vide->setObjectName(u"videSalle"_s);
            _pile->addWidget(_vide);
        }
        _pile->setCurrentWidget(_vide);
        return;
    }
    _pile->setCurrentIndex(0);
    majPuces(_vue);
    _resume->setVisible(_vue.enCours > 0);
    if (_vue.enCours > 0)
        _resume->setText(QString::number(_vue.enCours) + u" en cours · "_s + Shared::AmountText::format(_vue.total));
    // Covers the case the empty page leaves out: no tables yet, but orders at the counter.
    _ajouterTables->setVisible(!aDesTables && _peutModifier && _options.planSalle);
    _grille->setVisible(aDesTables);
    _grille->setBureau(_bureau);
    _grille->afficher(listeTables, _vue);
    majComptoir(_vue);
}

// Chips are rebuilt only when the list of rooms changes, while their checked state is set again on
// each call.
void SalleScreen::majPuces(const VueSalle &vue)
{
    // With fewer than two rooms there is nothing to choose, so the chips are hidden.
    const QStringList salles = vue.salles.size() >= 2 ? vue.salles : QStringList();
    _puces->setVisible(!salles.isEmpty());
    if (salles != _pucesSalles) {
        _pucesSalles = salles;
        // Later: the tapped chip may be the one whose signal runs this.
        for (auto *ancienne : _puces->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
            _puces->layout()->removeWidget(ancienne);
            ancienne->hide();
            ancienne->deleteLater();
        }
        const auto ajouter = [this](const QString &libelle, std::optional<QString> salle) {
            auto *puce = new QToolButton(_puces);
            puce->setObjectName(u"puceSalle"_s);
            puce->setCheckable(true);
            puce->setCursor(Qt::PointingHandCursor);
            puce->setText(libelle);
            // An invalid variant marks the "Toutes" chip. A room with an empty name gives a valid,
            // empty string, so the two remain distinct when the checked state is set below.
            puce->setProperty("salle", salle ? QVariant(*salle) : QVariant());
            puce->setFont(Theme::textFont(13, QFont::DemiBold));
            puce->setStyleSheet(u"QToolButton { border-radius: 16px; padding: 6px 14px; background: white; color: %1; border: 1px solid %2; }"
                                "QToolButton:checked { background: %3; color: white; border-color: %3; }"_s
                                    .arg(couleur(Couleurs::encre), couleur(Couleurs::bordure), couleur(Couleurs::vertFonce)));
            connect(puce, &QToolButton::clicked, this, [this, salle] { choisirSalle(salle); });
            _puces->layout()->addWidget(puce);
        };
        if (!salles.isEmpty())
            ajouter(u"Toutes"_s, std::nullopt);
        for (const QString &salle : salles)
            ajouter(salle.isEmpty() ? u"Sans salle"_s : salle, salle);
    }
    for (auto *puce : _puces->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        const QVariant salle = puce->property("salle");
        // A checkable button toggles itself when clicked, so tapping the current chip would
        // uncheck it; this loop restores the state from vue.salle.
        puce->setChecked(salle.isValid() ? vue.salle == salle.toString() : !vue.salle);
    }
}

// Brings the cached rows in line with vue.comptoir: creates missing ones, updates and orders the
// rest, then removes those whose order is gone.
void SalleScreen::majComptoir(const VueSalle &vue)
{
    const bool livraisons = std::any_of(vue.comptoir.begin(), vue.comptoir.end(),
                                        [](const CommandeAvecLignes &c) { return c.enLivraison(); });
    _titreComptoir->setVisible(!vue.comptoir.empty());
    _titreComptoir->setText(livraisons ? u"À emporter et livraisons"_s : u"À emporter"_s);
    QSet<QString> presentes;
    for (int i = 0; i < int(vue.comptoir.size()); ++i) {
        const CommandeAvecLignes &commande = vue.comptoir[size_t(i)];
        LigneEmporter *&ligne = _lignes[commande.id()];
        if (!ligne) {
            const QString id = commande.id();
            ligne = new LigneEmporter([this, id] { voir(id); });
            ligne->setProperty("commandeId", id);
            ++_lignesCreees;
        }
        ligne->afficher(vueLigneEmporter(commande));
        // After step i, the first i + 1 rows are in their final order. From A, B, C with A
        // finished, B moves to 0 and C to 1, giving B, C, A; A is then removed below. A new row
        // has index -1 and is therefore inserted.
        if (_comptoir->indexOf(ligne) != i)
            _comptoir->insertWidget(i, ligne);
        presentes.insert(commande.id());
    }
    for (auto it = _lignes.begin(); it != _lignes.end();) {
        if (!presentes.contains(it.key())) {
            _comptoir->removeWidget(*it);
            (*it)->hide();
            (*it)->deleteLater();
            it = _lignes.erase(it);
        } else {
            ++it;
        }
    }
}

void SalleScreen::choisirSalle(std::optional<QString> salle)
{
    // The choice is kept even if the room disappears; vueSalle() then shows all rooms, and the
    // filter applies again if the room comes back.
    _salleChoisie = std::move(salle);
    _watch.refresh();
}

// The number of orders on the table decides: none asks for the number of people and opens one, a
// single order is shown directly, several ask which one.
void SalleScreen::toucherTable(const QString &tableId)
{
    // Looks in the latest _vue, so a tap on a table that has since left the view does nothing.
    const auto table = std::find_if(_vue.visibles.begin(), _vue.visibles.end(),
                                    [&](const Local::LocalTableResto &t) { return t.id == tableId; });
    if (table == _vue.visibles.end())
        return;
    const std::vector<CommandeAvecLignes> commandes = _vue.parTable.value(tableId);
    // The coroutine takes its table by value. That copy matters because a refresh during the wait
    // replaces _vue and would invalidate the iterator.
    if (commandes.empty())
        Async::launch(ouvrirTable(*table));
    else if (commandes.size() == 1)
        voir(commandes.front().id());
    else
        Async::launch(choisirCommande(commandes));
}

// Does nothing when no plan screen was supplied in the options.
void SalleScreen::ouvrirPlan()
{
    if (_options.planSalle)
        Async::launch(Shared::ouvrirEtAttendre(_container, this, _options.planSalle()));
}

void SalleScreen::voir(const QString &commandeId)
{
    Async::launch(ouvrirCommande(_container, this, commandeId));
}

QCoro::Task<void> SalleScreen::ouvrirTable(Local::LocalTableResto table)
{
    // Taken before the wait and kept in the coroutine's own frame, so it can be tested afterwards
    // without reading a member of a screen that may be gone.
    const Async::StopToken stop = _lifetime.token();
    const QString question = questionCouverts(table.nom);
    auto feuille = Shared::afficherFeuille([question](Shared::Dialogue &d) { return feuilleCouverts(d, question); }, this);
    const std::optional<QVariant> couverts = co_await std::move(feuille);
    // Only a missing value cancels: an answer of 0 goes on and opens the order without a count.
    if (stop.stopRequested() || !couverts)
        co_return;
    auto suite = ouvrirEtVoir(table.id, couverts->toInt(), std::nullopt, std::nullopt);
    co_await std::move(suite);
}

QCoro::Task<void> SalleScreen::choisirCommande(std::vector<CommandeAvecLignes> commandes)
{
    const Async::StopToken stop = _lifetime.token();
    auto feuille = Shared::afficherFeuille(
        [commandes](Shared::Dialogue &d) { return feuilleCommandes(d, commandes); }, this);
    const std::optional<QVariant> choisie = co_await std::move(feuille);
    if (stop.stopRequested() || !choisie)
        co_return;
    voir(choisie->toString());
}

// Opens an order with no table and 0 people; the client's name is optional.
QCoro::Task<void> SalleScreen::aEmporter()
{
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsSaisie options;
    options.label = u"Nom du client (facultatif)"_s;
    options.validerLabel = u"Ouvrir"_s;
    options.capitalisation = true;
    auto saisie = Shared::demanderTexte(this, u"À emporter"_s, options);
    const std::optional<QString> nom = co_await std::move(saisie);
    // No value means the entry was cancelled. An empty text is an accepted answer and goes on.
    if (stop.stopRequested() || !nom)
        co_return;
    std::optional<QString> client;
    // A name made only of spaces becomes no name at all, and others lose their outer spaces.
    if (const QString propre = nom->trimmed(); !propre.isEmpty())
        client = propre;
    auto suite = ouvrirEtVoir(std::nullopt, 0, client, std::nullopt);
    co_await std::move(suite);
}

QCoro::Task<void> SalleScreen::livraison()
{
    const Async::StopToken stop = _lifetime.token();
    auto demande = demanderLivraison(this);
    const std::optional<DetailsLivraison> details = co_await std::move(demande);
    if (stop.stopRequested() || !details)
        co_return;
    auto suite = ouvrirLivraison(*details);
    co_await std::move(suite);
}

// An empty name is passed on as absent. The order has neither table nor head count; the address
// and telephone are what set it apart from a takeaway in the call to ouvrirEtVoir().
QCoro::Task<void> SalleScreen::ouvrirLivraison(DetailsLivraison details)
{
    std::optional<QString> nom;
    if (!details.nom.isEmpty())
        nom = details.nom;
    const ActionsRestaurant::Livraison adresse{.adresse = details.adresse, .telephone = details.telephone};
    auto suite = ouvrirEtVoir(std::nullopt, 0, nom, adresse);
    co_await std::move(suite);
}

// Common end of the table, takeaway and delivery paths: creates the order, then shows it. The
// arguments are taken by value because they must survive the wait.
QCoro::Task<void> SalleScreen::ouvrirEtVoir(std::optional<QString> tableId, int couverts, std::optional<QString> nomClient,
                                            std::optional<ActionsRestaurant::Livraison> livraison)
{
    const Async::StopToken stop = _lifetime.token();
    auto actions = _container.read(actionsRestaurantProvider);
    auto ouverture = actions->ouvrir(std::move(tableId), couverts, std::move(nomClient), std::move(livraison));
    std::optional<QString> id;
    try {
        id = co_await std::move(ouverture);
    } catch (const Core::AppException &e) {
        // If the screen is gone the failure ends here silently, as there is no widget left to
        // carry the message.
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, e.message());
        // An AppException supplies its own message to display; the handler below gives other
        // standard exceptions a general one.
        co_return;
    } catch (const std::exception &) {
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, u"La commande n’a pas pu être enregistrée sur ce téléphone. Réessayez."_s);
        co_return;
    }
    // The order may have been created while the screen was closing; it is then simply not opened
    // here.
    if (stop.stopRequested() || !id)
        co_return;
    voir(*id);
}

// Builds the screen for callers that need only a QWidget. An empty planSalle is accepted and
// removes the ways into the plan editor: the header button, the page button and the empty page's
// action.
QWidget *ecranSalle(State::ProviderContainer &container, std::function<QWidget *()> planSalle, QWidget *parent)
{
    return new SalleScreen(container, {.planSalle = std::move(planSalle)}, parent);
}

} // namespace Kovalu::Restaurant

#include "moc_salle_screen.cpp"
