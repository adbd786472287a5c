/*
 * Shows the shop's supplier orders as a page that is rebuilt from the provider's current value. A
 * watcher calls refresh(), which keeps the header in step with the desktop or phone layout and
 * hands the list, the failure or the waiting state to a cross-fade. For a list, contenu() splits
 * the orders into open and finished and builds new widgets for the chosen group, so what must
 * survive a rebuild, such as that choice, lives in the screen. User actions lead back to the
 * provider by invalidating it, or on to other pages through the router.
 */
#include "features/arrivages/commandes_screen.h"

#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "features/arrivages/commandes.h"
#include "features/arrivages/elements.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/state/await_value.h"
#include "framework/ui/next_turn.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/ticket.h"
#include "shared/desktop/fenetre_bureau.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Arrivages {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;

// The card is returned without a parent, and the caller's layout takes it over. `maintenant` comes
// from outside so that one page judges all its orders at the same instant.
QWidget *carteCommande(const Remote::CommandeFournisseur &c, const QDateTime &maintenant, std::function<void()> ouvrir)
{
    auto *carte = new Carte(std::move(ouvrir));
    carte->setObjectName(u"carteCommande"_s);
    carte->setProperty("commandeId", c.id);
    auto *colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(16, 12, 16, 12);
    colonne->setSpacing(6);
    auto *haut = new QHBoxLayout;
    auto *nom = texte(c.fournisseurNom, Couleurs::encre, 15, true);
    nom->setObjectName(u"fournisseur"_s);
    // Ignored keeps a long supplier name from widening the card or pushing the badge out; the
    // stretch of 1 then gives the name the width left over.
    nom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    haut->addWidget(nom, 1);
    haut->addWidget(pastilleStatut(c, maintenant));
    colonne->addLayout(haut);
    QString ligne = c.reference().value_or(QString()) + u" · "_s + Core::dateFr(c.dateCommande, Core::FormatDate::Abregee);
    // The expected delivery matters only while goods can still arrive. The test on the optional
    // also has to come before it is dereferenced.
    if (c.ouverte() && c.dateLivraisonPrevue)
        ligne += u" · livraison "_s + Core::dateFr(*c.dateLivraisonPrevue, Core::FormatDate::Abregee);
    auto *infos = texte(ligne, Couleurs::encreDouce, 13);
    infos->setObjectName(u"infos"_s);
    colonne->addWidget(infos);
    const Avancement a = avancement(c);
    auto *progres = new QHBoxLayout;
    progres->setSpacing(10);
    auto *barre = new QProgressBar;
    barre->setObjectName(u"avancement"_s);
    barre->setTextVisible(false);
    barre->setFixedHeight(6);
    // The bar counts in thousandths because it takes whole numbers: 3 received of 8 gives 0.375,
    // so 375. An order with no quantities has a share of 0 and an empty bar.
    barre->setRange(0, 1000);
    barre->setValue(int(a.part() * 1000));
    barre->setStyleSheet(u"QProgressBar { background: %1; border: none; border-radius: 3px; }"
                         u" QProgressBar::chunk { background: %2; border-radius: 3px; }"_s.arg(
                             Theme::couleur(Couleurs::grisClair).name(), Theme::couleur(Couleurs::vert).name()));
    progres->addWidget(barre, 1);
    auto *recus = texte(QString::number(a.recus) + u" / "_s + QString::number(a.commandes) + u" reçus"_s, Couleurs::encreDouce, 12);
    recus->setObjectName(u"recus"_s);
    progres->addWidget(recus);
    colonne->addLayout(progres);
    auto *montant = texte(Shared::AmountText::format(c.montantTotal), Couleurs::encre, 15, true);
    montant->setObjectName(u"montant"_s);
    colonne->addWidget(montant);
    return carte;
}

} // namespace

CommandesScreen::CommandesScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"CommandesScreen"_s);
    // A QWidget subclass needs this attribute for the style sheet's background to be painted. In
    // the selector below, Qt writes the :: of a namespace as --.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Arrivages--CommandesScreen { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);
    _fondu = new Shared::FonduEnchaine(this);
    _colonne->addWidget(new Shared::LargeurLecture(_fondu, Shared::kLargeurLecture, this), 1);
    _flottant = new Shared::AppButton(u"Commander"_s, [this] { nouvelle(); }, Shared::AppButtonVariant::primary, this);
    _flottant->setObjectName(u"commanderFlottant"_s);
    _flottant->setIcone(Shared::Icones::ajouter);
    Shared::ancrerEnBasADroite(_flottant);
    _suivi = new Shared::SuiviBureau(this);
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { _watch.refresh(); });
    // Comes last because refresh() uses the cross-fade, the column and the floating button created
    // above. This first run also creates the header.
    _watch.refresh();
}

void CommandesScreen::construireEntete()
{
    // The old header is deleted from the event loop, not here, so one of its own events may still
    // be finishing. The QPointer is then set to the new header.
    if (_entete)
        _entete->deleteLater();
    QWidget *entete = nullptr;
    if (_bureau) {
        entete = new Shared::Desktop::PanneauControle(
            {.fil = {{u"Arrivages"_s}}, .onAction = [this] { nouvelle(); }, .libelleAction = u"Commander"_s});
    } else {
        auto *titre = texte(u"Arrivages"_s, Couleurs::encre, 22, true);
        titre->setContentsMargins(20, 16, 20, 8);
        entete = Shared::Desktop::titreAvecRetour(_container, titre);
    }
    entete->setObjectName(u"entete"_s);
    // Position 0 puts the header above the content, which the constructor has already added. The
    // insertion also makes the screen its parent.
    _colonne->insertWidget(0, entete);
    _entete = entete;
}

// Changes only which group is drawn: nothing is invalidated here. Choosing the group already shown
// rebuilds nothing.
void CommandesScreen::montrerTerminees(bool terminees)
{
    if (_terminees == terminees)
        return;
    _terminees = terminees;
    _watch.refresh();
}

QCoro::Task<void> CommandesScreen::actualiser()
{
    // Invalidating comes before waiting; the other way round, the wait could end on the list
    // already held.
    _container.invalidate(commandesProvider);
    auto attente = State::awaitValue(_container, commandesProvider);
    try {
        // Nothing after this wait touches the screen, and the coroutine does not keep the widget
        // alive. Code added below would need its own check that the screen still exists.
        co_await std::move(attente);
    } catch (const std::exception &) {
        // The error state shows it.
    }
}

void CommandesScreen::refresh()
{
    const bool bureau = Shared::estBureau(this);
    // The test for a missing header serves the first run: `_bureau` starts as false, so on a phone
    // the layout would look unchanged and no header would be built.
    if (!_entete || bureau != _bureau) {
        _bureau = bureau;
        construireEntete();
    }
    // On the desktop the header's panel already carries "Commander", so the floating button would
    // be a duplicate.
    _flottant->setVisible(!_bureau);
    const auto &commandes = _watch(commandesProvider);
    Shared::quandFondu(
        _fondu, commandes, [this](const QList<Remote::CommandeFournisseur> &liste) { return contenu(liste); },
        [this](std::exception_ptr e) -> QWidget * {
            return new Shared::EtatErreur(u"Les commandes ne s’affichent pas"_s,
                                          {.onRetry = [this] { _container.invalidate(commandesProvider); }, .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

QWidget *CommandesScreen::contenu(const QList<Remote::CommandeFournisseur> &commandes)
{
    // Read once per build, so the badges reflect the moment the page was built and do not change
    // by themselves as time passes.
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    QList<Remote::CommandeFournisseur> ouvertes;
    QList<Remote::CommandeFournisseur> terminees;
    double attendue = 0;
    for (const auto &c : commandes) {
        if (c.ouverte()) {
            ouvertes.append(c);
            // Counts what is still to come, by value: open orders of 50 000 with 20 000 received
            // and of 10 000 with nothing received add up to 40 000. A finished order adds nothing,
            // even if it was received in part.
            attendue += c.montantTotal - c.montantRecu;
        } else {
            terminees.append(c);
        }
    }
    auto *defilement = new QScrollArea;
    defilement->setObjectName(u"listeCommandes"_s);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(u"pageCommandes"_s);
    page->setStyleSheet(u"QWidget#pageCommandes { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(page);
    // The large bottom margin leaves room under the last card, where the floating button lies over
    // the page.
    colonne->setContentsMargins(16, 8, 16, 96);
    colonne->setSpacing(10);

    // The callbacks below hold this guarded pointer, which becomes null once the screen is
    // destroyed.
    QPointer<CommandesScreen> moi(this);
    // The orders live on the server only: this fetches them again.
    auto *actualiser = new Shared::AppButton(u"Actualiser"_s, [moi] {
        if (moi)
            Async::launch(moi->actualiser());
    }, Shared::AppButtonVariant::texte);
    actualiser->setObjectName(u"actualiser"_s);
    actualiser->setIcone(Shared::Icones::actualiser);
    actualiser->setCompact(true);
    colonne->addWidget(actualiser, 0, Qt::AlignRight);
    auto *chiffres = new QHBoxLayout;
    chiffres->setSpacing(10);
    auto *enAttente = new Shared::StatTile(u"En attente"_s, {.valeur = QString::number(ouvertes.size())});
    enAttente->setObjectName(u"enAttente"_s);
    auto *marchandise = new Shared::StatTile(u"Marchandise attendue"_s, {.montant = attendue});
    marchandise->setObjectName(u"marchandiseAttendue"_s);
    chiffres->addWidget(enAttente, 1);
    chiffres->addWidget(marchandise, 1);
    colonne->addLayout(chiffres);

    // Both counts are shown whichever group is selected, which is why the loop above sorts the
    // whole list and not just the visible part.
    const QString enCours = u"En cours ("_s + QString::number(ouvertes.size()) + u')';
    const QString finies = u"Terminées ("_s + QString::number(terminees.size()) + u')';
    auto *segments = new Shared::SelecteurPilule({{false, enCours}, {true, finies}}, _terminees);
    segments->setObjectName(u"groupes"_s);
    segments->setProperty("libelles", QStringList{enCours, finies});
    // The choice is copied out as a bool before the delay, because `v` is only a reference for the
    // duration of the signal.
    connect(segments, &Shared::SelecteurPilule::change, this, [moi](const QVariant &v) {
        // Rebuilt after the tap's own handling ends: the selector belongs to the content it replaces.
        Ui::onNextTurn(moi, [moi, t = v.toBool()] { moi->montrerTerminees(t); });
    });
    colonne->addWidget(segments);

    const auto &groupe = _terminees ? terminees : ouvertes;
    if (groupe.isEmpty()) {
        auto *vide = _terminees
                         ? new Shared::EtatVide(Shared::Icones::livraison, u"Aucune commande terminée"_s,
                                                {.message = u"Les commandes reçues ou annulées apparaîtront ici."_s})
                         : new Shared::EtatVide(Shared::Icones::livraison, u"Aucune commande en cours"_s,
                                                {.message = u"« Commander » prépare un bon de commande pour votre fournisseur."_s});
        vide->setObjectName(u"vide"_s);
        colonne->addWidget(vide);
    }
    // Each card's callback keeps its own copy of the identifier: `c` refers to a list local to
    // this method, gone by the time the card is tapped.
    for (const auto &c : groupe)
        colonne->addWidget(carteCommande(c, maintenant, [moi, id = c.id] {
            if (moi)
                moi->ouvrir(id);
        }));
    // Takes up the spare height, so that a few cards stay together at the top.
    colonne->addStretch();
    defilement->setWidget(page);
    return defilement;
}

// An order "42" opens "/stock/commandes/42". Without a router above the screen, the tap does
// nothing.
void CommandesScreen::ouvrir(const QString &id)
{
    if (auto *r = Router::Router::of(this))
        r->push(QString::fromLatin1(kCheminCommandes) + u'/' + id);
}

// This path has the fixed word "nouvelle" where ouvrir() puts an identifier, so the two routes
// must be kept apart wherever they are matched.
void CommandesScreen::nouvelle()
{
    if (auto *r = Router::Router::of(this))
        r->push(QString::fromLatin1(kCheminNouvelleCommande));
}

} // namespace Kovalu::Arrivages

#include "moc_commandes_screen.cpp"
