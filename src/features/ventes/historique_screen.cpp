/*
 * Shows the sales history as a page that follows one shared set of filters. The mode chips, search
 * field and facets write to filtresVentesProvider through ecrire, and refresh reads the filters
 * back along with the list and totals that belong to them, so the controls show what the provider
 * holds. construire lays out a desktop or a narrow page and runs again when that choice changes,
 * ending with a refresh that fills the new page. refresh then hands the list to contenu, which
 * keeps its widget and sales table from one load to the next. Opening a sale goes through the
 * venteTouchee signal, whose handler launches the detail view and reloads on return.
 */
#include "features/ventes/historique_screen.h"

#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "data/models/modes_paiement.h"
#include "features/registre/registre.h"
#include "features/ventes/historique_filtres.h"
#include "features/ventes/vente_detail.h"
#include "features/ventes/ventes.h"
#include "framework/async/task.h"
#include "framework/ui/next_turn.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/champs.h"
#include "shared/desktop/ecran_grand_titre.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/desktop/panneau_filtres.h"
#include "shared/desktop/recherche_facettes.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/libelle_montant.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace Kovalu::Ventes {

using Models::VenteHistorique;
namespace Desktop = Shared::Desktop;

namespace {

// The order counts: construire creates the chips in this order and majControles compares chip i
// with kModes[i] for the first three. A fourth mode would need the bound in majControles raised
// too.
constexpr QLatin1String kModes[] = {Models::ModesPaiement::especes, Models::ModesPaiement::mobileMoney,
                                    Models::ModesPaiement::credit};

QString jourCourtHistorique(const QDate &jour)
{
    return Core::dateFr(jour, Core::FormatDate::AbregeeDeuxChiffres);
}

// At least one of the two dates must be set, since the last line reads dateFin without a test.
// majControles checks this before calling.
QString periode(const FiltresVentes &f)
{
    if (f.dateDebut && f.dateFin)
        return u"Du "_s + jourCourtHistorique(*f.dateDebut) + u" au "_s + jourCourtHistorique(*f.dateFin);
    if (f.dateDebut)
        return u"Depuis le "_s + jourCourtHistorique(*f.dateDebut);
    return u"Jusqu’au "_s + jourCourtHistorique(*f.dateFin);
}

// A filter chip: symbol and label; selected, filled dark green with white text.
QPushButton *puce(const QString &nom, const QString &libelle, char16_t symbole)
{
    auto *b = new QPushButton(libelle);
    b->setObjectName(nom);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(34);
    b->setFont(Theme::Styles::labelLarge().font());
    // The left padding of 34 leaves room for the symbol, which starts at 12 and is 18 wide, so it
    // ends at 30. The radius of 17 is half the minimum height, which gives round ends.
    b->setStyleSheet(u"QPushButton { background: white; color: #2B1A0B; border: 1px solid #E2DFD9;"
                     " border-radius: 17px; padding: 0 14px 0 34px; text-align: left; }"
                     "QPushButton:checked { background: #0F3D1C; color: white; border-color: #0F3D1C; }"_s);
    auto *icone = new Shared::Icone(symbole, 18, QColor::fromRgba(Theme::Couleurs::encreDouce), false, b);
    // majControles finds the symbol by this name in order to recolour it.
    icone->setObjectName(u"symbole"_s);
    // Without this, a click that lands on the symbol would go to the icon and not to the button.
    icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    // At the minimum height of 34, a top offset of 8 centres the 18-pixel symbol: (34 - 18) / 2 =
    // 8.
    icone->move(12, 8);
    // Covers the user's own clicks. majControles blocks the button's signals, so it has to set the
    // same colours itself.
    QObject::connect(b, &QPushButton::toggled, icone, [icone](bool coche) {
        icone->setCouleur(coche ? QColor(Qt::white) : QColor::fromRgba(Theme::Couleurs::encreDouce));
    });
    return b;
}

// A row that scrolls sideways, also with the mouse wheel (no scroll bar is shown).
class RangeeDefilante : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        // The scroll bar is hidden by policy but still holds the position, and setValue keeps that
        // within its range.
        QScrollBar *barre = horizontalScrollBar();
        // Vertical movement wins when there is some, so an ordinary wheel moves the row; sideways
        // movement is used otherwise. A usual notch of 120 towards the user arrives as -120 and
        // moves the row 120 to the right.
        const int pas = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
        barre->setValue(barre->value() - pas);
        // Accepted even when the row is already at its end, so the page around it does not scroll
        // instead.
        event->accept();
    }
};

// Empties a layout and the layouts nested in it, deleting their widgets. A widget that must
// survive has to be taken out first, as contenu does with the table.
void vider(QLayout *disposition)
{
    while (QLayoutItem *item = disposition->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // deleteLater acts only once control is back in the event loop, so the widget is
            // hidden now to keep it from showing beside its replacement.
            w->hide();
            w->deleteLater();
        }
        else if (QLayout *l = item->layout())
            vider(l);
        // Deleting a widget's item leaves the widget alone, hence the deleteLater above. For a
        // nested layout, the item is the layout itself.
        delete item;
    }
}

// Zero takes the singular, as in French: "0 vente", "1 vente", "2 ventes".
QString nombreVentes(int n)
{
    return QString::number(n) + (n > 1 ? u" ventes"_s : u" vente"_s);
}

} // namespace

HistoriqueScreen::HistoriqueScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _suivi(new Shared::SuiviBureau(this)), _racine(new QVBoxLayout(this)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"HistoriqueScreen"_s);
    _racine->setContentsMargins(0, 0, 0, 0);
    _racine->setSpacing(0);
    // Crossing between the desktop and narrow forms rebuilds the whole page, as the two use
    // different controls.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { construire(); });
    auto *actualiser = new QShortcut(QKeySequence::Refresh, this);
    connect(actualiser, &QShortcut::activated, this, &HistoriqueScreen::recharger);
    connect(this, &HistoriqueScreen::venteTouchee, this, [this](const VenteHistorique &vente) {
        // The detail view can outlast this screen, so the callback holds a QPointer and does
        // nothing once the screen is gone.
        std::function<void()> apresRetour = [moi = QPointer(this)] {
            if (moi)
                moi->recharger();
        };
        Async::launch(ouvrirDetailVente(this, _container, vente, std::move(apresRetour)));
    });
    construire();
}

// The list from the latest refresh, empty while there is no value. The filter sheet calls this for
// its seller choice.
QList<VenteHistorique> HistoriqueScreen::ventesAffichees() const
{
    return _ventes;
}

// Replaces the whole set of filters. Callers therefore start from the current value and change one
// part, or the other filters would be lost.
void HistoriqueScreen::ecrire(const FiltresVentes &filtres)
{
    _container.read(filtresVentesProvider.notifier()).set(filtres);
}

// Drops the list held for the filters in force at the time of the call. The refresh key, the retry
// button and the return from a sale all come here.
void HistoriqueScreen::recharger()
{
    _container.invalidate(ventesHistoriqueProvider(_container.read(filtresVentesProvider)));
}

void HistoriqueScreen::construire()
{
    // The old page is hidden at once because its deletion waits for the event loop; both pages
    // would otherwise be visible for a moment.
    if (_page) {
        _page->hide();
        _page->deleteLater();
    }
    // These point into the old page. They are cleared before the new one is built because
    // majControles, contenu and majTableau take null to mean that the control is absent, and each
    // form creates only some of them.
    _puces.clear();
    _tableau = nullptr;
    _contenu = nullptr;
    _facettes = nullptr;
    _effacerAction = nullptr;
    const bool bureau = _suivi->bureau();

    auto *page = new QWidget;
    _page = page;
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *fondu = new Shared::FonduEnchaine;
    _fondu = fondu;
    fondu->setObjectName(u"listeVentes"_s);

    auto *modes = new QWidget;
    auto *ligneModes = new QHBoxLayout(modes);
    ligneModes->setContentsMargins(0, 0, 0, 0);
    ligneModes->setSpacing(8);
    for (const QLatin1String mode : kModes) {
        const QString code = mode;
        auto *b = puce(u"puce_"_s + code, Shared::libelleModePaiement(code), Registre::symboleMode(code));
        // clicked comes from the user and not from setChecked, so majControles can update the chip
        // without writing the filters again. The filters are read at the click, not when the chip
        // is made.
        connect(b, &QPushButton::clicked, this, [this, code] {
            ecrire(_container.read(filtresVentesProvider).basculerMode(code));
        });
        ligneModes->addWidget(b);
        _puces << b;
    }
    auto *defileModes = new RangeeDefilante;
    defileModes->setWidget(modes);
    // The row of chips fills the area when there is space and keeps its minimum width when there
    // is not, which is what makes it scroll.
    defileModes->setWidgetResizable(true);
    defileModes->setFrameShape(QFrame::NoFrame);
    defileModes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defileModes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defileModes->setFixedHeight(38);
    defileModes->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);

    if (bureau) {
        auto *recherche = new Desktop::RechercheFacettes(
            {.indication = u"Rechercher un client"_s, .onFiltres = [this] { ouvrirFiltres(); }});
        _facettes = recherche;
        _recherche = recherche->controleur();
        connect(recherche, &Desktop::RechercheFacettes::texteChange, this, [this](const QString &texte) {
            ecrire(_container.read(filtresVentesProvider).avecRecherche(texte));
        });
        // At the panel's right end, the row scrolls from its right end.
        defileModes->setFixedWidth(modes->sizeHint().width() + 2);
        // The bar's maximum is known only after the row has been laid out, so the jump to the
        // right end waits for the next turn.
        Ui::onNextTurn(defileModes, [defileModes] {
            defileModes->horizontalScrollBar()->setValue(defileModes->horizontalScrollBar()->maximum());
        });
        auto *panneau = new Desktop::PanneauControle(
            {.fil = {{u"Historique"_s}}, .recherche = recherche, .complement = defileModes});
        colonne->addWidget(panneau);
        colonne->addWidget(fondu, 1);
    } else {
        auto *champ = new Shared::ChampRecherche(u"Rechercher un client"_s);
        champ->setObjectName(u"recherche"_s);
        _recherche = champ;
        connect(champ, &Shared::ChampRecherche::change, this, [this](const QString &texte) {
            ecrire(_container.read(filtresVentesProvider).avecRecherche(texte));
        });
        auto *filtres = puce(u"puce_filtres"_s, u"Filtres"_s, Shared::Icones::filtre);
        connect(filtres, &QPushButton::clicked, this, [this, filtres] {
            // The click has already flipped this checkable chip, although opening the sheet
            // changes no filter. The state is put back to what the filters say.
            filtres->setChecked(_container.read(filtresVentesProvider).avanceActif());
            ouvrirFiltres();
        });
        ligneModes->addWidget(filtres);
        ligneModes->addStretch();
        // Must come after the mode chips: at index 3, majControles ties this chip to avanceActif()
        // and not to a mode.
        _puces << filtres;

        auto *corps = new QWidget;
        auto *pile = new QVBoxLayout(corps);
        pile->setContentsMargins(16, 0, 16, 24);
        pile->setSpacing(10);
        pile->addWidget(champ);
        pile->addWidget(defileModes);
        pile->addWidget(fondu, 1);

        auto *effacer = new QPushButton(u"Effacer les filtres"_s);
        effacer->setObjectName(u"effacerFiltresTitre"_s);
        effacer->setFlat(true);
        effacer->setCursor(Qt::PointingHandCursor);
        effacer->setStyleSheet(u"QPushButton { color: #1B6B2F; border: none; font-weight: 600; }"_s);
        connect(effacer, &QPushButton::clicked, this, [this] { effacerFiltresVentes(_container, _recherche); });
        _effacerAction = effacer;
        colonne->addWidget(new Desktop::EcranGrandTitre({.titre = u"Historique"_s,
                                                         .enTete = new Desktop::GrandTitre(u"Historique"_s),
                                                         .corps = corps,
                                                         .actions = {effacer}}),
                           1);
    }
    _racine->addWidget(page);
    // Has to stay last. It fills the new controls and the fade area, so the pointers set above
    // must already be in place.
    _watch.refresh();
}

// Brings the controls in line with the filters without writing to them. It serves both forms: the
// clear button exists only on the narrow page and the facets only on the desktop one.
void HistoriqueScreen::majControles(const FiltresVentes &f)
{
    for (qsizetype i = 0; i < _puces.size(); ++i) {
        QPushButton *b = _puces.at(i);
        if (!b)
            continue;
        // Chips 0 to 2 are the modes and chip 3, present on the narrow page, stands for the
        // advanced filters. With kModes[1] as the chosen mode, chip 1 is checked and 0 and 2 are
        // not.
        const bool coche = i < 3 ? f.modePaiement == kModes[i] : f.avanceActif();
        // Blocking also silences toggled, which normally recolours the symbol, so that is done by
        // hand below.
        const QSignalBlocker bloque(b);
        b->setChecked(coche);
        if (auto *icone = b->findChild<Shared::Icone *>(u"symbole"_s))
            icone->setCouleur(coche ? QColor(Qt::white) : QColor::fromRgba(Theme::Couleurs::encreDouce));
    }
    if (_effacerAction)
        _effacerAction->setVisible(f.actif());
    if (_facettes) {
        QList<Desktop::Facette> facettes;
        // One end of the period is enough for a facet, and removing it goes through sansPeriode().
        if (f.dateDebut || f.dateFin)
            facettes << Desktop::Facette{periode(f), Shared::Icones::calendrier, [this] {
                                             ecrire(_container.read(filtresVentesProvider).sansPeriode());
                                         }};
        if (f.caissierId)
            facettes << Desktop::Facette{f.caissierNom.value_or(QString()), Shared::Icones::personne, [this] {
                                             ecrire(_container.read(filtresVentesProvider).sansVendeur());
                                         }};
        if (f.signaleSeulement)
            facettes << Desktop::Facette{u"À vérifier"_s, Shared::Icones::drapeau, [this] {
                                             // Reads the filters again at the time of the click;
                                             // writing back a copy of f would undo changes made
                                             // since.
                                             FiltresVentes g = _container.read(filtresVentesProvider);
                                             g.signaleSeulement = false;
                                             ecrire(g);
                                         }};
        if (f.includeRetours)
            facettes << Desktop::Facette{u"Avec les articles rapportés"_s, Shared::Icones::retourArticle, [this] {
                                             FiltresVentes g = _container.read(filtresVentesProvider);
                                             g.includeRetours = false;
                                             ecrire(g);
                                         }};
        // Called with an empty list too, so that the last facet goes away when its filter is
        // cleared.
        _facettes->setFacettes(facettes);
    }
}

void HistoriqueScreen::refresh()
{
    // The list and totals providers take the filters as their argument, so a change of filters
    // makes the next two lines follow another pair.
    const FiltresVentes filtres = _watch(filtresVentesProvider);
    const auto &liste = _watch(ventesHistoriqueProvider(filtres));
    const auto &totaux = _watch(totauxVentesProvider(filtres));
    majControles(filtres);
    // Kept for ouvrirVente and the seller choice. It is emptied when there is no value, so neither
    // works on sales from earlier filters.
    _ventes = liste.hasValue() ? liste.valueOrNull()->page.ventes : QList<VenteHistorique>{};
    // Totals that are being reloaded are held back, and calculerResume gets nullopt in their
    // place.
    const std::optional<Remote::TotauxVentes> totauxConnus =
        totaux.hasValue() && !totaux.isLoading() ? *totaux.valueOrNull() : std::nullopt;
    if (!_fondu)
        return;
    Shared::quandFondu(
        _fondu.data(), liste,
        [&](const ListeHistorique &l) { return contenu(l, filtres, totauxConnus); },
        [this](std::exception_ptr e) -> QWidget * {
            // The error view takes the place of the content, so the pointer is dropped and contenu
            // builds a new widget for the next list. The loading view does the same.
            _contenu = nullptr;
            return new Shared::EtatErreur(u"Impossible d’afficher les ventes"_s,
                                          {.onRetry = [this] { recharger(); }, .echec = e});
        },
        [this]() -> QWidget * {
            _contenu = nullptr;
            return Shared::etatChargement();
        });
}

QWidget *HistoriqueScreen::etatVide(const FiltresVentes &f)
{
    // includeRetours is tested beside actif() so that a list with only that option set also offers
    // the button to clear.
    if (f.actif() || f.includeRetours)
        return new Shared::EtatVide(Shared::Icones::recu, u"Aucune vente pour ces filtres"_s,
                                    {.message = u"Changez la période ou effacez les filtres."_s,
                                     .actionLabel = u"Effacer les filtres"_s,
                                     .actionIcon = Shared::Icones::sansFiltre,
                                     .action = [this] { effacerFiltresVentes(_container, _recherche); }});
    return new Shared::EtatVide(Shared::Icones::recu, u"Aucune vente pour l’instant"_s,
                                {.message = u"Les ventes encaissées à la caisse apparaîtront ici."_s});
}

// Returns the same widget from one list to the next as long as _contenu is set, and lays out its
// inside again. Order from top to bottom: offline notice, summary, then the table or the day
// cards.
QWidget *HistoriqueScreen::contenu(const ListeHistorique &liste, const FiltresVentes &filtres,
                                   const std::optional<Remote::TotauxVentes> &totaux)
{
    if (!_contenu) {
        _contenu = new QWidget;
        _contenu->setObjectName(u"contenuHistorique"_s);
        auto *pile = new QVBoxLayout(_contenu);
        pile->setContentsMargins(0, 0, 0, 0);
        pile->setSpacing(12);
        // A table from an earlier content belongs to that widget, so a new content must start
        // without one.
        _tableau = nullptr;
    }
    // The cast holds because _contenu is created only just above, with a QVBoxLayout.
    auto *pile = static_cast<QVBoxLayout *>(_contenu->layout());
    const bool bureau = _suivi->bureau();
    // The table stays, with its sort; everything above it is laid again.
    if (_tableau)
        pile->removeWidget(_tableau);
    vider(pile);
    if (bureau)
        pile->setContentsMargins(24, 16, 24, 0);

    if (const auto avis = avisHorsLigne(liste, filtres)) {
        auto *bandeau = new QFrame;
        bandeau->setObjectName(u"avisHorsLigne"_s);
        bandeau->setStyleSheet(u"#avisHorsLigne { background: #FFF3DC; border-radius: 10px; }"_s);
        auto *ligne = new QHBoxLayout(bandeau);
        ligne->setContentsMargins(12, 10, 12, 10);
        ligne->setSpacing(10);
        ligne->addWidget(new Shared::Icone(Shared::Icones::nuageBarre, 20, QColor::fromRgba(Theme::Couleurs::ambreFonce)), 0, Qt::AlignTop);
        auto *texte = new QLabel(*avis);
        texte->setObjectName(u"texte"_s);
        texte->setWordWrap(true);
        Theme::appliquerStyle(texte, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::ambreEncre));
        ligne->addWidget(texte, 1);
        pile->addWidget(bandeau);
    }

    const QList<VenteHistorique> &ventes = liste.page.ventes;
    if (ventes.isEmpty()) {
        // The table was taken out of the layout before vider ran, so it escaped deletion and has
        // to be deleted here.
        if (_tableau)
            _tableau->deleteLater();
        _tableau = nullptr;
        _groupes.clear();
        pile->addWidget(etatVide(filtres), 1);
        return _contenu;
    }
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    _groupes = ventesParJour(ventes, maintenant);
    pile->addWidget(resume(ventes, totaux, bureau));
    if (bureau) {
        // Created and connected once, then reused. Connecting on each refresh would make one tap
        // toggle a day several times.
        if (!_tableau) {
            _tableau = new Desktop::TableauBureau(Registre::colonnesHistorique());
            _tableau->setObjectName(u"tableauVentes"_s);
            connect(_tableau, &Desktop::TableauBureau::groupeTouche, this, [this](const QVariant &id) {
                const QString jour = id.toString();
                // remove returns true if the day was closed, and the tap then opens it. Otherwise
                // the day is added and closes. The id must be the same label that majTableau looks
                // up.
                if (!_joursFermes.remove(jour))
                    _joursFermes.insert(jour);
                // Folding needs no new load: the rows are rebuilt from the groups kept by the last
                // contenu.
                majTableau(_groupes);
            });
            connect(_tableau, &Desktop::TableauBureau::ligneTouchee, this,
                    [this](const QVariant &id) { ouvrirVente(id.toString()); });
        }
        majTableau(_groupes);
        pile->addWidget(_tableau, 1);
    } else {
        pile->addWidget(listeEtroite(_groupes));
        pile->addStretch();
    }
    return _contenu;
}

// Builds the summary card afresh for each list. The three texts are the same in both forms; the
// payment split sits to their right on desktop and below them on the narrow page.
QWidget *HistoriqueScreen::resume(const QList<VenteHistorique> &ventes, const std::optional<Remote::TotauxVentes> &totaux,
                                  bool bureau)
{
    const ResumeVentes r = calculerResume(ventes, totaux);
    auto *carte = new QFrame;
    carte->setObjectName(u"resumeVentes"_s);
    carte->setStyleSheet(u"#resumeVentes { background: white; border: 1px solid #E2DFD9; border-radius: 14px; }"_s);
    auto *libelle = new QLabel(u"Total encaissé"_s);
    Theme::appliquerStyle(libelle, Theme::Styles::labelLarge().avecCouleur(Theme::Couleurs::encreLegere));
    auto *total = new Shared::LibelleMontant(Shared::AmountText::format(r.total));
    total->setObjectName(u"totalEncaisse"_s);
    Theme::appliquerStyle(total, Theme::Styles::chiffresGrand());
    auto *nombre = new QLabel(nombreVentes(r.nb));
    nombre->setObjectName(u"nombreVentes"_s);
    Theme::appliquerStyle(nombre, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreLegere));
    auto *repartition = new Shared::RepartitionPaiements(r.especes, r.mobile, r.credit);
    repartition->setObjectName(u"repartition"_s);

    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    textes->addWidget(libelle);
    textes->addWidget(total);
    textes->addWidget(nombre);
    if (bureau) {
        auto *ligne = new QHBoxLayout(carte);
        ligne->setContentsMargins(20, 14, 20, 14);
        ligne->setSpacing(24);
        ligne->addLayout(textes, 1);
        repartition->setFixedWidth(Desktop::largeurPanneauFiltres(2));
        ligne->addWidget(repartition, 0, Qt::AlignVCenter);
    } else {
        auto *colonne = new QVBoxLayout(carte);
        colonne->setContentsMargins(16, 14, 16, 14);
        colonne->setSpacing(12);
        colonne->addLayout(textes);
        colonne->addWidget(repartition);
    }
    return carte;
}

// Builds a header and a card of sales for each day. Days do not fold here: _joursFermes is read
// only for the desktop table.
QWidget *HistoriqueScreen::listeEtroite(const QList<GroupeJour> &groupes)
{
    auto *liste = new QWidget;
    liste->setObjectName(u"joursVentes"_s);
    auto *pile = new QVBoxLayout(liste);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(8);
    for (const GroupeJour &g : groupes) {
        auto *entete = new QWidget;
        entete->setObjectName(u"enTeteJour"_s);
        auto *ligne = new QHBoxLayout(entete);
        ligne->setContentsMargins(4, 8, 4, 0);
        auto *jour = new QLabel(g.label);
        jour->setObjectName(u"jour"_s);
        Theme::appliquerStyle(jour, Theme::Styles::titleSmall());
        auto *total = new QLabel(Shared::AmountText::format(g.total, true));
        total->setObjectName(u"totalJour"_s);
        Theme::appliquerStyle(total, Theme::Styles::chiffresPetit().avecCouleur(Theme::Couleurs::encreDouce));
        ligne->addWidget(jour, 1);
        ligne->addWidget(total);
        pile->addWidget(entete);

        auto *carte = new QFrame;
        carte->setObjectName(u"carteJour"_s);
        carte->setStyleSheet(u"#carteJour { background: white; border: 1px solid #E2DFD9; border-radius: 14px; }"_s);
        auto *rangees = new QVBoxLayout(carte);
        rangees->setContentsMargins(0, 2, 0, 2);
        rangees->setSpacing(0);
        for (qsizetype i = 0; i < g.ventes.size(); ++i) {
            // Lines go between sales only, so three sales get two lines and a single sale none.
            if (i > 0) {
                auto *trait = Theme::trait(52);
                rangees->addWidget(trait);
            }
            // The id is copied into the callback because the tile stays in use after this loop,
            // and _groupes is replaced by later lists.
            rangees->addWidget(Registre::tuileVente(g.ventes.at(i), false, nullptr,
                                                    [this, id = g.ventes.at(i).id] { ouvrirVente(id); }));
        }
        pile->addWidget(carte);
    }
    return liste;
}

// Turns the day groups into table rows. A day with three sales gives four rows when open and only
// its header when closed; the header keeps the count and total either way.
void HistoriqueScreen::majTableau(const QList<GroupeJour> &groupes)
{
    // There is no table on the narrow page or when the list is empty.
    if (!_tableau)
        return;
    const int nbColonnes = int(Registre::colonnesHistorique().size());
    QList<Desktop::LigneTableau> lignes;
    for (const GroupeJour &g : groupes) {
        // Only closed days are stored, so a day seen for the first time is open.
        const bool ouvert = !_joursFermes.contains(g.label);
        lignes << Desktop::LigneTableau::groupe(g.label, int(g.ventes.size()), ouvert,
                                                {{6, Desktop::Cellule::montant(g.total, true)}}, nbColonnes, g.label);
        if (!ouvert)
            continue;
        for (const VenteHistorique &v : g.ventes)
            lignes << Registre::ligneVente(v);
    }
    _tableau->setLignes(lignes);
}

void HistoriqueScreen::ouvrirFiltres()
{
    // The sheet gets a function and not a list, so it sees the sales shown when it asks. If the
    // screen has gone by then, it receives an empty list.
    Async::launch(afficherFiltresVentes(this, _container, _recherche, [moi = QPointer(this)] {
        return moi ? moi->ventesAffichees() : QList<VenteHistorique>{};
    }));
}

// Looks the sale up in the list now shown and does nothing if the id is no longer there.
void HistoriqueScreen::ouvrirVente(const QString &id)
{
    for (const VenteHistorique &v : _ventes) {
        if (v.id == id) {
            emit venteTouchee(v);
            // Leaves the loop straight after the signal, since v refers into _ventes, which a
            // later refresh replaces.
            return;
        }
    }
}

// Builds the screen for a route without using the route's state. The widget has no parent yet, so
// the caller has to place it.
QWidget *ecranHistorique(State::ProviderContainer &container, const Router::RouteState &)
{
    return new HistoriqueScreen(container);
}

} // namespace Kovalu::Ventes

#include "moc_historique_screen.cpp"
