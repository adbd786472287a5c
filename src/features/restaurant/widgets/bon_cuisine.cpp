/*
 * Draws one kitchen slip as a card and lets the staff mark its lines ready or print it again. The
 * constructor builds an empty frame; afficher then fills it and rebuilds the lines only when the
 * data differs, while the waiting time is refreshed on every call. A tap on a line and the "Tout
 * est prêt" button both end in marquerPretes, which starts the write in the background. The card
 * does not alter its own lines after a write: they change when afficher receives new data.
 * Lateness is kept in _enRetard, which the waiting label and the painted border share.
 */
#include "features/restaurant/widgets/bon_cuisine.h"

#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/bons.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/widgets/choix_menu.h"
#include "features/restaurant/widgets/couleurs_restaurant.h"
#include "framework/async/task.h"
#include "framework/ui/lifetime_of.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/icone.h"
#include "shared/impression/thermal_print_service.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

namespace {

constexpr qreal kRayon = 16;

// One line of the slip; a line still in the kitchen takes a tap.
class LigneBon : public QWidget {
public:
    // Everything is read from the line here and nothing is updated later, so a changed line needs
    // a new widget. An empty surTap makes the line inert: no hand cursor, no reaction to a click.
    LigneBon(const Local::LocalLigneCommande &ligne, std::function<void()> surTap, QWidget *parent)
        : QWidget(parent), _surTap(std::move(surTap))
    {
        setObjectName(u"ligneBon"_s);
        const bool prete = ligne.statut == kLignePrete;
        setProperty("prete", prete);
        setAccessibleName(QString::number(ligne.quantite) + u" × "_s + ligne.nom);
        if (_surTap)
            setCursor(Qt::PointingHandCursor);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(0, 6, 0, 6);
        h->setSpacing(10);
        auto *icone = new Shared::Icone(prete ? Shared::Icones::succes : Shared::Icones::horloge, 24,
                                        QColor::fromRgba(prete ? Couleurs::vertVif : Couleurs::encreEteinte), prete, this);
        icone->setObjectName(u"iconeLigne"_s);
        h->addWidget(icone, 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        auto *nom = Theme::texteSimple(accessibleName(), Styles::titleLarge().avecPoids(700), this);
        nom->setObjectName(u"nomLigne"_s);
        nom->setWordWrap(true);
        if (prete) {
            QFont barre = nom->font();
            barre.setStrikeOut(true);
            nom->setFont(barre);
        }
        v->addWidget(nom);
        auto ajouter = [&](const QString &texte, const QString &objet, const Theme::TextStyle &style) {
            auto *label = Theme::texteSimple(texte, style, this);
            label->setObjectName(objet);
            label->setWordWrap(true);
            v->addWidget(label);
        };
        // Two tests, because options that are present may still give an empty text, and an empty
        // label would leave a gap in the column.
        if (!ligne.optionsJson.isEmpty()) {
            if (const QString options = texteOptions(ligne.optionsJson); !options.isEmpty())
                ajouter(options, u"optionsLigne"_s, Styles::bodyMedium().avecCouleur(Couleurs::encreDouce));
        }
        if (const QString service = libelleService(ligne.service); !service.isEmpty())
            ajouter(service, u"serviceLigne"_s, Styles::bodyMedium().avecPoids(600).avecCouleur(kBleuCuisine));
        if (!ligne.note.isEmpty())
            ajouter(ligne.note, u"noteLigne"_s, Styles::bodyMedium().avecPoids(600).avecCouleur(Couleurs::ambreFonce));
        h->addLayout(v, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must fall inside the line, so a press can be abandoned by dragging off it
        // before letting go.
        if (_surTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _surTap();
    }

private:
    std::function<void()> _surTap;
};

// The card may be gone when the write ends (its order left the screen): a failure is then dropped.
QCoro::Task<void> changerStatut(QWidget *carte, std::shared_ptr<ActionsRestaurant> actions, QStringList ligneIds)
{
    // Taken before the wait, while the card surely exists; afterwards the token is the only thing
    // consulted before the pointer is used again.
    const Ui::LifetimeOf vie(carte);
    const Async::StopToken stop = vie.token();
    try {
        auto ecriture = actions->statut(std::move(ligneIds), QString(kLignePrete));
        co_await std::move(ecriture);
    } catch (const Async::Cancelled &) {
        // Cancellation is passed on rather than caught below, where it would be shown to the staff
        // as an error.
        throw;
    } catch (...) {
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(carte, Core::messageErreur(std::current_exception()));
    }
}

} // namespace

qint64 minutesDAttente(const QDateTime &debut, const QDateTime &maintenant)
{
    // Whole minutes, rounded down: 119 seconds give 1. A start later than the current time, as
    // with clocks that disagree, gives 0 instead of a negative wait.
    return std::max<qint64>(0, debut.secsTo(maintenant) / 60);
}

QString texteAttente(qint64 minutes)
{
    return minutes >= 1 ? QString::number(minutes) + u" min"_s : u"à l'instant"_s;
}

QString libelleService(qint64 service)
{
    // A slip names only a course; what is served at once carries no label.
    return service > 0 ? libelleMoment(service) : QString();
}

BonCuisine::BonCuisine(State::ProviderContainer &container, QWidget *parent) : QFrame(parent), _container(container)
{
    setObjectName(u"bonCuisine"_s);
    // paintEvent draws the rounded background itself, so the style is not asked to paint one.
    setAttribute(Qt::WA_StyledBackground, false);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 12, 16, 16);
    colonne->setSpacing(6);

    auto *tete = new QHBoxLayout;
    tete->setSpacing(8);
    _titre = Theme::texteSimple({}, Styles::titleMedium().avecPoids(600), this);
    _titre->setObjectName(u"titreBon"_s);
    // The title's own width is ignored, so a long one is cut to the space left instead of widening
    // the card or pushing out the wait and the print button.
    _titre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tete->addWidget(_titre, 1);
    _attente = Theme::texteSimple({}, Styles::labelLarge(), this);
    _attente->setObjectName(u"attenteBon"_s);
    tete->addWidget(_attente);
    auto *imprimer = new QToolButton(this);
    imprimer->setObjectName(u"reimprimerBon"_s);
    imprimer->setText(QString(QChar(Shared::Icones::imprimer)));
    imprimer->setFont(Theme::iconFont(22));
    imprimer->setToolTip(u"Réimprimer ce bon"_s);
    imprimer->setAccessibleName(u"Réimprimer ce bon"_s);
    imprimer->setFixedSize(40, 40);
    imprimer->setCursor(Qt::PointingHandCursor);
    imprimer->setStyleSheet(u"QToolButton { border: none; border-radius: 20px; color: %1; } QToolButton:hover { background: %2; }"_s
                                .arg(QColor::fromRgba(Couleurs::encreDouce).name(),
                                     QColor::fromRgba(Couleurs::survol).name(QColor::HexArgb)));
    connect(imprimer, &QToolButton::clicked, this, [this] { reimprimer(); });
    tete->addWidget(imprimer);
    colonne->addLayout(tete);

    _serveur = Theme::texteSimple({}, Styles::bodySmall().avecCouleur(Couleurs::encreLegere), this);
    _serveur->setObjectName(u"serveurBon"_s);
    colonne->addWidget(_serveur);
    auto *trait = new QFrame(this);
    trait->setFrameShape(QFrame::HLine);
    trait->setStyleSheet(u"color: #EDEBE6;"_s);
    colonne->addWidget(trait);

    _defilement = new QScrollArea(this);
    _defilement->setObjectName(u"lignesBon"_s);
    _defilement->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, which lets the long names wrap; with the
    // horizontal bar off, wider content could not be reached.
    _defilement->setWidgetResizable(true);
    _defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _defilement->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    colonne->addWidget(_defilement, 1);

    // The ids are gathered at the click, from the data last shown: with three lines of which one
    // is ready, two are sent. The button exists before the first afficher, hence the test on
    // _donnees.
    _toutPret = new Shared::AppButton(u"Tout est prêt"_s, [this] {
        if (!_donnees)
            return;
        QStringList ids;
        for (const Local::LocalLigneCommande &ligne : _donnees->lignes)
            if (ligne.statut == kLigneEnCuisine)
                ids << ligne.id;
        marquerPretes(ids);
    }, Shared::AppButtonVariant::primary, this);
    _toutPret->setObjectName(u"toutEstPret"_s);
    _toutPret->setFullWidth(true);
    colonne->addWidget(_toutPret);
}

void BonCuisine::afficher(DonneesBon donnees, const QDateTime &maintenant)
{
    // Equal data keeps the existing line widgets, and with them the scroll position; only the wait
    // moves on. Whatever the comparison of DonneesBon ignores would not refresh the card.
    if (_donnees && *_donnees == donnees) {
        actualiserAttente(maintenant);
        return;
    }
    // Stored first, because construireLignes and actualiserAttente below both read _donnees.
    _donnees = std::move(donnees);
    _titre->setText(_donnees->titre);
    const QString serveur = _donnees->commande.commande().serveurNom;
    _serveur->setText(serveur);
    _serveur->setVisible(!serveur.isEmpty());
    const bool enCuisine = std::any_of(_donnees->lignes.begin(), _donnees->lignes.end(), [](const auto &l) {
        return l.statut == kLigneEnCuisine;
    });
    _toutPret->setVisible(enCuisine);
    construireLignes();
    actualiserAttente(maintenant);
}

void BonCuisine::actualiserAttente(const QDateTime &maintenant)
{
    if (!_donnees)
        return;
    const qint64 minutes = minutesDAttente(_donnees->debut, maintenant);
    const QString texte = texteAttente(minutes);
    if (_attente->text() != texte)
        _attente->setText(texte);
    // Styles only when lateness flips: a style sheet set on every card at each state costs the grid.
    const bool retard = minutes >= kMinutesRetard;
    // The empty style sheet marks a label that was never styled: without that test, a first call
    // whose lateness equals the current _enRetard would leave it without its colour.
    if (_attente->styleSheet().isEmpty() || retard != _enRetard) {
        _enRetard = retard;
        _attente->setFont(Styles::labelLarge().avecPoids(retard ? 700 : 500).font());
        // A style sheet colour: the grid sits in a styled scroll area, whose style ignores later palettes.
        _attente->setStyleSheet(u"color: %1;"_s.arg(QColor::fromRgba(retard ? Couleurs::erreur : Couleurs::encreLegere).name()));
        setProperty("enRetard", retard);
        // The border's colour and thickness come from _enRetard in paintEvent, so a flip needs a
        // repaint.
        update();
    }
}

// Needs _donnees to be set, as it is dereferenced without a test. The lines are replaced as a
// whole, not matched with the previous ones.
void BonCuisine::construireLignes()
{
    auto *contenu = new QWidget;
    contenu->setObjectName(u"contenuBon"_s);
    auto *v = new QVBoxLayout(contenu);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const Local::LocalLigneCommande &ligne : _donnees->lignes) {
        std::function<void()> surTap;
        // The id is copied into the callback, since the line it comes from goes away when _donnees
        // is replaced. A line in any other state keeps an empty callback.
        if (ligne.statut == kLigneEnCuisine)
            surTap = [this, id = ligne.id] { marquerPretes({id}); };
        v->addWidget(new LigneBon(ligne, std::move(surTap), contenu));
    }
    // Takes up the spare height, so a short slip keeps its lines together at the top.
    v->addStretch();
    // The scroll area deletes the content it replaces.
    _defilement->setWidget(contenu);
    // Owned by the scroll area; it must be set again at each rebuild, as the previous content is
    // deleted.
    _lignes = contenu;
}

void BonCuisine::marquerPretes(QStringList ligneIds)
{
    if (ligneIds.isEmpty())
        return;
    // The card passes itself so that the task can follow its lifetime and show an error on it.
    // Nothing here blocks a second tap while the write is under way.
    Async::launch(changerStatut(this, _container.read(actionsRestaurantProvider), std::move(ligneIds)));
}

void BonCuisine::reimprimer()
{
    if (!_donnees)
        return;
    auto service = _container.read(Shared::Impression::thermalPrintServiceProvider);
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    // Prints the slip as last shown, with its ready lines too, and with the time of the click
    // rather than that of the last refresh.
    Async::launch(reimprimerBon(this, std::move(service), _donnees->commande, _donnees->lignes, _donnees->titre,
                                maintenant));
}

void BonCuisine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal epaisseur = _enRetard ? 2 : 1;
    // A pen straddles its path, so the frame is inset by half its thickness, 1 for a late card and
    // 0.5 otherwise; without this the outer half would be clipped at the widget's edge.
    const QRectF cadre = QRectF(rect()).adjusted(epaisseur / 2, epaisseur / 2, -epaisseur / 2, -epaisseur / 2);
    p.setPen(QPen(QColor::fromRgba(_enRetard ? Couleurs::erreur : Couleurs::bordure), epaisseur));
    p.setBrush(QColor::fromRgba(Couleurs::blanc));
    p.drawRoundedRect(cadre, kRayon, kRayon);
}

} // namespace Kovalu::Restaurant

#include "moc_bon_cuisine.cpp"
