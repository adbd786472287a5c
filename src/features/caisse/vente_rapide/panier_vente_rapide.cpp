/*
 * Shows the quick sale's basket in two forms: a dark bar with the count, the total and its
 * buttons, and a sheet listing the lines above a ticket footer. Both read the same basket and
 * global discount providers through their watcher, so a change to either redraws the figures;
 * neither edits the basket directly here. Paying and emptying are handed over as callbacks, which
 * the sheet runs after it has closed itself. Each constructor builds its widgets first and
 * refreshes last, since the refresh writes into those widgets. The sheet also asks to be closed
 * once its basket is empty.
 */
#include "features/caisse/vente_rapide/panier_vente_rapide.h"

#include "features/caisse/caisse.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/panier/fond_arrondi.h"
#include "features/caisse/panier/liste_cartes.h"
#include "features/caisse/panier/panier_pane.h"
#include "features/caisse/panier/pied_ticket.h"
#include "features/caisse/vente_rapide/vente_rapide_paiement.h"
#include "framework/ui/next_turn.h"
#include "shared/animations.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace Couleurs = Theme::Couleurs;

namespace {

// Counts articles through a span over the list's own storage, so no line is copied; an empty
// basket gives an empty span. The bar and the sheet's title both count through here and so agree.
qint64 sommeQuantites(const QList<PanierItem> &panier)
{
    return nombreArticles(std::span<const PanierItem>(panier.cbegin(), panier.cend()));
}

} // namespace

QString texteVoirPanier(qint64 articles)
{
    return texteNombreArticles(articles) + u" · Voir"_s;
}

QString titreFeuillePanier(qint64 articles)
{
    return u"Panier · "_s + texteNombreArticles(articles);
}

// --- BarrePanier -------------------------------------------------------------------------------

BarrePanier::BarrePanier(State::ProviderContainer &container, Actions actions, QWidget *parent)
    : QWidget(parent), _container(container), _actions(std::move(actions))
{
    setObjectName(u"BarrePanier"_s);
    auto *marges = new QVBoxLayout(this);
    marges->setContentsMargins(12, 0, 12, 8);
    // The dark green card of the bar, rounded 16.
    auto *carte = new FondArrondi(Theme::couleur(Couleurs::vertNuit), 16, this);
    // The shadow is black at alpha 40 of 255, about 16 %, and shifted 4 down, so it shows mostly
    // under the card.
    auto *ombre = new QGraphicsDropShadowEffect(carte);
    ombre->setBlurRadius(16);
    ombre->setOffset(0, 4);
    ombre->setColor(QColor(0, 0, 0, 40));
    carte->setGraphicsEffect(ombre);
    marges->addWidget(carte);

    auto *rangee = new QHBoxLayout(carte);
    rangee->setContentsMargins(10, 10, 10, 10);
    rangee->setSpacing(8);

    // The callback is looked up at the tap, not when the bar is built: an action left empty makes
    // the tap do nothing. The two buttons below follow the same rule.
    _zone = new ZoneTouche([this] {
        if (_actions.voirPanier)
            _actions.voirPanier();
    }, carte);
    _zone->setObjectName(u"voirPanier"_s);
    auto *zone = new QHBoxLayout(_zone);
    zone->setContentsMargins(4, 2, 4, 2);
    zone->setSpacing(10);
    // The orange pill holding the count, at least 32 × 32.
    auto *pilule = new FondArrondi(Theme::couleur(Couleurs::ambre), FondArrondi::kPilule, _zone);
    pilule->setMinimumSize(32, 32);
    auto *dansPilule = new QHBoxLayout(pilule);
    dansPilule->setContentsMargins(8, 0, 8, 0);
    // Starts at 0, like the amount below; the refresh that ends the constructor puts in the real
    // values.
    _compteur = new Shared::CompteurAnime(
        0, Theme::Styles::chiffresCourant().avecPoids(QFont::Bold).avecCouleur(Couleurs::ambreEncre), pilule);
    dansPilule->addWidget(_compteur, 0, Qt::AlignCenter);
    zone->addWidget(pilule, 0, Qt::AlignVCenter);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    _texte = new QLabel(_zone);
    _texte->setObjectName(u"texteArticles"_s);
    Theme::appliquerStyle(_texte, Theme::Styles::labelSmall().avecCouleur(0xBFFFFFFF));
    textes->addWidget(_texte);
    _montant = new Shared::MontantAnime(0, Theme::Styles::chiffresMoyen().avecCouleur(Couleurs::blanc), true, true, _zone);
    _montant->setMinimumWidth(0);
    textes->addWidget(_montant);
    zone->addLayout(textes, 1);
    // The stretch of 1 gives this zone the width the two buttons leave, so a wider bar enlarges
    // the tap area and not the buttons.
    rangee->addWidget(_zone, 1);

    _vider = new QToolButton(carte);
    _vider->setObjectName(u"viderPanier"_s);
    _vider->setToolTip(u"Vider le panier"_s);
    // The button's text is a single icon glyph, so a screen reader needs this name to have words
    // to say.
    _vider->setAccessibleName(u"Vider le panier"_s);
    // Same height as the pay button, so the two line up. With the card's margins of 10 above and
    // below, the card is at least 52 + 20 = 72 high.
    _vider->setFixedSize(52, 52);
    _vider->setCursor(Qt::PointingHandCursor);
    _vider->setFont(Theme::iconFont(24));
    _vider->setText(QString(QChar(Shared::Icones::supprimer)));
    _vider->setStyleSheet(u"QToolButton { color: white; background: transparent; border: none; border-radius: 12px; }"
                          "QToolButton:hover { background: rgba(255, 255, 255, 0.08); }"_s);
    connect(_vider, &QToolButton::clicked, this, [this] {
        if (_actions.vider)
            _actions.vider();
    });
    rangee->addWidget(_vider);

    _encaisser = new QPushButton(u"Encaisser"_s, carte);
    _encaisser->setObjectName(u"encaisserPanier"_s);
    _encaisser->setFixedHeight(52);
    _encaisser->setCursor(Qt::PointingHandCursor);
    Theme::appliquerStyle(_encaisser, Theme::Styles::libelleBouton().avecTaille(16));
    _encaisser->setStyleSheet(u"QPushButton { background: #F5A623; color: #2A1500; border: none; border-radius: 12px;"
                              " padding: 0 18px; }"_s);
    connect(_encaisser, &QPushButton::clicked, this, [this] {
        if (_actions.encaisser)
            _actions.encaisser();
    });
    rangee->addWidget(_encaisser);
    // Must stay last: the refresh writes to the counter, the text and the amount, which have to
    // exist by then.
    _watch.refresh();
}

QString BarrePanier::texteArticles() const
{
    return _texte->text();
}

// Reads both providers through the watcher rather than the container, which is what ties the bar
// to them: a new discount changes the total even when no line moved. The count and the total are
// also kept in members, apart from the animated widgets.
void BarrePanier::rafraichir()
{
    const QList<PanierItem> &panier = _watch(panierProvider);
    const double pourcent = _watch(remiseGlobaleProvider);
    _articles = sommeQuantites(panier);
    _total = totalPanier(std::span<const PanierItem>(panier.cbegin(), panier.cend()), pourcent);
    _compteur->setValeur(int(_articles));
    _texte->setText(texteVoirPanier(_articles));
    _montant->setValeur(_total);
}

// --- FeuillePanier -----------------------------------------------------------------------------

FeuillePanier::FeuillePanier(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *racine,
                             std::function<void()> payer, std::function<void()> vider, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _racine(racine)
{
    setObjectName(u"FeuillePanier"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *entete = new QHBoxLayout;
    entete->setContentsMargins(16, 4, 8, 4);
    entete->setSpacing(8);
    _titre = new QLabel(this);
    _titre->setObjectName(u"titrePanier"_s);
    Theme::appliquerStyle(_titre, Theme::Styles::titleLarge().avecPoids(QFont::Bold));
    entete->addWidget(_titre, 1);
    _vider = new QPushButton(this);
    _vider->setObjectName(u"viderPanier"_s);
    _vider->setFlat(true);
    // Never the sheet's default button: an Enter in a quantity field must not empty the basket.
    _vider->setAutoDefault(false);
    _vider->setCursor(Qt::PointingHandCursor);
    QFont f = Theme::Styles::labelLarge().font();
    // One string holds both the icon and the words, so the font lists two families: letters come
    // from the label's font and the glyph, missing there, from the icon font.
    f.setFamilies({f.family(), Theme::iconFont(18).family()});
    _vider->setFont(f);
    _vider->setText(QString(QChar(Shared::Icones::supprimer)) + u"  Vider le panier"_s);
    QPalette rouge = _vider->palette();
    rouge.setColor(QPalette::ButtonText, Theme::couleur(Couleurs::erreur));
    _vider->setPalette(rouge);
    connect(_vider, &QPushButton::clicked, this, [this, vider] {
        // Closed first: the undo message then stands over the screen, not over a closing sheet.
        const std::function<void()> action = vider;
        // The callback was copied to a local first because closing may take down the button, and
        // the captured copy with it. The sheet ends with false here and with true when paying.
        _dialogue.fermerAvec(false);
        if (action)
            action();
    });
    entete->addWidget(_vider);
    colonne->addLayout(entete);

    _liste = new ListeCartes(_container, true, {}, this);
    colonne->addWidget(_liste, 1);

    // The footer shows the discount lines but no field to edit them. Its pay action follows the
    // same order as the clear button: copy the callback, close the sheet, then call, so that what
    // the payment opens does not stack on this sheet.
    _pied = new PiedTicket(_container, {.lignesRemise = true, .champRemise = false, .encaisser = [this, payer] {
                               const std::function<void()> action = payer;
                               _dialogue.fermerAvec(true);
                               if (action)
                                   action();
                           }},
                           this);
    colonne->addWidget(_pied);
    _watch.refresh();
}

void FeuillePanier::rafraichir()
{
    const QList<PanierItem> &panier = _watch(panierProvider);
    const double pourcent = _watch(remiseGlobaleProvider);
    const std::span<const PanierItem> lignes(panier.cbegin(), panier.cend());
    // Taken without the global percentage, unlike the total passed to the footer further down,
    // which receives both amounts and the percentage.
    const double sousTotal = sousTotalPanier(lignes);
    _titre->setText(titreFeuillePanier(sommeQuantites(panier)));
    // The order matters: the source first, then the number of cards to build from it, then the
    // height measured on the result. Without a root page the sheet itself stands in for it.
    _liste->setSource(sourceCartesEtroites(_racine ? _racine : this, _container, _watch));
    _liste->actualiser(int(panier.size()));
    // The list asks for its full height up to 420: content of 300 gives a minimum of 300, content
    // of 900 gives 420. A long basket thus cannot force the sheet's minimum height ever higher.
    _liste->setMinimumHeight(std::min(_liste->hauteurContenu(), 420));
    _pied->afficher(panier.isEmpty(), sousTotal, totalPanier(lignes, pourcent), pourcent);
    // The flag keeps later refreshes of a still empty basket from queuing a second close. The
    // constructor's own refresh can also come through here while the content is still being built,
    // hence the wait for the next turn.
    if (panier.isEmpty() && !_fermetureDemandee) {
        _fermetureDemandee = true;
        // After this frame, and only if the sheet is still there to close.
        Ui::onNextTurn(&_dialogue, [d = QPointer<Shared::Dialogue>(&_dialogue)] {
            // The clear button closes the sheet before the basket empties, so a result may already
            // be set by this turn; rejecting then would close it twice. The guarded pointer covers
            // a sheet destroyed in between.
            if (d && d->isVisible() && !d->resultat())
                d->reject();
        });
    }
}

// Ends when the sheet is closed. The dialogue's result is not read: what the user chose has
// already gone through the callbacks. The container is held by reference and must outlive the
// sheet.
QCoro::Task<void> ouvrirFeuillePanier(State::ProviderContainer &container, QWidget *contexte,
                                      std::function<void()> payer, std::function<void()> vider)
{
    // Takes the whole window rather than the calling widget, and as a guarded pointer, since it is
    // kept while the sheet is open. A null context leaves it null, and the sheet is then created
    // with no parent widget.
    QPointer<QWidget> racine(contexte ? contexte->window() : nullptr);
    Shared::ConstructeurContenu contenu = [&container, racine, payer, vider](Shared::Dialogue &d) -> QWidget * {
        d.setHauteurMaxRelative(0.8);
        return new FeuillePanier(container, d, racine, payer, vider);
    };
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    options.backgroundColor = Theme::couleur(Couleurs::fondPage);
    Shared::Dialogue *dialogue = Shared::creerFeuille(std::move(contenu), racine ? racine.data() : contexte, options);
    dialogue->setHauteurMaxRelative(0.8);
    co_await Shared::executerDialogue(dialogue);
}

} // namespace Kovalu::Caisse

#include "moc_panier_vente_rapide.cpp"
