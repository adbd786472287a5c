/*
 * Shows the settings as a list of rows, built anew by refresh, and opens the screen behind a row
 * in a side pane on the desktop layout or through the app's navigation on a narrow one. Most rows
 * lead to pousser with a name and a factory obtained from ecran. _contenu remembers the pane's
 * screen, and an emptied pane falls back to the shops. Sending sales, dropping a stuck item and
 * the training mode run in coroutines that check a stop token after waiting, before they use the
 * screen again.
 */
#include "features/settings/reglages/settings_screen.h"

#include "core/errors/server_error.h"
#include "core/formation/mode_formation.h"
#include "data/local/app_database.h"
#include "data/local/app_database_provider.h"
#include "features/activite/activite.h"
#include "features/auth/auth.h"
#include "features/boutiques/boutiques.h"
#include "features/comptable/comptable.h"
#include "features/formation/formation.h"
#include "features/importation/importation.h"
#include "features/restaurant/restaurant.h"
#include "features/settings/activite/couleurs_documents_screen.h"
#include "features/settings/activite/ecrans_activite.h"
#include "features/settings/profil/feuilles_profil.h"
#include "features/settings/receipt_config_screen.h"
#include "features/sync/sync.h"
#include "features/tiers/tiers.h"
#include "features/users/users.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "framework/ui/page_leave.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/icone.h"
#include "shared/images/cache_images.h"
#include "shared/images/media_url.h"
#include "shared/impression/printer_config_screen.h"
#include "shared/impression/printer_config_state.h"
#include "shared/layout.h"
#include "shared/menu_button.h"
#include "shared/navigation.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Settings {

using Models::Activite::Fonction;
using Models::Activite::Metier;

namespace {

// The screen the pane falls back on: used while _contenu is empty and for a name that ecran does
// not know.
const QString kBoutiques = QStringLiteral("BoutiquesScreen");

// Gives a colour as stylesheets take it: 0xFF0A3316 becomes "#0a3316". name() leaves the alpha
// out, so a translucent colour would come out opaque.
QString couleur(QRgb rgb)
{
    return QColor::fromRgba(rgb).name();
}

// One settings row: icon, title, a subtitle of at most three lines, a trailing element (a chevron
// for a row that leads somewhere), red when it is a danger, light green while its screen is open.
class LigneReglage : public QFrame {
public:
    // Filled with designated initialisers, so call sites must name the fields in this order.
    // Without an action the row is passive; cle, when given, becomes the object name.
    struct Options {
        char16_t icone = Shared::Icones::reglages;
        QString titre{};
        QString sousTitre{};
        QWidget *fin = nullptr;
        std::function<void()> action{};
        bool danger = false;
        bool ouvert = false;
        QString cle{};
    };

    explicit LigneReglage(Options options, QWidget *parent = nullptr) : QFrame(parent), _action(std::move(options.action))
    {
        // Set before the stylesheet, whose selector reads it back. Selecting by name keeps the
        // background off the labels inside, since QLabel is a QFrame too.
        setObjectName(options.cle.isEmpty() ? QStringLiteral("ligne") : options.cle);
        setProperty("titre", options.titre);
        setProperty("sousTitre", options.sousTitre);
        setProperty("ouvert", options.ouvert);
        setProperty("ligneReglage", true);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: none; }")
                          .arg(objectName(), options.ouvert ? couleur(Theme::Couleurs::vertPale) : QStringLiteral("transparent")));
        if (_action)
            setCursor(Qt::PointingHandCursor);
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(16, 12, 16, 12);
        ligne->setSpacing(0);
        auto *icone = new Shared::Icone(options.icone, 22, QColor::fromRgba(options.danger ? Theme::Couleurs::erreur : Theme::Couleurs::encreDouce), false, this);
        icone->setFixedWidth(40);
        ligne->addWidget(icone, 0, Qt::AlignVCenter);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *titre = new QLabel(options.titre, this);
        titre->setObjectName(QStringLiteral("titre"));
        titre->setFont(Theme::textFont(14, QFont::DemiBold));
        titre->setWordWrap(true);
        titre->setStyleSheet(QStringLiteral("color: %1;").arg(couleur(options.danger ? Theme::Couleurs::erreur : Theme::Couleurs::encre)));
        textes->addWidget(titre);
        if (!options.sousTitre.isEmpty()) {
            auto *sous = Theme::paragraphe(options.sousTitre, this, 12);
            sous->setObjectName(QStringLiteral("sousTitre"));
            // Caps the subtitle at three lines: with a line spacing of 16 that is 16 × 3 + 2 = 50
            // pixels.
            sous->setMaximumHeight(sous->fontMetrics().lineSpacing() * 3 + 2);
            textes->addWidget(sous);
        }
        ligne->addLayout(textes, 1);
        QWidget *fin = options.fin;
        // The chevron appears only on a row that has an action, no trailing element of its own and
        // no danger colour. Signing out therefore has an action but no chevron.
        if (!fin && _action && !options.danger)
            fin = new Shared::Icone(Shared::Icones::chevron, 20, QColor::fromRgba(Theme::Couleurs::encreLegere), false, this);
        if (fin) {
            // Spinners, buttons and checkboxes are created without a parent. The row takes them
            // over here, so they are destroyed with it at a later refresh.
            fin->setParent(this);
            ligne->addSpacing(8);
            ligne->addWidget(fin, 0, Qt::AlignVCenter);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Fires on release inside the row, so sliding off before letting go cancels the click. The
        // action comes last because it may run refresh, which schedules this very row for
        // deletion.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _action)
            _action();
    }

private:
    std::function<void()> _action;
};

// A titled white box of rows, a divider indented 72 between them, 20 below.
QWidget *groupe(const QString &titre, const QList<QWidget *> &lignes, QWidget *parent)
{
    auto *bloc = new QWidget(parent);
    bloc->setObjectName(QStringLiteral("groupe"));
    bloc->setProperty("titre", titre);
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 20);
    colonne->setSpacing(6);
    if (!titre.isEmpty()) {
        auto *entete = Theme::paragraphe(titre, bloc, 13, Theme::Couleurs::encreDouce, QFont::DemiBold);
        entete->setContentsMargins(4, 0, 0, 0);
        colonne->addWidget(entete);
    }
    auto *boite = new QFrame(bloc);
    boite->setObjectName(QStringLiteral("boite"));
    boite->setStyleSheet(QStringLiteral("QFrame#boite { background: %1; border-radius: 14px; }").arg(couleur(Theme::Couleurs::blanc)));
    auto *pile = new QVBoxLayout(boite);
    pile->setContentsMargins(0, 4, 0, 4);
    pile->setSpacing(0);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (i > 0) {
            auto *trait = new QFrame(boite);
            trait->setFixedHeight(1);
            trait->setStyleSheet(QStringLiteral("background: %1; margin-left: 72px;").arg(couleur(Theme::Couleurs::separateur)));
            pile->addWidget(trait);
        }
        // Rows are created under the list and move into the box, which then owns them: dropping
        // the group drops its rows as well.
        lignes[i]->setParent(boite);
        pile->addWidget(lignes[i]);
    }
    colonne->addWidget(boite);
    return bloc;
}

// A range from 0 to 0 puts QProgressBar in its busy state, without a percentage. It has no parent
// until a row receives it as trailing element.
QWidget *attente()
{
    auto *anneau = new QProgressBar;
    anneau->setObjectName(QStringLiteral("attente"));
    anneau->setRange(0, 0);
    anneau->setTextVisible(false);
    anneau->setFixedSize(18, 18);
    return anneau;
}

// The text is a glyph of the icon font, which says nothing when read aloud, so the tooltip also
// serves as accessible name. The button has no parent; the caller places it.
QToolButton *boutonIcone(char16_t icone, const QString &bulle, const QString &nom, std::function<void()> action)
{
    auto *bouton = new QToolButton;
    bouton->setObjectName(nom);
    bouton->setToolTip(bulle);
    bouton->setAccessibleName(bulle);
    bouton->setAutoRaise(true);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setFont(Theme::iconFont(20));
    bouton->setText(QString(QChar(icone)));
    QObject::connect(bouton, &QToolButton::clicked, bouton, std::move(action));
    return bouton;
}

// Two layers can be empty: the provider may have no value, and the value may hold no user. Both
// come out as nullopt, which leaves refresh a single test.
std::optional<Models::SessionUser> utilisateur(const State::AsyncValue<std::optional<Models::SessionUser>> &auth)
{
    const auto &valeur = auth.valueOrNull();
    if (!valeur || !*valeur)
        return std::nullopt;
    return **valeur;
}

} // namespace

// Tells which kinds of queued item can be given up from the settings. An incident of type "vente"
// gets the "Abandonner" button; one of a type not listed shows its failure without it.
bool abandonnable(const QString &type)
{
    static const QStringList kTypes{QStringLiteral("vente"), QStringLiteral("mouvement"), QStringLiteral("unite"),
                                    QStringLiteral("suppression_unite"), QStringLiteral("produit")};
    return kTypes.contains(type);
}

// Informative incidents do not count as unsent. With 0 pending, one informative incident gives
// true and one real failure gives false; with no incident at all the result is true, since all_of
// holds for an empty list.
bool toutEstEnvoye(qint64 enAttente, const std::vector<Local::IncidentSync> &incidents)
{
    return enAttente == 0 && std::all_of(incidents.begin(), incidents.end(), [](const Local::IncidentSync &i) { return i.informatif; });
}

// Chooses the tone of the message after a sync. Being offline is enough for false, even with
// nothing pending, and synchroniser then shows an information instead of a success.
bool bilanSansReste(bool horsLigne, qint64 enAttente, const std::vector<Local::IncidentSync> &incidents)
{
    return !horsLigne && toutEstEnvoye(enAttente, incidents);
}

// Zero pending does not yet mean that all is sent: with a real failure, toutEnvoye is false and
// the text invites to sync. With 1 the result is "1 en attente, gardé dans le téléphone", with 3
// it is "3 en attente, gardés dans le téléphone".
QString sousTitreSync(qint64 enAttente, bool toutEnvoye)
{
    if (enAttente <= 0)
        return toutEnvoye ? QStringLiteral("Tout est envoyé ✓") : QStringLiteral("Envoyer et recevoir les produits à jour");
    return QString::number(enAttente) + QStringLiteral(" en attente, gardé") + (enAttente > 1 ? QStringLiteral("s") : QString()) +
           QStringLiteral(" dans le téléphone");
}

// A stack of pages belonging to the screen named by _ecran: montrer puts the bottom page and
// pousser those above it. vide is emitted when the last page leaves without montrer replacing it.
PanneauReglages::PanneauReglages(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("panneauReglages"));
    // A page may also close itself (deleted when it is done): the pane then shows the one under it.
    connect(this, &QStackedWidget::widgetRemoved, this, [this] {
        // montrer clears the name before it removes the old pages, so an empty name means the pane
        // is being refilled and no signal is due. Here the name is cleared before the signal,
        // because the receiver may call montrer, which sets a new one.
        if (count() > 0 || _ecran.isEmpty())
            return;
        _ecran.clear();
        emit vide();
    });
}

// Asks from the top page down and stops at the first refusal, so the pages below that one are not
// asked.
bool PanneauReglages::laissePartir() const
{
    for (int i = count() - 1; i >= 0; --i)
        if (!Ui::mayLeave(widget(i)))
            return false;
    return true;
}

// Returns whether the pane shows the requested screen. False means that a page refused to leave
// and nothing was changed, so the caller must not record the new name.
bool PanneauReglages::montrer(const QString &ecran, const std::function<QWidget *()> &fabrique)
{
    // A screen already shown is kept, with its input and the pages pushed over it. disposer relies
    // on this when it runs again with the same name.
    if (ecran == _ecran && count() > 0)
        return true;
    if (!laissePartir())
        return false;
    _ecran.clear(); // the pages replaced do not empty the pane
    while (count() > 0) {
        // Leaves the stack at once but is destroyed later, from the event loop, since the page may
        // still be handling the event that led here.
        QWidget *page = widget(count() - 1);
        removeWidget(page);
        page->deleteLater();
    }
    _ecran = ecran;
    QWidget *page = fabrique();
    addWidget(page);
    setCurrentWidget(page);
    return true;
}

// Lays a page over the current one without changing _ecran; retirer brings back the one below.
void PanneauReglages::pousser(QWidget *page)
{
    addWidget(page);
    setCurrentWidget(page);
}

void PanneauReglages::retirer()
{
    if (count() == 0)
        return;
    // Held in a local because removeWidget can already trigger vide, and on the desktop layout the
    // receiver then puts the shops in the pane before this method goes on. The pointer still names
    // the page that left.
    QWidget *page = widget(count() - 1);
    if (!Ui::mayLeave(page))
        return;
    removeWidget(page);
    page->deleteLater();
}

// Builds the fixed frame: title bar, list column, separator and side pane. The rows come from
// refresh.
SettingsScreen::SettingsScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("SettingsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    // In a stylesheet selector a namespace is written with "--" in place of "::". A QWidget
    // subclass paints such a background only with WA_StyledBackground set.
    setStyleSheet(QStringLiteral("Kovalu--Settings--SettingsScreen { background: %1; }").arg(couleur(Theme::Couleurs::fondPage)));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);

    auto *barre = new QWidget(this);
    auto *tete = new QHBoxLayout(barre);
    tete->setContentsMargins(16, 12, 16, 8);
    tete->addWidget(new Shared::MenuButton(_container, barre));
    auto *titre = new QLabel(QStringLiteral("Réglages"), barre);
    titre->setObjectName(QStringLiteral("titre"));
    titre->setFont(Theme::textFont(20, QFont::Bold));
    tete->addWidget(titre, 1);
    racine->addWidget(barre);

    auto *corps = new QHBoxLayout;
    corps->setContentsMargins(0, 0, 0, 0);
    corps->setSpacing(0);
    auto *defile = new QScrollArea(this);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _liste = new QWidget(defile);
    _lignes = new QVBoxLayout(_liste);
    _lignes->setContentsMargins(16, 8, 16, 24);
    _lignes->setSpacing(0);
    defile->setWidget(_liste);
    _colonne = new Shared::LargeurLecture(defile, Shared::kLargeurLecture, this);
    corps->addWidget(_colonne);
    _separateur = new QFrame(this);
    _separateur->setFixedWidth(1);
    _separateur->setStyleSheet(QStringLiteral("background: %1;").arg(couleur(Theme::Couleurs::separateur)));
    corps->addWidget(_separateur);
    _cadrePanneau = new QWidget(this);
    auto *pilePanneau = new QVBoxLayout(_cadrePanneau);
    pilePanneau->setContentsMargins(0, 0, 0, 0);
    pilePanneau->setSpacing(0);
    // Back to what the pane showed before: the page opened within it, or the shops.
    _retourPanneau = boutonIcone(Shared::Icones::retour, QStringLiteral("Retour"), QStringLiteral("retourPanneau"), [this] {
        _panneau->retirer();
        // Closing a pushed page does not emit vide, since the one below remains. This call updates
        // the back button in that case.
        refresh();
    });
    _retourPanneau->setParent(_cadrePanneau);
    pilePanneau->addWidget(_retourPanneau, 0, Qt::AlignLeft);
    _panneau = new PanneauReglages(_cadrePanneau);
    pilePanneau->addWidget(_panneau, 1);
    corps->addWidget(_cadrePanneau, 1);
    racine->addLayout(corps, 1);
    // The stored name is dropped first, so that disposer picks the shops and refresh then
    // highlights their row.
    connect(_panneau, &PanneauReglages::vide, this, [this] {
        _contenu.reset();
        disposer(_bureau);
        refresh();
    });

    _suivi = new Shared::SuiviBureau(this);
    // The rows are rebuilt as well, because their highlight and the way the printer screen opens
    // depend on _bureau.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this](bool bureau) {
        disposer(bureau);
        refresh();
    });
    // Comes before the first refresh, which reads _bureau and the number of pages in the pane.
    disposer(_suivi->bureau());
    _watch.refresh();
}

// Switches between list with pane and list alone. The narrow layout only hides the pane: back on
// the desktop, montrer finds the same name and leaves the pages as they were.
void SettingsScreen::disposer(bool bureau)
{
    // Set before ecran is called, which copies it into the factory of the import screen.
    _bureau = bureau;
    _separateur->setVisible(bureau);
    _cadrePanneau->setVisible(bureau);
    if (bureau) {
        _colonne->setFixedWidth(420);
        const Ecran choisi = ecran(_contenu.value_or(kBoutiques));
        _panneau->montrer(choisi.nom, choisi.fabrique);
    } else {
        // setFixedWidth had set both the minimum and the maximum; both are released so that the
        // column can follow the window.
        _colonne->setMinimumWidth(0);
        _colonne->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

QString SettingsScreen::contenuPanneau() const
{
    return _contenu.value_or(kBoutiques);
}

// Only the desktop layout highlights a row, since there the list stays visible beside the screen
// it opened.
bool SettingsScreen::ouvert(const QString &nom) const
{
    return _bureau && contenuPanneau() == nom;
}

// Maps a name to a factory without building the page, so montrer can skip the construction when
// that screen is already shown. A new screen needs its name here and the same name in its row's
// vers and ouvert calls.
SettingsScreen::Ecran SettingsScreen::ecran(const QString &nom) const
{
    auto &c = _container;
    if (nom == u"UsersScreen")
        return {nom, [&c] { return Users::ecranEquipe(c); }};
    if (nom == u"MonComptableScreen")
        return {nom, [&c] { return Comptable::ecranMonComptable(c); }};
    // Takes the layout as it is when ecran is called; a later change of width does not reach this
    // factory.
    if (nom == u"ImportScreen")
        return {nom, [&c, bureau = _bureau] { return Importation::ecranImport(c, Importation::TypeImport::produits, bureau); }};
    if (nom == u"PlanSalleScreen")
        return {nom, [&c] { return Restaurant::ecranPlanSalle(c); }};
    if (nom == u"OptionsMenuScreen")
        return {nom, [&c] { return Restaurant::ecranOptionsMenu(c); }};
    if (nom == u"MonActiviteScreen")
        return {nom, [&c]() -> QWidget * { return new MonActiviteScreen(c); }};
    if (nom == u"ReceiptConfigScreen")
        return {nom, [&c]() -> QWidget * { return new ReceiptConfigScreen(c); }};
    if (nom == u"CouleursDocumentsScreen")
        return {nom, [&c]() -> QWidget * { return new CouleursDocumentsScreen(c); }};
    // Both printer screens share one factory, and the name alone tells whether it is for the bar.
    // Keeping two names lets each row have its own highlight.
    if (nom == u"PrinterConfigScreen" || nom == u"PrinterConfigBarScreen") {
        const bool bar = nom == u"PrinterConfigBarScreen";
        return {nom, [&c, bar] { return Shared::Impression::PrinterConfigScreen::pourCadre(c, bar); }};
    }
    if (nom == u"FideliteScreen")
        return {nom, [&c] { return Tiers::ecranFidelite(c); }};
    // Returns kBoutiques and not nom, so that _contenu records what is really shown when the name
    // was unknown.
    return {kBoutiques, [&c] { return Boutiques::ecranBoutiques(c); }};
}

// Only the desktop branch stores the name, because _contenu describes the pane and a narrow window
// leaves the pane alone.
void SettingsScreen::pousser(const Ecran &choisi)
{
    if (_bureau) {
        // When an open page refuses to leave, neither _contenu nor the highlighted row moves.
        if (!_panneau->montrer(choisi.nom, choisi.fabrique))
            return;
        _contenu = choisi.nom;
        refresh();
        return;
    }
    // The new page has no owner yet: it goes to the navigation's opener or, when none is set, is
    // deleted here so that it does not leak.
    QWidget *page = choisi.fabrique();
    if (const auto ouvrir = _container.read(Shared::navigationProvider).ouvrirPage)
        ouvrir(this, page);
    else
        delete page;
}

// Rebuilds the whole list from the providers, the layout and the busy flags. Any code that changes
// one of those flags has to call it, or the row keeps its old look.
void SettingsScreen::refresh()
{
    // The providers are all watched up here, before any condition, so the screen stays subscribed
    // to each of them whatever rows it ends up showing.
    const auto moi = utilisateur(_watch(Auth::authStateProvider));
    const auto &boutique = _watch(Auth::boutiqueInfoProvider);
    const qint64 enAttente = _watch(Sync::elementsEnAttenteProvider).valueOrNull().value_or(0);
    const std::vector<Local::IncidentSync> incidents = _watch(Sync::incidentsSyncProvider).valueOrNull().value_or(std::vector<Local::IncidentSync>{});
    const Models::Activite::ActiviteBoutique activite = _watch(Activite::activiteActiveProvider);
    const bool bonsCuisine = _watch(Restaurant::imprimeBonsCuisineProvider).valueOrNull().value_or(false);
    const auto &bar = _watch(Shared::Impression::printerConfigBarProvider);
    const bool formation = _watch(Core::modeFormationProvider);

    // Shown when there is something to go back to: a page pushed over another, or a screen other
    // than the shops. With the shops alone in the pane it is hidden.
    _retourPanneau->setVisible(_bureau && (_panneau->count() > 1 || contenuPanneau() != kBoutiques));
    const QString role = moi ? moi->role : QString();
    const bool proprietaire = role == u"OWNER";
    // No user, no poste and an empty poste count the same here. The rows for tables and menu
    // options depend on it.
    const bool sansPoste = !moi || !moi->poste || moi->poste->isEmpty();
    const bool toutEnvoye = toutEstEnvoye(enAttente, incidents);

    // The layout also holds spacing items, which have no widget. Widgets are hidden at once, so
    // that they do not show beside the new rows, and destroyed later, because one of them may be
    // the row whose click led here.
    while (auto *item = _lignes->takeAt(0)) {
        if (auto *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto ligne = [this](LigneReglage::Options options) { return new LigneReglage(std::move(options), _liste); };
    // ecran is called at the click and not while the list is built, so it sees the layout of that
    // moment.
    auto vers = [this](const QString &nom) { return [this, nom] { pousser(ecran(nom)); }; };
    // On the desktop in the side pane like every other row; on a narrow window over the whole
    // window, where the page keeps its own back arrow.
    auto imprimante = [this, vers](bool bar) -> std::function<void()> {
        if (_bureau)
            return vers(bar ? QStringLiteral("PrinterConfigBarScreen") : QStringLiteral("PrinterConfigScreen"));
        return [this, bar] { Async::launch(Shared::Impression::PrinterConfigScreen::ouvrir(this, _container, bar)); };
    };

    // The profile card.
    {
        // The card is shown even without a user or a name: the text is then "Utilisateur" and the
        // avatar is made from "?".
        const QString nom = moi && !moi->nom.isEmpty() ? moi->nom : QString();
        auto *carte = new QFrame(_liste);
        carte->setObjectName(QStringLiteral("carteProfil"));
        carte->setCursor(Qt::PointingHandCursor);
        carte->setStyleSheet(QStringLiteral("QFrame#carteProfil { background: %1; border-radius: 14px; }").arg(couleur(Theme::Couleurs::blanc)));
        auto *rang = new QHBoxLayout(carte);
        rang->setContentsMargins(16, 14, 16, 14);
        rang->setSpacing(12);
        rang->addWidget(Tiers::avatarTier(nom.isEmpty() ? QStringLiteral("?") : nom, 44, carte));
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *nomLabel = new QLabel(nom.isEmpty() ? QStringLiteral("Utilisateur") : nom, carte);
        nomLabel->setObjectName(QStringLiteral("nomProfil"));
        nomLabel->setFont(Theme::textFont(16, QFont::Bold));
        textes->addWidget(nomLabel);
        auto *roleLabel = Theme::paragraphe(proprietaire ? QStringLiteral("Patron") : QStringLiteral("Vendeur"), carte, 13);
        roleLabel->setObjectName(QStringLiteral("roleProfil"));
        textes->addWidget(roleLabel);
        rang->addLayout(textes, 1);
        rang->addWidget(Theme::paragraphe(QStringLiteral("Modifier"), carte, 13, Theme::Couleurs::vert, QFont::DemiBold));
        rang->addWidget(new Shared::Icone(Shared::Icones::chevron, 20, QColor::fromRgba(Theme::Couleurs::encreLegere), false, carte));
        // The card is a plain QFrame with no click handling of its own. eventFilter does it, and
        // recognises the card by the "action" property set next.
        carte->installEventFilter(this);
        carte->setProperty("action", true);
        _lignes->addWidget(carte);
        _lignes->addSpacing(20);
    }

    // "Ma boutique".
    QList<QWidget *> maBoutique;
    // Three cases: still loading with nothing to show gives a passive row; an error or no value
    // gives a general row that still leads to the shops; a value gives the shop's own details.
    if (boutique.isLoading() && !boutique.hasValue()) {
        maBoutique << ligne({.icone = Shared::Icones::magasin, .titre = QStringLiteral("Chargement…"), .cle = QStringLiteral("ligneBoutique")});
    } else if (boutique.hasError() || !boutique.hasValue()) {
        maBoutique << ligne({.icone = Shared::Icones::magasin,
                             .titre = QStringLiteral("Ma boutique"),
                             .sousTitre = QStringLiteral("Pas d’internet : à modifier plus tard"),
                             .action = vers(kBoutiques),
                             .ouvert = ouvert(kBoutiques),
                             .cle = QStringLiteral("ligneBoutique")});
    } else {
        // The value may itself hold no shop, hence the test of b before each use.
        const auto &b = *boutique.valueOrNull();
        QStringList details;
        if (b && !b->typeCommerce.value_or(QString()).trimmed().isEmpty())
            details << b->typeCommerce->trimmed();
        if (b && !b->adresse.value_or(QString()).trimmed().isEmpty())
            details << b->adresse->trimmed();
        // With the type "Alimentation" and the address "Marché central" this gives "Alimentation ·
        // Marché central". If one is blank the other stands alone, and if both are, a text chosen
        // by role takes their place.
        QString sous = details.join(QStringLiteral(" · "));
        if (sous.isEmpty())
            sous = proprietaire ? QStringLiteral("Gérer mes boutiques") : QStringLiteral("Modifier ma boutique");
        auto *ligneBoutique = ligne({.icone = Shared::Icones::magasin,
                                     .titre = b && !b->nom.isEmpty() ? b->nom : QStringLiteral("Ma boutique"),
                                     .sousTitre = sous,
                                     .action = vers(kBoutiques),
                                     .ouvert = ouvert(kBoutiques),
                                     .cle = QStringLiteral("ligneBoutique")});
        // The logo, cut to a circle, in place of the icon once it arrived (only a web address is fetched).
        const QString logo = b ? Shared::Images::absoluteMediaUrl(_container.read(Shared::Images::apiOriginProvider), b->logoUrl) : QString();
        if (!logo.isEmpty() && Shared::Images::CacheImages::adresseAcceptee(logo)) {
            // findChild returns the leading icon because LigneReglage creates it before the
            // chevron, so that order matters. The guarded pointer covers a refresh that deletes
            // the row while the logo loads.
            QPointer<Shared::Icone> icone(ligneBoutique->findChild<Shared::Icone *>());
            Shared::Images::CacheImages::instance().charger(logo, ligneBoutique, [icone](const QPixmap &image) {
                if (!icone || image.isNull())
                    return;
                auto *rond = new QLabel(icone->parentWidget());
                rond->setObjectName(QStringLiteral("logoBoutique"));
                rond->setFixedSize(40, 40);
                QPixmap cercle(40, 40);
                // A new pixmap has undefined content, so what lies outside the clipped circle has
                // to be made transparent first.
                cercle.fill(Qt::transparent);
                QPainter peintre(&cercle);
                peintre.setRenderHint(QPainter::Antialiasing);
                QPainterPath chemin;
                chemin.addEllipse(0, 0, 40, 40);
                peintre.setClipPath(chemin);
                peintre.drawPixmap(0, 0, image.scaled(40, 40, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
                // The painter must let go of the pixmap before the label takes it.
                peintre.end();
                rond->setPixmap(cercle);
                if (auto *rang = icone->parentWidget()->layout())
                    rang->replaceWidget(icone, rond);
                // The icon has left the layout but is still a child of the row, so it would stay
                // visible. The new label needs its own show() because its parent is already on
                // screen.
                icone->hide();
                rond->show();
            });
        }
        maBoutique << ligneBoutique;
    }
    // The team row is for the owner and managers; the accountant and import rows below are for the
    // owner alone.
    if (proprietaire || role == u"MANAGER")
        maBoutique << ligne({.icone = Shared::Icones::equipe, .titre = QStringLiteral("Équipe"),
                             .sousTitre = QStringLiteral("Les vendeurs et leur code"), .action = vers(QStringLiteral("UsersScreen")),
                             .ouvert = ouvert(QStringLiteral("UsersScreen"))});
    if (proprietaire) {
        maBoutique << ligne({.icone = Shared::Icones::livreComptes, .titre = QStringLiteral("Mon comptable"),
                             .sousTitre = QStringLiteral("Votre cabinet lit vos ventes et vos dépenses, sans rien modifier."),
                             .action = vers(QStringLiteral("MonComptableScreen")), .ouvert = ouvert(QStringLiteral("MonComptableScreen"))});
        maBoutique << ligne({.icone = Shared::Icones::importer, .titre = QStringLiteral("Importer mes données"),
                             .sousTitre = QStringLiteral("Produits, clients et dettes depuis Odoo ou Excel"),
                             .action = vers(QStringLiteral("ImportScreen")), .ouvert = ouvert(QStringLiteral("ImportScreen"))});
    }
    _lignes->addWidget(groupe(QStringLiteral("Ma boutique"), maBoutique, _liste));

    // "Restaurant", for a restaurant only.
    if (activite.metier() && *activite.metier() == Metier::restaurant) {
        QList<QWidget *> restaurant;
        // The tables need the shop's tables function as well as sansPoste; the menu options below
        // need sansPoste only.
        if (sansPoste && activite.a(Fonction::tables))
            restaurant << ligne({.icone = Shared::Icones::tableRestaurant, .titre = QStringLiteral("Tables de la salle"),
                                 .sousTitre = QStringLiteral("Ajouter, renommer, ranger par salle"),
                                 .action = vers(QStringLiteral("PlanSalleScreen")), .ouvert = ouvert(QStringLiteral("PlanSalleScreen"))});
        if (sansPoste)
            restaurant << ligne({.icone = Shared::Icones::options, .titre = QStringLiteral("Options et suppléments"),
                                 .sousTitre = QStringLiteral("Cuisson, accompagnements, formules"),
                                 .action = vers(QStringLiteral("OptionsMenuScreen")), .ouvert = ouvert(QStringLiteral("OptionsMenuScreen"))});
        auto *interrupteur = new QCheckBox;
        interrupteur->setObjectName(QStringLiteral("bonsCuisine"));
        // Set before the connection: otherwise displaying the state would itself launch
        // changerBonsCuisine whenever the list is rebuilt with the switch on.
        interrupteur->setChecked(bonsCuisine);
        connect(interrupteur, &QCheckBox::toggled, this, [this](bool oui) { Async::launch(changerBonsCuisine(oui)); });
        // This row has no action, so only the checkbox reacts and not a click beside it.
        restaurant << ligne({.icone = Shared::Icones::imprimer, .titre = QStringLiteral("Bons cuisine sur ce téléphone"),
                             .sousTitre = QStringLiteral("Les commandes envoyées en cuisine sortent sur l’imprimante de cet appareil"),
                             .fin = interrupteur});
        // The bar's printer is offered only while this device prints kitchen slips. The subtitle
        // is the printer's name, or an explanation as long as no named printer is set.
        if (bonsCuisine) {
            const auto &etat = bar.valueOrNull();
            const QString nomBar = etat && etat->printer ? etat->printer->name : QString();
            restaurant << ligne({.icone = Shared::Icones::boisson, .titre = QStringLiteral("Imprimante du bar"),
                                 .sousTitre = nomBar.isEmpty() ? QStringLiteral("En option : les boissons sortent au bar") : nomBar,
                                 .action = imprimante(true), .ouvert = ouvert(QStringLiteral("PrinterConfigBarScreen"))});
        }
        _lignes->addWidget(groupe(QStringLiteral("Restaurant"), restaurant, _liste));
    }

    // "Caisse et ticket".
    QList<QWidget *> caisse;
    caisse << ligne({.icone = Shared::Icones::imprimer, .titre = QStringLiteral("Imprimante"),
                     .sousTitre = QStringLiteral("Imprimante de tickets de l’ordinateur"),
                     .action = imprimante(false), .ouvert = ouvert(QStringLiteral("PrinterConfigScreen"))});
    caisse << ligne({.icone = Shared::Icones::magasin, .titre = QStringLiteral("Mon activité"),
                     .sousTitre = activite.metier() ? activite.metier()->libelle() : QStringLiteral("Choisir les outils de votre métier"),
                     .action = vers(QStringLiteral("MonActiviteScreen")), .ouvert = ouvert(QStringLiteral("MonActiviteScreen"))});
    caisse << ligne({.icone = Shared::Icones::recu, .titre = QStringLiteral("Ticket de caisse"),
                     .sousTitre = QStringLiteral("Logo, en-tête et message de fin"),
                     .action = vers(QStringLiteral("ReceiptConfigScreen")), .ouvert = ouvert(QStringLiteral("ReceiptConfigScreen"))});
    caisse << ligne({.icone = Shared::Icones::document, .titre = QStringLiteral("Couleurs des documents"),
                     .sousTitre = QStringLiteral("Facture, devis, bon de livraison"),
                     .action = vers(QStringLiteral("CouleursDocumentsScreen")), .ouvert = ouvert(QStringLiteral("CouleursDocumentsScreen"))});
    if (activite.a(Fonction::fidelite))
        caisse << ligne({.icone = Shared::Icones::cadeau, .titre = QStringLiteral("Fidélité des clients"),
                         .sousTitre = QStringLiteral("Carte de fidélité ou points"),
                         .action = vers(QStringLiteral("FideliteScreen")), .ouvert = ouvert(QStringLiteral("FideliteScreen"))});
    // During a sync the row carries a spinner and an empty action, so it does not react to clicks.
    // The refresh at the end of synchroniser brings the action back.
    caisse << ligne({.icone = Shared::Icones::nuageEnvoi, .titre = QStringLiteral("Envoyer mes ventes maintenant"),
                     .sousTitre = sousTitreSync(enAttente, toutEnvoye),
                     .fin = _syncEnCours ? attente() : nullptr,
                     .action = _syncEnCours ? std::function<void()>() : [this] { Async::launch(synchroniser()); },
                     .cle = QStringLiteral("ligneSync")});
    // An informative incident gets a button that hides it. A failure is shown in red with its
    // number of tries, and gets the give-up button only if abandonnable accepts its type.
    for (const Local::IncidentSync &incident : incidents) {
        if (incident.informatif) {
            const QString cle = incident.cle;
            caisse << ligne({.icone = Shared::Icones::info, .titre = incident.libelle, .sousTitre = incident.message,
                             .fin = boutonIcone(Shared::Icones::fermer, QStringLiteral("Masquer"), QStringLiteral("masquer"),
                                                [this, cle] { Async::launch(masquer(cle)); }),
                             .cle = QStringLiteral("incident")});
            continue;
        }
        QWidget *fin = nullptr;
        if (abandonnable(incident.type))
            fin = boutonIcone(Shared::Icones::supprimer, QStringLiteral("Abandonner"), QStringLiteral("abandonner"),
                              [this, incident] { Async::launch(abandonner(incident)); });
        caisse << ligne({.icone = Shared::Icones::erreur, .titre = QStringLiteral("Pas pu envoyer : ") + incident.libelle,
                         .sousTitre = incident.message + QStringLiteral(" · essayé ") + QString::number(incident.tentatives) +
                                      QStringLiteral(" fois, Kovalu réessaie tout seul"),
                         .fin = fin, .danger = true, .cle = QStringLiteral("incident")});
    }
    _lignes->addWidget(groupe(QStringLiteral("Caisse et ticket"), caisse, _liste));

    // "Apprendre".
    QWidget *finFormation = _formationEnCours ? attente() : nullptr;
    // Stays empty while the training mode is starting or ending, which makes the row passive
    // beside its spinner.
    std::function<void()> actionFormation;
    if (!_formationEnCours)
        actionFormation = formation ? std::function<void()>([this] { Async::launch(terminerFormation()); })
                                    : std::function<void()>([this] { Async::launch(commencerFormation()); });
    if (formation)
        _lignes->addWidget(groupe(QStringLiteral("Apprendre"),
                                  {ligne({.icone = Shared::Icones::formation, .titre = QStringLiteral("Terminer la formation"),
                                          .sousTitre = QStringLiteral("Tout ce qui a été fait est effacé ; retour aux vraies ventes"),
                                          .fin = finFormation, .action = actionFormation, .cle = QStringLiteral("terminer-formation-reglages")})},
                                  _liste));
    else
        _lignes->addWidget(groupe(QStringLiteral("Apprendre"),
                                  {ligne({.icone = Shared::Icones::formation, .titre = QStringLiteral("Se former"),
                                          .sousTitre = QStringLiteral("Vendre pour de faux sur une copie de vos produits : rien n’est compté"),
                                          .fin = finFormation, .action = actionFormation, .cle = QStringLiteral("se-former")})},
                                  _liste));

    _lignes->addWidget(groupe(QStringLiteral("Sécurité"),
                              {ligne({.icone = Shared::Icones::cadenas, .titre = QStringLiteral("Code secret"),
                                      .sousTitre = QStringLiteral("Vos 4 chiffres pour ouvrir l’app"),
                                      .action = [this] { Async::launch(ouvrirCodeSecret(window(), _container)); },
                                      .cle = QStringLiteral("codeSecret")})},
                              _liste));
    // An empty title leaves out the group's header, so signing out stands in a box by itself.
    _lignes->addWidget(groupe(QString(),
                              {ligne({.icone = Shared::Icones::deconnexion, .titre = QStringLiteral("Se déconnecter"),
                                      .action = [this] { Async::launch(Auth::deconnecterAvecConfirmation(this, _container)); },
                                      .danger = true, .cle = QStringLiteral("deconnexion")})},
                              _liste));
    // Takes the spare height, so the groups stay packed at the top.
    _lignes->addStretch(1);
}

// The close is accepted only if each page in the pane agrees to leave, the same condition as for
// replacing them. An empty pane agrees.
void SettingsScreen::closeEvent(QCloseEvent *event)
{
    event->setAccepted(_panneau->laissePartir());
}

// Installed on the profile card by refresh. As with the rows, a release outside the card opens
// nothing; events not handled here go on to QWidget.
bool SettingsScreen::eventFilter(QObject *objet, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && objet->property("action").toBool()) {
        auto *clic = static_cast<QMouseEvent *>(event);
        auto *carte = static_cast<QWidget *>(objet);
        if (clic->button() == Qt::LeftButton && carte->rect().contains(clic->position().toPoint())) {
            Async::launch(ouvrirProfil(window(), _container));
            return true;
        }
    }
    return QWidget::eventFilter(objet, event);
}

QCoro::Task<void> SettingsScreen::synchroniser()
{
    // Refuses a second run while one is going on, independently of the row having lost its action.
    if (_syncEnCours)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    _syncEnCours = true;
    refresh();
    auto sync = _container.read(Sync::syncServiceProvider);
    std::optional<Sync::BilanSync> bilan;
    try {
        auto tache = sync->synchroniserMaintenant();
        bilan = co_await std::move(tache);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // Any failure other than a cancellation ends as an empty bilan and leads to one and the
        // same message below.
        bilan.reset();
    }
    // The screen may have been destroyed during the wait. The token is a local of the coroutine,
    // so asking it touches no member; the flag, the list and the snackbar are used only after it.
    if (stop.stopRequested())
        co_return;
    _syncEnCours = false;
    refresh();
    if (!bilan) {
        Shared::AppSnackbar::error(this, QStringLiteral("Pas d’internet. Vos ventes restent gardées dans le téléphone."));
        co_return;
    }
    const QString message = Sync::messageBilanSync(*bilan);
    // A sync that ran can still leave something behind: with 2 items pending or one real failure
    // the message is an information and not a success.
    if (bilanSansReste(bilan->horsLigne, bilan->enAttente, bilan->incidents))
        Shared::AppSnackbar::success(this, message);
    else
        Shared::AppSnackbar::info(this, message);
}

// Takes the incident by value: the coroutine keeps its own copy, while a refresh may delete the
// button and row it came from. The steps are to find the shop's threshold, ask, remove the item
// from the local database and start a sync.
QCoro::Task<void> SettingsScreen::abandonner(Local::IncidentSync incident)
{
    const Async::StopToken stop = _lifetime.token();
    // Refers to the container directly and not through the screen, because it is used again after
    // the last wait, when the screen may be gone.
    auto &container = _container;
    // Undoing a sale reverses the customer's loyalty counters with the threshold of its own shop.
    std::optional<qint64> seuil;
    try {
        // The shop is looked up by the id stored in the incident, which need not be the shop in
        // use. If the list cannot be read or does not contain it, seuil stays empty.
        auto lecture = State::awaitValue(container, Auth::mesBoutiquesProvider);
        const QList<Models::BoutiqueModel> boutiques = co_await std::move(lecture);
        for (const auto &b : boutiques)
            if (b.id == incident.boutiqueId)
                seuil = b.fideliteCarteSeuil;
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        seuil.reset();
    }
    if (stop.stopRequested())
        co_return;
    // Without a threshold the removal cannot be carried out. Checking before the question spares
    // the user a yes that would then be refused.
    if (!seuil) {
        Shared::AppSnackbar::error(this, QStringLiteral("Passez d’abord sur la boutique de cet envoi pour l’abandonner."));
        co_return;
    }
    const Shared::OptionsConfirmation options{
        .danger = true,
        .message = incident.libelle + QStringLiteral(" sera retiré du téléphone et ne sera jamais envoyé. Le stock reprendra celui du serveur.")};
    auto question = Shared::confirmer(this, QStringLiteral("Abandonner"), QStringLiteral("Abandonner cet envoi ?"), options);
    const bool ok = co_await std::move(question);
    if (!ok || stop.stopRequested())
        co_return;
    auto base = container.read(Local::appDatabaseProvider);
    try {
        auto annulation = base->abandonnerElement(incident, *seuil);
        co_await std::move(annulation);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The error is shown only while the screen lives. In both cases the method ends here, so
        // no sync follows a failed removal.
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, Core::messageErreur(std::current_exception()));
        co_return;
    }
    // Placed before the stop check, so the sync starts after a successful removal even when the
    // screen was closed meanwhile. It is not awaited, and its failure is ignored.
    auto sync = container.read(Sync::syncServiceProvider);
    Async::launch(sync->syncComplete(), [](std::exception_ptr) {});
    if (stop.stopRequested())
        co_return;
    Shared::AppSnackbar::info(this, QStringLiteral("Envoi abandonné."));
}

// The key is taken by value, so it outlives the row that held it. No member is used after the
// wait, so no stop token is needed. The row itself goes at the refresh that follows a change of
// incidentsSyncProvider.
QCoro::Task<void> SettingsScreen::masquer(QString cle)
{
    auto base = _container.read(Local::appDatabaseProvider);
    auto suppression = base->supprimerIncident(std::move(cle));
    co_await std::move(suppression);
}

QCoro::Task<void> SettingsScreen::commencerFormation()
{
    const Async::StopToken stop = _lifetime.token();
    const Shared::OptionsConfirmation options{
        .message = QStringLiteral("L’app passe sur une copie de vos produits. Vendez, encaissez, ouvrez et fermez la caisse comme pour de "
                                  "vrai : rien n’est envoyé ni compté.\n\nUn bandeau « Formation » reste en haut de l’écran. « Terminer » "
                                  "efface tout et revient aux vraies ventes.")};
    auto question = Shared::confirmer(this, QStringLiteral("Commencer"), QStringLiteral("Se former ?"), options);
    const bool ok = co_await std::move(question);
    if (!ok || stop.stopRequested())
        co_return;
    // Raised only after a yes, so a refused question leaves the row as it was. The refresh that
    // follows shows the spinner for the time of the switch.
    _formationEnCours = true;
    refresh();
    bool reussi = true;
    try {
        auto debut = _container.read(Formation::formationServiceProvider)->commencer();
        co_await std::move(debut);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // Only noted here, because the flag has to be lowered and the row redrawn first, on
        // success and on failure alike.
        reussi = false;
    }
    if (stop.stopRequested())
        co_return;
    _formationEnCours = false;
    refresh();
    if (reussi)
        Shared::AppSnackbar::success(this, QStringLiteral("Formation commencée."));
    else
        Shared::AppSnackbar::error(this, QStringLiteral("La formation n’a pas pu commencer. Réessayez."));
}

QCoro::Task<void> SettingsScreen::terminerFormation()
{
    const Async::StopToken stop = _lifetime.token();
    const Shared::OptionsConfirmation options{
        .message = QStringLiteral("Les ventes et la caisse d’essai sont effacées. L’app revient aux vraies ventes.")};
    auto question = Shared::confirmer(this, QStringLiteral("Terminer"), QStringLiteral("Terminer la formation ?"), options);
    const bool ok = co_await std::move(question);
    if (!ok || stop.stopRequested())
        co_return;
    _formationEnCours = true;
    refresh();
    // Keeps the error itself, because its text goes into the message, which is built once the
    // screen is known to be alive and the row is back. commencerFormation has a fixed message and
    // needs only a yes or no.
    std::exception_ptr echec;
    try {
        auto fin = _container.read(Formation::formationServiceProvider)->terminer();
        co_await std::move(fin);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        echec = std::current_exception();
    }
    if (stop.stopRequested())
        co_return;
    _formationEnCours = false;
    refresh();
    if (echec)
        Shared::AppSnackbar::error(this, Core::messageErreur(echec));
    else
        Shared::AppSnackbar::success(this, QStringLiteral("Formation terminée : retour aux vraies ventes."));
}

QCoro::Task<void> SettingsScreen::changerBonsCuisine(bool oui)
{
    // Through the restaurant's own switch: switched on, it first marks every line printed, so that
    // what was sent before does not come out in a burst, and the restaurant loop sees the change.
    const Async::StopToken stop = _lifetime.token();
    try {
        auto changement = _container.read(Restaurant::imprimeBonsCuisineProvider.notifier()).changer(oui);
        co_await std::move(changement);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // Only a failure is reported. After a success the visible effect is the refresh on
        // imprimeBonsCuisineProvider, which redraws the switch and adds or removes the row of the
        // bar's printer.
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, Core::messageErreur(std::current_exception()));
    }
}

} // namespace Kovalu::Settings

#include "moc_settings_screen.cpp"
