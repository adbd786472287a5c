#include "features/dashboard/accueil_vendeur.h"

#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "features/annonces/annonces.h"
#include "features/dashboard/accueil_patron.h"
#include "features/dashboard/elements_accueil.h"
#include "features/sessions/sessions.h"
#include "features/settings/settings.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/applications/grille_applications.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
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

QDateTime maintenant(State::ProviderContainer &container)
{
    return container.read(Core::horlogeProvider)->now().toLocalTime();
}

// The latest value: kept through a reload and after a failed one; none before the first.
std::optional<Local::LocalSession> sessionCourante(const State::AsyncValue<std::optional<Local::LocalSession>> &etat)
{
    const auto &valeur = etat.valueOrNull();
    return valeur ? *valeur : std::nullopt;
}

QLabel *texte(const QString &contenu, const QFont &police, QColor couleur, const QString &nom)
{
    auto *l = new QLabel(contenu);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(police);
    teinter(l, couleur);
    l->setObjectName(nom);
    return l;
}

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
        return {fondu.width(), heightForWidth(width() > 0 ? width() : fondu.width())};
    }

protected:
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
                if (!session) {
                    delete _caisse;
                    if (!_fermee)
                        _fermee = caisseFermee(_navigation);
                    return _fermee.data();
                }
                delete _fermee;
                if (!_caisse || _caisse->session() != *session) {
                    delete _caisse;
                    _caisse = new CaisseDuVendeur(_container, *session, _navigation);
                }
                return _caisse.data();
            },
            [this](std::exception_ptr echec) -> QWidget * {
                State::ProviderContainer &container = _container;
                return new Shared::EtatErreur(u"Votre caisse n’a pas pu s’afficher"_s,
                                              {.onRetry = [&container] { Async::launch(rafraichirCaisse(container)); },
                                               .echec = echec});
            },
            [] { return new Shared::ChargementDiscret(28); });
        if (QWidget *contenu = _fondu->contenu())
            contenu->installEventFilter(this);
        updateGeometry();
    }

    State::ProviderContainer &_container;
    Shared::Applications::NavigationApplications _navigation;
    Shared::FonduEnchaine *_fondu;
    QPointer<CaisseDuVendeur> _caisse;
    QPointer<QWidget> _fermee;
    Ui::Watcher _watch;
};

} // namespace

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
    const qint64 jours = ouverte.date().daysTo(maintenant.toLocalTime().date());
    if (jours < 1)
        return u"depuis "_s + heure;
    if (jours == 1)
        return u"depuis hier à "_s + heure;
    return u"depuis le "_s + Core::dateFr(ouverte, Core::FormatDate::JourMois) + u" à "_s + heure;
}

QCoro::Task<void> rafraichirCaisse(State::ProviderContainer &container)
{
    container.invalidate(Sessions::sessionActiveProvider);
    container.invalidate(Annonces::annoncesProvider);
    container.invalidate(Sessions::sessionDetailProvider);
    try {
        co_await State::awaitValue(container, Sessions::sessionNotifierProvider);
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
    _watch.refresh();
}

void RappelFermeture::refresh()
{
    const std::optional<Local::LocalSession> session = sessionCourante(_watch(Sessions::sessionNotifierProvider));
    const QDateTime instant = maintenant(_container);
    delete _carte;
    _carte = nullptr;
    const bool montrer = session && rappelerFermeture(session->dateOuverture, instant);
    setVisible(montrer);
    if (!montrer)
        return;
    _carte = new QWidget;
    _carte->setObjectName(u"rappel-fermeture"_s);
    _carte->setAttribute(Qt::WA_StyledBackground);
    _carte->setStyleSheet(u"#rappel-fermeture { background: %1; border: 1px solid %2; border-radius: 14px; }"_s.arg(
        Theme::couleur(Couleurs::ambrePale).name(), Theme::couleur(Couleurs::ambre).name()));
    auto *colonne = new QVBoxLayout(_carte);
    colonne->setContentsMargins(16, 14, 16, 14);
    colonne->setSpacing(10);
    auto *tete = new QHBoxLayout;
    tete->setSpacing(10);
    tete->addWidget(new Shared::Icone(Shared::Icones::attention, 22, Theme::couleur(Couleurs::ambreFonce)));
    tete->addWidget(texte(u"Pensez à fermer la caisse"_s, Theme::textFontPx(15, 700), Theme::couleur(Couleurs::brun),
                          u"rappel-titre"_s),
                    1);
    colonne->addLayout(tete);
    colonne->addWidget(texte(u"Elle est ouverte "_s + depuisQuand(session->dateOuverture, instant)
                                 + u". Comptez l’argent du tiroir avant de partir."_s,
                             Theme::textFontPx(13), Theme::couleur(Couleurs::brun), u"rappel-texte"_s));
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

void LigneTiroir::refresh()
{
    const std::optional<Local::LocalSession> session = sessionCourante(_watch(Sessions::sessionNotifierProvider));
    char16_t icone = Shared::Icones::cadenas;
    QString libelle = u"Caisse"_s;
    QString valeur = u"Fermée"_s;
    if (session) {
        const auto &detail = _watch(Sessions::sessionDetailProvider(session->id)).valueOrNull();
        const double tiroir = detail && *detail ? (*detail)->rapport.theorique : session->montantInitial;
        icone = Shared::Icones::caisse;
        libelle = u"Dans le tiroir"_s;
        valeur = AmountText::format(tiroir, true);
    }
    const QString affiche = libelle + u'\n' + valeur;
    if (_ligne && affiche == _affiche)
        return;
    _affiche = affiche;
    delete _ligne;
    _ligne = new LigneGroupe(icone, libelle, valeur, [this] { allerVers(this, _navigation, u"/sessions"_s); });
    layout()->addWidget(_ligne);
}

CaisseDuVendeur::CaisseDuVendeur(State::ProviderContainer &container, Local::LocalSession session,
                                 Shared::Applications::NavigationApplications navigation, QWidget *parent)
    : QWidget(parent), _container(container), _session(std::move(session)), _navigation(std::move(navigation)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"CaisseDuVendeur"_s);
    colonneNue(this);
    _watch.refresh();
}

void CaisseDuVendeur::refresh()
{
    // The latest detail, kept through a reload and after a failed one.
    const auto &detail = _watch(Sessions::sessionDetailProvider(_session.id)).valueOrNull();
    const Sessions::SessionRapport *rapport = detail && *detail ? &(*detail)->rapport : nullptr;
    const QDateTime instant = maintenant(_container);
    const QDateTime ouverte = _session.dateOuverture.toLocalTime();
    const QString titre = ouverte.date() == instant.date() ? u"Vendu aujourd'hui"_s
                                                           : u"Vendu "_s + depuisQuand(ouverte, instant);

    delete _contenu;
    _contenu = new QWidget;
    auto *colonne = colonneNue(_contenu, 16);
    colonne->addWidget(ticketVendu(titre, rapport ? rapport->totalVentes - rapport->retours : 0, std::nullopt,
                                   rapport ? rapport->nbVentes : 0,
                                   rapport ? std::optional(rapport->retours) : std::nullopt));
    colonne->addWidget(section(u"Applications"_s));
    colonne->addWidget(new Shared::Applications::GrilleApplications(
        Shared::Applications::applicationsPour(_container.read(Settings::activiteActiveProvider), false), _navigation));
    colonne->addWidget(section(u"Ma caisse"_s));
    auto *telephone = new LigneGroupe(Shared::Icones::telephoneMobile, u"Par téléphone"_s,
                                      AmountText::format(rapport ? rapport->ventesMobile : 0, true),
                                      [this] { allerVers(this, _navigation, u"/historique"_s); });
    telephone->setObjectName(u"ligne-telephone"_s);
    colonne->addWidget(groupe({new LigneTiroir(_container, _navigation), telephone}));
    layout()->addWidget(_contenu);
}

QWidget *caisseFermee(const Shared::Applications::NavigationApplications &navigation)
{
    auto *carte = new QWidget;
    carte->setObjectName(u"caisse-fermee"_s);
    carte->setAttribute(Qt::WA_StyledBackground);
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
    colonne->addStretch(1);
}

QCoro::Task<void> AccueilVendeur::actualiser()
{
    return rafraichirCaisse(_container);
}

} // namespace Kovalu::Dashboard
