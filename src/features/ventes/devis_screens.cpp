/*
 * Shows the shop's quotes as a filtered list, and one quote with its actions: send, turn into a
 * sale, cancel. Two providers fetch the data; each screen reads its own through `_watch`, whose
 * callback refills a fade that must exist before the first `_watch.refresh()`. A touched row or
 * card goes out as `devisTouche`, which pushes the route of the detail screen. Cancelling a quote
 * invalidates both providers, so that both screens get its new state. The list is rebuilt when the
 * window passes between desktop and phone, while the detail swaps just its header.
 */
#include "features/ventes/devis_screens.h"

#include "core/liens_externes.h"
#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/impression_pdf.h"
#include "core/partage.h"
#include "core/utils/dates_fr.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "features/ventes/devis.h"
#include "features/ventes/retour_vente.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/state/await_value.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/desktop/ecran_grand_titre.h"
#include "shared/desktop/elements_liste.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/documents/facture_donnees.h"
#include "shared/documents/montants_imprimes.h"
#include "shared/documents/montrer_facture.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Ventes {

using Remote::Devis;
namespace Desktop = Shared::Desktop;

namespace {

constexpr QRgb kRouge = 0xFFC62828;

// A missing name and a blank one such as "  " both give "Client"; a real name is returned as it
// was entered, not trimmed.
QString clientDe(const Devis &d)
{
    return d.clientNom && !d.clientNom->trimmed().isEmpty() ? *d.clientNom : u"Client"_s;
}

// A quote without a reference gives an empty text, so callers can join it or sort on it without a
// test.
QString reference(const Devis &d)
{
    return d.reference().value_or(QString());
}

// The day as the server gave it: a validity is a calendar day, not an instant to move.
QDate jourRecu(const QDateTime &date)
{
    // Reads the day in the value's own time zone. A validity of 5 March at 00:00 UTC stays 5
    // March, where `toLocalTime()` on a device at UTC-3 would give 4 March.
    return date.date();
}

// For the creation date, which is an instant and so is moved to the device's time zone: 23:30 UTC
// on 5 March shows as 6 March at UTC+1. Validity dates go through `jourRecu` instead.
QString jourLocal(const QDateTime &date)
{
    return jourDevis(date.toLocalTime().date());
}

// An icon and a text in a white box.
QWidget *note(const QString &texte, const QString &nom, std::optional<QRgb> couleur = std::nullopt)
{
    auto *boite = new QFrame;
    boite->setObjectName(nom);
    // The object name serves as the style selector, which keeps the border and background on the
    // box and off the icon and label inside. `nom` must therefore be usable as a style sheet
    // identifier.
    boite->setStyleSheet(u"#%1 { background: white; border: 1px solid #E2DFD9; border-radius: 12px; }"_s.arg(nom));
    auto *ligne = new QHBoxLayout(boite);
    ligne->setContentsMargins(14, 12, 14, 12);
    ligne->setSpacing(10);
    // A given colour applies to both icon and text; without one the two fall back on different
    // inks, `encreDouce` here and `encre` for the text.
    const QRgb teinte = couleur.value_or(Theme::Couleurs::encreDouce);
    ligne->addWidget(new Shared::Icone(Shared::Icones::info, 20, QColor::fromRgba(teinte)), 0, Qt::AlignTop);
    auto *l = new QLabel(texte);
    l->setObjectName(u"texte"_s);
    l->setWordWrap(true);
    Theme::appliquerStyle(l, Theme::Styles::bodyMedium().avecCouleur(couleur.value_or(Theme::Couleurs::encre)));
    ligne->addWidget(l, 1);
    return boite;
}

// The state as a widget, for the phone card and the detail page. The table takes the same
// `EtatDevis` as cell data in `ligneDevis`, so a state reads the same in the three places.
Desktop::Etiquette *etiquette(const Devis &d)
{
    const EtatDevis e = etatDevis(d);
    auto *tag = new Desktop::Etiquette(e.libelle, QColor::fromRgba(e.texte), QColor::fromRgba(e.fond));
    tag->setObjectName(u"etatDevis"_s);
    return tag;
}

// A quote card of the phone list.
class CarteDevis : public QFrame {
public:
    CarteDevis(const Devis &d, std::function<void()> touche) : _touche(std::move(touche))
    {
        setObjectName(u"carteDevis"_s);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"#carteDevis { background: white; border: 1px solid #E2DFD9; border-radius: 14px; }"_s);
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(16, 12, 16, 12);
        ligne->setSpacing(12);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *client = new QLabel(clientDe(d));
        client->setObjectName(u"client"_s);
        Theme::appliquerStyle(client, Theme::Styles::titleSmall());
        textes->addWidget(client);
        textes->addWidget(Theme::texteNommeLong(sousTitreDevis(d), Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreLegere),
                                u"sousTitre"_s));
        textes->addWidget(Theme::texteNommeLong(Shared::AmountText::format(d.montantTotal), Theme::Styles::chiffresPetit(),
                                u"montant"_s));
        ligne->addLayout(textes, 1);
        ligne->addWidget(etiquette(d), 0, Qt::AlignTop);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The touch counts on release and inside the card, so sliding off it before letting go
        // cancels it. The test on `_touche` is needed because calling an empty `std::function`
        // throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _touche)
            _touche();
    }

private:
    std::function<void()> _touche;
};

// The order here is a contract with `ligneDevis`: its cells and its sort values are matched by
// position, seven of each. Adding or moving a column means changing the three lists together.
QList<Desktop::Colonne> colonnesDevis()
{
    return {{.titre = u"Référence"_s, .flex = 2},
            {.titre = u"Client"_s, .flex = 3},
            {.titre = u"Date"_s, .flex = 2},
            {.titre = u"Valable jusqu’au"_s, .flex = 2, .largeurMin = 1000},
            {.titre = u"Vendeur"_s, .flex = 2, .largeurMin = 1200},
            {.titre = u"Montant"_s, .flex = 2, .aDroite = true},
            {.titre = u"État"_s, .flex = 2}};
}

// Sort values are kept apart from the displayed cells because formatted text does not sort by date
// or amount: as text, "900" comes after "1000". Hence the raw dates and the raw total. `id` is
// what the row hands back when touched, and it becomes the argument of `devisTouche`.
Desktop::LigneTableau ligneDevis(const Devis &d)
{
    const EtatDevis e = etatDevis(d);
    Desktop::Cellule etat;
    etat.etiquette = Desktop::TexteEtiquette{e.libelle, QColor::fromRgba(e.texte), QColor::fromRgba(e.fond)};
    return {.cellules = {reference(d), clientDe(d), jourLocal(d.dateDevis), jourDevis(jourRecu(d.dateValidite)),
                         d.auteurNom, Desktop::Cellule::montant(d.montantTotal, true), etat},
            .valeursTri = {reference(d), clientDe(d), d.dateDevis, d.dateValidite, d.auteurNom, d.montantTotal,
                           e.libelle},
            .id = d.id};
}

// Hidden at once because deletion waits for the event loop, and the old widget would otherwise
// stay on screen beside its replacement. `deleteLater` also lets a signal handler still running in
// one of its children finish. Null is accepted.
void vider(QWidget *w)
{
    if (w) {
        w->hide();
        w->deleteLater();
    }
}

} // namespace

// Watching the current shop's identifier makes the list run again when the shop changes. The body
// then waits for the shop itself; without one the result is an empty list, not an error. `ref` is
// used before the first `co_await` and not after it.
const State::FutureProvider<QList<Devis>> devisListeProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<Devis>> {
        auto &container = ref.container();
        ref.watch(Auth::currentBoutiqueIdProvider);
        auto api = ref.read(Remote::devisApiProvider);
        auto attente = Auth::attendreBoutiqueCourante(container);
        const std::optional<QString> boutique = co_await std::move(attente);
        if (!boutique)
            co_return QList<Devis>();
        auto liste = api->lister(*boutique);
        co_return co_await std::move(liste);
    },
    {.name = u"devisListe"_s, .autoDispose = true}};

// One provider per quote identifier, so invalidating `devisDetailProvider(id)` touches that quote
// alone. `id` is taken by value and thus lives in the coroutine's frame across the suspension.
const State::Family<State::FutureProvider<Devis>, QString> devisDetailProvider{
    [](State::Ref &ref, QString id) -> QCoro::Task<Devis> {
        auto api = ref.read(Remote::devisApiProvider);
        auto detail = api->detail(id);
        co_return co_await std::move(detail);
    },
    {.name = u"devisDetail"_s, .autoDispose = true}};

QString jourDevis(const QDate &jour)
{
    return Core::dateFr(jour, Core::FormatDate::Abregee);
}

// `tous` counts the whole list, while the other two figures skip what `devisEnAttente` refuses.
// With a waiting quote of 5000, an expired one of 2000 and a cancelled one of 3000, it gives
// `tous` 3, `enAttente` 1 and `ventesPossibles` 5000.
ResumeDevis resumerDevis(const QList<Devis> &devis)
{
    ResumeDevis r{.tous = int(devis.size())};
    for (const Devis &d : devis) {
        if (!devisEnAttente(d))
            continue;
        ++r.enAttente;
        r.ventesPossibles += d.montantTotal;
    }
    return r;
}

QString sousTitreDevis(const Devis &d)
{
    QString t = reference(d) + u" · "_s + jourLocal(d.dateDevis);
    // This is the quote's own `enAttente()`, not `devisEnAttente`: a quote that is waiting but
    // expired still shows its validity date, which tells why it carries that state.
    if (d.enAttente())
        t += u" · valable au "_s + jourDevis(jourRecu(d.dateValidite));
    return t;
}

// --- The list ---------------------------------------------------------------------------------

DevisListeScreen::DevisListeScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _suivi(new Shared::SuiviBureau(this)), _racine(new QVBoxLayout(this)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"DevisListeScreen"_s);
    _racine->setContentsMargins(0, 0, 0, 0);
    _racine->setSpacing(0);
    // The two layouts have different frames and contents, so the whole page is built again rather
    // than adjusted.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { construire(); });
    auto *actualiser = new QShortcut(QKeySequence::Refresh, this);
    connect(actualiser, &QShortcut::activated, this, &DevisListeScreen::recharger);
    // Rows and cards both end in this signal, so navigation is written once. Outside a router `of`
    // gives null and the touch just emits the signal.
    connect(this, &DevisListeScreen::devisTouche, this, [this](const QString &id) {
        if (auto *routeur = Router::Router::of(this))
            routeur->push(u"/devis/"_s + id);
    });
    construire();
}

// The filter is applied in `contenu` to the list already received, so changing it needs no new
// request to the server.
void DevisListeScreen::setTousAffiches(bool tous)
{
    if (_tous == tous)
        return;
    _tous = tous;
    _relayer.request();
}

void DevisListeScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // `exchange` returns the old flag while setting it: false on the first show, when the
    // constructor has already asked for the list, and true afterwards. Coming back to the screen
    // therefore fetches the quotes again, which may have changed in the meantime.
    if (std::exchange(_dejaMontre, true))
        recharger();
}

// Nothing is drawn here: the invalidated provider makes `_watch` call `refresh()`, which shows the
// new state. F5, the button, the retry of the error page and `showEvent` share this path.
void DevisListeScreen::recharger()
{
    _container.invalidate(devisListeProvider);
}

// Builds the frame around the list: the old page goes first, then a new fade is placed in the
// desktop or phone layout, and the content comes last through `refresh()`. Called by the
// constructor and at each change of layout.
void DevisListeScreen::construire()
{
    vider(_page);
    // The table belongs to the page being thrown away, so the pointer must not outlive it;
    // `contenu` sets it again on the desktop.
    _tableau = nullptr;
    auto *page = new QWidget;
    _page = page;
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *fondu = new Shared::FonduEnchaine;
    fondu->setObjectName(u"listeDevis"_s);
    _fondu = fondu;
    // Quotes change on the server only: the list is fetched again on demand (F5 or this button).
    auto *actualiser = new QPushButton(u"Actualiser"_s);
    actualiser->setObjectName(u"actualiserDevis"_s);
    actualiser->setFlat(true);
    actualiser->setCursor(Qt::PointingHandCursor);
    actualiser->setStyleSheet(u"QPushButton { color: #1B6B2F; border: none; font-weight: 600; padding: 0 8px; }"_s);
    connect(actualiser, &QPushButton::clicked, this, &DevisListeScreen::recharger);
    if (_suivi->bureau()) {
        colonne->addWidget(new Desktop::PanneauControle({.fil = {{u"Devis"_s}}, .outils = actualiser}));
        colonne->addWidget(fondu, 1);
    } else {
        auto *corps = new QWidget;
        auto *pile = new QVBoxLayout(corps);
        pile->setContentsMargins(16, 0, 16, 24);
        pile->addWidget(fondu, 1);
        colonne->addWidget(new Desktop::EcranGrandTitre({.titre = u"Devis"_s,
                                                         .enTete = new Desktop::GrandTitre(u"Devis"_s),
                                                         .corps = corps,
                                                         .actions = {actualiser}}),
                           1);
    }
    _racine->addWidget(page);
    // The new fade is still empty. Without this call it would stay so until the provider next
    // changed, since a change of layout does not touch the data.
    _watch.refresh();
}

void DevisListeScreen::refresh()
{
    // Read before the test on `_fondu`, so that the screen keeps watching the provider even when
    // there is nothing to fill.
    const auto &liste = _watch(devisListeProvider);
    if (!_fondu)
        return;
    Shared::quandFondu(
        _fondu.data(), liste, [this](const QList<Devis> &devis) { return contenu(devis); },
        [this](std::exception_ptr e) -> QWidget * {
            // No table is on screen with an error, nor while loading below, so the pointer is
            // cleared in both cases.
            _tableau = nullptr;
            return new Shared::EtatErreur(u"Impossible d’afficher les devis"_s,
                                          {.onRetry = [this] { recharger(); }, .echec = e});
        },
        [this]() -> QWidget * {
            _tableau = nullptr;
            return Shared::etatChargement();
        });
}

// Two buttons drawn as one pill. Each is checked from `_tous` when built, so the look follows the
// state after a rebuild. The waiting count uses the same test as the filter in `contenu`, hence it
// equals the number of rows that half shows.
QWidget *DevisListeScreen::filtre(const ResumeDevis &r)
{
    auto *choix = new QWidget;
    choix->setObjectName(u"filtreDevis"_s);
    auto *ligne = new QHBoxLayout(choix);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    // The radii round the outer corners of each half, and the second half drops its left border so
    // that the middle line is not doubled.
    const auto segment = [&](const QString &nom, const QString &libelle, bool tous, const char *rayons) {
        auto *b = new QPushButton(libelle);
        b->setObjectName(nom);
        b->setCheckable(true);
        b->setChecked(_tous == tous);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(36);
        b->setFont(Theme::Styles::labelLarge().font());
        b->setStyleSheet(u"QPushButton { background: white; color: #2B1A0B; border: 1px solid #D8D4CC; padding: 0 16px; %1 }"
                         "QPushButton:checked { background: #DCEFD9; color: #0F3D1C; border-color: #0F3D1C; }"_s
                             .arg(QString::fromLatin1(rayons)));
        // `tous` is captured by value: the click comes long after this function has returned, and
        // a reference to the parameter would dangle.
        connect(b, &QPushButton::clicked, this, [this, tous] { setTousAffiches(tous); });
        ligne->addWidget(b);
    };
    segment(u"filtreEnAttente"_s, u"En attente ("_s + QString::number(r.enAttente) + u')', false,
            "border-top-left-radius: 18px; border-bottom-left-radius: 18px;");
    segment(u"filtreTous"_s, u"Tous ("_s + QString::number(r.tous) + u')', true,
            "border-left: none; border-top-right-radius: 18px; border-bottom-right-radius: 18px;");
    return choix;
}

QWidget *DevisListeScreen::contenu(const QList<Devis> &devis)
{
    // The summary is taken from the full list before filtering, so counts and possible sales stay
    // the same whichever half of the filter is chosen.
    const ResumeDevis r = resumerDevis(devis);
    QList<Devis> affiches;
    // With `_tous` false, expired, sold and cancelled quotes are left out. The server's order is
    // kept, as nothing is sorted here.
    for (const Devis &d : devis)
        if (_tous || devisEnAttente(d))
            affiches << d;
    const QString vide = u"Pour faire un devis : remplissez le panier à la caisse, appuyez sur « Encaisser » puis "
                         "« Faire un devis »."_s;

    auto *page = new QWidget;
    page->setObjectName(u"contenuDevis"_s);
    auto *pile = new QVBoxLayout(page);
    pile->setSpacing(12);
    if (_suivi->bureau()) {
        pile->setContentsMargins(24, 16, 24, 16);
        auto *entete = new QFrame;
        entete->setObjectName(u"enTeteDevis"_s);
        entete->setStyleSheet(u"#enTeteDevis { background: white; border: 1px solid #E2DFD9; border-radius: 14px; }"_s);
        auto *ligne = new QHBoxLayout(entete);
        ligne->setContentsMargins(20, 12, 20, 12);
        ligne->setSpacing(8);
        auto *resume = Theme::texteNommeLong(QString::number(r.enAttente) + u" en attente · ventes possibles"_s,
                             Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), u"resume"_s);
        resume->setWordWrap(false);
        ligne->addWidget(resume);
        auto *montant = new QLabel(Shared::AmountText::format(r.ventesPossibles));
        montant->setObjectName(u"ventesPossibles"_s);
        Theme::appliquerStyle(montant, Theme::Styles::chiffresMoyen());
        ligne->addWidget(montant);
        ligne->addStretch();
        ligne->addWidget(filtre(r));
        pile->addWidget(entete);
        auto *tableau = new Desktop::TableauBureau(colonnesDevis());
        tableau->setObjectName(u"tableauDevis"_s);
        _tableau = tableau;
        QList<Desktop::LigneTableau> lignes;
        for (const Devis &d : affiches)
            lignes << ligneDevis(d);
        tableau->setLignes(lignes);
        connect(tableau, &Desktop::TableauBureau::ligneTouchee, this,
                [this](const QVariant &id) { emit devisTouche(id.toString()); });
        // The note becomes the table's own empty content. The stretch below it keeps the box at
        // the top instead of letting it fill the height.
        if (affiches.isEmpty()) {
            auto *sous = new QWidget;
            auto *marges = new QVBoxLayout(sous);
            marges->setContentsMargins(0, 12, 0, 0);
            marges->addWidget(note(vide, u"noteDevis"_s));
            marges->addStretch();
            tableau->setVide(sous);
        }
        pile->addWidget(tableau, 1);
        return page;
    }
    // The phone layout shows cards, so no table may remain referenced from an earlier desktop
    // build.
    _tableau = nullptr;
    pile->setContentsMargins(0, 0, 0, 0);
    auto *tuiles = new QHBoxLayout;
    tuiles->setSpacing(10);
    auto *enAttente = new Shared::StatTile(u"En attente"_s, {.valeur = QString::number(r.enAttente)});
    enAttente->setObjectName(u"tuileEnAttente"_s);
    auto *possibles = new Shared::StatTile(u"Ventes possibles"_s, {.montant = r.ventesPossibles});
    possibles->setObjectName(u"tuileVentesPossibles"_s);
    tuiles->addWidget(enAttente, 1);
    tuiles->addWidget(possibles, 1);
    pile->addLayout(tuiles);
    pile->addWidget(filtre(r), 0, Qt::AlignLeft);
    if (affiches.isEmpty())
        pile->addWidget(note(vide, u"noteDevis"_s));
    // The identifier is copied into the callback because `d` refers to an element of the local
    // list, which is gone when the card is touched.
    for (const Devis &d : affiches)
        pile->addWidget(new CarteDevis(d, [this, id = d.id] { emit devisTouche(id); }));
    // Takes the remaining height, so that a few cards stay together at the top.
    pile->addStretch();
    return page;
}

// --- One quote --------------------------------------------------------------------------------

DevisDetailScreen::DevisDetailScreen(State::ProviderContainer &container, const Router::RouteState &etat,
                                     QWidget *parent)
    : DevisDetailScreen(container, etat.param(u"id"_s), parent)
{
}

DevisDetailScreen::DevisDetailScreen(State::ProviderContainer &container, QString id, QWidget *parent)
    : QWidget(parent), _container(container), _id(std::move(id)), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"DevisDetailScreen"_s);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    auto *fondu = new Shared::FonduEnchaine;
    fondu->setObjectName(u"detailDevis"_s);
    _fondu = fondu;
    // The desktop's band, or the phone's title; which one follows the window.
    auto *suivi = new Shared::SuiviBureau(this);
    // Captures pointers by value, since this lambda is kept by the connection below and runs after
    // the constructor has ended. It replaces the header alone; the scrolled quote keeps its place
    // when the window changes.
    const auto entete = [this, racine, suivi] {
        vider(_entete);
        QWidget *w = nullptr;
        if (suivi->bureau()) {
            w = new Desktop::PanneauControle({.fil = {{u"Devis"_s}}});
            w->setObjectName(u"titreDevis"_s);
        } else {
            auto *titre = Theme::texteNommeLong(u"Devis"_s, Theme::Styles::headlineLarge());
            titre->setContentsMargins(16, 16, 16, 0);
            titre->setObjectName(u"titreDevis"_s);
            w = new QWidget;
            auto *ligne = new QHBoxLayout(w);
            ligne->setContentsMargins(0, 0, 0, 0);
            ligne->setSpacing(0);
            ligne->addWidget(Desktop::boutonRetour(_container, w), 0, Qt::AlignBottom);
            ligne->addWidget(titre, 1);
        }
        _entete = w;
        // Position 0 puts the header above the scroll area, including when it is rebuilt after
        // that area has been added.
        racine->insertWidget(0, w);
    };
    connect(suivi, &Shared::SuiviBureau::change, this, entete);
    // Called once by hand for the first header; later ones come from the `change` signal.
    entete();
    auto *defile = new QScrollArea;
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidgetResizable(true);
    defile->setWidget(new Shared::LargeurLecture(fondu));
    // The second selector reaches the scrolled widget, which sits two levels down, under the
    // viewport. Widgets deeper than that keep their own background.
    defile->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    racine->addWidget(defile, 1);
    auto *actualiser = new QShortcut(QKeySequence::Refresh, this);
    connect(actualiser, &QShortcut::activated, this, &DevisDetailScreen::recharger);
    _watch.refresh();
}

// Drops this quote's value alone; `refresh()` then shows what the new request brings.
void DevisDetailScreen::recharger()
{
    _container.invalidate(devisDetailProvider(_id));
}

void DevisDetailScreen::refresh()
{
    const auto &valeur = _watch(devisDetailProvider(_id));
    // The copy serves the actions of the buttons. Without a value it is cleared, and `envoyer`,
    // `transformer` and `annuler` then stop at their first test. It is set before the test on
    // `_fondu`, so it follows the provider even when nothing is drawn.
    _devis = valeur.hasValue() ? std::optional<Devis>(*valeur.valueOrNull()) : std::nullopt;
    if (!_fondu)
        return;
    Shared::quandFondu(
        _fondu.data(), valeur, [this](const Devis &d) { return contenu(d); },
        [this](std::exception_ptr e) -> QWidget * {
            return new Shared::EtatErreur(u"Impossible d’afficher ce devis"_s,
                                          {.onRetry = [this] { recharger(); }, .echec = e});
        },
        []() -> QWidget * { return Shared::etatChargement(); });
}

// Builds the whole page again for each value received, so it must also reset the button pointers
// and reapply the busy state. From top to bottom: state, customer, dates, lines with total, note,
// actions.
QWidget *DevisDetailScreen::contenu(const Devis &d)
{
    auto *page = new QWidget;
    page->setObjectName(u"contenuDevis"_s);
    auto *pile = new QVBoxLayout(page);
    pile->setContentsMargins(16, 16, 16, 24);
    pile->setSpacing(12);
    pile->addWidget(etiquette(d), 0, Qt::AlignLeft);
    pile->addWidget(Theme::texteNommeLong(clientDe(d), Theme::Styles::displayMedium(), u"client"_s));
    pile->addWidget(Theme::texteNommeLong(QStringList{reference(d), u"du "_s + jourLocal(d.dateDevis),
                                      u"valable au "_s + jourDevis(jourRecu(d.dateValidite))}
                              .join(u" · "_s),
                          Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), u"references"_s));

    auto *boite = new QFrame;
    boite->setObjectName(u"lignesDevis"_s);
    boite->setStyleSheet(u"#lignesDevis { background: white; border: 1px solid #E2DFD9; border-radius: 14px; }"_s);
    auto *lignes = new QVBoxLayout(boite);
    lignes->setContentsMargins(16, 6, 16, 12);
    lignes->setSpacing(0);
    // The lines in whole francs as the quote's PDF rounds them, so that they add up to the total.
    std::vector<double> montants;
    // Exact products, in the order of the quote's lines; the call below turns them into the
    // amounts to print, fitted to the quote's total.
    for (const Remote::LigneDevis &l : d.lignes)
        montants.push_back(l.quantite * l.prixUnitaire);
    const std::vector<double> imprimes = Shared::Documents::montantsDeVente(montants, 0, 0, d.montantTotal).lignes;
    for (qsizetype i = 0; i < d.lignes.size(); ++i) {
        const Remote::LigneDevis &l = d.lignes.at(i);
        // A rule goes before each line but the first, which leaves none at the top of the box; the
        // total gets its own, in another colour.
        if (i > 0) {
            auto *trait = Theme::trait();
            lignes->addWidget(trait);
        }
        auto *rangee = new QWidget;
        rangee->setObjectName(u"ligneDevis"_s);
        auto *h = new QHBoxLayout(rangee);
        h->setContentsMargins(0, 10, 0, 10);
        auto *gauche = new QVBoxLayout;
        gauche->setSpacing(2);
        gauche->addWidget(Theme::texteNommeLong(l.produitNom, Theme::Styles::bodyLarge(), u"produit"_s));
        gauche->addWidget(Theme::texteNommeLong(QString::number(l.quantite) + u" × "_s + Shared::AmountText::texteSimple(l.prixUnitaire),
                                Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreLegere), u"detail"_s));
        h->addLayout(gauche, 1);
        // Relies on one printed amount per quote line, in the same order. `at` would throw on a
        // missing one rather than read past the end.
        h->addWidget(Theme::texteNommeLong(Shared::AmountText::texteSimple(imprimes.at(std::size_t(i))), Theme::Styles::chiffresPetit(), u"montantLigne"_s), 0,
                     Qt::AlignTop);
        lignes->addWidget(rangee);
    }
    auto *trait = Theme::trait(0, 0xFFD8D4CC);
    lignes->addWidget(trait);
    auto *total = new QHBoxLayout;
    total->setContentsMargins(0, 10, 0, 0);
    total->addWidget(Theme::texteNommeLong(u"Total"_s, Theme::Styles::titleSmall()), 1);
    auto *montant = new QLabel(Shared::AmountText::format(d.montantTotal));
    montant->setObjectName(u"total"_s);
    Theme::appliquerStyle(montant, Theme::Styles::chiffresMoyen());
    total->addWidget(montant);
    lignes->addLayout(total);
    pile->addWidget(boite);

    // A note made of spaces counts as none, so no empty box appears.
    if (d.note && !d.note->trimmed().isEmpty())
        pile->addWidget(note(*d.note, u"noteDevis"_s));

    // Sending is offered whatever the quote's state, unlike the two actions below. A click handler
    // cannot wait for a task, so `Async::launch` starts it and returns.
    auto *envoyerBouton = new Shared::AppButton(u"Envoyer le devis au client"_s, [this] { Async::launch(envoyer()); });
    envoyerBouton->setObjectName(u"envoyerDevis"_s);
    envoyerBouton->setIcone(Shared::Icones::envoyer);
    envoyerBouton->setFullWidth(true);
    pile->addWidget(envoyerBouton);
    // The former buttons belong to the page being replaced. If the quote is no longer waiting, no
    // new ones are made and `majBoutons` must find null.
    _transformer = nullptr;
    _annuler = nullptr;
    // Expired quotes pass this test too: they can still be turned into a sale, with the warning
    // below and a question from `chargerDevisEnCaisse`.
    if (d.enAttente()) {
        auto *transformerBouton = new Shared::AppButton(u"Transformer en vente"_s, [this] { Async::launch(transformer()); },
                                                        Shared::AppButtonVariant::outlined);
        transformerBouton->setObjectName(u"transformerDevis"_s);
        transformerBouton->setFullWidth(true);
        _transformer = transformerBouton;
        pile->addWidget(transformerBouton);
        if (d.expire)
            pile->addWidget(Theme::texteNommeLong(u"Ce devis a expiré : vérifiez les prix avant d'encaisser."_s,
                                  Theme::Styles::bodySmall().avecCouleur(kRouge), u"noteExpire"_s));
        auto *annulerBouton = new Shared::AppButton(u"Annuler le devis"_s, [this] { Async::launch(annuler()); },
                                                    Shared::AppButtonVariant::texte);
        annulerBouton->setObjectName(u"annulerDevis"_s);
        annulerBouton->setAccent(QColor::fromRgba(kRouge));
        annulerBouton->setFullWidth(true);
        _annuler = annulerBouton;
        pile->addWidget(annulerBouton);
        // A reload during a cancellation builds new buttons while `_occupe` is still true; this
        // gives them the busy look at once.
        majBoutons();
    }
    pile->addStretch();
    return page;
}

// While a cancellation runs, its button shows the progress and the sale button is disabled, so a
// quote cannot be loaded into the checkout as it is being cancelled. Either pointer may be null.
void DevisDetailScreen::majBoutons()
{
    if (_annuler)
        _annuler->setLoading(_occupe);
    if (_transformer)
        _transformer->setEnabled(!_occupe);
}

QCoro::Task<void> DevisDetailScreen::envoyer()
{
    if (!_devis)
        co_return;
    // The document data is built before the task suspends, so a reload that replaces `_devis`
    // while the sheet is open does not change what is sent.
    Shared::Documents::FactureDonnees donnees = donneesDevis(_container, *_devis);
    Shared::Documents::ServicesDocument services{_container.read(Core::shareProvider),
                                                 _container.read(Core::pdfPrinterProvider),
                                                 Sync::marqueBoutique(&_container)};
    services.liens = _container.read(Core::urlLauncherProvider);
    // No member is read after this wait, which is why no stop token is needed here.
    auto feuille = Shared::Documents::montrerDevis(this, std::move(donnees), std::move(services));
    co_await std::move(feuille);
}

QCoro::Task<void> DevisDetailScreen::transformer()
{
    if (!_devis || !_devis->enAttente() || _occupe)
        co_return;
    // A copy, because `refresh()` may replace or clear `_devis` while the questions about an
    // expired quote or a filled cart are open. When the user declines, the screen simply stays.
    const Devis devis = *_devis;
    auto charge = chargerDevisEnCaisse(this, _container, devis);
    co_await std::move(charge);
}

// Asks first, then calls the server, then invalidates the providers. The screen can be closed
// during either wait, so what is needed afterwards is copied to locals beforehand, and members are
// touched after a wait only once `stop` has been tested.
QCoro::Task<void> DevisDetailScreen::annuler()
{
    if (!_devis || !_devis->enAttente() || _occupe)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    State::ProviderContainer &container = _container;
    const QString id = _devis->id;
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.message = u"Il ne pourra plus être transformé en vente."_s;
    options.retour = u"Garder le devis"_s;
    const QString titre = u"Annuler le devis "_s + reference(*_devis) + u" ?"_s;
    auto question = Shared::confirmer(this, u"Annuler le devis"_s, titre, options);
    const bool confirme = co_await std::move(question);
    // Tested before `_occupe` is set: a refusal leaves the buttons as they were, and a closed
    // screen leads to no cancellation on the server.
    if (!confirme || stop.stopRequested())
        co_return;
    _occupe = true;
    majBoutons();
    try {
        auto api = container.read(Remote::devisApiProvider);
        auto appel = api->annuler(id);
        co_await std::move(appel);
        // Done through the local `container` even if the screen has closed meanwhile: the quote is
        // cancelled on the server, and neither the detail nor the list may keep its former state.
        container.invalidate(devisDetailProvider(id));
        container.invalidate(devisListeProvider);
    } catch (const Async::Cancelled &) {
        // A cancelled task is not a failure to report, so it goes up without a message. This
        // handler must stay before the general one, which would otherwise catch it.
        throw;
    } catch (...) {
        // `current_exception` gives the error only while it is being handled, so the text is made
        // here. The message needs a living screen, hence the test that follows.
        const QString message = Core::messageErreur(std::current_exception());
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, message);
    }
    // Reached after success and after a reported error alike, so that a failed cancellation can be
    // tried again.
    if (!stop.stopRequested()) {
        _occupe = false;
        majBoutons();
    }
}

QWidget *ecranDevisListe(State::ProviderContainer &container, const Router::RouteState &)
{
    return new DevisListeScreen(container);
}

// The identifier comes from the route's `id` parameter, the part that the list appends to
// "/devis/".
QWidget *ecranDevisDetail(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new DevisDetailScreen(container, etat);
}

} // namespace Kovalu::Ventes

#include "moc_devis_screens.cpp"
