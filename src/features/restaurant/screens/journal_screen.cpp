/*
 * Shows one day of the restaurant journal and lets the user step through the days. The chosen day
 * lives in jourJournalProvider, not in the widget: the arrows write it there, journalProvider
 * watches it and fetches that day's events, and the watcher calls refresh() to redraw. refresh()
 * sets the day bar and hands the loading, failed or loaded state to the cross-fade, where liste()
 * builds the cards. Refreshing only invalidates journalProvider, so the day stays where it was.
 */
#include "features/restaurant/screens/journal_screen.h"

#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "data/remote/restaurant_api.h"
#include "features/auth/auth.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace {

using namespace Theme::Couleurs;

// Signed, so that jourPrecedent() can negate it.
constexpr qint64 kJourS = 86'400;

// name() gives "#rrggbb" without the alpha: 0xff112233 becomes "#112233", and a translucent colour
// would come out opaque.
QString css(QRgb couleur)
{
    return QColor::fromRgba(couleur).name();
}

// The button's text is a glyph of the icon font, which means nothing when read aloud, so the
// tooltip also serves as the accessible name.
QToolButton *boutonIcone(char16_t icone, const QString &infobulle, const QString &nom)
{
    auto *b = new QToolButton;
    b->setObjectName(nom);
    b->setText(QString(QChar(icone)));
    b->setToolTip(infobulle);
    b->setAccessibleName(infobulle);
    b->setFont(Theme::iconFont(22));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QToolButton { border: none; color: %1; padding: 6px; } QToolButton:disabled { color: %2; }"_s.arg(
        css(encre), css(encreEteinte)));
    return b;
}

// Asks the clock afresh at each call, and by read rather than watch, so the passing of midnight
// does not trigger a redraw by itself.
QDate aujourdhui(State::ProviderContainer &container)
{
    return container.read(Core::horlogeProvider)->now().toLocalTime().date();
}

// One total chip: a white rounded box, its label and amount in the chip's colour.
QLabel *total(const QString &nom, const QString &libelle, double montant, QRgb couleur)
{
    auto *puce = new QLabel(libelle + u" : "_s + Shared::AmountText::format(montant));
    puce->setObjectName(nom);
    puce->setFont(Theme::Styles::labelLarge().font());
    puce->setStyleSheet(u"QLabel { background: white; color: %1; border: 1px solid %2; border-radius: 10px; padding: 6px 12px; font-weight: 600; }"_s
                            .arg(css(couleur), css(bordure)));
    return puce;
}

} // namespace

// The clock is read, not watched: a rebuild of this provider would throw away the day the user has
// moved to.
const State::StateProvider<QDateTime> jourJournalProvider{
    [](State::Ref &ref) { return ref.read(Core::horlogeProvider)->now().toLocalTime(); },
    {.name = QStringLiteral("jourJournal"), .autoDispose = true}};

const State::FutureProvider<QList<EvenementJournal>> journalProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<EvenementJournal>> {
        auto &container = ref.container();
        // The local calendar day: shortly after midnight it is already the new day, whatever UTC says.
        const QDate jour = ref.watch(jourJournalProvider).toLocalTime().date();
        // The value is not used here. The watch makes a change of shop run the fetch again, while
        // the id itself comes from the await below.
        ref.watch(Auth::currentBoutiqueIdProvider);
        auto api = ref.read(Remote::restaurantApiProvider);
        auto attente = Auth::attendreBoutiqueCourante(container);
        const std::optional<QString> boutique = co_await std::move(attente);
        // No shop is not an error: the screen then shows its empty state instead of the retry.
        if (!boutique)
            co_return QList<EvenementJournal>();
        auto lecture = api->journal(*boutique, jour);
        const QList<QJsonObject> objets = co_await std::move(lecture);
        QList<EvenementJournal> evenements;
        // fromJson() throws on an unreadable event and nothing catches it here, so the future
        // fails and the screen shows its error state.
        for (const QJsonObject &objet : objets)
            evenements.append(EvenementJournal::fromJson(objet));
        co_return evenements;
    },
    {.name = QStringLiteral("journal"), .autoDispose = true}};

JournalScreen::JournalScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"JournalScreen"_s);
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // selector below writes the namespace's "::" as "--", as Qt style sheets require.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Restaurant--JournalScreen { background: %1; }"_s.arg(css(fondPage)));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);

    auto *tete = new QWidget;
    auto *ligneTete = new QHBoxLayout(tete);
    ligneTete->setContentsMargins(8, 8, 8, 0);
    auto *retour = boutonIcone(Shared::Icones::retour, u"Retour"_s, u"retour"_s);
    connect(retour, &QToolButton::clicked, this, [this] { emit termine(); });
    ligneTete->addWidget(retour);
    auto *titre = new QLabel(u"Annulations et offerts"_s);
    titre->setObjectName(u"titrePage"_s);
    Theme::appliquerStyle(titre, Theme::Styles::headlineSmall());
    ligneTete->addWidget(titre, 1);
    auto *actualiser = boutonIcone(Shared::Icones::actualiser, u"Actualiser"_s, u"actualiser"_s);
    // The explicit `this->` is needed because the local button `actualiser` hides the method of
    // the same name.
    connect(actualiser, &QToolButton::clicked, this, [this] { this->actualiser(); });
    ligneTete->addWidget(actualiser);
    racine->addWidget(new Shared::LargeurLecture(tete, Shared::kLargeurLecture, this));

    auto *barre = new QWidget;
    auto *ligneJour = new QHBoxLayout(barre);
    ligneJour->setContentsMargins(8, 0, 8, 4);
    _precedent = boutonIcone(Shared::Icones::chevronGauche, u"Jour précédent"_s, u"jourPrecedent"_s);
    connect(_precedent, &QToolButton::clicked, this, [this] { jourPrecedent(); });
    ligneJour->addWidget(_precedent);
    _jour = new QLabel;
    _jour->setObjectName(u"jour"_s);
    _jour->setAlignment(Qt::AlignCenter);
    Theme::appliquerStyle(_jour, Theme::Styles::titleMedium());
    ligneJour->addWidget(_jour, 1);
    _suivant = boutonIcone(Shared::Icones::chevron, u"Jour suivant"_s, u"jourSuivant"_s);
    connect(_suivant, &QToolButton::clicked, this, [this] { jourSuivant(); });
    ligneJour->addWidget(_suivant);
    racine->addWidget(new Shared::LargeurLecture(barre, Shared::kLargeurLecture, this));

    _fondu = new Shared::FonduEnchaine;
    // The stretch gives the cross-fade all the height that the title and day bars leave.
    racine->addWidget(_fondu, 1);

    auto *raccourci = new QShortcut(QKeySequence::Refresh, this);
    connect(raccourci, &QShortcut::activated, this, [this] { this->actualiser(); });
    // Comes last because it runs refresh(), which uses _jour, _suivant and _fondu.
    _watch.refresh();
}

void JournalScreen::jourPrecedent()
{
    auto &jour = _container.read(jourJournalProvider.notifier());
    // Setting the provider is enough: it sends the fetch and the redraw on their way through the
    // watches. There is no lower limit on the day.
    jour.set(_container.read(jourJournalProvider).addSecs(-kJourS));
}

void JournalScreen::jourSuivant()
{
    const QDateTime actuel = _container.read(jourJournalProvider);
    // Repeats the rule behind the disabled button, because this method is public and can be called
    // without it. With today the 15th, the 14th may move on and the 15th may not.
    if (actuel.toLocalTime().date() >= aujourdhui(_container))
        return;
    _container.read(jourJournalProvider.notifier()).set(actuel.addSecs(kJourS));
}

void JournalScreen::actualiser()
{
    _container.invalidate(journalProvider);
}

// Runs at the end of the constructor and again when a watched provider changes. Each pass reads
// all three providers through _watch, so a change in the day, the tables or the events redraws the
// page.
void JournalScreen::refresh()
{
    const QDate jour = _watch(jourJournalProvider).toLocalTime().date();
    const QDate maintenant = aujourdhui(_container);
    _jour->setText(Core::libelleJour(jour, maintenant));
    _suivant->setEnabled(jour < maintenant);
    // Watched along with the events because the subtitles name the tables: a renamed table shows
    // its new name without a new fetch.
    const auto tables = _watch(tablesParIdProvider);
    const auto &evenements = _watch(journalProvider);
    Shared::quandFondu(
        _fondu, evenements,
        [this, &tables](const QList<EvenementJournal> &liste) -> QWidget * {
            // An empty day shows neither cards nor the two total chips, which liste() would
            // otherwise put up at zero.
            if (liste.isEmpty()) {
                auto *vide = new Shared::EtatVide(
                    Shared::Icones::historique, u"Rien à signaler"_s,
                    {.message = u"Aucune annulation en cuisine, aucun offert, aucune remise ce jour-là."_s});
                vide->setObjectName(u"journalVide"_s);
                return vide;
            }
            // `this->` again, since the lambda's parameter `liste` hides the method.
            return this->liste(liste, tables);
        },
        [this](std::exception_ptr e) -> QWidget * {
            return new Shared::EtatErreur(u"Le journal se lit en ligne"_s, {.onRetry = [this] { actualiser(); }, .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

// Builds a new widget tree for each loaded list: the two totals first, then one card per event in
// the order given. Nothing here is kept in a member, so the tree depends only on its arguments.
QWidget *JournalScreen::liste(const QList<EvenementJournal> &evenements, const QHash<QString, Local::LocalTableResto> &tables)
{
    auto *defile = new QScrollArea;
    defile->setObjectName(u"listeJournal"_s);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidgetResizable(true);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *corps = new QWidget;
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(16, 16, 16, 16);
    colonne->setSpacing(8);

    const TotauxJournal totaux = totauxJournal(evenements);
    auto *zoneTotaux = new QWidget;
    // The chips wrap onto a second row when the width is too small for both.
    auto *puces = new Shared::FlowLayout(8, 8, zoneTotaux);
    puces->setContentsMargins(0, 0, 0, 4);
    puces->addWidget(total(u"totalAnnule"_s, u"Annulé"_s, totaux.annule, erreur));
    puces->addWidget(total(u"totalOffert"_s, u"Offert"_s, totaux.offert, vertFonce));
    colonne->addWidget(zoneTotaux);

    for (const EvenementJournal &e : evenements) {
        auto *carte = new QFrame;
        carte->setObjectName(u"evenement"_s);
        // The "#evenement" selector keeps the border and the white box on the card. A bare rule
        // would also reach the labels inside it.
        carte->setStyleSheet(u"#evenement { background: white; border: 1px solid %1; border-radius: 12px; }"_s.arg(css(bordure)));
        auto *ligne = new QHBoxLayout(carte);
        ligne->setContentsMargins(12, 10, 12, 10);
        ligne->setSpacing(12);
        const bool annule = e.type == u"ANNULE";
        // A type that is neither "ANNULE" nor "OFFERT" falls through to the price icon, so
        // discounts, and a type not known here, still get a card. Only cancellations take the
        // error colour, the same one as their total chip.
        const char16_t icone = annule ? Shared::Icones::annuler : e.type == u"OFFERT" ? Shared::Icones::cadeau : Shared::Icones::prix;
        ligne->addWidget(new Shared::Icone(icone, 22, QColor::fromRgba(annule ? erreur : vertFonce)), 0, Qt::AlignTop);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *titre = new QLabel(e.titre());
        titre->setObjectName(u"titreEvenement"_s);
        titre->setWordWrap(true);
        Theme::appliquerStyle(titre, Theme::Styles::titleSmall());
        textes->addWidget(titre);
        auto *sous = new QLabel(e.sousTitre(tables));
        sous->setObjectName(u"sousTitreEvenement"_s);
        sous->setWordWrap(true);
        Theme::appliquerStyle(sous, Theme::Styles::bodySmall().avecCouleur(encreDouce));
        textes->addWidget(sous);
        ligne->addLayout(textes, 1);
        // Without an amount no label is added, and the texts take the whole width.
        if (const std::optional<double> montant = e.montantAffiche()) {
            auto *m = new QLabel(Shared::AmountText::format(*montant));
            m->setObjectName(u"montantEvenement"_s);
            Theme::appliquerStyle(m, Theme::Styles::labelLarge());
            ligne->addWidget(m, 0, Qt::AlignTop);
        }
        colonne->addWidget(carte);
    }
    // Takes up the spare height, so that a short list stays at the top with its cards at their
    // natural size.
    colonne->addStretch();
    defile->setWidget(corps);
    return new Shared::LargeurLecture(defile, Shared::kLargeurLecture);
}

} // namespace Kovalu::Restaurant

namespace Kovalu::Restaurant {

QWidget *ecranJournal(State::ProviderContainer &container, QWidget *parent)
{
    auto *ecran = new JournalScreen(container, parent);
    // `termine` is emitted from the click of a button inside the screen, so the deletion has to
    // wait for the event loop; an immediate one would destroy the button while it is still
    // handling its click.
    QObject::connect(ecran, &JournalScreen::termine, ecran, &QObject::deleteLater);
    return ecran;
}

} // namespace Kovalu::Restaurant

#include "moc_journal_screen.cpp"
