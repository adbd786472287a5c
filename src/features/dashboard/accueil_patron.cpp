/*
 * Builds the home page that sums up several shops from one consolidated JSON object. AccueilPatron
 * watches the figures of its period and cross-fades between a loading indicator, an error page and
 * a CorpsPatron that it reuses. CorpsPatron::remplir lays out its column again for each set of
 * figures, but keeps the closing reminder, the announcements and the trends alive from one filling
 * to the next. AccueilPatron has no layout, so resizeEvent, heightForWidth and eventFilter
 * together carry sizes between the content and the surrounding page. actualiser() refreshes the
 * till, then reloads the figures and waits for them.
 */
#include "features/dashboard/accueil_patron.h"

#include "core/json/json.h"
#include "core/utils/dates_fr.h"
#include "features/activite/activite.h"
#include "features/annonces/annonces.h"
#include "features/dashboard/donnees/tableau_de_bord.h"
#include "features/dashboard/elements_accueil.h"
#include "features/dashboard/graphiques/graphiques_accueil.h"
#include "features/dashboard/pieces_accueil.h"
#include "features/dashboard/premier_jour.h"
#include "framework/router/router.h"
#include "framework/state/await_value.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/applications/grille_applications.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/ticket.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Kovalu::Dashboard {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
using Shared::AmountText;
using Models::Activite::Fonction;

namespace {

QString compact(double montant)
{
    return AmountText::format(montant, true);
}

// 0 and 1 stay singular: "0 vente", "1 vente", "2 ventes". The s is added at the very end of
// `mot`.
QString pluriel(qint64 nombre, const QString &mot)
{
    return QString::number(nombre) + u' ' + mot + (nombre >= 2 ? u"s"_s : QString());
}

QLabel *texte(const QString &contenu, const QFont &police, QColor couleur, const char *nom = nullptr)
{
    auto *l = new QLabel(contenu);
    // QLabel guesses the format by default, so a text that looks like markup would be rendered as
    // such; plain text shows it as written.
    l->setTextFormat(Qt::PlainText);
    l->setFont(police);
    teinter(l, couleur);
    if (nom)
        l->setObjectName(QString::fromLatin1(nom));
    return l;
}

// The offline banner over figures read from the file.
QWidget *bandeauHorsLigne(const QDateTime &date)
{
    auto *bandeau = new QWidget;
    bandeau->setObjectName(u"bandeau-hors-ligne"_s);
    // The selector names the banner itself, so the background and rounded corners do not spread to
    // the icon and text inside it.
    bandeau->setStyleSheet(u"#bandeau-hors-ligne { background: %1; border-radius: 12px; }"_s.arg(
        Theme::couleur(Couleurs::ambrePale).name()));
    auto *rangee = new QHBoxLayout(bandeau);
    rangee->setContentsMargins(14, 10, 14, 10);
    rangee->setSpacing(10);
    rangee->addWidget(new Shared::Icone(Shared::Icones::nuageBarre, 20, Theme::couleur(Couleurs::ambreFonce)));
    auto *l = texte(u"Pas d’internet — chiffres du "_s + formatDateCache(date), Theme::textFontPx(13, 500),
                    Theme::couleur(Couleurs::brun), "hors-ligne-texte");
    l->setWordWrap(true);
    rangee->addWidget(l, 1);
    return bandeau;
}

// One shop's card: name and count, what it sold and earned, and its stock and debt pills.
class CarteBoutique : public CartePleine {
public:
    // Reads what it needs from `boutique` at once and keeps just the id and the name, which a tap
    // hands to `ouvrir`. That function must be set, as it is called without a check.
    CarteBoutique(const QJsonObject &boutique, std::function<void(QString, QString)> ouvrir)
        : _ouvrir(std::move(ouvrir))
    {
        setObjectName(u"carte-boutique"_s);
        setCursor(Qt::PointingHandCursor);
        const QJsonValue nomJson = boutique.value(u"boutique_nom"_s);
        // A name that is missing, empty or not a string becomes a dash; the same text is displayed
        // and passed on to the page that opens.
        _nom = nomJson.isString() && !nomJson.toString().isEmpty() ? nomJson.toString() : u"—"_s;
        _id = boutique.value(u"boutique_id"_s).toString();
        const qint64 ventes = Json::parseInt(boutique.value(u"nb_ventes"_s));
        const double vendu = Json::parseDouble(boutique.value(u"chiffre_affaires"_s));
        const double marge = Json::parseDouble(boutique.value(u"marge_nette"_s));
        // A missing "stock" reads as an empty object, so the lookups below still work, on
        // undefined values. "dettes" is read the same way.
        const QJsonObject stock = boutique.value(u"stock"_s).toObject();
        const qint64 ruptures = Json::parseInt(stock.value(u"nb_ruptures"_s));
        const qint64 alertes = Json::parseInt(stock.value(u"nb_alertes"_s));
        const double dettes = Json::parseDouble(boutique.value(u"dettes"_s).toObject().value(u"total_dettes"_s));

        auto *colonne = new QVBoxLayout(this);
        colonne->setContentsMargins(16, 14, 12, 14);
        colonne->setSpacing(12);
        auto *tete = new QHBoxLayout;
        tete->setSpacing(12);
        tete->addWidget(new Shared::Icone(Shared::Icones::boutique, 24, Theme::couleur(Couleurs::vert)));
        auto *textes = new QVBoxLayout;
        textes->setSpacing(0);
        auto *nom = new LibelleCoupe(_nom);
        nom->setObjectName(u"boutique-nom"_s);
        nom->setFont(Theme::textFontPx(15, 600));
        teinter(nom, Theme::couleur(Couleurs::encre));
        textes->addWidget(nom);
        textes->addWidget(texte(pluriel(ventes, u"vente"_s), Theme::textFontPx(12), Theme::couleur(Couleurs::encreLegere),
                                "boutique-ventes"));
        tete->addLayout(textes, 1);
        tete->addWidget(new Shared::Chevron);
        colonne->addLayout(tete);

        auto *chiffres = new QHBoxLayout;
        chiffres->setSpacing(12);
        // Both blocks get the same stretch, so the two figures share the width of the card in
        // equal parts.
        const auto chiffre = [&](const QString &libelle, QLabel *valeur) {
            auto *bloc = new QVBoxLayout;
            bloc->setSpacing(2);
            bloc->addWidget(texte(libelle, Theme::textFontPx(12), Theme::couleur(Couleurs::encreLegere)));
            bloc->addWidget(valeur);
            chiffres->addLayout(bloc, 1);
        };
        const auto ajuste = [](const QString &texte, QColor couleur, const char *nom) {
            auto *valeur = new TexteAjuste(texte, Theme::monoFontPx(17, 700), couleur);
            valeur->setObjectName(QString::fromLatin1(nom));
            return valeur;
        };
        chiffre(u"Vendu"_s, ajuste(compact(vendu), Theme::couleur(Couleurs::encre), "boutique-vendu"));
        // A loss shows in the error colour; a margin of zero counts as a profit and stays green.
        chiffre(u"Bénéfice"_s,
                ajuste(compact(marge), Theme::couleur(marge < 0 ? Couleurs::erreur : Couleurs::vert), "boutique-benefice"));
        colonne->addLayout(chiffres);

        // The row of pills exists when there is something to report; otherwise the card ends at
        // its figures, with no empty strip or extra spacing.
        if (ruptures > 0 || alertes > 0 || dettes > 0) {
            auto *pastilles = new QWidget;
            pastilles->setObjectName(u"boutique-pastilles"_s);
            auto *flux = new Shared::FlowLayout(6, 6, pastilles);
            if (ruptures > 0)
                flux->addWidget(new Shared::EtatPastille(pluriel(ruptures, u"fini"_s), Theme::couleur(Couleurs::erreurPale),
                                                         Theme::couleur(Couleurs::erreur), Shared::Icones::interdit));
            if (alertes > 0)
                flux->addWidget(new Shared::EtatPastille(
                    QString::number(alertes) + (alertes >= 2 ? u" bientôt finis"_s : u" bientôt fini"_s),
                    Theme::couleur(Couleurs::ambrePale), Theme::couleur(Couleurs::ambreFonce), Shared::Icones::sablier));
            if (dettes > 0)
                flux->addWidget(new Shared::EtatPastille(u"On vous doit "_s + compact(dettes), Theme::couleur(Couleurs::grisClair),
                                                         Theme::couleur(Couleurs::encreDouce)));
            colonne->addWidget(pastilles);
        }
    }

protected:
    // Accepting the press makes Qt send the release here too, even if the pointer has left the
    // card by then; the rect test below drops that case.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()))
            _ouvrir(_id, _nom);
    }

private:
    QString _id;
    QString _nom;
    std::function<void(QString, QString)> _ouvrir;
};

} // namespace

QString formatDateCache(const QDateTime &date)
{
    return Core::dateFr(date, Core::FormatDate::JourMoisAHeureH);
}

// 0 gives "Aucun", 1 gives "1 produit" and 4 gives "4 produits".
QString nbProduits(qint64 nombre)
{
    return nombre == 0 ? u"Aucun"_s : pluriel(nombre, u"produit"_s);
}

// Completes the ticket's title: "jour" turns it into "Vendu aujourd'hui". An unknown period gives
// an empty string.
QString libellePeriode(const QString &periode)
{
    if (periode == u"jour")
        return u"aujourd'hui"_s;
    if (periode == u"semaine")
        return u"cette semaine"_s;
    if (periode == u"mois")
        return u"ce mois"_s;
    return {};
}

// The title is added once and stays; refresh() then shows or hides the section as a whole and
// manages the charts under it.
SectionTendances::SectionTendances(State::ProviderContainer &container, QString periode, QWidget *parent)
    : QWidget(parent), _periode(std::move(periode)), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"section-tendances"_s);
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(12);
    _colonne->addWidget(section(u"Tendances"_s));
    _watch.refresh();
}

void SectionTendances::refresh()
{
    // The latest trends stay through a reload and after a failed one.
    const auto &valeur = _watch(tendancesProvider(_periode)).valueOrNull();
    // One day with sales is enough: daily figures of 0, 0 and 1,500 show the section, while three
    // zeros hide it, title included, just as a missing value does.
    const bool montrer = valeur && *valeur && std::any_of((*valeur)->jours.begin(), (*valeur)->jours.end(),
                                                          [](const JourVentes &j) { return j.ca != 0; });
    setVisible(montrer);
    if (!montrer) {
        delete _graphiques;
        return;
    }
    if (_graphiques) {
        // Charts already on screen receive the new data in place; they are not created again.
        _graphiques->setTendances(**valeur, _periode);
    } else {
        _graphiques = new GraphiquesAccueil(**valeur, _periode);
        _colonne->addWidget(_graphiques);
    }
}

// The reminder, the banners and the trends are created here as children but not yet placed.
// remplir() puts them in the column, so it has to run before the body is shown.
CorpsPatron::CorpsPatron(State::ProviderContainer &container, QString periode,
                         Shared::Applications::NavigationApplications navigation, QWidget *parent)
    : QWidget(parent), _container(container), _periode(std::move(periode)), _navigation(std::move(navigation))
{
    setObjectName(u"CorpsPatron"_s);
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 24);
    _colonne->setSpacing(16);
    _rappel = new RappelFermeture(container, _navigation, this);
    _bandeaux = Annonces::bandeauxAnnonces(container, this);
    _tendances = new SectionTendances(container, _periode, this);
}

void CorpsPatron::aller(const QString &route)
{
    allerVers(this, _navigation, route);
}

// Can be called again on a body already filled. `cacheDu` is set when the figures come from the
// cache, and it brings up the offline banner.
void CorpsPatron::remplir(const QJsonObject &chiffres, std::optional<QDateTime> cacheDu)
{
    // Frees the layout items but not their widgets, which a layout item does not own. That is how
    // the three lasting widgets survive and can be added again below.
    while (_colonne->count() > 0)
        delete _colonne->takeAt(0);
    // The widgets of the previous filling are freed here, after the layout has let go of them.
    // qDeleteAll leaves the pointers in the list, so it must be cleared as well.
    qDeleteAll(_variables);
    _variables.clear();
    // Widgets made for one filling go through here, so that the next one can delete them. One
    // added straight to the column would lose its place there yet remain a visible child.
    const auto variable = [this](QWidget *w) {
        _variables << w;
        _colonne->addWidget(w);
        return w;
    };

    const QJsonArray boutiques = chiffres.value(u"boutiques"_s).toArray();
    double dettes = 0;
    qint64 alertes = 0;
    qint64 ruptures = 0;
    // Adds up the shops for the rows under "À surveiller": two shops with 2 and 3 alerts and debts
    // of 5,000 and 0 give 5 alerts and 5,000 owed.
    for (const QJsonValue &b : boutiques) {
        const QJsonObject boutique = b.toObject();
        dettes += Json::parseDouble(boutique.value(u"dettes"_s).toObject().value(u"total_dettes"_s));
        alertes += Json::parseInt(boutique.value(u"stock"_s).toObject().value(u"nb_alertes"_s));
        ruptures += Json::parseInt(boutique.value(u"stock"_s).toObject().value(u"nb_ruptures"_s));
    }

    if (cacheDu)
        variable(bandeauHorsLigne(*cacheDu));
    _colonne->addWidget(_rappel);
    _colonne->addWidget(_bandeaux);
    variable(ticketVendu(u"Vendu "_s + libellePeriode(_periode), Json::parseDouble(chiffres.value(u"ca_total"_s)),
                         Json::parseDouble(chiffres.value(u"marge_totale"_s)), Json::parseInt(chiffres.value(u"nb_ventes_total"_s))));
    // Read once for this filling, not watched: a later change of features shows at the next call
    // of remplir().
    const auto activite = _container.read(Activite::activiteActiveProvider);
    variable(section(u"Applications"_s));
    variable(new Shared::Applications::GrilleApplications(Shared::Applications::applicationsPour(activite, true), _navigation));
    variable(new CartePremierJour(_container));
    _colonne->addWidget(_tendances);
    // With two shops or more, the note says that the totals cover them together; with one there is
    // nothing to tell apart.
    variable(section(u"À surveiller"_s, boutiques.size() >= 2 ? u"Toutes boutiques"_s : QString()));
    QList<QWidget *> lignes{new LigneTiroir(_container, _navigation)};
    // Money still owed shows even when the credit feature is off; with the feature on, the row
    // stays at zero debt and says "Rien".
    if (activite.a(Fonction::credits) || dettes > 0)
        lignes << new LigneGroupe(Shared::Icones::portefeuille, u"On vous doit"_s, dettes > 0 ? compact(dettes) : u"Rien"_s,
                                  [this] { aller(u"/tiers"_s); },
                                  dettes > 0 ? std::optional(Theme::couleur(Couleurs::ambreFonce)) : std::nullopt);
    lignes << new LigneGroupe(Shared::Icones::sablier, u"Bientôt finis"_s, nbProduits(alertes), [this] { aller(u"/stock"_s); },
                              alertes >= 1 ? std::optional(Theme::couleur(Couleurs::ambreFonce)) : std::nullopt);
    lignes << new LigneGroupe(Shared::Icones::interdit, u"Finis"_s, nbProduits(ruptures), [this] { aller(u"/stock"_s); },
                              ruptures >= 1 ? std::optional(Theme::couleur(Couleurs::erreur)) : std::nullopt);
    // The two stock rows are added last, so counting from the end finds them whether or not the
    // debt row is there.
    lignes[lignes.size() - 2]->setObjectName(u"ligne-bientot-finis"_s);
    lignes.last()->setObjectName(u"ligne-finis"_s);
    // The till row and the two stock rows make 3; a fourth means that the debt row was added,
    // right after the till at index 1.
    if (lignes.size() == 4)
        lignes[1]->setObjectName(u"ligne-on-vous-doit"_s);
    variable(groupe(lignes));
    // 0 or 1 shop gives "Votre boutique", 3 give "Vos 3 boutiques".
    variable(section(boutiques.size() < 2 ? u"Votre boutique"_s : u"Vos %1 boutiques"_s.arg(boutiques.size())));
    for (const QJsonValue &b : boutiques)
        variable(new CarteBoutique(b.toObject(), [this](QString id, QString nom) {
            // The router is looked up at the tap, not while the card is being built. The id goes
            // into the path and the name travels beside it as an argument.
            if (auto *routeur = Router::Router::of(this))
                routeur->push(u"/dashboard/boutique/"_s + id, QVariantMap{{u"nom"_s, nom}});
        }));
    _colonne->addStretch(1);
}

AccueilPatron::AccueilPatron(State::ProviderContainer &container, QString periode,
                             Shared::Applications::NavigationApplications navigation, QWidget *parent)
    : QWidget(parent), _container(container), _periode(std::move(periode)), _navigation(std::move(navigation)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"AccueilPatron"_s);
    // No layout: a layout would answer for this widget's height, and the cross-fade has no
    // height for a width of its own.
    _fondu = new Shared::FonduEnchaine(this);
    // Tells the parent layout that the height depends on the width, so that it asks
    // heightForWidth().
    QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
    _watch.refresh();
}

// Passes the watched state to quandFondu with one builder for each case: figures, failure and
// loading.
void AccueilPatron::refresh()
{
    const auto &chiffres = _watch(dashboardConsolideProvider(_periode));
    Shared::quandFondu(
        _fondu, chiffres,
        [this](const std::optional<QJsonObject> &objet) -> QWidget * {
            // The load succeeded but brought no object: an empty page is shown, neither an error
            // nor a loading indicator.
            if (!objet)
                return new QWidget;
            // One body serves the successive sets of figures, so its trends and banners live
            // through a reload. It is made here when there is none.
            if (!_corps)
                _corps = new CorpsPatron(_container, _periode, _navigation);
            std::optional<QDateTime> cacheDu;
            // The date comes with cached figures. When it is absent, not a string or not a valid
            // ISO date, the figures are still shown, without the offline banner.
            if (const QJsonValue date = objet->value(u"_cache_du"_s); date.isString()) {
                const QDateTime lue = QDateTime::fromString(date.toString(), Qt::ISODate);
                if (lue.isValid())
                    cacheDu = lue;
            }
            _corps->remplir(*objet, cacheDu);
            return _corps.data();
        },
        [this](std::exception_ptr echec) -> QWidget * {
            auto *page = new QWidget;
            auto *colonne = new QVBoxLayout(page);
            colonne->setContentsMargins(0, 0, 0, 0);
            colonne->setSpacing(16);
            // The error page gets its own reminder and banners, because those of CorpsPatron
            // belong to that body; they stay available when the figures fail.
            colonne->addWidget(new RappelFermeture(_container, _navigation));
            colonne->addWidget(Annonces::bandeauxAnnonces(_container, page));
            colonne->addWidget(new Shared::EtatErreur(u"Les chiffres n’ont pas pu s’afficher"_s,
                                                      {.onRetry = [this] { invaliderConsolide(_container); }, .echec = echec}),
                               1);
            return page;
        },
        [] { return new Shared::ChargementDiscret(28); });
    // The content may be a new widget or the same body as before. Installing the same filter twice
    // on one object does not make Qt call it twice, so no check is needed.
    if (QWidget *contenu = _fondu->contenu())
        contenu->installEventFilter(this);
    // The new content may need another height at the same width, so the parent layout has to ask
    // again.
    updateGeometry();
}

void AccueilPatron::resizeEvent(QResizeEvent *)
{
    // With no layout to do it, the cross-fade has to be stretched over the page by hand.
    _fondu->setGeometry(rect());
}

bool AccueilPatron::eventFilter(QObject *objet, QEvent *event)
{
    // The content relaid itself (the trends, the first day or the shops came after the figures):
    // this height follows, or the page around it would squeeze the content into the old height.
    if (event->type() == QEvent::LayoutRequest && objet == _fondu->contenu())
        updateGeometry();
    // The event is not swallowed: the content still receives its layout request and handles it.
    return QWidget::eventFilter(objet, event);
}

int AccueilPatron::heightForWidth(int largeur) const
{
    const QWidget *contenu = _fondu->contenu();
    if (!contenu)
        return 0;
    // Content whose height does not depend on its width answers with its size hint instead. With
    // no content yet, the height is 0.
    return contenu->hasHeightForWidth() ? contenu->heightForWidth(largeur) : contenu->sizeHint().height();
}

QSize AccueilPatron::sizeHint() const
{
    const QSize fondu = _fondu->sizeHint();
    // Before the page has a width of its own, the hint of the cross-fade provides one for
    // computing the height.
    return {fondu.width(), heightForWidth(width() > 0 ? width() : fondu.width())};
}

// The steps run in order: the till first, then the figures. The task ends when the new figures
// have arrived or failed, so a caller can await it to know when the refresh is over.
QCoro::Task<void> AccueilPatron::actualiser()
{
    // Taken before the first wait, since the page may be destroyed during it. The container is
    // also kept as a local reference, so later uses do not go through `this`.
    const Async::StopToken stop = _lifetime.token();
    State::ProviderContainer &container = _container;
    auto caisse = rafraichirCaisse(container);
    co_await std::move(caisse);
    // Must come before `_periode` is read: once a stop is requested, the members may no longer
    // exist.
    if (stop.stopRequested())
        co_return;
    const QString periode = _periode;
    // Invalidated before the wait, so that awaitValue follows the new load and not the figures
    // already held.
    container.invalidate(dashboardConsolideProvider(periode));
    try {
        co_await State::awaitValue(container, dashboardConsolideProvider(periode));
    } catch (const Async::Cancelled &) {
        // Cancellation has to go on up to the caller. This handler stands before the catch-all,
        // which would otherwise make a cancelled refresh look finished.
        throw;
    } catch (...) {
        // The error state shows the failure.
    }
}

} // namespace Kovalu::Dashboard

#include "moc_accueil_patron.cpp"
