/*
 * Lays out the credits page in two steps: construire() builds the frame for the window and the
 * chosen kind, then refresh() puts the list, the empty state, the error or the loading state into
 * it. construire() notes the values the frame was built from; refresh() compares them with the
 * providers' current ones, asks for a new frame when they differ and otherwise only updates the
 * content. remplirLignes() fills that content from _tiers and _recherche, for new data and for a
 * changed search alike. Additions are requested through ajoutDemande, and touched records are
 * announced through tierTouche.
 */
#include "features/tiers/liste/tiers_screen.h"

#include "features/activite/activite.h"
#include "features/tiers/fiche/fiche_tier.h"
#include "framework/async/task.h"
#include "features/tiers/formulaire/formulaire_tier.h"
#include "features/tiers/liste/liste_tiers.h"
#include "features/tiers/tier_avatar.h"
#include "framework/router/router.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/desktop/colonne.h"
#include "shared/desktop/ecran_grand_titre.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/desktop/recherche_facettes.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

namespace Desktop = Shared::Desktop;
using namespace Theme::Couleurs;

namespace {

const QString kClient = QString::fromLatin1(Models::TierModel::kClient);
const QString kFournisseur = QString::fromLatin1(Models::TierModel::kFournisseur);

// Takes a widget off the screen at once but leaves its deletion to the event loop, so a button may
// cause its own removal while its click is still being handled. Null is accepted.
void vider(QWidget *w)
{
    if (w) {
        w->hide();
        w->deleteLater();
    }
}

// The "#rrggbb" form that style sheets read; the alpha part of the colour is dropped.
QString couleurCss(QRgb c)
{
    return QColor::fromRgba(c).name();
}

// One row of the narrow list, touched to open the record.
class TuileTier : public QWidget {
public:
    TuileTier(const Local::LocalTier &tier, std::function<void()> toucher) : _toucher(std::move(toucher))
    {
        setObjectName(u"tuile_"_s + tier.id);
        setCursor(Qt::PointingHandCursor);
        // A plain QWidget subclass paints a style sheet background only with this attribute.
        setAttribute(Qt::WA_StyledBackground);
        const bool client = tier.typeTiers == kClient;
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(14, 10, 14, 10);
        ligne->setSpacing(12);
        auto *pile = debutLigneTier(ligne, tier.nom, 400);
        // A number stored as empty text is treated like a missing one; ligneTier() makes the same
        // test.
        const bool numero = tier.telephone && !tier.telephone->isEmpty();
        pile->addWidget(Theme::texteNomme(numero ? *tier.telephone : u"Pas de numéro"_s,
                              Theme::Styles::bodySmall().avecCouleur(encreDouce), u"telephone"_s));
        ligne->addLayout(pile, 1);
        auto *droite = new QVBoxLayout;
        droite->setSpacing(0);
        if (tier.soldeDu > 0) {
            auto *montant = Theme::texteNomme(Shared::AmountText::format(tier.soldeDu),
                                  Theme::Styles::chiffresCourant().avecCouleur(ambreFonce), u"solde"_s);
            montant->setAlignment(Qt::AlignRight);
            droite->addWidget(montant);
            auto *sens = Theme::texteNomme(client ? u"doit"_s : u"à payer"_s, Theme::Styles::legende().avecCouleur(encreDouce), u"sens"_s);
            sens->setAlignment(Qt::AlignRight);
            droite->addWidget(sens);
        } else {
            droite->addWidget(Theme::texteNomme(u"Rien à payer ✓"_s, Theme::Styles::bodySmall().avecCouleur(vert), u"solde"_s));
        }
        ligne->addLayout(droite);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must fall inside the tile, so sliding off it before letting go cancels the
        // touch.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _toucher();
    }

private:
    std::function<void()> _toucher;
};

// The state of a table row: first match wins.
struct EtatTier {
    QString libelle;
    bool ambre;
    // Sort key of the state column: unsent records first, then open balances, then settled ones,
    // whatever the labels' alphabetical order.
    int rang;
};

EtatTier etatTier(const Local::LocalTier &tier)
{
    // Tested before the balance: an unsent record with a balance of 500 shows "À envoyer", not
    // "Doit".
    if (!tier.synced)
        return {u"À envoyer"_s, true, 0};
    if (tier.soldeDu > 0)
        return {tier.typeTiers == kClient ? u"Doit"_s : u"À payer"_s, true, 1};
    return {u"Soldé"_s, false, 2};
}

// Turns a record into a table row. The four cells and the four sort values follow the order of the
// columns declared in contenuBureau(), so a column added or moved there must be changed here too.
Desktop::LigneTableau ligneTier(const Local::LocalTier &tier)
{
    const EtatTier etat = etatTier(tier);
    const bool numero = tier.telephone && !tier.telephone->isEmpty();
    Desktop::Cellule nom(tier.nom);
    nom.gras = true;
    Desktop::Cellule solde = tier.soldeDu > 0 ? Desktop::Cellule::montant(tier.soldeDu) : Desktop::Cellule(u"—"_s);
    if (tier.soldeDu > 0)
        solde.couleur = QColor::fromRgba(ambreFonce);
    Desktop::Cellule etiquette;
    etiquette.etiquette = Desktop::TexteEtiquette{
        .texte = etat.libelle,
        .couleurTexte = QColor::fromRgba(etat.ambre ? ambreFonce : encreDouce),
        .fond = QColor::fromRgba(etat.ambre ? ambrePale : grisClair)};
    // Sorting uses raw values, not the cells' text: the balance sorts as a number, the state by
    // its rank, and a missing telephone as a null QVariant instead of the dash. The id is what the
    // table hands back when the row is touched.
    return {.cellules = {nom, Desktop::Cellule(numero ? *tier.telephone : u"—"_s), solde, etiquette},
            .valeursTri = {tier.nom, numero ? QVariant(*tier.telephone) : QVariant(), tier.soldeDu, etat.rang},
            .id = tier.id};
}

} // namespace

TiersScreen::TiersScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _suivi(new Shared::SuiviBureau(this)), _racine(new QVBoxLayout(this)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"TiersScreen"_s);
    _racine->setContentsMargins(0, 0, 0, 0);
    _racine->setSpacing(0);
    // A switch between the narrow and the desktop layout replaces the whole frame; _recherche and
    // the kind live outside the widgets and so survive it.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { construire(); });
    auto *actualiser = new QShortcut(QKeySequence::Refresh, this);
    connect(actualiser, &QShortcut::activated, this, &TiersScreen::recharger);
    // The page listens to its own signal: the add buttons of the frame and of the empty state just
    // emit it, and the form is opened in this one place.
    connect(this, &TiersScreen::ajoutDemande, this,
            [this](const QString &genre) { Async::launch(FormulaireTier::ouvrir(this, _container, genre)); });
    construire();
}

// Any value other than the supplier kind counts as customers, so the page has a valid kind
// whatever the provider holds. refresh() applies the same rule to the watched value; the two must
// agree, or the frame would be found out of date each time.
QString TiersScreen::type() const
{
    const QString t = _container.read(tiersTypeProvider);
    return t == kFournisseur ? kFournisseur : kClient;
}

// Entry point for both typed text and changes made in code; the field and _recherche hold the same
// text when it ends.
void TiersScreen::setRecherche(const QString &texte)
{
    if (_recherche == texte)
        return;
    // Stored before the field is written: setText() makes the field signal its change, which calls
    // this method again, and that second call must find the text equal and return.
    _recherche = texte;
    if (_champ && _champ->text() != texte)
        _champ->setText(texte);
    // Only the rows and figures are filled again. The frame and the field stay, so typing is not
    // interrupted.
    remplirLignes();
}

void TiersScreen::effacerRecherche()
{
    setRecherche(QString());
}

// Invalidates the shown kind only. On the suppliers' page the customers' list, and with it the
// reminders' count, is not asked for again.
void TiersScreen::recharger()
{
    _container.invalidate(tiersProvider(type()));
}

// The checked segment is set from the kind at build time. A click only writes the provider;
// refresh() then sees a kind other than _typeConstruit and has the frame laid again, with a new
// selector.
QWidget *TiersScreen::selecteurType()
{
    auto *choix = new QWidget;
    choix->setObjectName(u"choixType"_s);
    auto *ligne = new QHBoxLayout(choix);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    const QString actuel = type();
    const auto segment = [&](const QString &nom, const QString &libelle, const QString &genre, const char *rayons) {
        auto *b = new QPushButton(libelle);
        b->setObjectName(nom);
        b->setCheckable(true);
        b->setChecked(actuel == genre);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(36);
        b->setFont(Theme::Styles::labelLarge().font());
        b->setStyleSheet(u"QPushButton { background: white; color: #2B1A0B; border: 1px solid #D8D4CC; padding: 0 16px; %1 }"
                         "QPushButton:checked { background: #DCEFD9; color: #0F3D1C; border-color: #0F3D1C; }"_s
                             .arg(QString::fromLatin1(rayons)));
        connect(b, &QPushButton::clicked, this, [this, genre] {
            _container.read(tiersTypeProvider.notifier()).set(genre);
        });
        ligne->addWidget(b, 1);
    };
    segment(u"typeClients"_s, u"Clients"_s, kClient, "border-top-left-radius: 18px; border-bottom-left-radius: 18px;");
    // No left border here: the first segment's right border already draws the line between the
    // two.
    segment(u"typeFournisseurs"_s, u"Fournisseurs"_s, kFournisseur,
            "border-left: none; border-top-right-radius: 18px; border-bottom-right-radius: 18px;");
    return choix;
}

// Builds the reminders' button, as text on the desktop and as an icon with a badge on narrow
// windows. The count is written in once, from _aRelancerConstruit, which is why construire() sets
// that field first and why refresh() asks for a new frame when the count changes.
QWidget *TiersScreen::boutonRappels(bool bureau)
{
    const auto relancer = [this] {
        // Without a router above the page the click does nothing.
        if (auto *routeur = Router::Router::of(this))
            routeur->push(u"/tiers/relances"_s);
    };
    // The field starts at -1, meaning nothing built yet, and that must not reach the label.
    const int n = std::max(_aRelancerConstruit, 0);
    if (bureau) {
        auto *b = new QPushButton(n >= 1 ? u"Rappeler les clients ("_s + QString::number(n) + u')' : u"Rappeler les clients"_s);
        b->setObjectName(u"rappels"_s);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(u"QPushButton { color: #1B6B2F; border: none; font-weight: 600; padding: 0 8px; }"_s);
        connect(b, &QPushButton::clicked, this, relancer);
        return b;
    }
    auto *b = new QToolButton;
    b->setObjectName(u"rappels"_s);
    b->setToolTip(u"Rappeler les clients"_s);
    b->setAccessibleName(u"Rappeler les clients"_s);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setFixedSize(44, 44);
    auto *icone = new Shared::Icone(Shared::Icones::annonce, 22, QColor::fromRgba(encre), false, b);
    // Placed by hand, since the button has no layout: (44 - 22) / 2 = 11 centres the icon. It lets
    // the mouse through so that the click reaches the button beneath.
    icone->move(11, 11);
    icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (n > 0) {
        auto *badge = new QLabel(QString::number(n), b);
        badge->setObjectName(u"badgeRappels"_s);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(u"background: %1; color: %2; border-radius: 9px; font-weight: 700; font-size: 11px; padding: 0 5px;"_s
                                 .arg(couleurCss(ambre), couleurCss(ambreEncre)));
        badge->setMinimumSize(18, 18);
        // The badge must have its final size before its width is read below. At the minimum width
        // of 18 it starts at 44 - 18 - 2 = 24, and a longer number grows to the left, keeping 2
        // pixels free on the right.
        badge->adjustSize();
        badge->move(44 - badge->width() - 2, 2);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(b, &QToolButton::clicked, this, relancer);
    return b;
}

// Replaces the whole page with a new frame and then has it filled. It first notes the layout,
// kind, credit function and reminders' count in the ...Construit fields: the builders called below
// read them, and refresh() later checks them to tell whether the frame still fits.
void TiersScreen::construire()
{
    vider(_page);
    // The old page is deleted only later, so the pointers into it do not become null by themselves
    // yet. With _contenu still set, refresh() would fill the old content instead of building one
    // for the new frame.
    _tableau = nullptr;
    _contenu = nullptr;
    _rappels = nullptr;
    const bool bureau = _suivi->bureau();
    _bureauConstruit = bureau;
    _typeConstruit = type();
    _creditsConstruits = _container.read(Activite::activiteActiveProvider).a(Models::Activite::Fonction::credits);
    const auto clients = _container.read(tiersProvider(kClient));
    // Counted from the customers even when the page shows suppliers; while their list has no value
    // the count is 0.
    _aRelancerConstruit = clients.hasValue() ? nombreARelancer(*clients.valueOrNull()) : 0;
    const auto liste = _container.read(tiersProvider(_typeConstruit));
    // Only a loaded list with at least one record gets a search field and an add button. The empty
    // state brings its own add button.
    const bool complet = liste.hasValue() && !liste.valueOrNull()->empty();

    auto *page = new QWidget;
    _page = page;
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *fondu = new Shared::FonduEnchaine;
    fondu->setObjectName(u"listeTiers"_s);
    _fondu = fondu;
    // The records follow the database live; this asks the server for them once more (F5 too).
    auto *actualiser = new QPushButton(u"Actualiser"_s);
    actualiser->setObjectName(u"actualiserTiers"_s);
    actualiser->setFlat(true);
    actualiser->setCursor(Qt::PointingHandCursor);
    actualiser->setStyleSheet(u"QPushButton { color: #1B6B2F; border: none; font-weight: 600; padding: 0 8px; }"_s);
    connect(actualiser, &QPushButton::clicked, this, &TiersScreen::recharger);
    if (bureau) {
        auto *outils = new QWidget;
        auto *rangee = new QHBoxLayout(outils);
        rangee->setContentsMargins(0, 0, 0, 0);
        rangee->setSpacing(4);
        rangee->addWidget(actualiser);
        // The reminders exist only when the active business uses the credit function.
        if (_creditsConstruits)
            rangee->addWidget(_rappels = boutonRappels(true));
        auto *selecteur = selecteurType();
        selecteur->setFixedWidth(224);
        Desktop::PanneauControle::Options options{.fil = {{u"Crédits"_s}}, .outils = outils, .complement = selecteur};
        if (complet) {
            auto *recherche = new Desktop::RechercheFacettes({.indication = u"Nom ou téléphone"_s});
            recherche->setObjectName(u"rechercheTiers"_s);
            // A new frame takes over the current search. The text is set before the signal is
            // connected, so restoring it does not count as a change.
            recherche->controleur()->setText(_recherche);
            // On the desktop the field belongs to the frame, not to the content, and its presence
            // tells refresh() that the frame was built for a list with records.
            _champ = recherche->controleur();
            connect(recherche, &Desktop::RechercheFacettes::texteChange, this, &TiersScreen::setRecherche);
            options.recherche = recherche;
            options.onAction = [this] { emit ajoutDemande(type()); };
        }
        colonne->addWidget(new Desktop::PanneauControle(options));
        colonne->addWidget(fondu, 1);
    } else {
        auto *corps = new QWidget;
        auto *pile = new QVBoxLayout(corps);
        pile->setContentsMargins(16, 0, 16, 24);
        pile->setSpacing(12);
        pile->addWidget(fondu, 1);
        QList<QWidget *> actions{actualiser};
        if (_creditsConstruits)
            actions << (_rappels = boutonRappels(false));
        colonne->addWidget(new Desktop::EcranGrandTitre({.titre = u"Crédits"_s,
                                                         .enTete = new Desktop::GrandTitre(u"Crédits"_s, selecteurType()),
                                                         .corps = corps,
                                                         .actions = actions}),
                           1);
        if (complet) {
            auto *ajouter = new Shared::AppButton(_typeConstruit == kClient ? u"Ajouter un client"_s : u"Ajouter un fournisseur"_s,
                                                  [this] { emit ajoutDemande(type()); });
            ajouter->setObjectName(u"ajouterTier"_s);
            ajouter->setIcone(Shared::Icones::ajouter);
            // On narrow windows this button plays that part, because there the search field
            // belongs to the content and comes later.
            _ajouter = ajouter;
            auto *barre = new QHBoxLayout;
            barre->setContentsMargins(16, 8, 16, 16);
            barre->addStretch();
            barre->addWidget(ajouter);
            colonne->addLayout(barre);
        }
    }
    _racine->addWidget(page);
    // Comes last because filling needs the new _fondu and the noted values. Without it the new
    // frame would stay without content until a provider changed.
    _watch.refresh();
}

// Runs when a watched provider changes and at the end of construire(). It reads the providers
// through _watch, before any early return, so that all of them are read on each run.
void TiersScreen::refresh()
{
    const QString genre = _watch(tiersTypeProvider) == kFournisseur ? kFournisseur : kClient;
    const bool credits = _watch(Activite::activiteActiveProvider).a(Models::Activite::Fonction::credits);
    const auto &clients = _watch(tiersProvider(kClient));
    const int aRelancer = clients.hasValue() ? nombreARelancer(*clients.valueOrNull()) : 0;
    const auto &liste = _watch(tiersProvider(genre));
    const bool complet = liste.hasValue() && !liste.valueOrNull()->empty();
    // The mark of a frame built with records differs by layout: the search field on the desktop,
    // the add button on narrow windows.
    const bool completConstruit = (_bureauConstruit ? _champ != nullptr : _ajouter != nullptr);
    // What the frame around the list shows changed: it is laid again on the next turn.
    if (genre != _typeConstruit || credits != _creditsConstruits || (credits && aRelancer != _aRelancerConstruit)
        || complet != completConstruit) {
        // Not a direct call, since construire() itself ends by running refresh() and the two would
        // nest. The return leaves the content unfilled, as the frame is about to go.
        _relayer.request();
        return;
    }
    if (!_fondu)
        return;
    Shared::quandFondu(
        _fondu.data(), liste,
        [this](const std::vector<Local::LocalTier> &tiers) -> QWidget * {
            // Kept so that a new search and a touched table row can work from the records without
            // reading the provider again.
            _tiers = tiers;
            if (tiers.empty()) {
                // The content is given up here, so the next list with records builds a fresh one.
                _contenu = nullptr;
                _tableau = nullptr;
                return vide();
            }
            // Built on the first data only. Later data refills the same widgets, so the narrow
            // search field keeps its text and cursor when records arrive while someone is typing.
            if (!_contenu)
                _contenu = _bureauConstruit ? contenuBureau(tiers) : contenuEtroit(tiers);
            remplirLignes();
            return _contenu.data();
        },
        [this, genre](std::exception_ptr e) -> QWidget * {
            // With _contenu null, remplirLignes() returns at once if the search changes while the
            // error is shown, and the next data builds new content.
            _contenu = nullptr;
            _tableau = nullptr;
            return new Shared::EtatErreur(u"Liste indisponible"_s,
                                          {.onRetry = [this, genre] { _container.invalidate(tiersProvider(genre)); }, .echec = e});
        },
        [this]() -> QWidget * {
            _contenu = nullptr;
            _tableau = nullptr;
            return Shared::etatChargement();
        });
}

// For a kind without a single record, whatever the search; a search that finds nobody among
// existing records shows personneACeNom() instead. The button is needed because the frame has no
// add button in this case.
QWidget *TiersScreen::vide()
{
    const bool client = _typeConstruit == kClient;
    auto *etat = new Shared::EtatVide(
        Shared::Icones::personne, client ? u"Aucun client"_s : u"Aucun fournisseur"_s,
        {.message = client ? u"Ajoutez vos clients pour leur vendre à crédit et suivre ce qu'ils doivent."_s
                           : u"Ajoutez vos fournisseurs pour suivre ce que vous leur devez."_s,
         .actionLabel = client ? u"Ajouter un client"_s : u"Ajouter un fournisseur"_s,
         .action = [this] { emit ajoutDemande(type()); }});
    etat->setObjectName(u"aucunTier"_s);
    return etat;
}

// A new widget for each use. In the narrow list its button ends up removing this very widget,
// through effacerRecherche() and remplirLignes(), which works because vider() puts the deletion
// off.
QWidget *TiersScreen::personneACeNom()
{
    auto *etat = new Shared::EtatVide(Shared::Icones::recherche, u"Personne à ce nom"_s,
                                      {.message = u"Essayez un autre nom ou numéro."_s,
                                       .actionLabel = u"Effacer la recherche"_s,
                                       .actionIcon = Shared::Icones::fermer,
                                       .action = [this] { effacerRecherche(); }});
    etat->setObjectName(u"personneACeNom"_s);
    return etat;
}

// Builds the empty structure only; remplirLignes() writes the texts and rows right after. It finds
// the labels by the object names "sensTotal", "total" and "phrase", which contenuBureau() uses
// too, so a name changed in one place leaves its label empty.
QWidget *TiersScreen::contenuEtroit(const std::vector<Local::LocalTier> &)
{
    auto *page = new QWidget;
    page->setObjectName(u"contenuTiers"_s);
    auto *pile = new QVBoxLayout(page);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(12);

    auto *entete = new QFrame;
    entete->setObjectName(u"enTeteTiers"_s);
    entete->setStyleSheet(u"#enTeteTiers { background: %1; border-radius: 16px; }"_s.arg(couleurCss(vertNuit)));
    auto *blocs = new QVBoxLayout(entete);
    blocs->setContentsMargins(20, 16, 20, 16);
    blocs->setSpacing(4);
    blocs->addWidget(Theme::texteNomme(QString(), Theme::Styles::labelLarge().avecCouleur(sauge), u"sensTotal"_s));
    blocs->addWidget(Theme::texteNomme(QString(), Theme::Styles::chiffresGrand(), u"total"_s));
    auto *phrase = Theme::texteNomme(QString(), Theme::Styles::bodySmall().avecCouleur(sauge), u"phrase"_s);
    phrase->setWordWrap(true);
    blocs->addWidget(phrase);
    pile->addWidget(entete);

    auto *champ = new QLineEdit;
    champ->setObjectName(u"rechercheTiers"_s);
    champ->setPlaceholderText(u"Nom ou téléphone"_s);
    champ->setClearButtonEnabled(true);
    champ->setMinimumHeight(44);
    // Set before the connection below, so restoring the search does not trigger a filling while
    // the page is still being built.
    champ->setText(_recherche);
    champ->setStyleSheet(u"QLineEdit { background: white; border: 1px solid %1; border-radius: 12px; padding: 0 12px; }"_s
                             .arg(couleurCss(bordure)));
    _champ = champ;
    connect(champ, &QLineEdit::textChanged, this, &TiersScreen::setRecherche);
    pile->addWidget(champ);

    auto *carte = new QFrame;
    carte->setObjectName(u"carteTiers"_s);
    carte->setStyleSheet(u"#carteTiers { background: white; border: 1px solid %1; border-radius: 14px; }"_s.arg(couleurCss(bordure)));
    auto *lignes = new QVBoxLayout(carte);
    lignes->setContentsMargins(0, 4, 0, 4);
    lignes->setSpacing(0);
    // The rows go into this layout; remplirLignes() also reaches the card through it, as its
    // parent widget.
    _lignes = lignes;
    pile->addWidget(carte);
    pile->addStretch();
    return page;
}

// Desktop counterpart of contenuEtroit(), with the same label names but a table for the rows and
// no search field, which sits in the control panel here.
QWidget *TiersScreen::contenuBureau(const std::vector<Local::LocalTier> &)
{
    auto *page = new QWidget;
    page->setObjectName(u"contenuTiers"_s);
    auto *pile = new QVBoxLayout(page);
    pile->setContentsMargins(24, 16, 24, 16);
    pile->setSpacing(12);
    auto *resume = new QFrame;
    resume->setObjectName(u"resumeTiers"_s);
    resume->setStyleSheet(u"#resumeTiers { background: white; border: 1px solid %1; border-radius: 14px; }"_s.arg(couleurCss(bordure)));
    auto *ligne = new QHBoxLayout(resume);
    ligne->setContentsMargins(20, 12, 20, 12);
    ligne->setSpacing(12);
    ligne->addWidget(Theme::texteNomme(QString(), Theme::Styles::bodyMedium().avecCouleur(encreDouce), u"sensTotal"_s));
    ligne->addWidget(Theme::texteNomme(QString(), Theme::Styles::chiffresMoyen(), u"total"_s));
    auto *phrase = Theme::texteNomme(QString(), Theme::Styles::bodyMedium().avecCouleur(encreDouce), u"phrase"_s);
    // The sentence takes the width that is left and does not force the window wider. When it is
    // cut short, the tooltip set in remplirLignes() still holds all of it.
    phrase->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ligne->addWidget(phrase, 1);
    pile->addWidget(resume);

    const bool client = _typeConstruit == kClient;
    // The order is shared with ligneTier(), and the balance's position, index 2, with the footer
    // in remplirLignes().
    auto *tableau = new Desktop::TableauBureau({{.titre = u"Nom"_s, .flex = 4},
                                                {.titre = u"Téléphone"_s, .flex = 3},
                                                {.titre = client ? u"Doit"_s : u"À payer"_s, .flex = 2, .aDroite = true},
                                                {.titre = u"État"_s, .flex = 2}});
    tableau->setObjectName(u"tableauTiers"_s);
    _tableau = tableau;
    // The table knows a row only by its id, so the record is looked up in _tiers. An id no longer
    // there emits nothing.
    connect(tableau, &Desktop::TableauBureau::ligneTouchee, this, [this](const QVariant &id) {
        for (const Local::LocalTier &t : _tiers) {
            if (t.id == id.toString()) {
                emit tierTouche(t);
                return;
            }
        }
    });
    pile->addWidget(tableau, 1);
    return page;
}

// Writes the figures and the rows into whichever content is built, and does nothing when there is
// none. It can run any number of times on the same content, as each run replaces what the one
// before wrote.
void TiersScreen::remplirLignes()
{
    if (!_contenu)
        return;
    const bool client = _typeConstruit == kClient;
    const ResumeTiers resume = resumerTiers(_tiers);
    if (auto *sens = _contenu->findChild<QLabel *>(u"sensTotal"_s))
        sens->setText(client ? u"On vous doit"_s : u"Vous devez"_s);
    if (auto *total = _contenu->findChild<QLabel *>(u"total"_s)) {
        total->setText(Shared::AmountText::format(resume.total));
        // The neutral colour depends on the background: white on the narrow layout's dark green
        // header, dark ink on the desktop's white card. Amber is kept for a total above 0.
        const QRgb neutre = _bureauConstruit ? encre : blanc;
        const QRgb couleur = resume.total > 0 ? (_bureauConstruit ? ambreFonce : ambre) : neutre;
        total->setStyleSheet(u"color: %1;"_s.arg(couleurCss(couleur)));
    }
    if (auto *phrase = _contenu->findChild<QLabel *>(u"phrase"_s)) {
        const QString texteComplet = phraseDebiteurs(client, resume.debiteurs, resume.nombre);
        phrase->setToolTip(texteComplet);
        phrase->setText(texteComplet);
    }
    const std::vector<Local::LocalTier> lignes = filtrerTiers(_tiers, _recherche);

    if (_tableau) {
        QList<Desktop::LigneTableau> rangees;
        // Adds up the rows shown, unlike the total above the table: with balances of 500 and 300
        // and a search that keeps only the second, the top shows 800 and the footer 300.
        double somme = 0;
        for (const Local::LocalTier &t : lignes) {
            rangees << ligneTier(t);
            somme += t.soldeDu;
        }
        // Stays empty when no row matches, so no footer with a zero stands under the message.
        std::optional<Desktop::PiedTableau> pied;
        if (!lignes.empty()) {
            Desktop::Cellule total = Desktop::Cellule::montant(somme);
            if (somme > 0)
                total.couleur = QColor::fromRgba(ambreFonce);
            // 2 is the zero-based index of the balance column.
            pied = Desktop::PiedTableau{.valeurs = {{2, total}}};
        } else {
            _tableau->setVide(personneACeNom());
        }
        _tableau->setLignes(rangees, pied);
        return;
    }
    if (!_lignes)
        return;
    // Deleting a layout item does not delete its widget, so the widget goes through vider() and
    // the item is deleted by itself. Taking index 0 until nothing is left empties the layout.
    while (QLayoutItem *element = _lignes->takeAt(0)) {
        vider(element->widget());
        delete element;
    }
    auto *carte = _lignes->parentWidget();
    if (lignes.empty()) {
        _lignes->addWidget(personneACeNom());
        // The message stands without the card around it; the white card is set again below once
        // there are rows.
        carte->setStyleSheet(u"#carteTiers { background: transparent; border: none; }"_s);
        return;
    }
    carte->setStyleSheet(u"#carteTiers { background: white; border: 1px solid %1; border-radius: 14px; }"_s.arg(couleurCss(bordure)));
    bool premiere = true;
    for (const Local::LocalTier &t : lignes) {
        // True from the second row on, so lines appear only between rows: three records get two
        // lines.
        if (!std::exchange(premiere, false)) {
            auto *trait = new QFrame;
            trait->setFixedHeight(1);
            trait->setStyleSheet(u"background: %1; margin-left: 70px;"_s.arg(couleurCss(separateur)));
            _lignes->addWidget(trait);
        }
        // The record is captured by value, because the list it comes from is local to this call
        // while the tile lives on.
        _lignes->addWidget(new TuileTier(t, [this, t] { emit tierTouche(t); }));
    }
}

// Builds the page for a route and adds what the page leaves to its user: opening the record's
// card. The page has no parent yet, so the caller must place it.
QWidget *ecranTiers(State::ProviderContainer &container, const Router::RouteState &)
{
    auto *page = new TiersScreen(container);
    // The page is also the connection's context, so the connection ends with it. The container is
    // captured by reference and must outlive the page.
    QObject::connect(page, &TiersScreen::tierTouche, page, [page, &container](const Local::LocalTier &tier) {
        Async::launch(ouvrirFicheTier(page, container, tier));
    });
    return page;
}

} // namespace Kovalu::Tiers

#include "moc_tiers_screen.cpp"
