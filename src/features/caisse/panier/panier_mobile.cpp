/*
 * Shows the cart on a narrow screen in two forms: a floating bar with the count and the amount
 * due, and a sheet with the cards and the ticket footer. Both watch the cart and the global
 * discount, and their rafraichir() recomputes everything displayed from those two values. The bar
 * acts through callbacks given by its owner, whereas the sheet closes its own dialog before it
 * launches the payment. An empty cart slides the bar out and closes the sheet.
 */
#include "features/caisse/panier/panier_mobile.h"

#include "features/caisse/caisse.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/paiement/paiement_dialog.h"
#include "features/caisse/panier/fond_arrondi.h"
#include "features/caisse/panier/liste_cartes.h"
#include "features/caisse/panier/panier_pane.h"
#include "features/caisse/panier/pied_ticket.h"
#include "framework/async/task.h"
#include "shared/animations.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// Shared by the toothed edge and the band below it, so that the two read as one shape.
constexpr QRgb kVertBarre = Theme::Couleurs::vertNuit;

} // namespace

// Reads the cart once without subscribing; a caller that must follow changes has to watch the
// provider itself. The span argument selects the other overload, so this is not a recursion.
int nombreArticles(State::ProviderContainer &container)
{
    const QList<PanierItem> &panier = container.read(panierProvider);
    return int(nombreArticles(std::span<const PanierItem>(panier.cbegin(), panier.cend())));
}

// --- MobilePanierBar --------------------------------------------------------------------------

MobilePanierBar::MobilePanierBar(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName(u"mobilePanierBar"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(new Shared::ReceiptEdge(Theme::couleur(kVertBarre), 8, 14, Shared::ReceiptEdge::Dents::VersLeHaut, this));

    auto *bande = new QWidget(this);
    bande->setAutoFillBackground(true);
    QPalette p = bande->palette();
    p.setColor(QPalette::Window, Theme::couleur(kVertBarre));
    bande->setPalette(p);
    auto *rangee = new QHBoxLayout(bande);
    rangee->setContentsMargins(12, 8, 12, 12);
    rangee->setSpacing(12);

    // Both callbacks of Options may be left empty, hence the test before each call.
    _zone = new ZoneTouche([this] {
        if (_options.ouvrir)
            _options.ouvrir();
    }, bande);
    _zone->setObjectName(u"voirArticles"_s);
    auto *zone = new QHBoxLayout(_zone);
    zone->setContentsMargins(4, 4, 4, 4);
    zone->setSpacing(12);
    // The amber pill holding the count, at least 32 × 32.
    auto *pilule = new FondArrondi(Theme::couleur(Theme::Couleurs::ambre), FondArrondi::kPilule, _zone);
    pilule->setMinimumSize(32, 32);
    auto *dansPilule = new QHBoxLayout(pilule);
    dansPilule->setContentsMargins(8, 0, 8, 0);
    _compteur = new Shared::CompteurAnime(0, Theme::Styles::chiffresCourant().avecPoids(QFont::Bold).avecCouleur(Theme::Couleurs::ambreEncre),
                                          pilule);
    dansPilule->addWidget(_compteur, 0, Qt::AlignCenter);
    zone->addWidget(pilule, 0, Qt::AlignVCenter);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    auto *voir = new QLabel(u"Voir les articles"_s, _zone);
    Theme::appliquerStyle(voir, Theme::Styles::labelMedium().avecCouleur(0xCCFFFFFF));
    textes->addWidget(voir);
    _montant = new Shared::MontantAnime(0, Theme::Styles::chiffresMoyen().avecCouleur(Theme::Couleurs::blanc), true, false, _zone);
    textes->addWidget(_montant);
    zone->addLayout(textes, 1);
    rangee->addWidget(_zone, 1);

    _encaisser = new QPushButton(u"Encaisser  \u2192"_s, bande);
    _encaisser->setObjectName(u"encaisserBarre"_s);
    _encaisser->setMinimumHeight(50);
    _encaisser->setCursor(Qt::PointingHandCursor);
    Theme::appliquerStyle(_encaisser, Theme::Styles::libelleBouton().avecTaille(16));
    _encaisser->setStyleSheet(u"QPushButton { background: #F5A623; color: #2A1500; border: none; border-radius: 14px; padding: 0 18px; }"_s);
    // The arrow points forward in the reading direction. That direction is read once, here, so a
    // later change does not turn the arrow.
    if (layoutDirection() == Qt::RightToLeft)
        _encaisser->setText(u"\u2190  Encaisser"_s);
    connect(_encaisser, &QPushButton::clicked, this, [this] {
        if (_options.encaisser)
            _options.encaisser();
    });
    rangee->addWidget(_encaisser);
    colonne->addWidget(bande);
}

// Stores nothing itself: the two animated widgets hold the values, and articles() and du() read
// them back from there.
void MobilePanierBar::afficher(int articles, double du)
{
    _compteur->setValeur(articles);
    _montant->setValeur(du);
}

int MobilePanierBar::articles() const
{
    return _compteur->valeur();
}

double MobilePanierBar::du() const
{
    return _montant->valeur();
}

// --- BarrePanierFlottante --------------------------------------------------------------------

BarrePanierFlottante::BarrePanierFlottante(State::ProviderContainer &container, MobilePanierBar::Options options,
                                           QWidget *parent)
    : QWidget(parent), _container(container), _barre(new MobilePanierBar(std::move(options)))
{
    setObjectName(u"barrePanierFlottante"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    // The initial state comes from the cart, so a bar built over a cart that already has lines
    // starts out as shown.
    _apparition = new Shared::ApparitionDuBas(_barre, !_container.read(panierProvider).isEmpty(), this);
    colonne->addWidget(_apparition);
    // Needs _apparition, which rafraichir() uses, so it follows its creation.
    _watch.refresh();
}

bool BarrePanierFlottante::affichee() const
{
    return _apparition->affiche();
}

// Reading through _watch subscribes to both providers: a change of the discount alone also updates
// the amount.
void BarrePanierFlottante::rafraichir()
{
    const QList<PanierItem> &panier = _watch(panierProvider);
    const double pourcent = _watch(remiseGlobaleProvider);
    const std::span<const PanierItem> lignes(panier.cbegin(), panier.cend());
    // MobilePanierSheet::rafraichir() works out the total with the same two functions; change both
    // together, or the bar and the sheet would show different amounts.
    _barre->afficher(int(nombreArticles(lignes)), double(totalApresRemise(sousTotalPanier(lignes), pourcent)));
    _apparition->setAffiche(!panier.isEmpty());
    // Sliding out, the bar leaves its place to the catalogue under it at once.
    setAttribute(Qt::WA_TransparentForMouseEvents, panier.isEmpty());
}

// --- MobilePanierSheet ------------------------------------------------------------------------

MobilePanierSheet::MobilePanierSheet(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *ecran,
                                     QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _ecran(ecran)
{
    // The sheet keeps a guarded pointer to the screen under it, because the dialogs it opens
    // belong to that screen and it may disappear first.
    setObjectName(u"mobilePanierSheet"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 8, 0, 0);
    colonne->setSpacing(0);

    auto *marque = new QFrame(this);
    marque->setFixedSize(40, 4);
    marque->setStyleSheet(u"background: #E2DFD9; border-radius: 2px;"_s);
    colonne->addWidget(marque, 0, Qt::AlignHCenter);

    auto *entete = new QHBoxLayout;
    entete->setContentsMargins(16, 12, 8, 4);
    entete->setSpacing(8);
    auto *titre = new QLabel(u"Les articles"_s, this);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge().avecPoids(QFont::Bold));
    entete->addWidget(titre);
    entete->addStretch(1);
    entete->addWidget(new ClientBouton(_container, this));
    _vider = new QPushButton(this);
    _vider->setFlat(true);
    _vider->setCursor(Qt::PointingHandCursor);
    QFont f = Theme::Styles::labelLarge().font();
    // The icon font is listed second as a fallback: the icon character, absent from the text font,
    // is drawn from it, so one button text can hold both icon and words.
    f.setFamilies({f.family(), Theme::iconFont(18).family()});
    _vider->setFont(f);
    _vider->setText(QString(QChar(Shared::Icones::vider)) + u"  Tout enlever"_s);
    QPalette rouge = _vider->palette();
    rouge.setColor(QPalette::ButtonText, Theme::couleur(Theme::Couleurs::erreur));
    _vider->setPalette(rouge);
    // With the screen gone, the sheet itself serves as the parent for the confirmation.
    connect(_vider, &QPushButton::clicked, this, [this] { viderLaCaisse(_ecran ? _ecran.data() : this, _container); });
    entete->addWidget(_vider);
    colonne->addLayout(entete);

    // The empty source is not called as long as the list has no lines; rafraichir() installs a
    // real one before it gives a count.
    _liste = new ListeCartes(_container, true, {}, this);
    colonne->addWidget(_liste, 1);

    _pied = new PiedTicket(_container, {.encaisser = [this] {
                               // Closing the payment must come back to the catalogue, not to the sheet.
                               QPointer<QWidget> ecran = _ecran;
                               // Taken into locals, like the screen, so that nothing after
                               // fermerAvec() goes through this sheet, which may go away with its
                               // dialog.
                               State::ProviderContainer &container = _container;
                               _dialogue.fermerAvec(true);
                               // The guarded pointer is null if the screen was destroyed in the
                               // meantime, and then no payment is opened.
                               if (ecran)
                                   Async::launch(ouvrirPaiement(ecran, container));
                           }},
                           this);
    colonne->addWidget(_pied);

    _suivi = _container.listen(panierProvider, [this](const QList<PanierItem> &panier) {
        // Once the last line is gone there is nothing left to show. The visibility test skips a
        // dialog not yet on screen or already closed, for example by the payment button.
        if (panier.isEmpty() && _dialogue.fermable() && _dialogue.isVisible())
            _dialogue.reject();
    });
    // Runs after _liste and _pied exist, since rafraichir() fills both.
    _watch.refresh();
}

void MobilePanierSheet::rafraichir()
{
    const QList<PanierItem> &panier = _watch(panierProvider);
    const double pourcent = _watch(remiseGlobaleProvider);
    const double sousTotal = sousTotalPanier(std::span<const PanierItem>(panier.cbegin(), panier.cend()));
    // Must come before actualiser(), which calls the source for each line of the cart.
    _liste->setSource(sourceCartesEtroites(_ecran ? _ecran.data() : this, _container, _watch));
    _liste->actualiser(int(panier.size()));
    // Sized to its content, scrolling within the sheet beyond.
    _liste->setMinimumHeight(std::min(_liste->hauteurContenu(), 420));
    // The footer gets the subtotal as well as the total, along with the percentage that links
    // them.
    _pied->afficher(panier.isEmpty(), sousTotal, double(totalApresRemise(sousTotal, pourcent)), pourcent);
}

// Completes when the sheet closes. The container is captured by reference and must live until
// then, while the screen is guarded by a QPointer and may go earlier.
QCoro::Task<void> afficherPanierMobile(QWidget *ecran, State::ProviderContainer &container)
{
    QPointer<QWidget> cible(ecran);
    Shared::ConstructeurContenu contenu = [&container, cible](Shared::Dialogue &d) -> QWidget * {
        d.setHauteurMaxRelative(0.75);
        return new MobilePanierSheet(container, d, cible);
    };
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    // The sheet draws its own 40 by 4 handle at the top, so the built-in one would be a second.
    options.showDragHandle = false;
    Shared::Dialogue *dialogue = Shared::creerFeuille(std::move(contenu), ecran, options);
    dialogue->setHauteurMaxRelative(0.75);
    co_await Shared::executerDialogue(dialogue);
}

} // namespace Kovalu::Caisse

#include "moc_panier_mobile.cpp"
