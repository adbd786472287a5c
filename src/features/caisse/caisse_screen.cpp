/*
 * Shows the till as a stack of views and turns searches, scans and taps into cart lines.
 * rafraichir picks the view: the session gate, the quick sale or the full till, each built when
 * first needed. disposer then fits the full till to the window's width. Typed text and scans go
 * through ajouterCodeDans, and product choices through ajouterProduit, which may first ask for a
 * level or a serial number. The coroutines receive the screen as a pointer along with its stop
 * token, and have to check the token after each wait before using that pointer.
 */
#include "features/caisse/caisse_screen.h"

#include "core/retours_sensoriels.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/caisse/catalogue/catalogue_grid.h"
#include "features/caisse/catalogue/choix_tarif.h"
#include "features/caisse/catalogue/code_scanne.h"
#include "features/caisse/catalogue/choix_niveau.h"
#include "features/caisse/noyau/avoir_echange.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/noyau/resolution_codes.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/paiement/client_picker_dialog.h"
#include "features/caisse/paiement/paiement_dialog.h"
#include "features/caisse/paiement/pieces_paiement.h"
#include "features/caisse/panier/ligne_edit_dialog.h"
#include "features/caisse/panier/panier_mobile.h"
#include "features/caisse/panier/panier_pane.h"
#include "features/caisse/panier/ticket_bureau.h"
#include "features/caisse/vente_rapide/vente_rapide_screen.h"
#include "features/restaurant/restaurant.h"
#include "features/sessions/sessions.h"
#include "features/activite/activite.h"
#include "features/stock/stock.h"
#include "features/tiers/tiers.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "framework/ui/next_turn.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/clavier.h"
#include "shared/confirmation.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

constexpr int kLargeurPanier = 360;
// Bottom margin given to the grid on a phone while the cart has lines, so that the last products
// can be scrolled clear of the floating bar.
constexpr int kEspaceBarre = 104;

// One banner of a sale that is not an ordinary one: an icon, the text, a button at the right end.
QWidget *bandeau(const QString &nom, char16_t icone, QRgb teinte, const QString &message, const QString &bouton,
                 std::function<void()> action, QWidget *parent)
{
    auto *cadre = new QWidget(parent);
    cadre->setObjectName(nom);
    auto *marges = new QVBoxLayout(cadre);
    marges->setContentsMargins(16, 8, 16, 0);
    auto *fond = new QWidget(cadre);
    fond->setAttribute(Qt::WA_StyledBackground);
    fond->setStyleSheet(u"background: %1; border-radius: 12px;"_s.arg(QColor::fromRgba(teinte).name(QColor::HexArgb)));
    auto *rangee = new QHBoxLayout(fond);
    rangee->setContentsMargins(12, 6, 6, 6);
    auto *ic = new QLabel(QString(QChar(icone)), fond);
    ic->setFont(Theme::iconFont(20));
    ic->setStyleSheet(u"background: transparent;"_s);
    rangee->addWidget(ic);
    auto *t = Theme::texteSimple(message, Theme::Styles::bodyMedium(), fond);
    t->setObjectName(u"texte"_s);
    t->setWordWrap(true);
    t->setStyleSheet(u"background: transparent;"_s);
    rangee->addWidget(t, 1);
    auto *b = new QPushButton(bouton, fond);
    b->setObjectName(u"action"_s);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QPushButton { background: transparent; border: none; color: %1; font-weight: 600; padding: 6px 10px; }"_s
                         .arg(Theme::couleur(Theme::Couleurs::vert).name()));
    // cadre is the connection's context, so the action goes away with the banner.
    QObject::connect(b, &QPushButton::clicked, cadre, std::move(action));
    rangee->addWidget(b);
    marges->addWidget(fond);
    return cadre;
}

} // namespace

// Creates nothing but the empty stack; the views are added to it later by rafraichir. That is why
// many methods below test _caisse, _champ, _grille or _barre before using them.
CaisseScreen::CaisseScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _pile(new QStackedWidget(this))
{
    setObjectName(u"caisse"_s);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Caisse--CaisseScreen { background: %1; }"_s.arg(Theme::couleur(Theme::Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(_pile);
    preparerResolution(_container);
    _watch.refresh();
}

CaisseScreen::~CaisseScreen() = default;

// estBureau is asked first and wins. Below its threshold the limit is strict: 721 gives moyenne,
// 720 gives telephone.
CaisseScreen::Disposition CaisseScreen::dispositionPour(int largeur)
{
    if (Shared::estBureau(qreal(largeur)))
        return Disposition::bureau;
    return largeur > 720 ? Disposition::moyenne : Disposition::telephone;
}

QWidget *CaisseScreen::vueActive() const
{
    return _pile->currentWidget();
}

// Chooses the view in order of priority: no open session shows the gate, then the trade and the
// sale's state decide between the quick sale and the full till. The first two cases return early,
// so the updates at the end concern the full till alone.
void CaisseScreen::rafraichir()
{
    const auto &session = _watch(Sessions::sessionNotifierProvider);
    // A reload that still holds the open session keeps the sale on screen.
    const bool ouverte = session.hasValue() && session.valueOrNull()->has_value();
    if (!ouverte) {
        // The gate: the loading mark while the session is read, else the opening view.
        const bool attendre = session.isLoading();
        const QString genre = attendre ? u"chargementSession"_s : u"OuvertureSession"_s;
        // The object name tells which kind of gate is in place, and it is rebuilt only when the
        // kind changes, which keeps what the user has typed in the opening view across refreshes.
        // The widget from ecranOuvertureSession must therefore bear the name OuvertureSession, or
        // it would be recreated at each refresh.
        if (!_verrou || _verrou->objectName() != genre) {
            delete _verrou;
            if (attendre) {
                auto *attente = new QWidget(_pile);
                attente->setObjectName(genre);
                auto *centre = new QVBoxLayout(attente);
                centre->addWidget(new Shared::ChargementDiscret(28, attente), 0, Qt::AlignCenter);
                _verrou = attente;
            } else {
                _verrou = Sessions::ecranOuvertureSession(_container, _pile);
            }
            _pile->addWidget(_verrou);
        }
        _pile->setCurrentWidget(_verrou);
        return;
    }
    const auto activite = _watch(Activite::activiteActiveProvider);
    // An order, a quote or an exchange credit needs the full till, which is where the banners are.
    // The || stops at the first one present; while that one holds, the others cannot change the
    // result.
    const bool charge = _watch(commandeEnCaisseProvider).has_value() || _watch(devisEnCaisseProvider).has_value() ||
                        _watch(avoirEchangeProvider).has_value();
    const bool complete = _watch(Restaurant::caisseCompleteProvider);
    const auto metier = activite.metier();
    // With nothing loaded, a restaurant gets the quick sale, and so does a boutique until
    // caisseComplete is set. Another trade, or none known yet, gets the full till. A boutique with
    // a quote loaded also gets it, whatever caisseComplete says.
    const bool venteRapide = !charge && metier &&
                             (*metier == Models::Activite::Metier::restaurant ||
                              (*metier == Models::Activite::Metier::boutique && !complete));
    if (venteRapide) {
        // Built once and kept in the stack, so switching to the full till and back finds the same
        // widget.
        if (!_venteRapide) {
            _venteRapide = ecranVenteRapide(_container, _pile);
            _pile->addWidget(_venteRapide);
        }
        _pile->setCurrentWidget(_venteRapide);
        return;
    }
    if (!_caisse) {
        _caisse = construireCaisse();
        _pile->addWidget(_caisse);
    }
    // The link back is offered in the one case where it has an effect: for a restaurant,
    // caisseComplete plays no part in the choice above, and with a sale loaded the full till would
    // stay anyway.
    _lienVenteRapide->setVisible(!charge && metier && *metier == Models::Activite::Metier::boutique);
    _pile->setCurrentWidget(_caisse);
    // A code the quick sale handed over is resolved here, once.
    if (const std::optional<QString> remis = _watch(codeRemisProvider)) {
        // Emptied before the task starts, so that a refresh caused by this change finds no code
        // and the product is not added twice. remis is a copy and keeps the value.
        _container.read(codeRemisProvider.notifier()).set(std::nullopt);
        // The lambda captures nothing and gets its data as parameters: those are copied into the
        // coroutine's frame, whereas captures would die with the temporary lambda at the first
        // suspension.
        Async::launch([](CaisseScreen *moi, Async::StopToken stop, QString code) -> QCoro::Task<void> {
            auto resolution = ajouterCodeDans(moi, stop, std::move(code), false);
            co_await std::move(resolution);
        }(this, _lifetime.token(), *remis));
    }
    if (_verrou) {
        // deleteLater rather than delete, because this refresh may have been set off from within
        // the gate itself, by the session being opened there.
        _verrou->deleteLater();
        _verrou = nullptr;
    }
    const bool vide = _watch(panierProvider).isEmpty();
    // Worked out here because the cart may have changed, and again in disposer because the layout
    // may have.
    if (_grille)
        _grille->setMargeBas(_disposition == Disposition::telephone && !vide ? kEspaceBarre : 0);
    if (_barre)
        placerBarre();
}

// Builds the parts for all three layouts at once, the desktop ticket, the middle cart pane and the
// phone's floating bar, and leaves it to disposer to show the right one. A change of width thus
// moves no widget and loses no input.
QWidget *CaisseScreen::construireCaisse()
{
    auto *caisse = new QWidget(_pile);
    caisse->setObjectName(u"caisseComplete"_s);
    auto *colonne = new QVBoxLayout(caisse);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    // Top bar.
    auto *barre = new QWidget(caisse);
    barre->setObjectName(u"PosTopBar"_s);
    barre->setAttribute(Qt::WA_StyledBackground);
    auto *haut = new QHBoxLayout(barre);
    _titre = Theme::texteSimple(u"Vendre"_s, Theme::Styles::titleMedium(), barre);
    _titre->setObjectName(u"titre"_s);
    haut->addWidget(_titre, 1);
    haut->addWidget(new VentesAEnvoyer(_container, barre));
    auto *actualiser = new QToolButton(barre);
    actualiser->setObjectName(u"actualiser"_s);
    actualiser->setToolTip(u"Mettre à jour les produits"_s);
    actualiser->setText(QString(QChar(Shared::Icones::actualiser)));
    actualiser->setFont(Theme::iconFont(22));
    actualiser->setAutoRaise(true);
    actualiser->setCursor(Qt::PointingHandCursor);
    connect(actualiser, &QToolButton::clicked, this, [this] { rafraichirDonnees(); });
    haut->addWidget(actualiser);
    haut->addWidget(Auth::boutonVerrouiller(_container, barre));
    colonne->addWidget(barre);

    // Back to the quick sale.
    auto *lien = new QPushButton(u"Revenir à la vente rapide  "_s + QChar(Shared::Icones::chevron), caisse);
    lien->setObjectName(u"revenirVenteRapide"_s);
    QFont f = Theme::textFont(13, QFont::DemiBold);
    // The label mixes text with an icon character, so the icon font is listed as a second family
    // for the glyph that the text font lacks.
    f.setFamilies({f.family(), Theme::iconFont(16).family()});
    lien->setFont(f);
    lien->setFlat(true);
    lien->setCursor(Qt::PointingHandCursor);
    lien->setStyleSheet(u"QPushButton { text-align: left; padding: 8px 16px; border: none; color: %1; background: %2; }"_s
                            .arg(Theme::couleur(Theme::Couleurs::vert).name(), Theme::couleur(Theme::Couleurs::vertPale).name()));
    auto &container = _container;
    // No view is switched here: rafraichir watches this provider and goes back to the quick sale
    // by itself.
    connect(lien, &QPushButton::clicked, this, [&container] { container.read(Restaurant::caisseCompleteProvider.notifier()).set(false); });
    _lienVenteRapide = lien;
    colonne->addWidget(lien);

    _bandeaux = construireBandeaux();
    colonne->addWidget(_bandeaux);
    _tarifs = new ChoixTarif(_container, caisse);
    colonne->addWidget(_tarifs);

    // Catalogue pane: the search bar over the grid.
    _pane = new QWidget(caisse);
    _pane->setObjectName(u"CataloguePane"_s);
    auto *pane = new QVBoxLayout(_pane);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setSpacing(0);
    auto *barreRecherche = new QHBoxLayout;
    barreRecherche->setContentsMargins(16, 8, 16, 4);
    barreRecherche->setSpacing(8);
    _champ = new Shared::ChampRecherche(u"Chercher ou scanner un produit"_s, _pane);
    _champ->setObjectName(u"recherche"_s);
    _champ->setFixedHeight(52);
    _champ->boutonEffacer()->setToolTip(u"Effacer"_s);
    connect(_champ, &Shared::ChampRecherche::change, this, [this](const QString &t) { changerRecherche(t); });
    // Enter validates the text in the desktop layout only; in the other two the field does no more
    // than filter the grid.
    connect(_champ, &QLineEdit::returnPressed, this, [this] {
        if (_disposition == Disposition::bureau)
            Async::launch(validerDans(this, _lifetime.token(), _champ->text()));
    });
    barreRecherche->addWidget(_champ, 1);
    _scanner = new QToolButton(_pane);
    _scanner->setObjectName(u"scanner"_s);
    _scanner->setToolTip(u"Scanner un code-barres"_s);
    _scanner->setFixedSize(52, 52);
    _scanner->setText(QString(QChar(Shared::Icones::scanner)));
    _scanner->setFont(Theme::iconFont(24));
    _scanner->setCursor(Qt::PointingHandCursor);
    _scanner->setStyleSheet(u"QToolButton { background: %1; color: white; border: none; border-radius: 12px; }"_s
                                .arg(Theme::couleur(Theme::Couleurs::vert).name()));
    connect(_scanner, &QToolButton::clicked, this, [this] { Async::launch(scannerEtAjouter(this, _lifetime.token())); });
    barreRecherche->addWidget(_scanner);
    pane->addLayout(barreRecherche);
    _grille = new CatalogueGrid(_container,
                                {.onProduit = [this](const Local::LocalProduit &p) { ajouterProduit(p); },
                                 .onEffacerRecherche = [this] { viderRecherche(); }},
                                _pane);
    pane->addWidget(_grille, 1);

    _corps = new QWidget(caisse);
    _corps->setObjectName(u"corps"_s);
    auto *corps = new QHBoxLayout(_corps);
    corps->setContentsMargins(0, 0, 0, 0);
    corps->setSpacing(0);
    corps->addWidget(_pane, 1);
    _ticket = new TicketBureau(_container,
                               {.onEncaisser = [this] { afficherPaiement(); },
                                .onClient = [this] { Async::launch(ClientPickerDialog::afficher(this, _container)); },
                                .onModifierLigne =
                                    [this](int index) {
                                        const auto &panier = _container.read(panierProvider);
                                        // The index comes from the ticket's display, and the cart
                                        // is read again at the click; an index that no longer
                                        // exists is ignored.
                                        if (index >= 0 && index < panier.size())
                                            Async::launch(afficherLigneEditDialog(this, _container, panier.at(index), index));
                                    },
                                .avecRemise = true,
                                .onVider = [this] { viderLaCaisse(this, _container); }},
                               _corps);
    corps->addWidget(_ticket);
    _panierPane = new PanierPane(_container, [this] { afficherPaiement(); }, _corps);
    _panierPane->setFixedWidth(kLargeurPanier);
    corps->addWidget(_panierPane);
    colonne->addWidget(_corps, 1);

    // The bar's callbacks hold a QPointer, which becomes null with the screen, and test it before
    // each use.
    QPointer<CaisseScreen> moi(this);
    // The bar is a child of caisse but belongs to no layout: it floats over the content, and
    // placerBarre gives it its geometry.
    _barre = new BarrePanierFlottante(_container,
                                      {.ouvrir = [moi] {
                                           if (moi)
                                               Async::launch(afficherPanierMobile(moi, moi->_container));
                                       },
                                       .encaisser = [moi] {
                                           if (moi)
                                               moi->afficherPaiement();
                                       }},
                                      caisse);
    _barre->hide();

    // Keys typed while the search field does not have the focus end up in the same validation as
    // Enter in the field.
    _clavier = new Shared::SaisieHorsChamp(this, _champ,
                                           [this](const QString &t) { Async::launch(validerDans(this, _lifetime.token(), t)); });
    // Limited to the desktop layout with the full till in front, so that typing in the gate or the
    // quick sale is not taken for a product search.
    _clavier->setCondition([this] { return _disposition == Disposition::bureau && _caisse && _pile->currentWidget() == _caisse; });
    // Must follow the creation of the ticket, pane, field, grid and bar, which disposer uses
    // untested. _caisse is still null at this point, so placerBarre does nothing yet; rafraichir
    // places the bar once _caisse is set.
    disposer();
    return caisse;
}

// Builds the strip of banners, one for each of the exchange, the quote and the order present. It
// follows the three providers by itself, apart from rafraichir, and rebuilds its banners whenever
// one of them changes.
QWidget *CaisseScreen::construireBandeaux()
{
    auto *cadre = new QWidget;
    auto *colonne = new QVBoxLayout(cadre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    // Holds the current banners between rebuilds. It is a child of cadre, so it lives exactly as
    // long as the strip that uses it.
    struct Bandeaux : QObject {
        QPointer<QWidget> echange, devis, commande;
    };
    auto *etat = new Bandeaux;
    etat->setParent(cadre);
    auto &container = _container;
    QPointer<CaisseScreen> moi(this);
    auto reconstruire = [cadre, colonne, etat, &container, moi] {
        // A QPointer turns null when its widget is deleted, so a banner that is absent or already
        // gone makes this a harmless delete of null.
        delete etat->echange;
        delete etat->devis;
        delete etat->commande;
        if (const auto avoir = container.read(avoirEchangeProvider)) {
            const QString montant = Shared::AmountText::format(avoir->montant);
            etat->echange = bandeau(u"BandeauEchange"_s, Shared::Icones::echange, Theme::Couleurs::ambrePale,
                                    u"Échange : le client a déjà "_s + montant + u" à prendre. Ajoutez les nouveaux articles."_s,
                                    u"Annuler"_s, [moi, &container, montant] {
                                        if (!moi)
                                            return;
                                        // Nothing is cancelled until the cashier confirms having
                                        // handed over the cash. The amount travels as text already
                                        // formatted, so the question shows the same figure as the
                                        // banner. Clearing the credit then brings on the rebuild
                                        // that removes the banner.
                                        Async::launch([](CaisseScreen *ecran, Async::StopToken stop, State::ProviderContainer &c,
                                                         QString m) -> QCoro::Task<void> {
                                            Shared::OptionsConfirmation options{
                                                .message = u"Rendez "_s + m + u" au client en espèces : ce montant est déjà sorti de la caisse."_s,
                                                .retour = u"Garder l'échange"_s};
                                            auto question = Shared::confirmer(ecran, u"J'ai rendu l'argent"_s, u"Annuler l'échange ?"_s, options);
                                            const bool oui = co_await std::move(question);
                                            if (oui && !stop.stopRequested())
                                                c.read(avoirEchangeProvider.notifier()).set(std::nullopt);
                                        }(moi, moi->_lifetime.token(), container, montant));
                                    },
                                    cadre);
            colonne->addWidget(etat->echange);
        }
        if (const auto devis = container.read(devisEnCaisseProvider)) {
            etat->devis = bandeau(u"BandeauDevis"_s, Shared::Icones::document, 0xFFE3EDF8,
                                  u"Devis "_s + devis->reference + u" : encaissez pour le transformer en vente."_s, u"Retirer"_s,
                                  [&container] {
                                      // Removing a quote also empties the cart and the customer,
                                      // which came with it; leaving them would turn the quote's
                                      // lines into an ordinary sale.
                                      container.read(devisEnCaisseProvider.notifier()).set(std::nullopt);
                                      container.read(panierProvider.notifier()).clear();
                                      container.read(clientSelectionneProvider.notifier()).set(std::nullopt);
                                  },
                                  cadre);
            colonne->addWidget(etat->devis);
        }
        if (const auto commande = container.read(commandeEnCaisseProvider)) {
            etat->commande = bandeau(u"BandeauCommande"_s, Shared::Icones::repas, Theme::Couleurs::ambrePale,
                                     commande->libelle + u" : encaissez pour libérer la table."_s, u"Retirer"_s,
                                     [&container] {
                                         // Here the cart is emptied but the selected customer
                                         // stays. The order is just taken off the till, and
                                         // nothing is recorded for the table.
                                         container.read(commandeEnCaisseProvider.notifier()).set(std::nullopt);
                                         container.read(panierProvider.notifier()).clear();
                                     },
                                     cadre);
            colonne->addWidget(etat->commande);
        }
    };
    // Rebuilt on the next turn, so that a banner's own button is never deleted under its click.
    auto *suivi = new QObject(cadre);
    auto planifier = [suivi, reconstruire] { Ui::onNextTurn(suivi, reconstruire); };
    // The listeners last as long as this shared vector holds them. The destroyed handler below
    // empties it, so that a later change does not call planifier with a strip that no longer
    // exists.
    auto abonnements = std::make_shared<std::vector<State::Subscription>>();
    abonnements->push_back(_container.listen(avoirEchangeProvider, [planifier](const auto &) { planifier(); }));
    abonnements->push_back(_container.listen(devisEnCaisseProvider, [planifier](const auto &) { planifier(); }));
    abonnements->push_back(_container.listen(commandeEnCaisseProvider, [planifier](const auto &) { planifier(); }));
    connect(cadre, &QObject::destroyed, cadre, [abonnements] { abonnements->clear(); });
    // The first build can run at once, as there is no banner yet whose click could be in progress.
    reconstruire();
    return cadre;
}

// Fits the full till to the width. One of the three cart views is shown at a time: the ticket on
// desktop, the pane in the middle width, the floating bar on a phone.
void CaisseScreen::disposer()
{
    // During construireCaisse _caisse is still null while _corps exists, and the call must go
    // through; it stops here only when the full till has not been started.
    if (!_caisse && !_corps)
        return;
    const QWidget *fenetre = window();
    // The window's width decides, not the page's, which may be narrowed by what surrounds it. A
    // page of 700 in a window of 760 is judged on 760, above the 720 limit. The screen's own width
    // serves when it is itself the window.
    const int largeur = fenetre && fenetre != this ? fenetre->width() : width();
    _disposition = dispositionPour(largeur);
    const bool bureau = _disposition == Disposition::bureau;
    _ticket->setVisible(bureau);
    if (bureau)
        _ticket->setFixedWidth(largeurTicketBureau(largeur));
    _panierPane->setVisible(_disposition == Disposition::moyenne);
    _champ->setPlaceholderText(bureau ? u"Chercher ou scanner un produit"_s : u"Rechercher un produit"_s);
    if (_titre) {
        Theme::appliquerStyle(_titre, bureau ? Theme::Styles::titleMedium().avecTaille(17).avecPoids(QFont::DemiBold)
                                             : Theme::Styles::headlineLarge().avecTaille(32).avecPoids(QFont::Bold));
        auto *barre = _titre->parentWidget();
        // The bar's margins and background change with the layout, so they are set here and not
        // where the bar is built.
        barre->layout()->setContentsMargins(bureau ? 16 : 12, 8, 8, 8);
        barre->setStyleSheet(bureau ? u"#PosTopBar { background: white; border-bottom: 1px solid %1; }"_s.arg(
                                          Theme::couleur(Theme::Couleurs::bordure).name())
                                    : u"#PosTopBar { background: transparent; }"_s);
    }
    const bool vide = _container.read(panierProvider).isEmpty();
    _grille->setMargeBas(_disposition == Disposition::telephone && !vide ? kEspaceBarre : 0);
    _barre->setVisible(_disposition == Disposition::telephone);
    placerBarre();
}

void CaisseScreen::placerBarre()
{
    if (!_barre || !_caisse)
        return;
    // The bar's full height even while it is hidden or sliding: it slides within these bounds.
    const int hauteur = _barre->barre()->sizeHint().height();
    // Anchored to the bottom edge over the full width: with a till 800 high and a bar of 72, it
    // starts at 728.
    _barre->setGeometry(0, _caisse->height() - hauteur, _caisse->width(), hauteur);
    // Brings the bar above the catalogue, which fills the same area through the layout.
    _barre->raise();
}

void CaisseScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    disposer();
}

void CaisseScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window or its width may have changed while the page was hidden, so the layout is worked
    // out again before the focus is decided.
    disposer();
    if (_champ && _disposition == Disposition::bureau && _caisse && _pile->currentWidget() == _caisse)
        _champ->setFocus();
}

void CaisseScreen::changerRecherche(const QString &texte)
{
    // Lets the same text arrive twice, from the field's signal and from a direct call, with the
    // grid being filtered once.
    if (texte == _recherche)
        return;
    _recherche = texte;
    if (_grille)
        _grille->setRecherche(texte);
}

void CaisseScreen::viderRecherche()
{
    if (!_champ)
        return;
    _champ->clear();
    // The direct call empties the filter right away, whenever the field reports its own change; if
    // that report has already come, the test in changerRecherche makes this a no-op.
    changerRecherche(QString());
    reprendreRecherche();
}

void CaisseScreen::reprendreRecherche()
{
    // Gives the focus back on desktop, ready for the next code or name; in the other layouts the
    // field is left alone.
    if (_champ && _disposition == Disposition::bureau)
        _champ->setFocus();
}

void CaisseScreen::refus(const QString &message)
{
    auto audio = _container.read(Core::audioPlayerProvider);
    audio->impactFort();
    audio->alerte();
    Shared::AppSnackbar::error(this, message);
}

void CaisseScreen::clic()
{
    _container.read(Core::audioPlayerProvider)->clicSelection();
}

void CaisseScreen::afficherPaiement()
{
    Async::launch(payer(this, _lifetime.token()));
}

// Follows the pattern of the coroutines below: moi is a bare pointer, valid only while stop has
// not been requested, hence the test before the first use and after the wait.
QCoro::Task<void> CaisseScreen::payer(CaisseScreen *moi, Async::StopToken stop)
{
    if (stop.stopRequested())
        co_return;
    auto paiement = ouvrirPaiement(moi, moi->_container);
    co_await std::move(paiement);
    if (!stop.stopRequested())
        moi->reprendreRecherche();
}

void CaisseScreen::rafraichirDonnees()
{
    _container.invalidate(Catalogue::stockProvider);
    _container.invalidate(Catalogue::categoriesProvider);
    _container.invalidate(Sessions::sessionActiveProvider);
    _container.invalidate(Tiers::tiersProvider(u"CLIENT"_s));
}

QCoro::Task<void> CaisseScreen::valider(QString texte)
{
    co_await validerDans(this, _lifetime.token(), std::move(texte));
}

// Decides what a validated text means, in this order: nothing typed, a known code, a text that
// fits exactly one product, then an unknown code. When several products fit, nothing is added and
// the text stays in the field for the cashier to choose in the grid.
QCoro::Task<void> CaisseScreen::validerDans(CaisseScreen *moi, Async::StopToken stop, QString brut)
{
    if (stop.stopRequested())
        co_return;
    const QString texte = brut.trimmed();
    // Enter on an empty field goes to payment if the cart has lines, and does nothing otherwise. A
    // text of spaces counts as empty after the trim.
    if (texte.isEmpty()) {
        if (!moi->_container.read(panierProvider).isEmpty())
            moi->afficherPaiement();
        co_return;
    }
    // This first pass does not offer to create a product, because the text may still be part of a
    // product's name.
    auto resolution = ajouterCodeDans(moi, stop, texte, false);
    const bool traite = co_await std::move(resolution);
    if (stop.stopRequested())
        co_return;
    if (traite) {
        moi->viderRecherche();
        co_return;
    }
    const auto index = moi->_container.read(Catalogue::indexProduitsProvider);
    const ProduitsDuTexte trouves = produitsDuTexte(index.produits(), texte);
    if (trouves.nombre == 1) {
        // Copied out of the search result, whose seul is a pointer that is meaningful only when
        // nombre is 1.
        const Local::LocalProduit produit = *trouves.seul;
        moi->ajouterProduit(produit);
        moi->viderRecherche();
        co_return;
    }
    // The code is resolved a second time, now with the offer to create it. A word that matches
    // nothing and does not look like a barcode brings up no question.
    if (trouves.nombre == 0 && ressembleACodeBarre(texte)) {
        auto creation = ajouterCodeDans(moi, stop, texte, true);
        co_await std::move(creation);
    }
    if (!stop.stopRequested())
        moi->reprendreRecherche();
}

// Adds what a code stands for. True means the code has been dealt with, even by a refusal, and the
// caller should look no further; false means it was not recognised, the user declined to create
// it, or there is no shop or screen left.
QCoro::Task<bool> CaisseScreen::ajouterCodeDans(CaisseScreen *moi, Async::StopToken stop, QString code, bool proposerCreation)
{
    using Nature = CodeResolu::Nature;
    if (stop.stopRequested())
        co_return false;
    State::ProviderContainer &container = moi->_container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    // Resolution needs the shop's id, so without a current shop the code is left as not handled.
    if (!boutique || stop.stopRequested())
        co_return false;

    auto resolution = resoudreCode(container, *boutique, code);
    const CodeResolu trouve = co_await std::move(resolution);
    if (stop.stopRequested())
        co_return false;
    switch (trouve.nature) {
    // A phone already sold or already in the cart is refused with true: with false, validerDans
    // would go on to search the same digits as a product name.
    case Nature::uniteVendue:
        moi->refus(u"Ce téléphone ("_s + code + u") est déjà vendu"_s);
        co_return true;
    case Nature::uniteDansLaVente:
        moi->refus(u"Ce téléphone ("_s + code + u") est déjà dans la vente"_s);
        co_return true;
    case Nature::unite:
        // The code names one precise unit, so it goes straight into the cart with its serial
        // number, without the choice that ajouterProduit would open for such a product.
        container.read(panierProvider.notifier()).addProduit(*trouve.produit, {.numeroSerie = trouve.numeroSerie});
        moi->clic();
        Shared::AppSnackbar::success(moi, trouve.produit->nom + u" • "_s + code + u" ajouté"_s);
        co_return true;
    case Nature::emballage:
        moi->ajouterProduit(*trouve.produit);
        co_return true;
    case Nature::produit:
        moi->ajouterProduit(*trouve.produit);
        // In parNiveau mode ajouterProduit has merely launched the choice of level, and the cart
        // has not changed yet, so there is no addition to announce.
        if (ajoutDuProduit(container, *trouve.produit).mode == AjoutProduit::Mode::direct)
            Shared::AppSnackbar::success(moi, trouve.produit->nom + u" ajouté"_s);
        co_return true;
    case Nature::inconnu:
        break;
    }
    if (!proposerCreation)
        co_return false;

    Shared::OptionsConfirmation options{.message = u"Aucun produit n'a le code "_s + code +
                                                   u".\nVoulez-vous créer ce produit avec ce code ?"_s};
    auto question = Shared::confirmer(moi, u"Créer ce produit"_s, u"Code inconnu"_s, options);
    const bool creer = co_await std::move(question);
    if (stop.stopRequested())
        co_return false;
    if (!creer) {
        // The refused code is put in the field and applied as the filter, so the cashier sees what
        // was read and can replace it with a name. The false returned leaves validerDans to give
        // the focus back and not clear the field.
        moi->_champ->setText(code);
        moi->changerRecherche(code);
        Shared::AppSnackbar::info(moi, u"Aucun produit avec le code "_s + code + u". Cherchez-le par son nom."_s);
        co_return false;
    }
    const auto ouvrir = container.read(Stock::produitFormProvider);
    Stock::OptionsFormulaireProduit formulaire{.codeBarre = code};
    auto saisie = ouvrir(moi, container, std::move(formulaire));
    const bool enregistre = co_await std::move(saisie);
    // A form closed without saving still counts as handled: the user has already answered, and
    // nothing else should be tried with this code.
    if (!enregistre || stop.stopRequested())
        co_return true;
    // The form reports just whether it saved, so the new product is read back by its code before
    // being added.
    auto relecture = produitCreeAvecCode(container, *boutique, code);
    const std::optional<Local::LocalProduit> produit = co_await std::move(relecture);
    if (produit && !stop.stopRequested()) {
        moi->ajouterProduit(*produit);
        // For a product tracked by serial number the addition is still in progress in
        // ajouterAvecSerie, which gives its own messages.
        if (!produit->gereParSerie)
            Shared::AppSnackbar::success(moi, produit->nom + u" créé et ajouté"_s);
    }
    co_return true;
}

// Common entry for adding a product, with three ways out: a serial number to find, a level to
// choose, or a direct addition. The first two launch a coroutine and return before the cart has
// changed.
void CaisseScreen::ajouterProduit(const Local::LocalProduit &produit, std::optional<Catalogue::NiveauVente> niveau)
{
    if (produit.gereParSerie) {
        Async::launch(ajouterAvecSerie(this, _lifetime.token(), produit));
        return;
    }
    // A level already given skips the question. This is what ends the round trip with
    // choisirNiveauDans, which calls back here with the level chosen; without the test the dialog
    // would open again.
    if (!niveau) {
        AjoutProduit ajout = ajoutDuProduit(_container, produit);
        if (ajout.mode == AjoutProduit::Mode::parNiveau) {
            Async::launch(choisirNiveauDans(this, _lifetime.token(), produit, std::move(ajout.niveaux)));
            return;
        }
    }
    _container.read(panierProvider.notifier()).addProduit(produit, {.niveau = niveau});
    clic();
    reprendreRecherche();
}

QCoro::Task<void> CaisseScreen::choisirNiveauDans(CaisseScreen *moi, Async::StopToken stop, Local::LocalProduit produit,
                                                  std::vector<Catalogue::NiveauVente> niveaux)
{
    if (stop.stopRequested())
        co_return;
    const Catalogue::Tarif tarif = moi->_container.read(tarifProvider);
    auto choix = choisirNiveau(moi, produit, std::move(niveaux), tarif);
    const std::optional<Catalogue::NiveauVente> niveau = co_await std::move(choix);
    // An empty choice means that no level was picked, and the cart stays as it was.
    if (niveau && !stop.stopRequested())
        moi->ajouterProduit(produit, niveau);
}

// Finds which unit of a serial-tracked product to sell: none left is refused, a single one is
// added without asking, and two or more open the choice.
QCoro::Task<void> CaisseScreen::ajouterAvecSerie(CaisseScreen *moi, Async::StopToken stop, Local::LocalProduit produit)
{
    if (stop.stopRequested())
        co_return;
    State::ProviderContainer &container = moi->_container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique || stop.stopRequested())
        co_return;
    auto lecture = unitesAProposer(container, produit.id);
    UnitesAProposer proposees = co_await std::move(lecture);
    if (stop.stopRequested())
        co_return;
    std::vector<Local::LocalProduitUnite> &unites = proposees.unites;
    if (unites.empty()) {
        // The same empty list has two explanations, and ligneSerieAuPanier tells them apart: the
        // remaining units are already in this sale, or there is no stock left.
        moi->refus(proposees.ligneSerieAuPanier ? u"Tous les "_s + produit.nom + u" sont déjà dans la vente"_s
                                               : u"Plus aucun "_s + produit.nom + u" à vendre"_s);
        co_return;
    }
    if (unites.size() == 1) {
        const QString numero = unites.front().numeroSerie;
        container.read(panierProvider.notifier()).addProduit(produit, {.numeroSerie = numero});
        moi->clic();
        Shared::AppSnackbar::success(moi, produit.nom + u" • "_s + numero + u" ajouté"_s);
        co_return;
    }
    auto choix = choisirSerie(moi, produit, std::move(unites));
    const std::optional<QString> numero = co_await std::move(choix);
    // Closing the choice without a number adds nothing.
    if (numero && !stop.stopRequested()) {
        container.read(panierProvider.notifier()).addProduit(produit, {.numeroSerie = numero});
        moi->clic();
    }
}

QCoro::Task<void> CaisseScreen::scannerEtAjouter(CaisseScreen *moi, Async::StopToken stop)
{
    if (stop.stopRequested())
        co_return;
    auto scan = scannerUnCode(moi);
    const std::optional<QString> code = co_await std::move(scan);
    if (!code || stop.stopRequested())
        co_return;
    // A scan is a code for certain, unlike typed text, so creation is offered at once when it is
    // unknown, without a search by name first.
    auto resolution = ajouterCodeDans(moi, stop, *code, true);
    co_await std::move(resolution);
}

// Lets the application's route build the screen through caisse.h without including the class; the
// result belongs to parent, or to the caller if parent is null.
QWidget *creerEcranCaisse(State::ProviderContainer &container, QWidget *parent)
{
    return new CaisseScreen(container, parent);
}

} // namespace Kovalu::Caisse

#include "moc_caisse_screen.cpp"
