/*
 * Draws the cart column, the customer chip and the chip of unsent sales, empties the sale with an
 * undo, and supplies the card data for the narrow layouts. The three widgets work alike: the
 * constructor builds the content and ends with _watch.refresh(), and rafraichir() reads the
 * providers through _watch so that a change in them runs it again. PanierPane lends its watcher to
 * sourceCartesEtroites, which makes the catalogue data behind the cards redraw the pane too. The
 * sale itself lives in the providers, not in the widgets, which is how the clearing, its undo and
 * the footer all work on the same state.
 */
#include "features/caisse/panier/panier_pane.h"

#include "features/caisse/caisse.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/paiement/client_picker_dialog.h"
#include "features/caisse/panier/ligne_edit_dialog.h"
#include "features/caisse/panier/lot_dialog.h"
#include "features/caisse/panier/pied_ticket.h"
#include "features/catalogue/catalogue.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/ui/lifetime_of.h"
#include "shared/app_snackbar.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// A text with an icon glyph in front, in one font that falls back to the icons.
void glypheEtTexte(QPushButton *b, char16_t icone, const QString &texte, const Theme::TextStyle &style)
{
    // The families are tried in order: letters come from the style's own font, and the icon
    // character, which that font lacks, from the icon font. Only the family name of iconFont(18)
    // is used, so the 18 has no effect on the size.
    QFont f = style.font();
    f.setFamilies({f.family(), Theme::iconFont(18).family()});
    b->setFont(f);
    b->setText(QString(QChar(icone)) + u"  "_s + texte);
}

} // namespace

// Works in three steps: copy the five parts of the sale, reset them, then offer an action that
// writes the copies back. The undo runs later and holds the container by reference, so the
// container must outlive the snackbar.
void viderLaCaisse(QWidget *contexte, State::ProviderContainer &container)
{
    auto &panier = container.read(panierProvider.notifier());
    const QList<PanierItem> lignes = container.read(panierProvider);
    // Returns before anything is reset, so a customer or a discount chosen ahead of the first
    // article stays in place.
    if (lignes.isEmpty())
        return;
    // These values must be read before the resets below, since the undo has no other source for
    // them. A part added to the sale's reset needs its copy here and its line in the undo as well.
    const double remise = container.read(remiseGlobaleProvider);
    const auto devis = container.read(devisEnCaisseProvider);
    const auto commande = container.read(commandeEnCaisseProvider);
    const auto client = container.read(clientSelectionneProvider);

    panier.clear();
    container.read(remiseGlobaleProvider.notifier()).set(0.0);
    container.read(devisEnCaisseProvider.notifier()).set(std::nullopt);
    container.read(commandeEnCaisseProvider.notifier()).set(std::nullopt);
    container.read(clientSelectionneProvider.notifier()).set(std::nullopt);

    Shared::AppSnackbar::avecAction(
        contexte, u"Panier vidé"_s, u"Annuler"_s, Shared::Icones::supprimer,
        [&container, lignes, remise, devis, commande, client] {
            // Something added since: the new sale wins.
            if (!container.read(panierProvider).isEmpty())
                return;
            // The lines return together with the discount, the quote, the order and the customer
            // that went with them, so the restored sale is charged as before and keeps its links.
            container.read(panierProvider.notifier()).remplacer(lignes);
            container.read(remiseGlobaleProvider.notifier()).set(remise);
            container.read(devisEnCaisseProvider.notifier()).set(devis);
            container.read(commandeEnCaisseProvider.notifier()).set(commande);
            container.read(clientSelectionneProvider.notifier()).set(client);
        },
        kDureeAnnulerVider);
}

// Fills one card from figures and indexes already computed for the whole cart. `index` must lie
// within `panier`, and `figures` must come from that same cart, because the amounts are looked up
// by position without a bounds check.
ListeCartes::Donnees donneesCarteEtroite(QWidget *contexte, State::ProviderContainer &container,
                                         std::span<const PanierItem> panier, const FiguresPanier &figures,
                                         const Catalogue::IndexProduits &produits, const QHash<QString, QColor> &couleurs,
                                         const QString &origine, int index)
{
    ListeCartes::Donnees d;
    d.ligne = panier[size_t(index)];
    d.affichage.montant = figures.montantsAffiches[std::size_t(index)];
    d.affichage.depasse = stockDepasse(produits, figures, d.ligne);
    // The product may no longer be found in the catalogue, or may have no category; the card then
    // keeps its default colour.
    d.affichage.produit = produits.trouver(d.ligne.produitId);
    if (d.affichage.produit && d.affichage.produit->categorieId)
        if (const auto c = couleurs.constFind(*d.affichage.produit->categorieId); c != couleurs.cend())
            d.affichage.couleurRayon = *c;
    d.affichage.origine = origine;
    // The actions run on a later tap, when the widget may be gone, so they hold a QPointer and do
    // nothing once it is null.
    QPointer<QWidget> ou(contexte);
    // A copy of the line, because the actions outlive this call and the span only borrows the
    // cart.
    const PanierItem ligne = d.ligne;
    if (!ligne.dansUnLot()) {
        // The dialog gets the line and its position as they were when the card was built. The
        // position is only meaningful for that cart, which is why the source is rebuilt when the
        // cart changes.
        auto modifier = [ou, &container, ligne, index] {
            if (ou)
                Async::launch(afficherLigneEditDialog(ou, container, ligne, index));
        };
        d.actions.tap = modifier;
        d.actions.onModifier = modifier;
        d.actions.appuiLong = [ou, &container, index] {
            if (ou)
                Async::launch(afficherLotDialog(ou, container, index));
        };
    } else {
        // A line in a lot gets no tap or edit action here: the long press that splits the lot is
        // its only one.
        d.actions.appuiLong = [ou, &container, ligne] {
            if (ou)
                Async::launch(separerPrixGroupe(ou, container, ligne));
        };
    }
    return d;
}

// Reading through `watch` ties the caller to the cart, the products, the colours and the image
// origin, so a change in one of them refreshes it. Call it again on each refresh: the returned
// source keeps the values of this call and does not follow the providers by itself.
ListeCartes::Source sourceCartesEtroites(QWidget *contexte, State::ProviderContainer &container, Ui::Watcher &watch)
{
    const QList<PanierItem> panier = watch(panierProvider);
    const Catalogue::IndexProduits produits = watch(Catalogue::indexProduitsProvider);
    const QHash<QString, QColor> couleurs = watch(Catalogue::couleursRayonsProvider);
    const QString origine = watch(Shared::Images::apiOriginProvider);
    // Computed once for the whole cart and shared by the cards, instead of once per card.
    const FiguresPanier figures(std::span<const PanierItem>(panier.cbegin(), panier.cend()));
    // The closure owns its copy of the cart and makes a new span over it at each call, so no span
    // outlives the list it points into. `contexte` is held as a plain pointer, so the source must
    // not be used after that widget is destroyed.
    return [contexte, &container, panier, produits, couleurs, origine, figures](int i) {
        return donneesCarteEtroite(contexte, container, std::span<const PanierItem>(panier.cbegin(), panier.cend()), figures,
                                   produits, couleurs, origine, i);
    };
}

// --- ClientBouton -----------------------------------------------------------------------------

ClientBouton::ClientBouton(State::ProviderContainer &container, QWidget *parent) : QPushButton(parent), _container(container)
{
    setObjectName(u"clientBouton"_s);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(32);
    setStyleSheet(u"QPushButton { background: #F0EFEB; border: none; border-radius: 16px; padding: 0 12px; color: #2B1A0B; }"
                  u"QPushButton:hover { background: #E2DFD9; }"_s);
    connect(this, &QPushButton::clicked, this, [this] { Async::launch(ClientPickerDialog::afficher(this, _container)); });
    _watch.refresh();
}

void ClientBouton::rafraichir()
{
    const auto &client = _watch(clientSelectionneProvider);
    const QString nom = client ? client->nom : u"Client"_s;
    // A long name is cut to 140 pixels with an ellipsis; the tooltip below keeps it whole.
    glypheEtTexte(this, Shared::Icones::personne, fontMetrics().elidedText(nom, Qt::ElideRight, 140), Theme::Styles::labelLarge());
    setToolTip(client ? client->nom : u"Choisir le client"_s);
}

// --- PanierPane -------------------------------------------------------------------------------

PanierPane::PanierPane(State::ProviderContainer &container, std::function<void()> encaisser, QWidget *parent)
    : QWidget(parent), _container(container), _encaisser(std::move(encaisser))
{
    setObjectName(u"panierPane"_s);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *entete = new QHBoxLayout;
    entete->setContentsMargins(14, 10, 10, 6);
    entete->setSpacing(8);
    auto *icone = new QLabel(QString(QChar(Shared::Icones::panier)), this);
    icone->setFont(Theme::iconFont(22));
    entete->addWidget(icone);
    entete->addWidget(Theme::texteSimple(u"Commande"_s, Theme::Styles::titleMedium(), this));
    entete->addStretch(1);
    entete->addWidget(new ClientBouton(_container, this));
    _vider = new QPushButton(u"Tout enlever"_s, this);
    _vider->setFlat(true);
    _vider->setCursor(Qt::PointingHandCursor);
    Theme::appliquerStyle(_vider, Theme::Styles::labelMedium().avecCouleur(Theme::Couleurs::erreur));
    connect(_vider, &QPushButton::clicked, this, [this] { viderLaCaisse(this, _container); });
    entete->addWidget(_vider);
    colonne->addLayout(entete);

    _corps = new QStackedWidget(this);
    _vide = new QWidget(_corps);
    auto *vide = new QVBoxLayout(_vide);
    vide->addStretch(1);
    auto *rien = Theme::texteSimple(u"Rien pour l'instant"_s, Theme::Styles::titleMedium().avecCouleur(Theme::Couleurs::encreDouce), _vide);
    rien->setAlignment(Qt::AlignCenter);
    vide->addWidget(rien);
    auto *touchez = Theme::texteSimple(u"Touchez un produit"_s, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreEteinte), _vide);
    touchez->setAlignment(Qt::AlignCenter);
    vide->addWidget(touchez);
    vide->addStretch(1);
    _corps->addWidget(_vide);
    // Starts without data; the refresh at the end of the constructor gives the list its source.
    _liste = new ListeCartes(_container, true, {}, _corps);
    _corps->addWidget(_liste);
    colonne->addWidget(_corps, 1);

    // The footer sits in a scroll area so that on a low window it can shrink and scroll instead of
    // pushing the lines out of the column.
    _defilePied = new QScrollArea(this);
    _defilePied->setFrameShape(QFrame::NoFrame);
    _defilePied->setWidgetResizable(true);
    _defilePied->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The footer is given a wrapper, so an empty _encaisser is simply skipped at the click.
    _pied = new PiedTicket(_container, {.lignesRemise = true, .champRemise = true, .encaisser = [this] {
                               if (_encaisser)
                                   _encaisser();
                           }});
    _defilePied->setWidget(_pied);
    colonne->addWidget(_defilePied);

    // The field takes the stored discount at once, then the subscription follows later changes,
    // such as the reset made by viderLaCaisse. The subscription is a member so that it lasts as
    // long as the pane.
    accorderChampRemise(_pied->champRemise(), _container.read(remiseGlobaleProvider));
    _suiviRemise = _container.listen(remiseGlobaleProvider, [this](const double &p) { accorderChampRemise(_pied->champRemise(), p); });
    // Must stay last: rafraichir() uses the button, the stack, the list and the footer built
    // above.
    _watch.refresh();
}

bool PanierPane::videAffiche() const
{
    return _corps->currentWidget() == _vide;
}

void PanierPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The footer may take 72% of the height at most. At a height of 610 the cap is 439: a footer
    // that asks for 300 gets a minimum of 300, while one that asks for 500 gets 439 and scrolls.
    // The same cap in both calls keeps the minimum from exceeding the maximum.
    _defilePied->setMaximumHeight(int(height() * 0.72));
    _defilePied->setMinimumHeight(std::min(_pied->sizeHint().height(), int(height() * 0.72)));
}

void PanierPane::rafraichir()
{
    const QList<PanierItem> &panier = _watch(panierProvider);
    // Watching the discount redraws the figures while the seller types; the text of the field is
    // handled apart, by _suiviRemise.
    const double pourcent = _watch(remiseGlobaleProvider);
    const double sousTotal = sousTotalPanier(std::span<const PanierItem>(panier.cbegin(), panier.cend()));
    _vider->setVisible(!panier.isEmpty());
    _corps->setCurrentWidget(panier.isEmpty() ? _vide : static_cast<QWidget *>(_liste));
    // The new source goes in before the count, so that the positions announced by actualiser
    // belong to the cart the source holds.
    _liste->setSource(sourceCartesEtroites(this, _container, _watch));
    _liste->actualiser(int(panier.size()));
    _pied->afficher(panier.isEmpty(), sousTotal, double(totalApresRemise(sousTotal, pourcent)), pourcent);
    // Done here as well as on resize, because the discount rows that afficher shows or hides
    // change the height the footer asks for.
    _defilePied->setMinimumHeight(std::min(_pied->sizeHint().height(), std::max(1, int(height() * 0.72))));
}

// --- VentesAEnvoyer ---------------------------------------------------------------------------

VentesAEnvoyer::VentesAEnvoyer(State::ProviderContainer &container, QWidget *parent) : QPushButton(parent), _container(container)
{
    setObjectName(u"ventesAEnvoyer"_s);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(32);
    setStyleSheet(u"QPushButton { background: #FFF3DC; border: none; border-radius: 16px; padding: 0 12px; color: #3D1F00; }"_s);
    connect(this, &QPushButton::clicked, this, [this] {
        // A tap during an upload is ignored, so one chip never runs two uploads at once.
        if (!_envoi)
            Async::launch(envoyer(this, _lifetime.token(), _container));
    });
    _watch.refresh();
}

QString VentesAEnvoyer::texte(qint64 nombre)
{
    return nombre == 1 ? u"1 vente gardée"_s : QString::number(nombre) + u" ventes gardées"_s;
}

void VentesAEnvoyer::rafraichir()
{
    const auto &enAttente = _watch(Sync::ventesEnAttenteProvider);
    // While the count is loading or has failed it is taken as 0, which hides the chip.
    const qint64 nombre = enAttente.hasValue() ? *enAttente.valueOrNull() : 0;
    setVisible(nombre > 0);
    glypheEtTexte(this, _envoi ? u'\x2026' : Shared::Icones::nuageEnvoi, texte(nombre), Theme::Styles::labelLarge());
    if (_envoi)
        setText(u"…  "_s + texte(nombre));
}

// A static coroutine, because the chip can be destroyed while the upload is awaited: `moi` may be
// used freely before the co_await, and afterwards only once `stop` has been checked.
QCoro::Task<void> VentesAEnvoyer::envoyer(VentesAEnvoyer *moi, Async::StopToken stop, State::ProviderContainer &container)
{
    moi->_envoi = true;
    moi->rafraichir();
    // The window is taken now, while the chip surely exists. It has its own token, so the result
    // can still be told on the window when only the chip has gone.
    QWidget *contexte = moi->window();
    const Ui::LifetimeOf vieContexte(contexte);
    const Async::StopToken contextePartie = vieContexte.token();
    QString message;
    try {
        auto sync = container.read(Sync::syncServiceProvider);
        auto envoi = sync->synchroniserMaintenant();
        const Sync::BilanSync bilan = co_await std::move(envoi);
        message = Sync::messageBilanSync(bilan);
    } catch (const Async::Cancelled &) {
        // Passed on, so that a cancelled upload is not reported as a lost connection by the
        // handler below.
        throw;
    } catch (...) {
        // Every other failure gives this one message, whatever its cause.
        message = u"Pas d'internet. Vos ventes sont gardées et partiront toutes seules."_s;
    }
    if (!contextePartie.stopRequested())
        Shared::AppSnackbar::info(contexte, message);
    // Checked apart from the window, since either can go first. The flag is cleared before the
    // refresh, which then puts the normal icon back.
    if (!stop.stopRequested()) {
        moi->_envoi = false;
        moi->rafraichir();
    }
}

} // namespace Kovalu::Caisse

#include "moc_panier_pane.cpp"
