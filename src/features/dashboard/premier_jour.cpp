/*
 * Reads four facts about the current shop plus its dismissal flag, and draws them as a checklist
 * card. The provider does the reading; the card watches it, keeps a copy of the facts last drawn,
 * and rebuilds its content only when a new reading differs. Fresh facts come from invalidating the
 * provider, which the card does when its page shows it and once the product page closes, and which
 * a dismissal does after it is stored. A tap on an open step starts the product page or goes
 * through the replaceable `allerA`.
 */
#include "features/dashboard/premier_jour.h"

#include "core/errors/app_exception.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/activite/activite.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "shared/app_snackbar.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovalu::Dashboard {

namespace {

// Alpha is dropped: `name()` gives "#rrggbb", the form inserted into the style sheets below.
QString couleur(QRgb c)
{
    return QColor::fromRgba(c).name();
}

// One row of the checklist. `libelle` holds UTF-8 bytes, hence the `fromUtf8` at each use; `icone`
// is drawn only while the step is open, a done step getting the check instead.
struct Etape {
    bool fait;
    const char *libelle;
    char16_t icone;
};

} // namespace

int PremierJour::faits() const
{
    // Each flag counts for 1 or 0 and `masque` stays out of the sum. With products in and the till
    // opened, 1 + 1 + 0 + 0 gives 2, shown as "2/4"; at 4 `aAfficher` turns false.
    return int(aDesProduits) + int(caisseOuverte) + int(premiereVente) + int(caisseFermee);
}

const State::FutureProvider<std::optional<PremierJour>> premierJourProvider{
    [](State::Ref &ref) -> QCoro::Task<std::optional<PremierJour>> {
        (void)ref.watch(Auth::currentBoutiqueIdProvider);
        // Watched, like the shop id above, so that a change of either runs the reading again.
        // `ref` is used only before the first suspension; what follows works on these locals.
        auto db = ref.watch(Local::appDatabaseProvider);
        auto store = ref.read(Core::secureStorageProvider);
        auto &container = ref.container();
        // The value of the watched id is thrown away: the id used below comes from this wait,
        // which may end without a shop.
        auto attente = Auth::attendreBoutiqueCourante(container);
        const std::optional<QString> boutique = co_await std::move(attente);
        if (!boutique)
            co_return std::nullopt;
        bool masque = false;
        try {
            auto lecture = store->getPremierJourMasque(*boutique);
            masque = co_await std::move(lecture);
        } catch (const Core::AppException &) {
            // Unreadable: the card shows, which costs less than hiding a new shop's guide.
        }
        // Not caught, unlike the flag's failure: an error here ends the reading as an error
        // instead of passing for four steps left to do.
        auto lecture = db->premiersPas(*boutique);
        const Local::OperationsCaisse::PremiersPas pas = co_await std::move(lecture);
        PremierJour jour;
        jour.aDesProduits = pas.produit;
        jour.caisseOuverte = pas.session;
        jour.premiereVente = pas.vente;
        jour.caisseFermee = pas.sessionFermee;
        jour.masque = masque;
        co_return jour;
    },
    {.name = QStringLiteral("premierJour"), .autoDispose = true}};

QCoro::Task<void> masquerPremierJour(State::ProviderContainer &container)
{
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return;
    auto store = container.read(Core::secureStorageProvider);
    auto ecriture = store->masquerPremierJour(*boutique);
    co_await std::move(ecriture);
    // Must follow the finished write: a reading started earlier could still find the old flag and
    // keep the card up. A write that throws skips this line and its exception goes to the caller.
    container.invalidate(premierJourProvider);
}

CartePremierJour::CartePremierJour(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("CartePremierJour"));
    // The router is looked up at the tap, not now, since the card may not yet sit under one while
    // it is being built. Without a router the tap does nothing.
    allerA = [this](const QString &route) {
        if (auto *routeur = Router::Router::of(this))
            routeur->go(route);
    };
    // A vertical `Maximum` keeps the page's layout from stretching the card beyond its size hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    // Nothing to show until the facts are in: no room taken meanwhile.
    setVisible(false);
    // Comes last because `refresh()` may add the card to `_colonne`, which has to exist by then.
    _watch.refresh();
}

void CartePremierJour::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown with its page (a tab shown again, or the first time its page shows), not by its own
    // reading: the facts may have changed since they were read.
    if (!_seMontre)
        _container.invalidate(premierJourProvider);
}

void CartePremierJour::refresh()
{
    // Read through the watcher, not the container, so that later changes of the provider lead back
    // here.
    const auto &valeur = _watch(premierJourProvider);
    const auto &jour = valeur.valueOrNull();
    // A new reading after a dismissal or the catalogue: the last facts stay up while it runs.
    if (valeur.isLoading() && _affiche)
        return;
    // Two levels of absence, tested in this order before the facts are touched: `jour` is empty
    // without a value, `*jour` is empty without a current shop. Facts that are dismissed or
    // complete hide the card as well.
    if (!jour || !*jour || !(*jour)->aAfficher()) {
        // Forgetting the facts makes the next ones to show differ from `_affiche`, so they pass
        // the equality test below and make the card visible again.
        _affiche.reset();
        setVisible(false);
        return;
    }
    // Equal facts keep the present widgets, and with them the keyboard focus. Nothing needs
    // showing either: `_affiche` is filled only on the path that ends by showing the card.
    if (_affiche == **jour && _contenu)
        return;
    _affiche = **jour;
    reconstruire(**jour);
    // When the parent is visible, `setVisible(true)` runs `showEvent` before it returns. The flag
    // marks that event as the card's own, so that facts just read are not read a second time.
    // Under a hidden parent no event comes now; it comes later with the page, with the flag down,
    // and then the facts are read again.
    _seMontre = true;
    setVisible(true);
    _seMontre = false;
}

// Builds the whole card for one set of facts. The handlers keep the state each step had at this
// moment, which holds because a change of facts replaces every row.
void CartePremierJour::reconstruire(const PremierJour &jour)
{
    // Rebuilt on a later turn than any tap on it (the watcher coalesces): gone at once.
    delete _contenu;
    auto *carte = new QWidget(this);
    _contenu = carte;
    carte->setObjectName(QStringLiteral("cartePremierJour"));
    // Lets a plain QWidget paint the background given by its style sheet; the `#cartePremierJour`
    // selector keeps the border off the children.
    carte->setAttribute(Qt::WA_StyledBackground);
    carte->setStyleSheet(QStringLiteral("QWidget#cartePremierJour { background: %1; border: 1px solid %2; border-radius: 16px; }")
                             .arg(couleur(Theme::Couleurs::blanc), couleur(Theme::Couleurs::bordure)));
    auto *colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(16, 14, 16, 8);
    colonne->setSpacing(4);

    auto *entete = new QHBoxLayout;
    entete->setSpacing(10);
    entete->addWidget(new Shared::Icone(Shared::Icones::inventaire, 22, QColor::fromRgba(Theme::Couleurs::vert), false, carte));
    auto *titre = Theme::texteSimple(QStringLiteral("Mon premier jour"), Theme::Styles::titleMedium(), carte);
    titre->setObjectName(QStringLiteral("titre"));
    entete->addWidget(titre, 1);
    auto *compte = Theme::texteSimple(QString::number(jour.faits()) + QStringLiteral("/4"),
                                      Theme::Styles::titleMedium().avecCouleur(Theme::Couleurs::vert), carte);
    compte->setObjectName(QStringLiteral("compte"));
    entete->addWidget(compte);
    colonne->addLayout(entete);
    colonne->addSpacing(6);

    // The position in this array is the step's identity: the loop below expects four entries, the
    // object names run from etape_1 to etape_4, and the click handler picks its destination by
    // index. Moving a row means changing the `switch` too.
    const Etape etapes[] = {
        {jour.aDesProduits, "Mettre mes produits", Shared::Icones::stock},
        {jour.caisseOuverte, "Ouvrir ma caisse", Shared::Icones::caisse},
        {jour.premiereVente, "Faire ma première vente", Shared::Icones::panier},
        {jour.caisseFermee, "Fermer ma caisse le soir", Shared::Icones::cadenas},
    };
    for (int i = 0; i < 4; ++i) {
        const Etape &e = etapes[i];
        auto *bouton = new QPushButton(carte);
        bouton->setObjectName(QStringLiteral("etape_%1").arg(i + 1));
        // The button has no text of its own, only a label inside it, so a screen reader gets the
        // name from here.
        bouton->setAccessibleName(QString::fromUtf8(e.libelle));
        // A done step cannot be tapped; not disabled, so that its check keeps its green.
        bouton->setAttribute(Qt::WA_TransparentForMouseEvents, e.fait);
        // The mouse attribute above does not stop the keyboard: without `NoFocus` a done step
        // could still be reached with Tab.
        bouton->setFocusPolicy(e.fait ? Qt::NoFocus : Qt::StrongFocus);
        bouton->setProperty("fait", e.fait);
        bouton->setCursor(e.fait ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // A button's size hint comes from its own text and icon, not from a layout placed inside
        // it, so the row's height is set here: 48 leaves room for the 24 icon and the 4 + 4
        // margins.
        bouton->setMinimumHeight(48);
        bouton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 10px; text-align: left; }"
                                             "QPushButton:hover { background: %1; }")
                                  .arg(couleur(Theme::Couleurs::grisClair)));
        auto *l = new QHBoxLayout(bouton);
        l->setContentsMargins(4, 4, 4, 4);
        l->setSpacing(12);
        auto *icone = e.fait ? new Shared::Icone(Shared::Icones::succes, 24, QColor::fromRgba(Theme::Couleurs::vert), true, bouton)
                             : new Shared::Icone(e.icone, 24, QColor::fromRgba(Theme::Couleurs::encre), false, bouton);
        // Under the button's style sheet a palette colour does not reach the glyph.
        icone->setStyleSheet(QStringLiteral("color: %1;").arg(couleur(e.fait ? Theme::Couleurs::vert : Theme::Couleurs::encre)));
        l->addWidget(icone);
        auto *libelle = Theme::texteSimple(QString::fromUtf8(e.libelle),
                                           Theme::Styles::bodyMedium().avecCouleur(e.fait ? Theme::Couleurs::encreEteinte
                                                                                           : Theme::Couleurs::encre),
                                           bouton);
        libelle->setObjectName(QStringLiteral("libelle"));
        QFont police = libelle->font();
        police.setStrikeOut(e.fait);
        libelle->setFont(police);
        l->addWidget(libelle, 1);
        if (!e.fait)
            l->addWidget(new Shared::Icone(Shared::Icones::chevron, 20, QColor::fromRgba(Theme::Couleurs::encreLegere), false, bouton));
        // Icons and labels let the mouse through, so that a press anywhere on the row reaches the
        // button. Must run after the last child is added, or that child would be missed.
        for (QWidget *w : bouton->findChildren<QWidget *>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        const bool fait = e.fait;
        // `i` and `fait` are copied because the loop variable and `etapes` are gone when the click
        // comes. The test on `fait` also covers a click made from code, which needs neither mouse
        // nor focus.
        connect(bouton, &QPushButton::clicked, this, [this, i, fait] {
            if (fait)
                return;
            switch (i) {
            case 0:
                Async::launch(mettreProduits());
                break;
            case 2:
                allerA(QStringLiteral("/caisse"));
                break;
            default:
                allerA(QStringLiteral("/sessions"));
                break;
            }
        });
        colonne->addWidget(bouton);
    }

    auto *pied = new QHBoxLayout;
    pied->addStretch();
    auto *masquer = new QPushButton(QStringLiteral("Je connais déjà"), carte);
    masquer->setObjectName(QStringLiteral("masquer"));
    masquer->setFlat(true);
    masquer->setCursor(Qt::PointingHandCursor);
    masquer->setFont(Theme::textFontPx(14, QFont::DemiBold));
    masquer->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }").arg(couleur(Theme::Couleurs::vert)));
    // `this->` is required: the local button `masquer` hides the method of the same name.
    connect(masquer, &QPushButton::clicked, this, [this] { Async::launch(this->masquer()); });
    pied->addWidget(masquer);
    colonne->addLayout(pied);
    _colonne->addWidget(carte);
    // A child given to a parent that is already visible starts hidden. While the card itself is
    // hidden, this only lets the content appear together with it.
    carte->show();
}

QCoro::Task<void> CartePremierJour::mettreProduits()
{
    // Taken before the wait, since the card may be deleted while the page is open: after the
    // `co_await` only this local is used, no member. The container has to outlive the page.
    State::ProviderContainer &container = _container;
    const Activite::OuvreurCatalogueMetier ouvrir = container.read(Activite::catalogueMetierProvider);
    auto page = ouvrir(this, container);
    co_await std::move(page);
    // Read again whether or not the card is still there: the next card reads fresh facts.
    container.invalidate(premierJourProvider);
}

QCoro::Task<void> CartePremierJour::masquer()
{
    // Copied before the wait so that the error path can tell whether the card still exists before
    // passing `this` on. Success needs no step here: the dismissal invalidates the provider, and
    // the new facts hide the card through `refresh()`.
    const Async::StopToken stop = _lifetime.token();
    State::ProviderContainer &container = _container;
    try {
        auto tache = masquerPremierJour(container);
        co_await std::move(tache);
    } catch (const Core::AppException &e) {
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, e.message());
    }
}

} // namespace Kovalu::Dashboard

#include "moc_premier_jour.cpp"
