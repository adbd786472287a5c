/*
 * Builds the ticket column of a sale and keeps it in step with the cart held in the provider
 * container. A cart change is handled in two places: a listener compares the old and new lists to
 * move the selection and start the entry animation, while rafraichir rereads the providers, works
 * out the figures and hands them to the header, the cards and the footer. Both rely on the stored
 * indexes of the selected and new lines. The customer block only shows the client it is given and
 * reports clicks through a callback.
 */
#include "features/caisse/panier/ticket_bureau.h"

#include "features/caisse/caisse.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/panier/carte_article.h"
#include "features/caisse/panier/liste_cartes.h"
#include "features/caisse/panier/lot_dialog.h"
#include "features/caisse/panier/pied_ticket.h"
#include "features/catalogue/catalogue.h"
#include "framework/async/task.h"
#include "framework/ui/next_turn.h"
#include "shared/amount_text.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

// --- ClientDuTicket ---------------------------------------------------------------------------

ClientDuTicket::ClientDuTicket(std::function<void()> onClient, QWidget *parent) : QWidget(parent), _onClient(std::move(onClient))
{
    setObjectName(u"clientDuTicket"_s);
    setFixedHeight(60);
    setCursor(Qt::PointingHandCursor);
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(16, 8, 16, 8);
    rangee->setSpacing(12);
    _icone = new QLabel(QString(QChar(Shared::Icones::personne)), this);
    _icone->setFont(Theme::iconFont(24));
    rangee->addWidget(_icone);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    _titre = Theme::texteSimple({}, Theme::Styles::titleSmall(), this);
    // Ignored lets the layout give the name whatever width is left, so a long customer name cannot
    // widen the column.
    _titre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textes->addWidget(_titre);
    _sousTitre = Theme::texteSimple({}, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), this);
    textes->addWidget(_sousTitre);
    rangee->addLayout(textes, 1);
    _action = Theme::texteSimple({}, Theme::Styles::labelLarge().avecCouleur(Theme::Couleurs::vert), this);
    rangee->addWidget(_action);
    // Starts in the no-customer state, so the labels have their text and colours before any client
    // is passed in.
    afficher(std::nullopt);
}

void ClientDuTicket::afficher(const std::optional<Local::LocalTier> &client)
{
    auto teinter = [](QLabel *l, QRgb couleur) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Theme::couleur(couleur));
        l->setPalette(p);
    };
    if (!client) {
        teinter(_icone, Theme::Couleurs::encreEteinte);
        _titre->setText(u"Client sans nom"_s);
        teinter(_titre, Theme::Couleurs::encreDouce);
        // Hiding leaves the old text in the label, which is why sousTitre tests visibility before
        // reading it.
        _sousTitre->hide();
        _action->setText(u"Choisir"_s);
        return;
    }
    teinter(_icone, Theme::Couleurs::vert);
    _titre->setText(client->nom);
    teinter(_titre, Theme::Couleurs::encre);
    // There is one subtitle line, and a debt wins it over the phone number: a client who owes 2
    // 500 and has a phone shows only the debt, in the error colour.
    if (client->soldeDu > 0) {
        _sousTitre->setText(u"Doit déjà "_s + Shared::AmountText::format(client->soldeDu, true));
        teinter(_sousTitre, Theme::Couleurs::erreur);
        _sousTitre->show();
    } else if (client->telephone && !client->telephone->isEmpty()) {
        _sousTitre->setText(*client->telephone);
        teinter(_sousTitre, Theme::Couleurs::encreDouce);
        _sousTitre->show();
    } else {
        _sousTitre->hide();
    }
    _action->setText(u"Changer"_s);
}

QString ClientDuTicket::titre() const
{
    return _titre->text();
}
QString ClientDuTicket::sousTitre() const
{
    // isVisibleTo tells whether the label would show if this block were shown, so the answer holds
    // before the window is on screen, when isVisible would be false.
    return _sousTitre->isVisibleTo(this) ? _sousTitre->text() : QString();
}
QString ClientDuTicket::action() const
{
    return _action->text();
}

void ClientDuTicket::mouseReleaseEvent(QMouseEvent *event)
{
    // Acting on release, inside the block, lets the user cancel a click by sliding off before
    // letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onClient)
        _onClient();
}

// --- TicketBureau -----------------------------------------------------------------------------

TicketBureau::Suivi TicketBureau::suivre(const QList<PanierItem> &avant, const QList<PanierItem> &apres,
                                         std::optional<int> choisie, std::optional<int> nouvelle)
{
    // Starts from the current values, so a new list equal to the old one leaves the selection
    // alone.
    Suivi suivi{choisie, nouvelle, false};
    // After a removal the old index may point at another line, so the selection is dropped.
    // nouvelle keeps its value here.
    if (apres.isEmpty() || apres.size() < avant.size()) {
        suivi.choisie = std::nullopt;
    } else if (apres.size() > avant.size()) {
        // From 2 lines to 3, index 2 becomes both the selected and the new line. This relies on
        // additions going to the end of the cart; if several arrive at once, the last one is
        // taken.
        suivi.choisie = int(apres.size()) - 1;
        suivi.nouvelle = int(apres.size()) - 1;
        suivi.descendre = true;
    } else {
        // With equal sizes a line was changed in place, and the first difference is selected:
        // quantities 1, 1, 4 becoming 1, 2, 4 select index 1. The equal sizes also make avant[i]
        // valid.
        for (int i = 0; i < apres.size(); ++i) {
            if (!(apres[i] == avant[i])) {
                suivi.choisie = i;
                break;
            }
        }
    }
    return suivi;
}

TicketBureau::TicketBureau(State::ProviderContainer &container, Options options, QWidget *parent)
    : QWidget(parent), _container(container), _options(std::move(options))
{
    setObjectName(u"ticketBureau"_s);
    auto *colonne = new QVBoxLayout(this);
    // The one-pixel left margin keeps the children off the border that paintEvent draws there.
    colonne->setContentsMargins(1, 0, 0, 0);
    colonne->setSpacing(0);

    if (_options.onClient) {
        _client = new ClientDuTicket(_options.onClient, this);
        colonne->addWidget(_client);
        auto *trait = Theme::trait();
        colonne->addWidget(trait);
    }

    _entete = new QWidget(this);
    _entete->setObjectName(u"enteteTicket"_s);
    auto *entete = new QHBoxLayout(_entete);
    entete->setContentsMargins(16, 10, 10, 4);
    entete->setSpacing(4);
    _titre = Theme::texteSimple({}, Theme::Styles::bodyMedium(), _entete);
    _titre->setTextFormat(Qt::RichText);
    _titre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    entete->addWidget(_titre, 1);
    _prixGroupe = new QPushButton(u"Prix groupé"_s, _entete);
    _prixGroupe->setFlat(true);
    _prixGroupe->setCursor(Qt::PointingHandCursor);
    Theme::appliquerStyle(_prixGroupe, Theme::Styles::labelLarge().avecCouleur(Theme::Couleurs::vert));
    // The selected line is read at click time, so the dialog receives the current selection, or
    // none.
    connect(_prixGroupe, &QPushButton::clicked, this,
            [this] { Async::launch(afficherLotDialog(this, _container, ligneChoisie())); });
    entete->addWidget(_prixGroupe);
    _vider = new QToolButton(_entete);
    _vider->setObjectName(u"toutEnlever"_s);
    _vider->setToolTip(u"Tout enlever"_s);
    _vider->setAutoRaise(true);
    _vider->setCursor(Qt::PointingHandCursor);
    connect(_vider, &QToolButton::clicked, this, [this] {
        if (_options.onVider)
            _options.onVider();
    });
    entete->addWidget(_vider);
    colonne->addWidget(_entete);

    _lignes = new QStackedWidget(this);
    _vide = Theme::texteSimple(u"Cliquez sur un produit ou scannez son code-barres"_s,
                    Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreEteinte), _lignes);
    _vide->setAlignment(Qt::AlignCenter);
    _vide->setWordWrap(true);
    _vide->setContentsMargins(24, 0, 24, 0);
    _lignes->addWidget(_vide);
    // Its source is set by each refresh, with the figures of that cart.
    _liste = new ListeCartes(_container, false, {}, _lignes);
    _lignes->addWidget(_liste);
    colonne->addWidget(_lignes, 1);
    connect(_liste, &ListeCartes::entreeFinie, this, [this] { descendre(); });

    // Both discount options follow avecRemise, the same flag that guards the use of champRemise
    // below.
    PiedTicket::Options pied;
    pied.lignesRemise = _options.avecRemise;
    pied.champRemise = _options.avecRemise;
    pied.encaisser = [this] {
        if (_options.onEncaisser)
            _options.onEncaisser();
    };
    _pied = new PiedTicket(_container, std::move(pied), this);
    colonne->addWidget(_pied);

    _panier = _container.read(panierProvider);
    _suiviPanier = _container.listen(panierProvider, [this](const std::optional<QList<PanierItem>> &avant,
                                                           const QList<PanierItem> &apres) {
        const Suivi suivi = suivre(avant.value_or(QList<PanierItem>()), apres, _ligneChoisie, _ligneNouvelle);
        // An added line can land on the index already stored: with nouvelle at 2 in a cart of 3,
        // removing a line and adding another gives 2 again. Testing descendre too makes that line
        // animate as well.
        const bool nouvelle = suivi.nouvelle != _ligneNouvelle || suivi.descendre;
        _ligneChoisie = suivi.choisie;
        _ligneNouvelle = suivi.nouvelle;
        if (nouvelle && _ligneNouvelle)
            _liste->animerEntree(*_ligneNouvelle);
        if (suivi.descendre) {
            // Once the new card exists in the list.
            Ui::onNextTurn(this, [this] {
                // The refresh gives the list its new count first; scrolling before it would stop
                // at the end of the previous cart.
                _watch.refresh();
                _liste->allerALaFin(false);
            });
        }
    });
    if (_options.avecRemise) {
        accorderChampRemise(_pied->champRemise(), _container.read(remiseGlobaleProvider));
        _suiviRemise = _container.listen(remiseGlobaleProvider,
                                         [this](const double &p) { accorderChampRemise(_pied->champRemise(), p); });
    }
    // The first fill comes last because rafraichir uses the header, list and footer pointers,
    // which hold no value until they are built above.
    _watch.refresh();
}

std::optional<int> TicketBureau::ligneChoisie() const
{
    // _ligneChoisie and _panier are updated at different moments, so the index can briefly lie
    // past the end of the cart. It then reads as no selection.
    if (_ligneChoisie && *_ligneChoisie < _panier.size())
        return _ligneChoisie;
    return std::nullopt;
}

void TicketBureau::choisir(int index)
{
    // The selection lives in this widget and not in a provider, so the cards need an explicit
    // refresh to show it.
    _ligneChoisie = index;
    _watch.refresh();
}

void TicketBureau::descendre()
{
    _liste->allerALaFin(!Theme::AppMotion::reduit());
}

QString TicketBureau::titreEntete() const
{
    // Adds up quantities, not lines: two lines of 2 and 3 give "5 articles".
    qint64 articles = 0;
    for (const PanierItem &l : _panier)
        articles += l.quantite;
    return u"Commande  "_s + (articles == 1 ? u"1 article"_s : QString::number(articles) + u" articles"_s);
}

bool TicketBureau::prixGroupeOffert() const
{
    if (!_options.onModifierLigne)
        return false;
    // Lines already in a bundle do not count: of 3 lines with 2 bundled, only 1 is free and the
    // button stays hidden.
    return std::count_if(_panier.cbegin(), _panier.cend(), [](const PanierItem &l) { return !l.dansUnLot(); }) >= 2;
}

bool TicketBureau::viderEnLibelle() const
{
    return _entete->width() >= kLargeurLibelleVider;
}

void TicketBureau::placerVider()
{
    if (viderEnLibelle()) {
        _vider->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        _vider->setText(QString(QChar(Shared::Icones::vider)) + u"  Tout enlever"_s);
    } else {
        _vider->setToolButtonStyle(Qt::ToolButtonTextOnly);
        _vider->setText(QString(QChar(Shared::Icones::vider)));
    }
    QFont f = viderEnLibelle() ? Theme::Styles::labelLarge().font() : Theme::iconFont(22);
    // One text holds both the icon glyph and the words, so the font lists the icon family first
    // and the label's family after it.
    if (viderEnLibelle())
        f.setFamilies({Theme::iconFont(18).family(), f.family()});
    _vider->setFont(f);
    QPalette p = _vider->palette();
    p.setColor(QPalette::ButtonText, Theme::couleur(Theme::Couleurs::erreur));
    _vider->setPalette(p);
}

void TicketBureau::rafraichir()
{
    _panier = _watch(panierProvider);
    // Without the discount option the global discount counts as 0 here, even if the provider holds
    // another value.
    const double pourcent = _options.avecRemise ? _watch(remiseGlobaleProvider) : 0.0;
    if (_client)
        _client->afficher(_watch(clientSelectionneProvider));
    const Catalogue::IndexProduits &produits = _watch(Catalogue::indexProduitsProvider);
    const auto &couleurs = _watch(Catalogue::couleursRayonsProvider);
    const QString origine = _watch(Shared::Images::apiOriginProvider);

    const double sousTotal = sousTotalPanier(std::span<const PanierItem>(_panier.cbegin(), _panier.cend()));
    const double total = double(totalApresRemise(sousTotal, pourcent));
    _entete->setVisible(!_panier.isEmpty());
    const QString titre = titreEntete();
    // The prefix "Commande" plus two spaces is 10 characters, which mid(10) removes so that the
    // word can be set in bold: "Commande  3 articles" leaves "3 articles". Changing the prefix in
    // titreEntete means changing this number.
    _titre->setText(u"<b>Commande</b>&nbsp;&nbsp;"_s + titre.mid(10).toHtmlEscaped());
    _titre->setToolTip(titre);
    _prixGroupe->setVisible(prixGroupeOffert());
    placerVider();

    _lignes->setCurrentWidget(_panier.isEmpty() ? static_cast<QWidget *>(_vide) : _liste);
    const FiguresPanier figures(std::span<const PanierItem>(_panier.cbegin(), _panier.cend()));
    // The list reads the lines through its source; the figures are worked out once here.
    auto source = [this, figures, produits, couleurs, origine](int i) {
        // The list keeps this function after rafraichir returns, so it owns copies of the figures,
        // products and colours. The line itself is read from _panier, so i must stay below the
        // count passed to actualiser.
        ListeCartes::Donnees d;
        d.ligne = _panier[i];
        d.choisie = ligneChoisie() == i;
        d.affichage.montant = figures.montantsAffiches[std::size_t(i)];
        d.affichage.depasse = stockDepasse(produits, figures, d.ligne);
        d.affichage.produit = produits.trouver(d.ligne.produitId);
        // The colour keeps its default when the product is not found, has no category, or its
        // category has no colour.
        if (d.affichage.produit && d.affichage.produit->categorieId && couleurs.contains(*d.affichage.produit->categorieId))
            d.affichage.couleurRayon = couleurs.value(*d.affichage.produit->categorieId);
        d.affichage.origine = origine;
        d.actions.tap = [this, i] { choisir(i); };
        if (_options.onModifierLigne)
            d.actions.onModifier = [this, i] { _options.onModifierLigne(i); };
        return d;
    };
    // The source is replaced before the count, so that cards updated by actualiser read the
    // figures of this cart.
    _liste->setSource(source);
    _liste->actualiser(int(_panier.size()));
    _pied->afficher(_panier.isEmpty(), sousTotal, total, pourcent);
}

void TicketBureau::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The choice between labelled button and icon depends on the header's width, so it is made
    // again at each resize.
    placerVider();
}

void TicketBureau::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, 0, 1, height()), Theme::couleur(Theme::Couleurs::bordure));
}

} // namespace Kovalu::Caisse

#include "moc_ticket_bureau.cpp"
