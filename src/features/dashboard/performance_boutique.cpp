/*
 * Turns one shop's row of the consolidated figures into a page of tickets and tiles, under a
 * period selector. The chosen period lives in a provider: a tap on the selector writes it there,
 * and refresh(), which watches it, picks the matching entry of the consolidated figures and hands
 * their state to the fade area. When the figures are there, refresh() finds the shop by its id and
 * builds a new body from that row with corpsPerformance(). The other outcomes each have a widget
 * of their own: no figures for this user, shop not in the list, failure, loading.
 */
#include "features/dashboard/performance_boutique.h"

#include "core/json/json.h"
#include "features/dashboard/accueil_patron.h"
#include "features/dashboard/donnees/tableau_de_bord.h"
#include "features/dashboard/elements_accueil.h"
#include "features/dashboard/pieces_accueil.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/champs.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/ticket.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Dashboard {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
using Shared::AmountText;

namespace {

// Keeps one format flag for the plain amounts on this page. The money taken out goes through
// avecSigne() instead, so a change here does not reach that line.
QString court(double montant)
{
    return AmountText::format(montant, true);
}

// Builds the dark ticket at the top. A negative profit turns amber instead of white; zero stays
// white.
QWidget *blocVentes(double ca, double marge, qint64 ventes, const QString &phrase)
{
    const QColor blanc = Theme::couleur(Couleurs::blanc);
    QList<ChiffreTicket> liste{
        {u"Bénéfice"_s, court(marge), marge < 0 ? Theme::couleur(Couleurs::ambre) : blanc, u"perf-benefice"_s},
        {u"Ventes"_s, QString::number(ventes), blanc, u"perf-ventes"_s},
    };
    // With no sales the average is left out, which also avoids dividing by zero. Takings of 150000
    // over 12 sales give 12500.
    if (ventes > 0)
        liste << ChiffreTicket{u"En moyenne par client"_s, court(ca / double(ventes)), blanc, u"perf-moyenne"_s};
    return ticketNuit(u"Vendu "_s + phrase, ca, liste,
                      {.titre = u"perf-vendu-titre"_s, .montant = u"perf-vendu"_s, .libelles = u"perf-libelle"_s});
}

} // namespace

// The value is one of the selector's keys ("jour", "semaine", "mois"). refresh() passes it
// unchanged to dashboardConsolideProvider and libellePeriode(), so a new key has to be understood
// by both as well as listed in the selector.
const State::StateProvider<QString> boutiqueGranulariteProvider{[](State::Ref &) { return u"mois"_s; },
                                                                {.name = u"boutiqueGranularite"_s}};

// Returns a tree without a parent, so the caller takes ownership. It reads nothing but its two
// arguments and watches no provider: new figures mean a new body. A missing "caisse" or "stock"
// becomes an empty object, and the lookups in it go on without a check.
QWidget *corpsPerformance(const QJsonObject &boutique, const QString &phrase)
{
    const double ca = Json::parseDouble(boutique.value(u"chiffre_affaires"_s));
    const double marge = Json::parseDouble(boutique.value(u"marge_nette"_s));
    const qint64 ventes = Json::parseInt(boutique.value(u"nb_ventes"_s));
    const QJsonObject caisse = boutique.value(u"caisse"_s).toObject();
    const QJsonObject stock = boutique.value(u"stock"_s).toObject();
    const double dettes = Json::parseDouble(boutique.value(u"dettes"_s).toObject().value(u"total_dettes"_s));
    const auto lire = [&caisse](const char *cle) { return Json::parseDouble(caisse.value(QLatin1StringView(cle))); };
    const double especes = lire("recettes_especes");
    const double mobile = lire("recettes_mobile");
    const double rembourse = lire("dettes_encaissees");
    // Older servers call the money taken out "depenses".
    const double sorties = caisse.contains(u"sorties"_s) ? lire("sorties") : lire("depenses");
    // The balance is taken as the record gives it, not added up from the lines above it on the
    // ticket.
    const double reste = lire("solde_net");

    auto *corps = new QWidget;
    corps->setObjectName(u"PerformanceBody"_s);
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(0, 8, 0, 24);
    colonne->setSpacing(12);
    colonne->addWidget(blocVentes(ca, marge, ventes, phrase));

    colonne->addWidget(section(u"Caisse"_s));
    QList<QWidget *> lignes;
    lignes << new Shared::LigneTicket(u"Encaissé"_s, u"+"_s + court(lire("recettes_ventes")));
    // The split is shown when both ways of paying brought something in. With 40000 in cash and
    // 10000 in Mobile Money both lines appear; with 50000 in cash alone neither does, as it would
    // tell nothing more.
    if (especes > 0 && mobile > 0) {
        lignes << new Shared::LigneTicket(u"   dont espèces"_s, court(especes));
        lignes << new Shared::LigneTicket(u"   dont Mobile Money"_s, court(mobile));
    }
    // Repaid debts get a line when there are some, while the money taken out keeps its line even
    // at zero.
    if (rembourse > 0)
        lignes << new Shared::LigneTicket(u"Dettes remboursées"_s, u"+"_s + court(rembourse));
    Shared::LigneTicket::Options sortie;
    // The colour is set for a real outflow only; at zero the options keep their defaults.
    if (sorties > 0)
        sortie.couleur = Theme::couleur(Couleurs::erreur);
    lignes << new Shared::LigneTicket(u"Sorti de la caisse"_s, AmountText::avecSigne(-sorties, u"\u2212"), sortie);
    lignes << new Shared::TiretsTicket;
    // A balance of exactly zero counts as good and stays green.
    lignes << new Shared::LigneTicket(
        u"Reste"_s, court(reste),
        {.gras = true, .taille = 16, .couleur = Theme::couleur(reste >= 0 ? Couleurs::vert : Couleurs::erreur)});
    auto *ticket = new Shared::TicketPapier(lignes);
    ticket->setObjectName(u"perf-caisse"_s);
    colonne->addWidget(ticket);

    colonne->addWidget(section(u"Produits"_s));
    auto *grille = new QGridLayout;
    grille->setSpacing(12);
    const qint64 ruptures = Json::parseInt(stock.value(u"nb_ruptures"_s));
    const qint64 alertes = Json::parseInt(stock.value(u"nb_alertes"_s));
    // Makes a tile and gives it the object name it can be found by. An amount goes in as
    // `montant`, a number, and a count as `valeur`, text already made.
    const auto tuile = [](const QString &libelle, Shared::StatTile::Options options, const char *nom) {
        auto *t = new Shared::StatTile(libelle, std::move(options));
        t->setObjectName(QString::fromLatin1(nom));
        return t;
    };
    grille->addWidget(tuile(u"Valeur du stock"_s, {.montant = Json::parseDouble(stock.value(u"valeur_stock_fcfa"_s))},
                            "perf-valeur-stock"),
                      0, 0);
    grille->addWidget(tuile(u"Produits"_s, {.valeur = QString::number(Json::parseInt(stock.value(u"nb_references"_s)))},
                            "perf-produits"),
                      0, 1);
    // The colour is an optional: from one product on it is red, and at zero nullopt leaves the
    // choice to the tile. The next tile and the credit tile do the same in dark amber.
    grille->addWidget(tuile(u"Fini"_s,
                            {.valeur = QString::number(ruptures),
                             .couleurValeur = ruptures >= 1 ? std::optional<QRgb>(Couleurs::erreur) : std::nullopt},
                            "perf-fini"),
                      1, 0);
    grille->addWidget(tuile(u"Bientôt fini"_s,
                            {.valeur = QString::number(alertes),
                             .couleurValeur = alertes >= 1 ? std::optional<QRgb>(Couleurs::ambreFonce) : std::nullopt},
                            "perf-bientot-fini"),
                      1, 1);
    colonne->addLayout(grille);

    colonne->addWidget(section(u"Crédits"_s));
    colonne->addWidget(tuile(u"On vous doit"_s,
                             {.montant = dettes,
                              .couleurValeur = dettes > 0 ? std::optional<QRgb>(Couleurs::ambreFonce) : std::nullopt},
                             "perf-on-vous-doit"));
    // Takes up the spare height, so that a short body stays at the top instead of spreading its
    // blocks apart.
    colonne->addStretch(1);
    return corps;
}

// Builds the fixed frame once: title, selector, fade area and scroll area. Only the content of the
// fade area changes afterwards. _watch is declared last in the class, so it is built after the
// other members and destroyed before them.
BoutiquePerformanceScreen::BoutiquePerformanceScreen(State::ProviderContainer &container, QString boutiqueId,
                                                     std::optional<QString> nom, QWidget *parent)
    : QWidget(parent), _container(container), _boutiqueId(std::move(boutiqueId)), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"BoutiquePerformanceScreen"_s);
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 16, 0, 0);
    colonne->setSpacing(12);
    // The fallback title serves when no name was given; an empty name would be shown as it is.
    auto *titre = new LibelleCoupe(nom.value_or(u"Ma boutique"_s));
    titre->setObjectName(u"perf-titre"_s);
    titre->setFont(Theme::textFontPx(22, 700));
    teinter(titre, Theme::couleur(Couleurs::encre));
    auto *barre = Shared::Desktop::titreAvecRetour(container, titre);
    colonne->addWidget(barre);
    _selecteur = new Shared::SelecteurPilule({{u"jour"_s, u"Aujourd'hui"_s}, {u"semaine"_s, u"Semaine"_s}, {u"mois"_s, u"Mois"_s}},
                                             container.read(boutiqueGranulariteProvider));
    _selecteur->setObjectName(u"perf-periode"_s);
    // The tap only writes the provider. refresh() is not called here, because it watches that
    // provider and runs again when the value changes.
    connect(_selecteur, &Shared::SelecteurPilule::change, this, [this](const QVariant &valeur) {
        _container.read(boutiqueGranulariteProvider.notifier()).set(valeur.toString());
    });
    colonne->addWidget(_selecteur);
    _fondu = new Shared::FonduEnchaine;
    colonne->addWidget(_fondu, 1);

    auto *defilement = new QScrollArea;
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    // The page already has its layout at this point, which QScrollArea needs before it is given
    // the widget. The scroll area then owns it.
    defilement->setWidget(colonneLecture(page));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(defilement);
    // Comes last because refresh() uses _selecteur and _fondu, which hold no valid pointer until
    // the lines above have set them.
    _watch.refresh();
}

// Reads everything through _watch, so a change of the period or of its figures leads back here.
// The selector is set from the provider each time, which keeps the two in step.
void BoutiquePerformanceScreen::refresh()
{
    const QString periode = _watch(boutiqueGranulariteProvider);
    _selecteur->setSelection(periode);
    // Each period has its own entry, so changing the period changes the entry watched. The first
    // builder captures `periode` by reference and may therefore run only while refresh() is still
    // running.
    Shared::quandFondu(
        _fondu, _watch(dashboardConsolideProvider(periode)),
        [this, &periode](const std::optional<QJsonObject> &chiffres) -> QWidget * {
            // A successful answer without figures is not an error: it shows the lock message, with
            // no retry.
            if (!chiffres)
                return new Shared::EtatVide(Shared::Icones::cadenas, u"Seul le patron voit ces chiffres."_s);
            // The first row with this id wins. A missing or empty "boutiques" list skips the loop
            // and ends at the message below it, like an unknown id.
            for (const QJsonValue &b : chiffres->value(u"boutiques"_s).toArray()) {
                const QJsonObject boutique = b.toObject();
                if (boutique.value(u"boutique_id"_s).toString() == _boutiqueId)
                    return corpsPerformance(boutique, libellePeriode(periode));
            }
            return new Shared::EtatVide(Shared::Icones::boutique, u"Cette boutique n’existe plus"_s,
                                        {.message = u"Elle a peut-être été supprimée."_s});
        },
        [this](std::exception_ptr echec) -> QWidget * {
            return new Shared::EtatErreur(u"Les chiffres n’ont pas pu s’afficher"_s,
                                          {.onRetry = [this] { invaliderConsolide(_container); }, .echec = echec});
        },
        [] { return new Shared::ChargementDiscret(28); });
    // The scroll area may shrink its page down to the minimum height. Taking the content's own
    // height as that minimum makes a tall body scroll instead of being squeezed; with no content
    // the minimum falls back to 0.
    _fondu->setMinimumHeight(_fondu->contenu() ? _fondu->contenu()->sizeHint().height() : 0);
}

} // namespace Kovalu::Dashboard

#include "moc_performance_boutique.cpp"
