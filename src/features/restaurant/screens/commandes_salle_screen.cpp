/*
 * Shows the open orders as a column of tappable cards that follows two providers. The watcher runs
 * refresh(), which sorts the orders with commandesParUrgence and matches them against _cartes, the
 * cards kept by order id: known cards are updated and moved, new ones built, the rest removed. A
 * card receives its content through afficher() and remembers its last chips, so that it rebuilds
 * them only when they differ. Rank, age and chips come from free functions that hold no state.
 */
#include "features/restaurant/screens/commandes_salle_screen.h"

#include "core/horloge.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/screens/commande_screen.h"
#include "features/restaurant/widgets/couleurs_restaurant.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/appui.h"
#include "shared/etats.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace {

namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

} // namespace

// The first test that matches wins, so an order with one dish ready and the bill asked for ranks
// 0, not 1.
int rangCommande(const CommandeAvecLignes &commande)
{
    if (commande.nbPretes() > 0)
        return 0;
    if (commande.additionDemandee())
        return 1;
    if (commande.nbAEnvoyer() > 0)
        return 2;
    return 3;
}

std::vector<CommandeAvecLignes> commandesParUrgence(std::vector<CommandeAvecLignes> commandes)
{
    // Sorts light (rank, index) pairs instead of whole orders, and computes each rank once. With
    // ranks 3, 0, 0 and openings at 12:00, 12:10, 12:05, the indexes come out as 2, 1, 0.
    std::vector<std::pair<int, size_t>> cles;
    cles.reserve(commandes.size());
    for (size_t i = 0; i < commandes.size(); ++i)
        cles.emplace_back(rangCommande(commandes[i]), i);
    // The comparison reads the orders through their index, so none may be moved out before the
    // sort has ended. Equal rank and equal time keep the incoming order.
    std::stable_sort(cles.begin(), cles.end(), [&](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return commandes[a.second].commande().ouverteLe < commandes[b.second].commande().ouverteLe;
    });
    std::vector<CommandeAvecLignes> triees;
    triees.reserve(commandes.size());
    for (const auto &cle : cles)
        triees.push_back(std::move(commandes[cle.second]));
    return triees;
}

QString ageCommande(const QDateTime &ouverteLe, const QDateTime &maintenant)
{
    // The division drops the remainder: 59 s gives 0, 119 s gives 1. An opening time ahead of the
    // clock gives zero or less and reads "à l'instant". Minutes are not turned into hours: 135
    // stays "depuis 135 min".
    const qint64 minutes = ouverteLe.secsTo(maintenant) / 60;
    if (minutes < 1)
        return u"à l'instant"_s;
    return u"depuis "_s + QString::number(minutes) + u" min"_s;
}

// The order of the appends is the order on the card, and it also counts when afficher() compares
// two lists.
QList<PuceCommande> pucesCommande(const CommandeAvecLignes &commande)
{
    QList<PuceCommande> puces;
    if (const int pretes = commande.nbPretes(); pretes > 0)
        puces.append({QString::number(pretes) + (pretes >= 2 ? u" prêts"_s : u" prêt"_s), Couleurs::vert, Couleurs::vertPale});
    if (const int cuisine = commande.nbEnCuisine(); cuisine > 0)
        puces.append({QString::number(cuisine) + u" en cuisine"_s, kBleuCuisine, kBleuCuisinePale});
    if (const int aEnvoyer = commande.nbAEnvoyer(); aEnvoyer > 0)
        puces.append({QString::number(aEnvoyer) + u" à envoyer"_s, Couleurs::ambreFonce, Couleurs::ambrePale});
    // Tied to the presence of a payment, not to the amount: without one, what is left would only
    // repeat the total.
    if (!commande.paiements().isEmpty())
        puces.append({u"Reste "_s + Shared::AmountText::format(commande.reste(), true), Couleurs::brun, Couleurs::ambrePale});
    if (commande.additionDemandee())
        puces.append({u"Addition"_s, Couleurs::brun, Couleurs::ambrePale});
    return puces;
}

// --- CarteCommande ---------------------------------------------------------------------------

CarteCommande::CarteCommande(std::function<void()> action, QWidget *parent)
    : QWidget(parent), _action(std::move(action)), _appui(new Shared::Appui(this))
{
    setObjectName(u"carteCommande"_s);
    setCursor(Qt::PointingHandCursor);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 12, 16, 12);
    colonne->setSpacing(6);
    auto *haut = new QHBoxLayout;
    haut->setSpacing(8);
    _titre = Theme::texteSimple(QString(), Styles::bodyLarge().avecPoids(600), this);
    _titre->setObjectName(u"titre"_s);
    // With the width hint ignored, a long title cannot widen the card; it takes the room the total
    // leaves.
    _titre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    haut->addWidget(_titre, 1);
    _total = Theme::texteSimple(QString(), Styles::bodyLarge().avecPoids(600), this);
    _total->setObjectName(u"total"_s);
    haut->addWidget(_total);
    colonne->addLayout(haut);
    _infos = Theme::texteSimple(QString(), Styles::bodySmall().avecCouleur(Couleurs::encreLegere), this);
    _infos->setObjectName(u"infos"_s);
    colonne->addWidget(_infos);
    _puces = new QWidget(this);
    _puces->setObjectName(u"puces"_s);
    // Built on _puces, this becomes its layout, which afficher() gets back through
    // _puces->layout().
    auto *flux = new Shared::FlowLayout(6, 6, _puces);
    flux->setContentsMargins(0, 2, 0, 0);
    colonne->addWidget(_puces);
}

void CarteCommande::afficher(const CommandeAvecLignes &commande, const QString &titre, const QDateTime &maintenant)
{
    _titre->setText(titre);
    _total->setText(Shared::AmountText::format(commande.total()));
    QStringList infos;
    // A name made only of spaces counts as absent, so the line then starts with the age and has no
    // stray separator.
    if (const QString serveur = commande.commande().serveurNom.trimmed(); !serveur.isEmpty())
        infos << serveur;
    infos << ageCommande(commande.commande().ouverteLe, maintenant);
    _infos->setText(infos.join(u" · "_s));
    setAccessibleName(titre + u", "_s + _infos->text());
    const QList<PuceCommande> puces = pucesCommande(commande);
    _puces->setVisible(!puces.isEmpty());
    // Equality covers the text and both colours. Stopping here keeps the existing chip widgets
    // when only the title, total or age has changed.
    if (puces == _pucesAffichees)
        return;
    _pucesAffichees = puces;
    // Direct children are the chips alone; the layout is not a widget and stays. Deleting a chip
    // also takes it out of the layout, and the loop runs over its own list, which the deletions do
    // not alter.
    for (auto *ancienne : _puces->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete ancienne;
    for (const PuceCommande &puce : puces) {
        // The background goes before the ink here, the reverse of their order in PuceCommande.
        auto *pastille = new Shared::EtatPastille(puce.texte, QColor::fromRgba(puce.fond), QColor::fromRgba(puce.encre),
                                                  std::nullopt, _puces);
        pastille->setObjectName(u"puce"_s);
        _puces->layout()->addWidget(pastille);
    }
}

void CarteCommande::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Shared::Appui::Echelle echelle(painter, rect(), _appui->echelle());
    painter.setPen(QPen(QColor::fromRgba(Couleurs::bordure), 1));
    painter.setBrush(Qt::white);
    // A 1 px line is centred on its path, so the half-pixel inset keeps the border inside the
    // widget and on whole pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

void CarteCommande::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Sliding off the card before letting go cancels the tap. _action is tested because calling an
    // empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _action)
        _action();
}

// --- CommandesSalleScreen --------------------------------------------------------------------

CommandesSalleScreen::CommandesSalleScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"CommandesSalleScreen"_s);
    // A QWidget subclass needs this attribute to paint the background of its style sheet. In the
    // selector below, Qt writes "::" as "--".
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Restaurant--CommandesSalleScreen { background: %1; }"_s
                      .arg(QColor::fromRgba(Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *entete = new QWidget(this);
    entete->setObjectName(u"enteteCommandes"_s);
    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(20, 16, 16, 8);
    auto *titre = Theme::texteSimple(u"Commandes"_s, Styles::headlineSmall().avecTaille(22).avecPoids(700), entete);
    titre->setObjectName(u"titreCommandes"_s);
    ligne->addWidget(titre, 1);
    colonne->addWidget(entete);

    _pile = new QStackedWidget(this);
    auto *defilement = new QScrollArea;
    defilement->setObjectName(u"listeCommandes"_s);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(u"pageCommandes"_s);
    page->setStyleSheet(u"QWidget#pageCommandes { background: %1; }"_s.arg(QColor::fromRgba(Couleurs::fondPage).name()));
    auto *corps = new QVBoxLayout(page);
    corps->setContentsMargins(16, 16, 16, 16);
    corps->setSpacing(8);
    // A layout of its own, apart from the stretch in corps, so a card's index in it is the order's
    // rank.
    _liste = new QVBoxLayout;
    _liste->setSpacing(8);
    corps->addLayout(_liste);
    corps->addStretch(1);
    defilement->setWidget(page);
    // Must be the first page added: refresh() selects the list by index 0.
    _pile->addWidget(new Shared::LargeurLecture(defilement, Shared::kLargeurLecture));
    _vide = new Shared::EtatVide(Shared::Icones::carteRestaurant, u"Aucune commande en cours"_s,
                                 {.message = u"Ouvrez une table dans Salle pour prendre une commande."_s});
    _vide->setObjectName(u"videCommandes"_s);
    _pile->addWidget(_vide);
    colonne->addWidget(_pile, 1);
    // Comes last because refresh() uses _pile, _liste and _vide.
    _watch.refresh();
}

void CommandesSalleScreen::refresh()
{
    const auto &valeur = _watch(commandesEnCoursProvider);
    const auto &tables = _watch(tablesParIdProvider);
    // While there is no value, the list counts as empty: the empty page shows and existing cards
    // are removed. The sort works on a copy, not on the provider's list.
    const std::vector<CommandeAvecLignes> commandes =
        valeur.valueOrNull() ? commandesParUrgence(*valeur.valueOrNull()) : std::vector<CommandeAvecLignes>();
    if (commandes.empty()) {
        _pile->setCurrentWidget(_vide);
    } else {
        _pile->setCurrentIndex(0);
    }
    // One reading of the clock for the whole pass, so orders opened together show the same age.
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    QSet<QString> presentes;
    for (int i = 0; i < int(commandes.size()); ++i) {
        const CommandeAvecLignes &commande = commandes[size_t(i)];
        // operator[] inserts a null pointer for an unknown id, and the reference lets the creation
        // below fill that entry.
        CarteCommande *&carte = _cartes[commande.id()];
        if (!carte) {
            // The id is copied since the order is a local that will be gone when the tap comes.
            const QString id = commande.id();
            carte = new CarteCommande([this, id] { Async::launch(ouvrirCommande(_container, this, id)); });
            carte->setProperty("commandeId", id);
            ++_creees;
        }
        carte->afficher(commande, titreCommande(commande, tables), maintenant);
        // Gives -1 for a new card, which is then inserted. Slots before i are already right, so
        // from A, B, C to C, A, B only C moves. Cards of vanished orders are pushed behind the
        // others.
        if (_liste->indexOf(carte) != i)
            _liste->insertWidget(i, carte);
        presentes.insert(commande.id());
    }
    for (auto it = _cartes.begin(); it != _cartes.end();) {
        if (!presentes.contains(it.key())) {
            _liste->removeWidget(*it);
            (*it)->hide();
            (*it)->deleteLater();
            it = _cartes.erase(it);
        } else {
            ++it;
        }
    }
}

// The parent, when given, owns the screen; otherwise the caller does.
QWidget *ecranCommandesSalle(State::ProviderContainer &container, QWidget *parent)
{
    return new CommandesSalleScreen(container, parent);
}

} // namespace Kovalu::Restaurant

#include "moc_commandes_salle_screen.cpp"
