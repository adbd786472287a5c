/*
 * Builds the seller's home as one column whose changing part is a cross-fade driven by the session
 * provider. With no open session the fade holds the closed-till card; with one, it holds a drawer
 * widget built for that session. The drawer widget watches its session's detail on its own and
 * rebuilds its inside, so new figures do not replace the widget held by the fade. Heights go the
 * other way: content that lays itself out again makes the surrounding state widget announce a new
 * height. Pulling to refresh and retrying after a failure run the same task.
 */
#include "features/dashboard/accueil_vendeur.h"

#include "core/horloge.h"
#include "features/annonces/annonces.h"
#include "features/dashboard/elements_accueil.h"
#include "features/dashboard/pieces_accueil.h"
#include "features/sessions/sessions.h"
#include "features/activite/activite.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/applications/grille_applications.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Kovalu::Dashboard {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
using Shared::AmountText;

namespace {

// Local time, because refresh() compares this calendar date with the opening date, itself
// converted to local time.
QDateTime maintenant(State::ProviderContainer &container)
{
    return container.read(Core::horlogeProvider)->now().toLocalTime();
}

QLabel *texte(const QString &contenu, const QFont &police, QColor couleur, const QString &nom)
{
    auto *l = new QLabel(contenu);
    // Plain text, so that markup characters in the content are shown as they are instead of being
    // interpreted.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(police);
    teinter(l, couleur);
    l->setObjectName(nom);
    return l;
}

// The layout installs itself on w and belongs to it, so callers may drop the result. w must not
// have a layout yet: Qt refuses a second one.
QVBoxLayout *colonneNue(QWidget *w, int espace = 0)
{
    auto *colonne = new QVBoxLayout(w);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(espace);
    return colonne;
}

// The state of the open session cross-fading between loading, failure and content, as tall as
// what it shows (the page scrolls around it).
class EtatCaisse : public QWidget {
public:
    EtatCaisse(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation)
        : _container(container), _navigation(std::move(navigation)), _fondu(new Shared::FonduEnchaine(this)),
          _watch(this, container, [this] { refresh(); })
    {
        setObjectName(u"etat-caisse"_s);
        QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politique.setHeightForWidth(true);
        setSizePolicy(politique);
        _watch.refresh();
    }

    bool hasHeightForWidth() const override { return true; }
    // Gives 0 while the fade holds nothing. Content whose height does not depend on its width
    // answers with its size hint instead.
    int heightForWidth(int largeur) const override
    {
        const QWidget *contenu = _fondu->contenu();
        if (!contenu)
            return 0;
        return contenu->hasHeightForWidth() ? contenu->heightForWidth(largeur) : contenu->sizeHint().height();
    }
    QSize sizeHint() const override
    {
        const QSize fondu = _fondu->sizeHint();
        // The height is worked out for the width the widget really has, since wrapped text grows
        // taller when narrower; the fade's own hint serves only when that width is 0.
        return {fondu.width(), heightForWidth(width() > 0 ? width() : fondu.width())};
    }

protected:
    // No layout manages the fade, so it has to be stretched over the whole widget by hand at each
    // resize.
    void resizeEvent(QResizeEvent *) override { _fondu->setGeometry(rect()); }
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        // The content relaid itself (the session's figures came): this height follows.
        if (event->type() == QEvent::LayoutRequest && objet == _fondu->contenu())
            updateGeometry();
        return QWidget::eventFilter(objet, event);
    }

private:
    void refresh()
    {
        Shared::quandFondu(
            _fondu, _watch(Sessions::sessionNotifierProvider),
            [this](const std::optional<Local::LocalSession> &session) -> QWidget * {
                // The drawer and the closed card never coexist: each branch deletes the other's
                // widget. The closed card is created once and returned again on later refreshes
                // while it still exists.
                if (!session) {
                    delete _caisse;
                    if (!_fermee)
                        _fermee = caisseFermee(_navigation);
                    return _fermee.data();
                }
                delete _fermee;
                // An equal session keeps its widget, and with it the detail being watched. A
                // session that differs in any compared way needs a new one, because
                // CaisseDuVendeur copies its session at construction and has no way to change it.
                if (!_caisse || _caisse->session() != *session) {
                    delete _caisse;
                    _caisse = new CaisseDuVendeur(_container, *session, _navigation);
                }
                return _caisse.data();
            },
            [this](std::exception_ptr echec) -> QWidget * {
                // The retry captures the container and not this widget, so the task it launches
                // does not depend on this widget staying alive.
                State::ProviderContainer &container = _container;
                return new Shared::EtatErreur(u"Votre caisse n’a pas pu s’afficher"_s,
                                              {.onRetry = [&container] { Async::launch(rafraichirCaisse(container)); },
                                               .echec = echec});
            },
            [] { return new Shared::ChargementDiscret(28); });
        // Done after each refresh because the content may be another widget. Installing the same
        // filter again on the same widget does not double it: Qt only moves it to the front.
        if (QWidget *contenu = _fondu->contenu())
            contenu->installEventFilter(this);
        updateGeometry();
    }

    State::ProviderContainer &_container;
    Shared::Applications::NavigationApplications _navigation;
    Shared::FonduEnchaine *_fondu;
    // QPointer turns null when the widget is deleted elsewhere, so the next refresh builds a new
    // one instead of returning a dangling pointer.
    QPointer<CaisseDuVendeur> _caisse;
    QPointer<QWidget> _fermee;
    // Declared last so that it is built after, and destroyed before, the members its callback
    // uses.
    Ui::Watcher _watch;
};

} // namespace

CaisseDuVendeur::CaisseDuVendeur(State::ProviderContainer &container, Local::LocalSession session,
                                 Shared::Applications::NavigationApplications navigation, QWidget *parent)
    : QWidget(parent), _container(container), _session(std::move(session)), _navigation(std::move(navigation)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"CaisseDuVendeur"_s);
    // Must come before the first refresh, which adds its content to layout().
    colonneNue(this);
    _watch.refresh();
}

// Throws the whole content away and builds it again at each change. Until a report exists the
// ticket and the mobile money line show 0, and the returns are passed as absent rather than as 0.
void CaisseDuVendeur::refresh()
{
    // The latest detail, kept through a reload and after a failed one.
    const auto &detail = _watch(Sessions::sessionDetailProvider(_session.id)).valueOrNull();
    // Two absences are covered: no value has come yet, or the value that came is empty. The
    // pointer looks into detail and is not kept beyond this call.
    const Sessions::SessionRapport *rapport = detail && *detail ? &(*detail)->rapport : nullptr;
    const QDateTime instant = maintenant(_container);
    const QDateTime ouverte = _session.dateOuverture.toLocalTime();
    // Calendar days decide, not elapsed time: a session opened at 23h50 and shown at 00h10 is only
    // twenty minutes old, yet it takes the depuisQuand() wording.
    const QString titre = ouverte.date() == instant.date() ? u"Vendu aujourd'hui"_s
                                                           : u"Vendu "_s + depuisQuand(ouverte, instant);

    delete _contenu;
    _contenu = new QWidget;
    auto *colonne = colonneNue(_contenu, 16);
    // The amount is net of returns: with totalVentes at 50000 and retours at 5000 the ticket
    // receives 45000, plus the 5000 separately. The number of sales is passed unchanged.
    colonne->addWidget(ticketVendu(titre, rapport ? rapport->totalVentes - rapport->retours : 0, std::nullopt,
                                   rapport ? rapport->nbVentes : 0,
                                   rapport ? std::optional(rapport->retours) : std::nullopt));
    colonne->addWidget(section(u"Applications"_s));
    // The activity is read at each rebuild, not watched through _watch, so this widget does not
    // subscribe to its changes.
    colonne->addWidget(new Shared::Applications::GrilleApplications(
        Shared::Applications::applicationsPour(_container.read(Activite::activiteActiveProvider), false), _navigation));
    colonne->addWidget(section(u"Ma caisse"_s));
    auto *telephone = new LigneGroupe(Shared::Icones::telephoneMobile, Shared::libelleModePaiement(Models::ModesPaiement::mobileMoney),
                                      AmountText::format(rapport ? rapport->ventesMobile : 0, true),
                                      [this] { allerVers(this, _navigation, u"/historique"_s); });
    telephone->setObjectName(u"ligne-telephone"_s);
    colonne->addWidget(groupe({new LigneTiroir(_container, _navigation), telephone}));
    // Adding it to the layout makes this widget its parent; deleting it at the next refresh also
    // takes it out of the layout.
    layout()->addWidget(_contenu);
}

// The card is returned without a parent: the caller has to place it in a widget or delete it.
QWidget *caisseFermee(const Shared::Applications::NavigationApplications &navigation)
{
    auto *carte = new QWidget;
    carte->setObjectName(u"caisse-fermee"_s);
    carte->setAttribute(Qt::WA_StyledBackground);
    // The selector keeps the background and border on the card itself; bare declarations would
    // also apply to the labels and the button inside.
    carte->setStyleSheet(u"#caisse-fermee { background: %1; border: 1px solid %2; border-radius: 16px; }"_s.arg(
        Theme::couleur(Couleurs::blanc).name(), Theme::couleur(Couleurs::bordure).name()));
    auto *colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(24, 28, 24, 28);
    colonne->setSpacing(10);
    colonne->addWidget(new Shared::Icone(Shared::Icones::cadenas, 40, Theme::couleur(Couleurs::encreLegere)), 0,
                       Qt::AlignHCenter);
    auto *titre = texte(u"La caisse est fermée"_s, Theme::textFontPx(17, 700), Theme::couleur(Couleurs::encre),
                        u"caisse-fermee-titre"_s);
    titre->setAlignment(Qt::AlignHCenter);
    colonne->addWidget(titre);
    auto *invite = texte(u"Ouvrez-la pour commencer à vendre."_s, Theme::textFontPx(14),
                         Theme::couleur(Couleurs::encreLegere), u"caisse-fermee-texte"_s);
    invite->setAlignment(Qt::AlignHCenter);
    colonne->addWidget(invite);
    auto *bouton = new Shared::AppButton(u"Ouvrir la caisse"_s);
    bouton->setObjectName(u"caisse-fermee-ouvrir"_s);
    // navigation is copied, since the parameter is only a reference and the click comes long after
    // this function returns. The card pointer holds as long as the button, which is its child.
    bouton->setAction([carte, navigation] { allerVers(carte, navigation, u"/sessions"_s); });
    colonne->addSpacing(6);
    colonne->addWidget(bouton, 0, Qt::AlignHCenter);
    return carte;
}

AccueilVendeur::AccueilVendeur(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation,
                               QWidget *parent)
    : QWidget(parent), _container(container)
{
    setObjectName(u"AccueilVendeur"_s);
    auto *colonne = colonneNue(this, 16);
    colonne->setContentsMargins(0, 0, 0, 24);
    colonne->addWidget(new RappelFermeture(container, navigation));
    colonne->addWidget(Annonces::bandeauxAnnonces(container, this));
    colonne->addWidget(new EtatCaisse(container, navigation));
    // Takes up the spare height, so the sections stay together at the top of a tall page.
    colonne->addStretch(1);
}

// Not a coroutine itself: it hands over the task of rafraichirCaisse(), which receives the
// container and not this widget.
QCoro::Task<void> AccueilVendeur::actualiser()
{
    return rafraichirCaisse(_container);
}

} // namespace Kovalu::Dashboard

#include "moc_accueil_vendeur.cpp"
