/*
 * Shows the cash register page: a top bar over a body that is either the opening form or the page
 * of the session in progress. SessionsScreen watches the current session and picks the body,
 * reusing the one it has while the session id stays the same. SessionActive builds a fixed shell
 * once, then its refresh reads sales, server summary and session detail and refills the header,
 * the sales list and the cash-outs in that shell. Helpers at the top build those pieces and keep
 * no state. Both constructors end with the first refresh, because refreshing works on layouts and
 * widgets the constructor must already have made.
 */
#include "features/sessions/ecrans/sessions_screen.h"

#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "features/registre/registre.h"
#include "features/sessions/cloture/cloture_sheet.h"
#include "features/sessions/donnees_sessions.h"
#include "features/sessions/ecrans/en_tete_session.h"
#include "features/sessions/ouverture_session.h"
#include "features/sessions/sessions.h"
#include "features/sessions/sorties/sortie_sheet.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/menu_button.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

namespace {

// " · depuis 08:15" today, " · depuis le 3 mars, 21:05" another day.
QString depuis(const QDateTime &ouverture, const QDateTime &maintenant)
{
    // Both times are brought to local time before their dates are compared, as a UTC date can
    // differ from the shop's date around midnight. What counts is the calendar day, not the
    // elapsed time: opened at 23:50 and viewed at 00:10, the session already gets the dated form.
    const QDateTime locale = ouverture.toLocalTime();
    if (locale.date() == maintenant.toLocalTime().date())
        return u" · depuis "_s + Core::dateFr(locale, Core::FormatDate::Heure);
    return u" · depuis le "_s + Core::dateFr(locale, Core::FormatDate::JourMoisAbregeHeure);
}

// A small label above its amount. `nom` becomes the object name of the amount label, not of the
// block, so a lookup by that name gives the figure itself.
QWidget *figure(const QString &libelle, double montant, const QString &nom, QWidget *parent)
{
    auto *bloc = new QWidget(parent);
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    colonne->addWidget(Theme::paragraphe(libelle, bloc, 12, Theme::Couleurs::vertPale));
    auto *valeur = Theme::paragraphe(Shared::AmountText::format(montant), bloc, 16, Theme::Couleurs::blanc, QFont::DemiBold);
    valeur->setObjectName(nom);
    colonne->addWidget(valeur);
    return bloc;
}

// Builds a whole new header from the values given and keeps no link to them;
// SessionActive::refresh replaces the previous header with it each time. `attendu` is the
// theoretical cash from the session's report, empty while no detail is available.
QWidget *enTete(const Local::LocalSession &session, const ChiffresEnTete &chiffres, std::optional<double> attendu,
                const QDateTime &maintenant, QWidget *parent)
{
    auto *contenu = new QWidget(parent);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 18, 20, 22);
    colonne->setSpacing(8);
    auto *ligne = new QHBoxLayout;
    ligne->addWidget(Theme::paragraphe(u"Caisse ouverte"_s, contenu, 12, Theme::Couleurs::vertPale, QFont::Medium));
    ligne->addStretch();
    auto *qui = Theme::paragraphe(session.utilisateurNom + depuis(session.dateOuverture, maintenant), contenu, 12,
                                  Theme::Couleurs::vertPale);
    qui->setObjectName(u"ouverteDepuis"_s);
    qui->setWordWrap(false);
    ligne->addWidget(qui);
    colonne->addLayout(ligne);
    colonne->addWidget(Theme::paragraphe(u"Vendu depuis l'ouverture"_s, contenu, 13, Theme::Couleurs::vertPale));
    auto *vendu = Theme::paragraphe(Shared::AmountText::format(chiffres.vendu()), contenu, 28, Theme::Couleurs::blanc,
                                    QFont::Bold);
    vendu->setObjectName(u"vendu"_s);
    colonne->addWidget(vendu);
    // The returns line exists only when there is something to show. The amount is held as a
    // positive number and negated for display, so 1500 of returns is passed on as -1500 with its
    // minus prefix.
    if (chiffres.retours > 0) {
        auto *retours = Theme::paragraphe(u"Retours : "_s + Shared::AmountText::avecSigne(-chiffres.retours, u"− "), contenu,
                                          13, Theme::Couleurs::ambre, QFont::Medium);
        retours->setObjectName(u"retours"_s);
        colonne->addWidget(retours);
    }
    auto *repartition = new Shared::RepartitionPaiements(chiffres.especes, chiffres.mobile, chiffres.credit, true, contenu);
    repartition->setObjectName(u"repartition"_s);
    colonne->addWidget(repartition);
    auto *trait = new QFrame(contenu);
    trait->setFixedHeight(1);
    trait->setStyleSheet(u"background: rgba(255, 255, 255, 40);"_s);
    colonne->addWidget(trait);
    auto *bas = new QHBoxLayout;
    bas->addWidget(figure(u"Monnaie du matin"_s, session.montantInitial, u"monnaieDuMatin"_s, contenu), 1);
    // Without a theoretical amount the drawer shows the opening cash: with 20000 in the morning
    // and no detail yet, both figures read 20000. Once the detail has arrived, its theoretical
    // amount takes over.
    bas->addWidget(figure(u"Dans le tiroir"_s, attendu.value_or(session.montantInitial), u"dansLeTiroir"_s, contenu), 1);
    colonne->addLayout(bas);
    auto *bloc = new Shared::BlocNuit(contenu, parent);
    bloc->setObjectName(u"EnTeteSession"_s);
    return bloc;
}

// The style rule names the object rather than plain QFrame, because QLabel is a QFrame too and the
// labels inside would otherwise get the white background and rounded corners. Code that renames
// the card must therefore set the rule again with the new name, as the two builders below do.
QWidget *carte(QWidget *parent)
{
    auto *c = new QFrame(parent);
    c->setObjectName(u"carte"_s);
    c->setStyleSheet(u"QFrame#carte { background: white; border-radius: 14px; }"_s);
    return c;
}

// Stands in for the sales list when the session has loaded but holds no sale.
QWidget *vide(QWidget *parent)
{
    auto *c = carte(parent);
    c->setObjectName(u"AucuneVente"_s);
    c->setStyleSheet(u"QFrame#AucuneVente { background: white; border-radius: 14px; }"_s);
    auto *colonne = new QVBoxLayout(c);
    colonne->setContentsMargins(16, 24, 16, 24);
    colonne->setSpacing(6);
    colonne->addWidget(new Shared::Icone(Shared::Icones::recu, 32, Theme::couleur(Theme::Couleurs::encreEteinte), false, c), 0,
                       Qt::AlignHCenter);
    auto *titre = Theme::paragraphe(u"Aucune vente pour l'instant"_s, c, 15, Theme::Couleurs::encre, QFont::DemiBold);
    titre->setAlignment(Qt::AlignCenter);
    colonne->addWidget(titre);
    auto *texte = Theme::paragraphe(u"Les ventes encaissées apparaîtront ici."_s, c);
    texte->setAlignment(Qt::AlignCenter);
    colonne->addWidget(texte);
    return c;
}

// A white card of `nombre` rows made by `ligne(i, carte)`, a hairline between two rows that
// starts past the rows' icons.
template <typename Ligne>
QWidget *carteDeLignes(const QString &nom, size_t nombre, Ligne ligne, QWidget *parent)
{
    // `nom` serves as both object name and style selector, so it has to be a plain identifier
    // without spaces. `ligne` is called only during this function, which lets callers capture
    // their locals by reference. Three rows give two hairlines; zero rows would give an empty
    // padded card, so callers handle the empty case themselves.
    auto *c = carte(parent);
    c->setObjectName(nom);
    c->setStyleSheet(u"QFrame#%1 { background: white; border-radius: 14px; }"_s.arg(nom));
    auto *colonne = new QVBoxLayout(c);
    colonne->setContentsMargins(0, 4, 0, 4);
    colonne->setSpacing(0);
    for (size_t i = 0; i < nombre; ++i) {
        if (i > 0) {
            auto *trait = new QFrame(c);
            trait->setFixedHeight(1);
            trait->setStyleSheet(u"background: %1; margin-left: 52px; margin-right: 16px;"_s.arg(
                Theme::couleur(Theme::Couleurs::separateur).name()));
            colonne->addWidget(trait);
        }
        colonne->addWidget(ligne(i, c));
    }
    return c;
}

// Takes the list by value so that sorting leaves the provider's copy in its own order. The sort is
// newest first and stable: two sales with the same date keep the order they arrived in.
QWidget *listeVentes(QList<Models::VenteHistorique> ventes, QWidget *parent)
{
    std::stable_sort(ventes.begin(), ventes.end(),
                     [](const auto &a, const auto &b) { return a.dateVente > b.dateVente; });
    return carteDeLignes(u"ListeVentes"_s, size_t(ventes.size()),
                         [&](size_t i, QWidget *c) { return Registre::tuileVente(ventes.at(qsizetype(i)), false, c); }, parent);
}

// The session's cash-outs, newest first, under their title; nothing while there is none.
QWidget *listeSorties(std::vector<Local::LocalDepense> depenses, QWidget *parent)
{
    auto *bloc = new QWidget(parent);
    bloc->setObjectName(u"SortiesSession"_s);
    // An empty list still returns a widget, because refresh needs one to put in the layout and to
    // replace next time. The explicit hide keeps the layout from showing it when it is inserted,
    // and a hidden widget takes neither room nor spacing.
    if (depenses.empty()) {
        bloc->hide();
        return bloc;
    }
    std::stable_sort(depenses.begin(), depenses.end(),
                     [](const auto &a, const auto &b) { return a.dateTransaction > b.dateTransaction; });
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 8, 0, 0);
    colonne->setSpacing(12);
    auto *titre = new QHBoxLayout;
    titre->addWidget(Theme::paragraphe(u"Sorties d'argent"_s, bloc, 14, Theme::Couleurs::encre, QFont::DemiBold));
    titre->addStretch();
    auto *nombre = Theme::paragraphe(QString::number(depenses.size()), bloc, 13, Theme::Couleurs::encreDouce);
    nombre->setObjectName(u"nombreSorties"_s);
    titre->addWidget(nombre);
    colonne->addLayout(titre);
    colonne->addWidget(carteDeLignes(u"ListeSorties"_s, depenses.size(),
                                     [&](size_t i, QWidget *c) { return new DepenseTile(depenses[i], c); }, bloc));
    return bloc;
}

} // namespace

// Lays out the parts that never change, with placeholders where refresh will put the header and
// the cash-outs. The session is a copy owned by the page; setSession updates it.
SessionActive::SessionActive(State::ProviderContainer &container, Local::LocalSession session, QWidget *parent)
    : QWidget(parent), _container(container), _session(std::move(session)),
      _nombreVentes(Theme::paragraphe(QString(), this, 13, Theme::Couleurs::encreDouce)),
      _ventes(new Shared::FonduEnchaine(this)), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"SessionActive"_s);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    auto *defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    auto *page = new QWidget(defilement);
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(16, 16, 16, 16);
    colonne->setSpacing(12);
    // This must stay the first item of the column: refresh replaces whatever sits at index 0. A
    // widget inserted above it would be deleted in its place.
    colonne->addWidget(new QWidget(page)); // the header's place
    auto *titreVentes = new QHBoxLayout;
    titreVentes->addWidget(
        Theme::paragraphe(u"Ventes depuis l'ouverture"_s, page, 14, Theme::Couleurs::encre, QFont::DemiBold));
    titreVentes->addStretch();
    _nombreVentes->setObjectName(u"nombreVentes"_s);
    titreVentes->addWidget(_nombreVentes);
    colonne->addLayout(titreVentes);
    // Adding it here moves it from the screen to `page` as its parent. refresh relies on that,
    // reaching the page and its column through _ventes->parentWidget().
    colonne->addWidget(_ventes);
    _sorties = new QWidget(page);
    colonne->addWidget(_sorties);
    colonne->addStretch();
    defilement->setWidget(page);
    racine->addWidget(new Shared::LargeurLecture(defilement, 960, this), 1);

    // The bar is added to the root layout, outside the scroll area, so both buttons stay in view
    // however long the sales list grows.
    auto *barre = new QFrame(this);
    barre->setObjectName(u"BarreCloture"_s);
    barre->setStyleSheet(u"QFrame#BarreCloture { background: white; border-top: 1px solid %1; }"_s.arg(
        Theme::couleur(Theme::Couleurs::bordure).name()));
    auto *boutons = new QHBoxLayout(barre);
    boutons->setContentsMargins(16, 10, 16, 10);
    boutons->setSpacing(10);
    auto *sortie = new Shared::AppButton(u"Sortie d'argent"_s, {}, Shared::AppButtonVariant::secondary, barre);
    sortie->setObjectName(u"sortieArgent"_s);
    sortie->setIcone(Shared::Icones::especes);
    sortie->setAction([this] { Async::launch(ouvrirSortie(_container, this)); });
    auto *fermer = new Shared::AppButton(u"Fermer la caisse"_s, {}, Shared::AppButtonVariant::outlined, barre);
    fermer->setObjectName(u"fermerLaCaisse"_s);
    fermer->setIcone(Shared::Icones::cadenas);
    fermer->setAction([this] { Async::launch(ouvrirCloture(_container, this)); });
    boutons->addWidget(sortie, 1);
    boutons->addWidget(fermer, 1);
    racine->addWidget(barre);
    // Has to come last: refresh looks up the page's layout, its first item and _sorties, all of
    // which are set up above.
    _watch.refresh();
}

// Called when the session changes but its id does not. An equal session returns early, which
// avoids rebuilding the header and lists for nothing.
void SessionActive::setSession(const Local::LocalSession &session)
{
    if (session == _session)
        return;
    _session = session;
    _watch.refresh();
}

// Drops the cached results of the three providers that refresh watches, for this session only. The
// session itself is not reloaded here; it comes from SessionsScreen through setSession.
void SessionActive::actualiser()
{
    _container.invalidate(sessionVentesProvider(_session.id));
    _container.invalidate(sessionResumeServeurProvider(_session.id));
    _container.invalidate(sessionDetailProvider(_session.id));
}

// Rebuilds the header and the cash-outs on each call, then hands the sales to the cross-fade. The
// three sources are independent: one that is missing or failed leaves its own part on a fallback
// while the others still show.
void SessionActive::refresh()
{
    const auto &ventes = _watch(sessionVentesProvider(_session.id));
    const auto &resume = _watch(sessionResumeServeurProvider(_session.id));
    const auto &detail = _watch(sessionDetailProvider(_session.id));
    // A state may hold a value and an error at once, so both are checked. Sales in error count as
    // an empty list for the header figures, while the list area below shows the error.
    const QList<Models::VenteHistorique> liste =
        ventes.hasValue() && !ventes.hasError() ? ventes.requireValue().ventes : QList<Models::VenteHistorique>{};
    const std::optional<Models::SessionResumeModel> serveur =
        resume.hasValue() ? resume.requireValue() : std::optional<Models::SessionResumeModel>{};
    std::optional<double> attendu;
    std::vector<Local::LocalDepense> depenses;
    // Two separate conditions: the provider has answered, and the answer actually contains a
    // detail. If either fails, `attendu` stays empty and there are no cash-outs, so the header
    // falls back to the opening cash and the block is hidden.
    if (detail.hasValue() && detail.requireValue()) {
        attendu = detail.requireValue()->rapport.theorique;
        depenses = detail.requireValue()->depenses;
    }
    auto *page = static_cast<QVBoxLayout *>(_ventes->parentWidget()->layout());
    QWidget *sorties = listeSorties(std::move(depenses), _ventes->parentWidget());
    // replaceWidget returns the old layout item and leaves the old widget alive, hence the two
    // deletes. _sorties must then point to the new block, or the next refresh would look for a
    // deleted widget.
    delete page->replaceWidget(_sorties, sorties);
    delete _sorties;
    _sorties = sorties;

    auto *colonne = static_cast<QVBoxLayout *>(_ventes->parentWidget()->layout());
    // The time comes from the clock provider at each rebuild, so the "depuis" text is worked out
    // again whenever the header is.
    QWidget *nouveau = enTete(_session, ChiffresEnTete::calculer(liste, serveur), attendu,
                              _container.read(Core::horlogeProvider)->now(), _ventes->parentWidget());
    QLayoutItem *ancien = colonne->replaceWidget(colonne->itemAt(0)->widget(), nouveau);
    // The widget is deleted first because the item is what leads to it. The new header now holds
    // index 0, ready for the next refresh.
    if (ancien) {
        delete ancien->widget();
        delete ancien;
    }
    _enTete = nouveau;

    // Blank means not known, whether loading or failed; "0" appears only when the sales did load
    // and there are none.
    _nombreVentes->setText(ventes.hasValue() && !ventes.hasError() ? QString::number(liste.size()) : QString());
    Shared::quandFondu(
        _ventes, ventes,
        [this](const Models::VenteListResponse &reponse) -> QWidget * {
            if (reponse.ventes.isEmpty())
                return vide(_ventes);
            return listeVentes(reponse.ventes, _ventes);
        },
        [this](std::exception_ptr echec) -> QWidget * {
            // Retrying invalidates only the sales; the server summary and the session detail keep
            // what they have.
            return new Shared::EtatErreur(
                u"Ventes indisponibles"_s,
                {.onRetry = [this] { _container.invalidate(sessionVentesProvider(_session.id)); }, .echec = echec});
        },
        [] { return Shared::etatChargement(); });
}

// Builds the bar and an empty body; refresh then decides what the body shows.
SessionsScreen::SessionsScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _corps(new Shared::FonduEnchaine(this)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"SessionsScreen"_s);
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    // Qt style sheets write the `::` of a class name as `--`. The selector follows the full C++
    // name, so renaming the class or a namespace without changing it here would silently lose the
    // page background.
    setStyleSheet(u"Kovalu--Sessions--SessionsScreen { background: %1; }"_s.arg(Theme::couleur(Theme::Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *barre = new QWidget(this);
    barre->setObjectName(u"barreMaCaisse"_s);
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(16, 10, 8, 6);
    // The visible text is a single glyph from the icon font, which says nothing to a screen
    // reader, so the tooltip text is also set as the accessible name.
    const auto bouton = [barre](const QString &nom, char16_t icone, const QString &infobulle) {
        auto *b = new QToolButton(barre);
        b->setObjectName(nom);
        b->setToolTip(infobulle);
        b->setAccessibleName(infobulle);
        b->setText(QString(QChar(icone)));
        b->setFont(Theme::iconFont(22));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedSize(44, 44);
        return b;
    };
    ligne->addWidget(new Shared::MenuButton(_container, barre));
    auto *titre = Theme::paragraphe(u"Ma caisse"_s, barre, 20, Theme::Couleurs::encre, QFont::Bold);
    titre->setObjectName(u"titre"_s);
    ligne->addWidget(titre);
    ligne->addStretch();
    auto *actualiser = bouton(u"actualiser"_s, Shared::Icones::actualiser, u"Actualiser"_s);
    auto *historique = bouton(u"historiqueCaisses"_s, Shared::Icones::historique, u"Caisses des jours passés"_s);
    // Acts on the session page if there is one; without it, as on a first display of the opening
    // form, a click does nothing.
    connect(actualiser, &QToolButton::clicked, this, [this] {
        if (_active)
            _active->actualiser();
    });
    connect(historique, &QToolButton::clicked, this, [this] {
        // The router is looked up from this widget at click time; when none is found the click is
        // ignored.
        if (auto *routeur = Router::Router::of(this))
            routeur->push(u"/sessions/historique"_s);
    });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // Limits F5 to moments when the focus is on this screen or one of its children. The shortcut
    // goes through the button's click, so key and mouse follow the same path.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, actualiser, &QToolButton::click);
    ligne->addWidget(actualiser);
    ligne->addWidget(historique);
    colonne->addWidget(barre);
    colonne->addWidget(_corps, 1);
    auto *suivi = new Shared::SuiviBureau(this);
    // The left margin is 16 in the desktop layout and 4 otherwise. The signal reports changes, so
    // the direct call below sets the margin for the starting layout. `barre` is the connection's
    // context because it owns `ligne`: once the bar is gone, the lambda can no longer run on a
    // deleted layout.
    const auto disposer = [ligne](bool bureau) { ligne->setContentsMargins(bureau ? 16 : 4, 10, 8, 6); };
    connect(suivi, &Shared::SuiviBureau::change, barre, disposer);
    disposer(suivi->bureau());
    _watch.refresh();
}

// Chooses the body from the session state: loading, error, opening form or session page.
void SessionsScreen::refresh()
{
    const auto &etat = _watch(sessionNotifierProvider);
    Shared::quandFondu(
        _corps, etat,
        [this](const std::optional<Local::LocalSession> &session) -> QWidget * {
            if (!session) {
                // The form is created once and handed back on later refreshes, so a new state does
                // not wipe what has been typed in it.
                if (!_ouverture)
                    _ouverture = new OuvertureSession(_container, _corps);
                return _ouverture.data();
            }
            // The id decides between updating and rebuilding. If s-42 comes back with new data,
            // its page stays and receives the data through setSession; if s-43 arrives instead, a
            // new page is built with its own providers.
            if (_active && _active->sessionId() == session->id) {
                _active->setSession(*session);
                return _active.data();
            }
            _active = new SessionActive(_container, *session, _corps);
            return _active.data();
        },
        [this](std::exception_ptr echec) -> QWidget * {
            return new Shared::EtatErreur(
                u"Impossible d’afficher cette page"_s,
                {.onRetry = [this] { _container.invalidate(sessionActiveProvider); }, .echec = echec});
        },
        [] { return Shared::etatChargement(); });
}

// Route builder: the screen needs nothing from the route, and it is returned without a parent, for
// the caller to place.
QWidget *ecranSessions(State::ProviderContainer &container, const Router::RouteState &)
{
    return new SessionsScreen(container);
}

} // namespace Kovalu::Sessions

#include "moc_sessions_screen.cpp"
