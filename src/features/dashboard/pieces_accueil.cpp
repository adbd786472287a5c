/*
 * Supplies the small parts the dashboard pages are built from, and two widgets that follow the
 * till session. The plain functions return widgets without a parent, which the layout or caller
 * that receives them takes over. RappelFermeture and LigneTiroir watch the session provider and
 * replace their inner widget in refresh(), the first to remind the user to close the till, the
 * second to show what the drawer holds. Both lead to the till page through allerVers(), and both
 * need their layout in place before the first refresh.
 */
#include "features/dashboard/pieces_accueil.h"

#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "features/annonces/annonces.h"
#include "features/dashboard/elements_accueil.h"
#include "features/sessions/sessions.h"
#include "framework/router/router.h"
#include "framework/state/await_value.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/icone.h"
#include "shared/libelle_montant.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Kovalu::Dashboard {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
using Shared::AmountText;

namespace {

// Plain text is forced because QLabel would otherwise guess the format and could read a title
// containing tags as rich text.
QLabel *texte(const QString &contenu, const QFont &police, QColor couleur, const QString &nom, bool aLaLigne = false)
{
    auto *l = new QLabel(contenu);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(aLaLigne);
    l->setFont(police);
    teinter(l, couleur);
    l->setObjectName(nom);
    return l;
}

// The parameter `texte` hides the function of that name here, so the label is built directly.
QLabel *montant(const QString &texte, const QFont &police, QColor couleur)
{
    auto *l = new Shared::LibelleMontant(texte);
    l->setObjectName(u"valeur"_s);
    l->setFont(police);
    teinter(l, couleur);
    return l;
}

// Installs the layout on the widget itself; the refresh() methods later reach it through layout().
QVBoxLayout *colonneNue(QWidget *w)
{
    auto *colonne = new QVBoxLayout(w);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    return colonne;
}

// The latest value: kept through a reload and after a failed one; none before the first.
std::optional<Local::LocalSession> sessionCourante(const State::AsyncValue<std::optional<Local::LocalSession>> &etat)
{
    // There are two levels here: whether a value has been loaded, and whether that value holds a
    // session. Both empty cases come out as nullopt, so a caller cannot tell "not loaded yet" from
    // "till closed".
    const auto &valeur = etat.valueOrNull();
    return valeur ? *valeur : std::nullopt;
}

} // namespace

// An absent profit drops its line, while a profit of 0 is shown. Returns need a value above zero
// to appear: none and 0 both leave the line out.
QWidget *ticketVendu(const QString &titre, double ca, std::optional<double> benefice, qint64 ventes,
                     std::optional<double> retours)
{
    const QColor blanc = Theme::couleur(Couleurs::blanc);
    QList<ChiffreTicket> chiffres;
    if (benefice)
        chiffres << ChiffreTicket{u"Bénéfice"_s, AmountText::format(*benefice),
                                  *benefice < 0 ? Theme::couleur(Couleurs::ambre) : blanc, u"ticket-benefice"_s};
    chiffres << ChiffreTicket{u"Ventes"_s, QString::number(ventes), blanc, u"ticket-ventes"_s};
    if (retours && *retours > 0)
        chiffres << ChiffreTicket{u"Retours"_s, AmountText::avecSigne(-*retours, u"\u2212 "), Theme::couleur(Couleurs::ambre),
                                  u"ticket-retours"_s};
    QWidget *bloc = ticketNuit(titre, ca, chiffres, {.titre = u"ticket-titre"_s, .montant = u"ticket-montant"_s});
    bloc->setObjectName(u"ticket-vendu"_s);
    return bloc;
}

// The caller's own navigation comes first; the router found from `depuis` serves when there is
// none. With neither, the call does nothing.
void allerVers(QWidget *depuis, const Shared::Applications::NavigationApplications &navigation, const QString &route)
{
    if (navigation.allerA)
        navigation.allerA(route);
    else if (auto *routeur = Router::Router::of(depuis))
        routeur->go(route);
}

// Title and note share a baseline although their sizes differ (17 and 12), and the stretch between
// them pushes the note to the right edge. An empty note adds no label.
QWidget *section(const QString &titre, const QString &note)
{
    auto *bloc = new QWidget;
    bloc->setObjectName(u"section"_s);
    auto *rangee = new QHBoxLayout(bloc);
    rangee->setContentsMargins(4, 8, 4, 0);
    rangee->setSpacing(8);
    rangee->addWidget(texte(titre, Theme::textFontPx(17, 700), Theme::couleur(Couleurs::encre), u"section-titre"_s), 0,
                      Qt::AlignBaseline);
    rangee->addStretch(1);
    if (!note.isEmpty())
        rangee->addWidget(texte(note, Theme::textFontPx(12), Theme::couleur(Couleurs::encreLegere), u"section-note"_s), 0,
                          Qt::AlignBaseline);
    return bloc;
}

// The margin, icon size and spacing on the left are what groupe() counts on to place its
// separators; change them together.
LigneGroupe::LigneGroupe(char16_t icone, const QString &libelle, const QString &valeur, std::function<void()> action,
                         std::optional<QColor> couleur, QWidget *parent)
    : QWidget(parent), _action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(16, 12, 12, 12);
    rangee->setSpacing(12);
    rangee->addWidget(new Shared::Icone(icone, 22, Theme::couleur(Couleurs::vert)));
    auto *l = new LibelleCoupe(libelle);
    l->setObjectName(u"libelle"_s);
    l->setFont(Theme::textFontPx(14));
    teinter(l, Theme::couleur(Couleurs::encre));
    rangee->addWidget(l, 1);
    rangee->addWidget(montant(valeur, Theme::textFontPx(14, 700), couleur.value_or(Theme::couleur(Couleurs::encre))));
    rangee->addWidget(new Shared::Chevron);
}

// Accepting the press makes Qt send the release to this row. QWidget ignores a press by default,
// and it would then go on to the parent, release included.
void LigneGroupe::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

// Releasing outside the row cancels the tap. The action is called last, so no member is touched
// after it has run, whatever page it leads to.
void LigneGroupe::mouseReleaseEvent(QMouseEvent *event)
{
    if (_action && rect().contains(event->position().toPoint()))
        _action();
}

// Puts the rows on one card in the order given, with a line between neighbours: three rows get two
// lines, a single row none.
QWidget *groupe(const QList<QWidget *> &lignes)
{
    auto *carte = new CartePleine;
    carte->setObjectName(u"groupe"_s);
    auto *colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(0, 2, 0, 2);
    colonne->setSpacing(0);
    for (int i = 0; i < lignes.size(); ++i) {
        if (i > 0) {
            auto *trait = new QWidget;
            trait->setFixedHeight(1);
            trait->setStyleSheet(u"background: %1;"_s.arg(Theme::couleur(Couleurs::separateur).name()));
            auto *retrait = new QHBoxLayout;
            // The line starts under the text of a LigneGroupe, not under its icon: 16 of margin,
            // 22 of icon and 12 of spacing make 50.
            retrait->setContentsMargins(50, 0, 0, 0);
            retrait->addWidget(trait);
            colonne->addLayout(retrait);
        }
        colonne->addWidget(lignes[i]);
    }
    return carte;
}

// True when the till was opened on an earlier local day, or from 19:00 on. Opened today at 9:00,
// it gives false at 18:59 and true at 19:00; opened yesterday, it gives true even at 8:00. Both
// times are made local first, since the day and the hour depend on the zone.
bool rappelerFermeture(const QDateTime &ouverture, const QDateTime &maintenant)
{
    const QDateTime ouverte = ouverture.toLocalTime();
    const QDateTime instant = maintenant.toLocalTime();
    return ouverte.date() < instant.date() || instant.time().hour() >= 19;
}

QString depuisQuand(const QDateTime &ouverture, const QDateTime &maintenant)
{
    const QDateTime ouverte = ouverture.toLocalTime();
    const QString heure = Core::dateFr(ouverte, Core::FormatDate::HeureH);
    // Counts calendar days, not spans of 24 hours: opened at 23:00 and read at 1:00, the result is
    // 1 and the text says "hier". An opening later than now gives 0 or less and reads like one of
    // today.
    const qint64 jours = ouverte.date().daysTo(maintenant.toLocalTime().date());
    if (jours < 1)
        return u"depuis "_s + heure;
    if (jours == 1)
        return u"depuis hier à "_s + heure;
    return u"depuis le "_s + Core::dateFr(ouverte, Core::FormatDate::JourMois) + u" à "_s + heure;
}

// Drops the session, announcement and detail values, then waits for the session so that the caller
// knows when it has settled. The container is held by reference across the wait and must outlive
// the task.
QCoro::Task<void> rafraichirCaisse(State::ProviderContainer &container)
{
    container.invalidate(Sessions::sessionActiveProvider);
    container.invalidate(Annonces::annoncesProvider);
    container.invalidate(Sessions::sessionDetailProvider);
    try {
        // A cancellation has to be caught and rethrown first, or the catch-all below would swallow
        // it and the task would end as if it had succeeded.
        co_await State::awaitValue(container, Sessions::sessionNotifierProvider);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The error state shows the failure.
    }
}

RappelFermeture::RappelFermeture(State::ProviderContainer &container,
                                 Shared::Applications::NavigationApplications navigation, QWidget *parent)
    : QWidget(parent), _container(container), _navigation(std::move(navigation)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"RappelFermeture"_s);
    colonneNue(this);
    // The first refresh adds the card through layout(), so it has to follow colonneNue().
    _watch.refresh();
}

// Rebuilds the card from nothing on each run, and hides the whole widget when there is no session
// or no reason to remind.
void RappelFermeture::refresh()
{
    const std::optional<Local::LocalSession> session = sessionCourante(_watch(Sessions::sessionNotifierProvider));
    // The clock is read, not watched: the hour is judged whenever refresh() runs. The same instant
    // serves the test and the wording, so the two agree.
    const QDateTime instant = _container.read(Core::horlogeProvider)->now().toLocalTime();
    // Deleting the card also takes it out of the layout. The pointer is cleared at once because
    // the early return below would otherwise leave it dangling for the next run.
    delete _carte;
    _carte = nullptr;
    const bool montrer = session && rappelerFermeture(session->dateOuverture, instant);
    setVisible(montrer);
    if (!montrer)
        return;
    _carte = new QWidget;
    _carte->setObjectName(u"rappel-fermeture"_s);
    _carte->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card, so the border and background do not spread to the labels and
    // icon inside. It has to match the object name set above.
    _carte->setStyleSheet(u"#rappel-fermeture { background: %1; border: 1px solid %2; border-radius: 14px; }"_s.arg(
        Theme::couleur(Couleurs::ambrePale).name(), Theme::couleur(Couleurs::ambre).name()));
    auto *colonne = new QVBoxLayout(_carte);
    colonne->setContentsMargins(16, 14, 16, 14);
    colonne->setSpacing(10);
    auto *tete = new QHBoxLayout;
    tete->setSpacing(10);
    tete->addWidget(new Shared::Icone(Shared::Icones::attention, 22, Theme::couleur(Couleurs::ambreFonce)));
    tete->addWidget(texte(u"Pensez à fermer la caisse"_s, Theme::textFontPx(15, 700), Theme::couleur(Couleurs::brun),
                          u"rappel-titre"_s, true),
                    1);
    colonne->addLayout(tete);
    colonne->addWidget(texte(u"Elle est ouverte "_s + depuisQuand(session->dateOuverture, instant)
                                 + u". Comptez l’argent du tiroir avant de partir."_s,
                             Theme::textFontPx(13), Theme::couleur(Couleurs::brun), u"rappel-texte"_s, true));
    auto *bouton = new Shared::AppButton(u"Aller à Ma caisse"_s, [this] { allerVers(this, _navigation, u"/sessions"_s); });
    bouton->setObjectName(u"rappel-aller"_s);
    colonne->addWidget(bouton, 0, Qt::AlignLeft);
    layout()->addWidget(_carte);
}

LigneTiroir::LigneTiroir(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation,
                         QWidget *parent)
    : QWidget(parent), _navigation(std::move(navigation)), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"ligne-tiroir"_s);
    colonneNue(this);
    _watch.refresh();
}

// Shows the closed till by default and replaces the icon and both texts when a session is open.
void LigneTiroir::refresh()
{
    const std::optional<Local::LocalSession> session = sessionCourante(_watch(Sessions::sessionNotifierProvider));
    char16_t icone = Shared::Icones::cadenas;
    QString libelle = u"Caisse"_s;
    QString valeur = u"Fermée"_s;
    if (session) {
        // The detail is watched only while there is a session, by its id. Until it has a value,
        // the opening amount stands in for the expected one, so the row has a figure from the
        // start.
        const auto &detail = _watch(Sessions::sessionDetailProvider(session->id)).valueOrNull();
        const double tiroir = detail && *detail ? (*detail)->rapport.theorique : session->montantInitial;
        icone = Shared::Icones::caisse;
        libelle = u"Dans le tiroir"_s;
        valeur = AmountText::format(tiroir, true);
    }
    // The row is rebuilt only when its text changes, so a refresh with the same figures does not
    // destroy it between a press and its release. The icon needs no place in the comparison
    // because it changes together with the label.
    const QString affiche = libelle + u'\n' + valeur;
    if (_ligne && affiche == _affiche)
        return;
    _affiche = affiche;
    delete _ligne;
    _ligne = new LigneGroupe(icone, libelle, valeur, [this] { allerVers(this, _navigation, u"/sessions"_s); });
    layout()->addWidget(_ligne);
}

} // namespace Kovalu::Dashboard

#include "moc_pieces_accueil.cpp"
