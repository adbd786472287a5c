/*
 * Shows the closed sessions grouped by month and, for one session, its report, sales and cash
 * taken out, with printing. Each screen watches its providers through `_watch`, whose callback
 * runs `refresh`, and `refresh` hands `quandFondu` one builder each for data, error and loading.
 * Pages are built anew from the data rather than updated in place, so anything that must survive a
 * rebuild, such as the state of a print, lives in the screen. Printing is a coroutine that can
 * outlast both the page and the screen, so it owns its copy of the data and checks a stop token.
 */
#include "features/sessions/ecrans/historique_sessions.h"

#include "core/utils/dates_fr.h"
#include "core/utils/texte.h"
#include "features/auth/auth.h"
#include "features/sessions/donnees_sessions.h"
#include "features/sessions/rapport/rapport_cloture.h"
#include "features/sessions/sorties/sortie_sheet.h"
#include "framework/async/task.h"
#include "framework/router/route.h"
#include "framework/router/router.h"
#include "shared/amount_text.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/impression/thermal_print_service.h"
#include "shared/layout.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

namespace {

// The refresh button exists only when the caller passes `actualiser`, which receives it;
// connecting the click is left to the caller. The detail screen passes nothing and so has a bar
// without it.
QWidget *barre(const QString &titre, State::ProviderContainer &container, QWidget *parent, QToolButton **actualiser = nullptr)
{
    auto *b = new QWidget(parent);
    auto *ligne = new QHBoxLayout(b);
    ligne->setContentsMargins(16, 10, 8, 6);
    ligne->addWidget(Shared::Desktop::boutonRetour(container, b));
    auto *t = Theme::paragraphe(titre, b, 20, Theme::Couleurs::encre, QFont::Bold);
    t->setObjectName(u"titreEcran"_s);
    ligne->addWidget(t);
    ligne->addStretch();
    if (actualiser) {
        auto *bouton = new QToolButton(b);
        bouton->setObjectName(u"actualiser"_s);
        bouton->setToolTip(u"Actualiser"_s);
        bouton->setAccessibleName(u"Actualiser"_s);
        bouton->setText(QString(QChar(Shared::Icones::actualiser)));
        bouton->setFont(Theme::iconFont(22));
        bouton->setAutoRaise(true);
        bouton->setCursor(Qt::PointingHandCursor);
        ligne->addWidget(bouton);
        *actualiser = bouton;
    }
    return b;
}

// `nom` is both object name and style selector. The selector is needed because `QLabel` derives
// from `QFrame`: a bare `QFrame` rule would also paint the labels and separators inside the card.
QFrame *carteBlanche(const QString &nom, QWidget *parent)
{
    auto *c = new QFrame(parent);
    c->setObjectName(nom);
    c->setStyleSheet(u"QFrame#%1 { background: white; border-radius: 14px; }"_s.arg(nom));
    return c;
}

QFrame *trait(QWidget *parent)
{
    auto *t = new QFrame(parent);
    t->setFixedHeight(1);
    t->setStyleSheet(u"background: %1;"_s.arg(Theme::couleur(Theme::Couleurs::separateur).name()));
    return t;
}

// `nom` names the count's label, not the whole row, so the number can be found by itself.
QWidget *titreSection(const QString &titre, qsizetype nombre, const QString &nom, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *ligne = new QHBoxLayout(w);
    ligne->setContentsMargins(4, 8, 4, 0);
    ligne->addWidget(Theme::paragraphe(titre, w, 14, Theme::Couleurs::encre, QFont::DemiBold));
    ligne->addStretch();
    auto *n = Theme::paragraphe(QString::number(nombre), w, 13, Theme::Couleurs::encreDouce);
    n->setObjectName(nom);
    ligne->addWidget(n);
    return w;
}

// A row that runs `appui` when tapped.
class LigneTouchee : public QWidget {
public:
    // `appui` must hold a callable: it is invoked unchecked, and calling an empty `std::function`
    // throws.
    LigneTouchee(std::function<void()> appui, QWidget *parent) : QWidget(parent), _appui(std::move(appui))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The default handler ignores a press, which would send it on to the widgets behind the row;
    // accepting it ends it here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release, and only inside the row, so a press can be abandoned by sliding off it.
        // Other buttons do nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _appui();
    }

private:
    std::function<void()> _appui;
};

// `total` comes from the caller because the session itself is not asked for its sales. The closing
// time is added only when there is one, so a session without it shows its opening time alone.
QWidget *tuileSession(const Local::LocalSession &session, double total, std::function<void()> ouvrir, QWidget *parent)
{
    auto *ligne = new LigneTouchee(std::move(ouvrir), parent);
    ligne->setObjectName(u"session-"_s + session.id);
    auto *h = new QHBoxLayout(ligne);
    h->setContentsMargins(14, 10, 12, 10);
    h->setSpacing(12);
    // Converted once to local time, so the weekday, day number and opening hour of the tile agree.
    const QDateTime ouverture = session.dateOuverture.toLocalTime();
    auto *jour = new QFrame(ligne);
    jour->setObjectName(u"jour"_s);
    jour->setFixedSize(44, 44);
    jour->setStyleSheet(u"QFrame#jour { background: %1; border-radius: 10px; }"_s.arg(Theme::couleur(Theme::Couleurs::vertPale).name()));
    auto *v = new QVBoxLayout(jour);
    v->setContentsMargins(0, 2, 0, 2);
    v->setSpacing(0);
    // The abbreviation's dot is removed before the first letter is raised, so "lun." would read
    // "Lun".
    auto *semaine = Theme::paragraphe(Core::majusculeInitiale(Core::dateFr(ouverture, Core::FormatDate::JourSemaineAbrege).remove(u'.')), jour,
                                      10, Theme::Couleurs::vert, QFont::DemiBold);
    semaine->setObjectName(u"jourSemaine"_s);
    semaine->setAlignment(Qt::AlignCenter);
    auto *numero = Theme::paragraphe(QString::number(ouverture.date().day()), jour, 15, Theme::Couleurs::vertFonce, QFont::Bold);
    numero->setAlignment(Qt::AlignCenter);
    v->addWidget(semaine);
    v->addWidget(numero);
    h->addWidget(jour);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    QString heures = Core::dateFr(ouverture, Core::FormatDate::Heure);
    if (session.dateFermeture)
        heures += u" → "_s + Core::dateFr(*session.dateFermeture, Core::FormatDate::Heure);
    auto *titre = Theme::paragraphe(heures, ligne, 14, Theme::Couleurs::encre, QFont::DemiBold);
    titre->setObjectName(u"heures"_s);
    auto *qui = Theme::paragraphe(session.utilisateurNom, ligne, 12, Theme::Couleurs::encreDouce);
    qui->setWordWrap(false);
    // An ignored width lets the layout shrink the label below its text. Without it an unwrapped
    // long name would impose its full width on the row and push the amount out.
    qui->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textes->addWidget(titre);
    textes->addWidget(qui);
    h->addLayout(textes, 1);
    auto *montant = Theme::paragraphe(Shared::AmountText::texteEcran(total, true), ligne, 14, Theme::Couleurs::encre,
                                      QFont::DemiBold);
    montant->setObjectName(u"total"_s);
    h->addWidget(montant);
    h->addWidget(new Shared::Chevron(std::nullopt, ligne));
    return ligne;
}

} // namespace

// Months come out in the order in which they first appear, and sessions keep their order within a
// month, so a list with the newest first gives the newest month first. Sessions of 40000 and 25000
// in March, then 10000 in February, give March with 65000 followed by February with 10000.
std::vector<MoisSessions> grouperParMois(const std::vector<Local::LocalSession> &sessions,
                                         const QHash<QString, double> &totaux)
{
    std::vector<MoisSessions> mois;
    for (const auto &s : sessions) {
        const QString libelle = Core::majusculeInitiale(Core::dateFr(s.dateOuverture, Core::FormatDate::MoisAnnee));
        // The label is the grouping key. It carries the year, so the same month of two years stays
        // apart, and the search covers all groups, so a list out of order still gives one group
        // per month.
        auto groupe = std::find_if(mois.begin(), mois.end(), [&](const MoisSessions &m) { return m.libelle == libelle; });
        if (groupe == mois.end()) {
            mois.push_back({.libelle = libelle});
            // `push_back` may move the vector's storage, so the iterator is taken again rather
            // than reused.
            groupe = std::prev(mois.end());
        }
        groupe->sessions.push_back(s);
        // A session without a known total counts as 0 and still appears in its month.
        groupe->total += totaux.value(s.id, 0);
    }
    return mois;
}

// `_corps` starts empty; the call to `_watch.refresh` at the end brings the first content, after
// the bar and layout are in place.
SessionHistoryScreen::SessionHistoryScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _corps(new Shared::FonduEnchaine(this)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"SessionHistoryScreen"_s);
    // A `QWidget` subclass does not paint a style sheet background without this attribute. In the
    // selector below, "--" is how Qt style sheets write the "::" of a namespaced class.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Sessions--SessionHistoryScreen { background: %1; }"_s.arg(Theme::couleur(Theme::Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    QToolButton *actualiser = nullptr;
    colonne->addWidget(barre(u"Caisses des jours passés"_s, container, this, &actualiser));
    connect(actualiser, &QToolButton::clicked, this, &SessionHistoryScreen::actualiser);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // Limits F5 to the time when the focus is in this screen, so it does not compete with the same
    // key elsewhere in the window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &SessionHistoryScreen::actualiser);
    colonne->addWidget(new Shared::LargeurLecture(_corps, 960, this), 1);
    _watch.refresh();
}

// Only the server's list is invalidated. `refresh` does not watch it directly: the change arrives
// through the closed sessions and totals, which are both built on that list.
void SessionHistoryScreen::actualiser()
{
    _container.invalidate(sessionsServeurProvider);
}

// Both providers are watched before any branch, so a change in either one runs this again. The
// closed sessions alone decide between list, error and loading; the totals merely fill in amounts.
void SessionHistoryScreen::refresh()
{
    const auto &fermees = _watch(sessionsFermeesProvider);
    const auto &totaux = _watch(ventesTotauxParSessionProvider);
    // Totals that are loading or failed become an empty table, so the sessions are still listed,
    // with amounts of 0. A value that comes along with an error is set aside too.
    const QHash<QString, double> parSession =
        totaux.hasValue() && !totaux.hasError() ? totaux.requireValue() : QHash<QString, double>{};
    Shared::quandFondu(
        _corps, fermees,
        [this, parSession](const std::vector<Local::LocalSession> &sessions) -> QWidget * {
            if (sessions.empty()) {
                return new Shared::EtatVide(Shared::Icones::historique, u"Aucune caisse fermée pour l’instant"_s,
                                            {.message = u"Chaque soir, en fermant la caisse, son rapport s’ajoute ici."_s,
                                             .actionLabel = u"Aller à ma caisse"_s,
                                             .action = [this] {
                                                 if (auto *routeur = Router::Router::of(this))
                                                     routeur->go(u"/sessions"_s);
                                             }});
            }
            // Made without a parent, like the other widgets these builders return, and handed over
            // as the result.
            auto *defilement = new QScrollArea;
            defilement->setObjectName(u"listeSessions"_s);
            defilement->setFrameShape(QFrame::NoFrame);
            defilement->setWidgetResizable(true);
            auto *page = new QWidget(defilement);
            auto *colonne = new QVBoxLayout(page);
            colonne->setContentsMargins(16, 8, 16, 20);
            colonne->setSpacing(8);
            for (const MoisSessions &m : grouperParMois(sessions, parSession)) {
                auto *tete = new QWidget(page);
                tete->setObjectName(u"mois"_s);
                auto *ligne = new QHBoxLayout(tete);
                ligne->setContentsMargins(4, 8, 4, 0);
                auto *libelle = Theme::paragraphe(m.libelle, tete, 14, Theme::Couleurs::encre, QFont::DemiBold);
                libelle->setObjectName(u"libelleMois"_s);
                ligne->addWidget(libelle);
                ligne->addStretch();
                auto *total = Theme::paragraphe(Shared::AmountText::texteEcran(m.total, true), tete, 13,
                                                Theme::Couleurs::encreDouce, QFont::DemiBold);
                total->setObjectName(u"totalMois"_s);
                ligne->addWidget(total);
                colonne->addWidget(tete);
                auto *carte = carteBlanche(u"carteMois"_s, page);
                auto *liste = new QVBoxLayout(carte);
                liste->setContentsMargins(0, 2, 0, 2);
                liste->setSpacing(0);
                for (size_t i = 0; i < m.sessions.size(); ++i) {
                    // Separators go between rows, so the first has none above it: three sessions
                    // get two lines.
                    if (i > 0)
                        liste->addWidget(trait(carte));
                    // The tap comes long after this loop, and the groups are a temporary that dies
                    // with it; the identifier is therefore copied into the callback.
                    const QString id = m.sessions[i].id;
                    liste->addWidget(tuileSession(m.sessions[i], parSession.value(id, 0), [this, id] {
                        if (auto *routeur = Router::Router::of(this))
                            routeur->push(u"/sessions/details/"_s + id);
                    }, carte));
                }
                colonne->addWidget(carte);
            }
            colonne->addStretch();
            defilement->setWidget(page);
            return defilement;
        },
        [this](std::exception_ptr echec) -> QWidget * {
            return new Shared::EtatErreur(u"Impossible d’afficher cette page"_s,
                                          {.onRetry = [this] { actualiser(); }, .echec = echec});
        },
        [] { return Shared::etatChargement(); });
}

namespace {

// What a sale's tile needs to show its payment mode; the colour serves both the icon and the
// label.
struct ModeVente {
    QRgb couleur;
    char16_t icone;
    QString libelle;
};

// The one wording and colour of the payment modes, and an icon for each.
ModeVente modeVente(const QString &mode)
{
    namespace Modes = Models::ModesPaiement;
    // A mode that matches none of the three tests gets the cash icon, so an unknown value still
    // has a picture.
    const char16_t icone = mode == Modes::credit        ? Shared::Icones::livreComptes
                           : mode == Modes::mobileMoney ? Shared::Icones::portable
                           : mode == Modes::mixte       ? Shared::Icones::echange
                                                        : Shared::Icones::especes;
    return {Shared::couleurModePaiement(mode).rgba(), icone, Shared::libelleModePaiement(mode)};
}

// `client` is none both for a sale without a customer and for a customer whose name is not known
// here; both read "Client sans nom".
QWidget *tuileVente(const Local::LocalVente &vente, const std::optional<QString> &client, QWidget *parent)
{
    const ModeVente mode = modeVente(vente.modePaiement);
    auto *ligne = new QWidget(parent);
    ligne->setObjectName(u"vente-"_s + vente.idLocal);
    auto *h = new QHBoxLayout(ligne);
    h->setContentsMargins(14, 10, 14, 10);
    h->setSpacing(12);
    h->addWidget(new Shared::Icone(mode.icone, 22, Theme::couleur(mode.couleur), false, ligne));
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *nom = Theme::paragraphe(client.value_or(u"Client sans nom"_s), ligne, 14, Theme::Couleurs::encre, QFont::Medium);
    nom->setObjectName(u"client"_s);
    nom->setWordWrap(false);
    // As in the session tile, a long customer name gives way instead of widening the row.
    nom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textes->addWidget(nom);
    textes->addWidget(Theme::paragraphe(Core::dateFr(vente.dateVente, Core::FormatDate::Heure), ligne, 12));
    h->addLayout(textes, 1);
    auto *droite = new QVBoxLayout;
    droite->setSpacing(2);
    auto *montant = Theme::paragraphe(Shared::AmountText::texteEcran(vente.montantTotal, true), ligne, 14,
                                      Theme::Couleurs::encre, QFont::DemiBold);
    montant->setAlignment(Qt::AlignRight);
    auto *libelle = Theme::paragraphe(mode.libelle, ligne, 12, mode.couleur, QFont::Medium);
    libelle->setObjectName(u"mode"_s);
    libelle->setAlignment(Qt::AlignRight);
    droite->addWidget(montant);
    droite->addWidget(libelle);
    h->addLayout(droite);
    return ligne;
}

// Builds the whole page from one `SessionDetail`. `imprimer` is made by the caller, which keeps a
// pointer to it to show the progress of a print, but it is placed and owned here.
QWidget *corpsDetail(const SessionDetail &detail, QWidget *imprimer, QWidget *parent)
{
    auto *defilement = new QScrollArea(parent);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    auto *page = new QWidget(defilement);
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(16, 12, 16, 24);
    colonne->setSpacing(10);

    auto *etat = new QHBoxLayout;
    // Any status other than "FERME" is shown as open.
    const bool fermee = detail.session.statut == u"FERME";
    auto *pastille = new Shared::EtatPastille(fermee ? u"Fermée"_s : u"Ouverte"_s,
                                              Theme::couleur(fermee ? Theme::Couleurs::grisClair : Theme::Couleurs::vertPale),
                                              Theme::couleur(fermee ? Theme::Couleurs::brun : Theme::Couleurs::vert));
    pastille->setObjectName(u"etatSession"_s);
    pastille->setAccessibleName(fermee ? u"Fermée"_s : u"Ouverte"_s);
    etat->addWidget(pastille);
    etat->addStretch();
    // From here the button belongs to the page and is destroyed with it, so a pointer kept
    // elsewhere must not be used after the page is replaced.
    imprimer->setParent(page);
    etat->addWidget(imprimer);
    colonne->addLayout(etat);

    auto *panneau = new QFrame(page);
    panneau->setObjectName(u"panneauRapport"_s);
    panneau->setStyleSheet(u"QFrame#panneauRapport { background: %1; border-radius: 14px; }"_s.arg(
        Theme::couleur(Theme::Couleurs::grisClair).name()));
    auto *interieur = new QVBoxLayout(panneau);
    interieur->setContentsMargins(12, 12, 12, 12);
    // The report comes from the data stored on this device, unlike the dialog shown just after a
    // close, which starts from the server's summary.
    interieur->addWidget(new VueRapportCloture(RapportCloture::depuisLocal(detail.rapport), panneau));
    colonne->addWidget(panneau);

    colonne->addWidget(titreSection(u"Ventes depuis l'ouverture"_s, qsizetype(detail.ventes.size()), u"nombreVentes"_s, page));
    auto *ventes = carteBlanche(u"ventesSession"_s, page);
    auto *liste = new QVBoxLayout(ventes);
    liste->setContentsMargins(0, 2, 0, 2);
    liste->setSpacing(0);
    // An empty session keeps its card, with a sentence in place of rows; the loop below then adds
    // nothing.
    if (detail.ventes.empty()) {
        auto *texte = Theme::paragraphe(u"Aucune vente faite sur ce téléphone pendant cette caisse."_s, ventes);
        texte->setObjectName(u"aucuneVente"_s);
        texte->setAlignment(Qt::AlignCenter);
        texte->setContentsMargins(16, 20, 16, 20);
        liste->addWidget(texte);
    }
    for (size_t i = 0; i < detail.ventes.size(); ++i) {
        if (i > 0)
            liste->addWidget(trait(ventes));
        const auto &v = detail.ventes[i];
        // `contains` is tested first because `value` on a missing key would give an empty name,
        // which would hide the "Client sans nom" wording.
        const std::optional<QString> client =
            v.tierId && detail.nomsTiers.contains(*v.tierId) ? std::optional(detail.nomsTiers.value(*v.tierId)) : std::nullopt;
        liste->addWidget(tuileVente(v, client, ventes));
    }
    colonne->addWidget(ventes);

    // Unlike the sales, this section is left out altogether when there is nothing to list.
    if (!detail.depenses.empty()) {
        colonne->addWidget(titreSection(u"Sorties d'argent"_s, qsizetype(detail.depenses.size()), u"nombreSorties"_s, page));
        // Sorted on a copy, as `detail` is const. Newest come first, and the stable sort leaves
        // entries with the same time in their given order.
        auto depenses = detail.depenses;
        std::stable_sort(depenses.begin(), depenses.end(),
                         [](const auto &a, const auto &b) { return a.dateTransaction > b.dateTransaction; });
        auto *carte = carteBlanche(u"sortiesSession"_s, page);
        auto *lignes = new QVBoxLayout(carte);
        lignes->setContentsMargins(0, 2, 0, 2);
        lignes->setSpacing(0);
        for (size_t i = 0; i < depenses.size(); ++i) {
            if (i > 0)
                lignes->addWidget(trait(carte));
            lignes->addWidget(new DepenseTile(depenses[i], carte));
        }
        colonne->addWidget(carte);
    }
    colonne->addStretch();
    defilement->setWidget(page);
    return defilement;
}

} // namespace

// The identifier is kept for the life of the screen: `refresh` uses it to choose the provider to
// watch, and a retry to choose the one to invalidate.
SessionDetailScreen::SessionDetailScreen(State::ProviderContainer &container, QString sessionId, QWidget *parent)
    : QWidget(parent), _container(container), _sessionId(std::move(sessionId)), _corps(new Shared::FonduEnchaine(this)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"SessionDetailScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Sessions--SessionDetailScreen { background: %1; }"_s.arg(Theme::couleur(Theme::Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(barre(u"Fermeture de caisse"_s, container, this));
    colonne->addWidget(new Shared::LargeurLecture(_corps, 960, this), 1);
    _watch.refresh();
}

void SessionDetailScreen::refresh()
{
    const auto &etat = _watch(sessionDetailProvider(_sessionId));
    Shared::quandFondu(
        _corps, etat,
        [this](const std::optional<SessionDetail> &detail) -> QWidget * {
            if (!detail) {
                // Cleared here and in the error branch because those pages have no print button,
                // while a print under way still consults this pointer when it ends.
                _imprimer = nullptr;
                return new Shared::EtatVide(Shared::Icones::caisse, u"Cette caisse n'est plus sur ce téléphone"_s,
                                            {.actionLabel = u"Caisses des jours passés"_s, .action = [this] {
                                                 if (auto *routeur = Router::Router::of(this))
                                                     routeur->go(u"/sessions/historique"_s);
                                             }});
            }
            // Copied into the click callback, because the callback runs after this builder's
            // reference may have ended.
            const SessionDetail copie = *detail;
            // Outlined, its icon giving way to a spinner while the report prints.
            auto *bouton = new Shared::Desktop::BoutonFenetre(
                {.libelle = u"Imprimer"_s,
                 .onPressed = [this, copie] { Async::launch(imprimer(this, _lifetime.token(), copie)); },
                 .icone = Shared::Icones::imprimer,
                 .enCours = _impression});
            bouton->setObjectName(u"imprimer"_s);
            bouton->setEnabled(!_impression);
            _imprimer = bouton;
            return corpsDetail(*detail, bouton, _corps);
        },
        [this](std::exception_ptr echec) -> QWidget * {
            _imprimer = nullptr;
            return new Shared::EtatErreur(u"Impossible d’afficher cette page"_s,
                                          {.onRetry = [this] { _container.invalidate(sessionDetailProvider(_sessionId)); },
                                           .echec = echec});
        },
        [] { return Shared::etatChargement(); });
}

// Connects first, then marks the screen busy, prints, and reports the outcome once. `detail` is
// taken by value, so the coroutine keeps its data even if a refresh destroys the button, and with
// it the callback that held the copy.
QCoro::Task<void> SessionDetailScreen::imprimer(SessionDetailScreen *moi, Async::StopToken stop, SessionDetail detail)
{
    if (moi->_impression)
        co_return;
    auto service = moi->_container.read(Shared::Impression::thermalPrintServiceProvider);
    auto connexion = service->ensureConnected();
    const bool pret = co_await std::move(connexion);
    if (stop.stopRequested())
        co_return;
    // The busy state has not been set yet, so this exit has nothing to restore.
    if (!pret) {
        Shared::AppSnackbar::error(moi, u"Imprimante injoignable. Allumez-la ou choisissez-la dans Paramètres."_s);
        co_return;
    }
    // Reads `_imprimer` at each call instead of capturing the button, since `refresh` may replace
    // or clear it between the start and the end of the print. The flag is set even without a
    // button, for the next page to pick up.
    const auto marquer = [moi](bool enCours) {
        moi->_impression = enCours;
        if (moi->_imprimer) {
            moi->_imprimer->setEnabled(!enCours);
            moi->_imprimer->setEnCours(enCours);
        }
    };
    marquer(true);
    bool reussi = false;
    try {
        const auto boutique = moi->_container.read(Auth::boutiqueInfoProvider);
        // An error matters only when there is no value: an earlier shop name is good enough for a
        // heading. This is looser than the totals in the history, which are dropped on any error.
        // When rethrown, it ends in the handler below and counts as a failed print.
        if (boutique.hasError() && !boutique.hasValue())
            std::rethrow_exception(boutique.error());
        // The default heading stays when the shop is still loading or is known to be absent.
        QString nom = u"Kovalu"_s;
        if (boutique.hasValue() && boutique.requireValue())
            nom = boutique.requireValue()->nom;
        auto envoi = service->printTextLines(buildRapportLines(detail.rapport, nom));
        co_await std::move(envoi);
        // Reached only when the awaited send has ended without an exception, so `reussi` alone
        // tells the outcome afterwards.
        reussi = true;
    } catch (const Async::Cancelled &) {
        // Cancellation leaves the coroutine at once, without a message or a change to the button.
        throw;
    } catch (...) {
    }
    // The screen may have gone during the send. Everything after this point uses `moi`, so the
    // check has to come before the button is restored.
    if (stop.stopRequested())
        co_return;
    marquer(false);
    if (reussi)
        Shared::AppSnackbar::success(moi, u"Rapport envoyé à l'imprimante."_s);
    else
        Shared::AppSnackbar::error(moi, u"Échec de l'impression. Vérifiez l'imprimante et réessayez."_s);
}

// Route builder for the history; it needs nothing from the route, and the screen is returned
// without a parent for the caller to place.
QWidget *ecranHistoriqueSessions(State::ProviderContainer &container, const Router::RouteState &)
{
    return new SessionHistoryScreen(container);
}

// The "id" parameter is the session identifier, which the history's tiles put at the end of
// "/sessions/details/". One that matches no stored session leads to the screen's "plus sur ce
// téléphone" state.
QWidget *ecranDetailSession(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new SessionDetailScreen(container, etat.param(u"id"_s));
}

} // namespace Kovalu::Sessions

#include "moc_historique_sessions.cpp"
