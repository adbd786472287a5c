/*
 * Draws one order line as a row and turns taps on it into writes through the actions provider.
 * Every visible change goes through a full rebuild of the content from the stored line, the right
 * to cash in and the quantity asked last. The coroutines share one pattern: check the line, take a
 * stop token, copy the line, wait for a sheet or a write, and touch the row again only if the
 * token has not been stopped. The quantity is drawn ahead of its write; a new note, course, offer
 * or status shows once the stored line comes back through afficher.
 */
#include "features/restaurant/widgets/ligne_article.h"

#include "features/restaurant/actions.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/widgets/choix_menu.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/confirmation.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

namespace {

// Decides which controls construire draws, and is asked again when a handler starts, because the
// line may have changed status since the row was drawn.
bool modifiable(const Local::LocalLigneCommande &ligne)
{
    return ligne.statut == u"A_ENVOYER"_s;
}

// The name, options, course and note of a line; a tap opens the note while the line can change.
class BlocTexte : public QWidget {
public:
    // An empty action makes the block inert: no hand cursor, and releases are ignored.
    BlocTexte(std::function<void()> action, QWidget *parent) : QWidget(parent), _action(std::move(action))
    {
        setObjectName(u"blocTexte"_s);
        if (_action)
            setCursor(Qt::PointingHandCursor);
    }
    bool tappable() const { return bool(_action); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Sliding off the block before letting go cancels the tap, since the release must still
        // fall inside it.
        if (_action && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _action();
    }

private:
    std::function<void()> _action;
};

// The glyph is drawn with the icon font and means nothing when read aloud, so the tooltip text
// doubles as the accessible name.
QToolButton *boutonIcone(char16_t glyphe, const QString &infobulle, const QString &nom, QRgb couleur, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setText(QString(QChar(glyphe)));
    bouton->setFont(Theme::iconFont(22));
    bouton->setToolTip(infobulle);
    bouton->setAccessibleName(infobulle);
    bouton->setAutoRaise(true);
    bouton->setFixedSize(36, 36);
    // QColor::name() gives #RRGGBB, so an alpha in the colour passed is dropped. The menu arrow is
    // hidden because the glyph already stands for the menu.
    bouton->setStyleSheet(u"QToolButton { color: %1; border: none; background: transparent; } QToolButton:disabled { color: #C9C3BC; }"
                                     "QToolButton::menu-indicator { image: none; width: 0; }"_s.arg(
        QColor::fromRgba(couleur).name()));
    return bouton;
}

// The courses a line can be served at, as the sheet lists them.
class FeuilleMoment : public QWidget {
public:
    // The click handlers keep a reference to the dialogue, so it must live at least as long as
    // these buttons.
    FeuilleMoment(Shared::Dialogue &dialogue, qint64 actuel)
    {
        setObjectName(u"feuilleMoment"_s);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(12, 4, 12, 16);
        v->setSpacing(0);
        // Course 0 is the choice of no particular course: construire draws no chip for it.
        for (qint64 service = 0; service <= 3; ++service) {
            auto *rangee = new QPushButton(this);
            rangee->setObjectName(u"moment_"_s + QString::number(service));
            rangee->setFlat(true);
            rangee->setMinimumHeight(48);
            rangee->setStyleSheet(u"QPushButton { text-align: left; padding: 0 12px; }"_s);
            // A stored course outside 1 to 3 ticks the first row: 2 ticks row 2, while 7 or -1 is
            // treated as 0.
            const bool choisi = service == (actuel >= 1 && actuel <= 3 ? actuel : 0);
            rangee->setText(libelleMoment(service) + (choisi ? u"  ✓"_s : QString()));
            rangee->setAccessibleDescription(choisi ? u"choisi"_s : QString());
            Theme::appliquerStyle(rangee, Styles::bodyLarge().avecCouleur(choisi ? Couleurs::vert : Couleurs::encre));
            // The number is the sheet's result. Choosing 0 is therefore a real answer, distinct
            // from dismissing the sheet, which gives changerMoment no value.
            connect(rangee, &QPushButton::clicked, this, [&dialogue, service] { dialogue.fermerAvec(service); });
            v->addWidget(rangee);
        }
    }
};

} // namespace

// The row stays empty until the first call to afficher; ligne() must not be called before that, as
// it dereferences the optional line.
LigneArticle::LigneArticle(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container)
{
    setObjectName(u"ligneArticle"_s);
    _racine = new QHBoxLayout(this);
    _racine->setContentsMargins(0, 6, 0, 6);
}

void LigneArticle::afficher(const Local::LocalLigneCommande &ligne, bool encaisse)
{
    // Rebuilding destroys the buttons and any open menu, so an identical line with the same right
    // leaves the row alone.
    if (_ligne && *_ligne == ligne && _encaisse == encaisse)
        return;
    _ligne = ligne;
    _encaisse = encaisse;
    // While writes are under way the stored quantity may lag behind the taps. With 2 stored and
    // two quick taps on plus, a stored 3 may arrive while 4 is asked: the row keeps 4, remembers
    // that a line came in, and lets ecrireQuantite settle it. The other fields of the new line are
    // drawn at once.
    if (_ecrituresEnCours == 0)
        _quantite = ligne.quantite;
    else
        _relueEnEcriture = true;
    construire();
}

// Needs _ligne to be set. Rebuilds the whole row, which spares each control from having its own
// update path.
void LigneArticle::construire()
{
    // This often runs inside the click of a button that belongs to the old content, so deleting it
    // on the spot would destroy the sender during its own signal. Hiding it first keeps the old
    // and new content from showing side by side until the event loop deletes it.
    if (_contenu) {
        _contenu->hide();
        _contenu->deleteLater();
    }
    const Local::LocalLigneCommande &ligne = *_ligne;
    const bool editable = modifiable(ligne);
    setProperty("ligneId", ligne.id);
    setAccessibleName(ligne.nom);
    _contenu = new QWidget(this);
    _racine->addWidget(_contenu);
    auto *h = new QHBoxLayout(_contenu);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);

    // The handlers capture the row and not the line, so a tap works on the line held at that
    // moment.
    auto *bloc = new BlocTexte(editable ? std::function<void()>([this] { Async::launch(modifierNote()); })
                                        : std::function<void()>(),
                               _contenu);
    auto *textes = new QVBoxLayout(bloc);
    textes->setContentsMargins(0, 0, 0, 0);
    textes->setSpacing(2);
    // The asked quantity is drawn, not ligne.quantite, so the title follows the taps before the
    // write is done.
    auto *titre = Theme::texteSimple(QString::number(_quantite) + u" × "_s + ligne.nom, Styles::bodyLarge().avecPoids(600), bloc);
    titre->setObjectName(u"titreLigne"_s);
    titre->setWordWrap(true);
    textes->addWidget(titre);
    if (!ligne.optionsJson.isEmpty()) {
        auto *options = Theme::texteSimple(texteOptions(ligne.optionsJson),
                                           Styles::bodySmall().avecCouleur(Couleurs::encreLegere), bloc);
        options->setObjectName(u"optionsLigne"_s);
        options->setWordWrap(true);
        textes->addWidget(options);
    }
    if (ligne.service > 0) {
        auto *puce = new QToolButton(bloc);
        puce->setObjectName(u"momentLigne"_s);
        puce->setText(libelleMoment(ligne.service));
        // On a sent line the chip stays as plain information: disabled, it takes the grey style
        // and emits no click.
        puce->setEnabled(editable);
        puce->setStyleSheet(u"QToolButton { background: #FFF3DC; color: #B86E00; border-radius: 8px; padding: 1px 8px; }"
                            "QToolButton:disabled { background: #F0EFEB; color: #6E6257; }"_s);
        Theme::appliquerStyle(puce, Styles::labelSmall());
        connect(puce, &QToolButton::clicked, this, [this] { Async::launch(changerMoment()); });
        textes->addWidget(puce, 0, Qt::AlignLeft);
    }
    // An empty note shows the invitation to add one while the line can change, and takes no room
    // afterwards.
    if (!ligne.note.isEmpty() || editable) {
        auto *note = Theme::texteSimple(ligne.note.isEmpty() ? u"Ajouter une note"_s : ligne.note,
                                        Styles::bodySmall().avecCouleur(ligne.note.isEmpty() ? Couleurs::encreEteinte
                                                                                             : Couleurs::ambreFonce),
                                        bloc);
        note->setObjectName(u"noteLigne"_s);
        note->setWordWrap(true);
        textes->addWidget(note);
    }
    h->addWidget(bloc, 1);

    if (ligne.offert) {
        auto *offert = Theme::texteSimple(u"Offert"_s, Styles::bodyMedium().avecPoids(600).avecCouleur(Couleurs::vert), _contenu);
        offert->setObjectName(u"offertLigne"_s);
        h->addWidget(offert, 0, Qt::AlignTop);
    } else {
        // The amount uses the asked quantity too: at a unit price of 2500, going from 2 to 3 shows
        // 7500 at once.
        auto *montant = new Shared::AmountText(ligne.prixUnitaire * double(_quantite), Styles::chiffresCourant(), true, false,
                                               Qt::AlignRight | Qt::AlignVCenter, _contenu);
        montant->setObjectName(u"montantLigne"_s);
        h->addWidget(montant, 0, Qt::AlignTop);
    }

    if (editable) {
        auto *moins = boutonIcone(Shared::Icones::retirer, u"Un de moins"_s, u"unDeMoins"_s, Couleurs::encreDouce, _contenu);
        connect(moins, &QToolButton::clicked, this, [this] { changerQuantite(-1); });
        auto *plus = boutonIcone(Shared::Icones::ajouter, u"Un de plus"_s, u"unDePlus"_s, Couleurs::vert, _contenu);
        // The button greys out at the maximum; changerQuantite applies the same cap itself.
        plus->setEnabled(_quantite < ActionsRestaurant::kQuantiteMax);
        connect(plus, &QToolButton::clicked, this, [this] { changerQuantite(1); });
        h->addWidget(moins, 0, Qt::AlignTop);
        h->addWidget(plus, 0, Qt::AlignTop);
    } else if (ligne.statut == u"PRETE"_s) {
        auto *servi = boutonIcone(Shared::Icones::cocheCercle, u"Servi"_s, u"servi"_s, Couleurs::vert, _contenu);
        // The explicit this-> is needed because the local button hides the method of the same
        // name.
        connect(servi, &QToolButton::clicked, this, [this] { this->servi(); });
        h->addWidget(servi, 0, Qt::AlignTop);
    } else {
        h->addSpacing(8);
    }

    if (_encaisse) {
        auto *bouton = boutonIcone(Shared::Icones::options, u"Plus"_s, u"menuLigne"_s, Couleurs::encreDouce, _contenu);
        bouton->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(bouton);
        menu->setObjectName(u"menuArticle"_s);
        auto *offrirAction = menu->addAction(ligne.offert ? u"Ne plus offrir"_s : u"Offrir"_s);
        offrirAction->setData(u"offrir"_s);
        connect(offrirAction, &QAction::triggered, this, [this] { Async::launch(offrir()); });
        // A line that can still change has its quantity buttons instead; withdrawing one that has
        // left that state asks for a reason.
        if (!editable) {
            auto *retirerAction = menu->addAction(u"Retirer (avec motif)"_s);
            retirerAction->setData(u"retirer"_s);
            connect(retirerAction, &QAction::triggered, this, [this] { Async::launch(retirer()); });
        }
        bouton->setMenu(menu);
        h->addWidget(bouton, 0, Qt::AlignTop);
    }
    // A child created under a parent that is already visible starts hidden, so it is shown
    // explicitly.
    _contenu->show();
}

void LigneArticle::changerQuantite(int delta)
{
    if (!_ligne || !modifiable(*_ligne))
        return;
    // Starts from the quantity asked last: with 2 stored, two quick taps ask for 3 and then 4. At
    // the maximum, one more gives the same value and nothing is written.
    const qint64 voulue = std::min<qint64>(_quantite + delta, ActionsRestaurant::kQuantiteMax);
    if (voulue == _quantite)
        return;
    // The quantity and the counter must change before the write starts, because a QCoro task runs
    // as soon as it is called and the stored line may come back while it is under way. The write
    // receives the resulting quantity, not the step.
    _quantite = voulue;
    ++_ecrituresEnCours;
    construire();
    Async::launch(ecrireQuantite(*_ligne, int(voulue)));
}

// The line is taken by value because afficher may replace _ligne while the coroutine is suspended.
QCoro::Task<> LigneArticle::ecrireQuantite(Local::LocalLigneCommande ligne, int quantite)
{
    const Async::StopToken stop = _lifetime.token();
    auto actions = _container.read(actionsRestaurantProvider);
    std::exception_ptr echec;
    try {
        auto ecriture = actions->quantite(ligne, quantite);
        co_await std::move(ecriture);
    } catch (...) {
        // The failure is kept aside so that the counter goes down on this path as well; otherwise
        // afficher would go on ignoring the stored quantity.
        echec = std::current_exception();
    }
    // The row may be gone after the wait, so this test comes before any use of a member. A failure
    // is then dropped with it.
    if (stop.stopRequested())
        co_return;
    // A line stored while writes were under way waited for the last of them; without one, the
    // stored line that follows the write takes over (afficher).
    if (--_ecrituresEnCours == 0 && (_relueEnEcriture || echec)) {
        // _ligne holds the newest stored line, received during the writes or before them. If 4 was
        // asked from a stored 2 and the single write fails, the row goes back to 2.
        _relueEnEcriture = false;
        _quantite = _ligne->quantite;
        construire();
    }
    // Rethrown after the row is settled, so the failure still reaches whoever launched the task.
    if (echec)
        std::rethrow_exception(echec);
}

QCoro::Task<> LigneArticle::modifierNote()
{
    if (!_ligne || !modifiable(*_ligne))
        co_return;
    const Async::StopToken stop = _lifetime.token();
    // The sheet can stay open while afficher brings newer lines; the copy keeps the write tied to
    // the line that was tapped.
    const Local::LocalLigneCommande ligne = *_ligne;
    Shared::OptionsSaisie options;
    options.valeurInitiale = ligne.note;
    options.hint = u"Sans piment, bien cuit…"_s;
    options.validerLabel = u"OK"_s;
    auto saisie = Shared::demanderTexte(this, u"Note pour la cuisine"_s, options);
    const std::optional<QString> note = co_await std::move(saisie);
    // A dismissed sheet writes nothing. An empty text is not refused here, unlike the reasons
    // asked by offrir and retirer.
    if (stop.stopRequested() || !note)
        co_return;
    auto actions = _container.read(actionsRestaurantProvider);
    auto ecriture = actions->note(ligne, *note);
    co_await std::move(ecriture);
}

QCoro::Task<> LigneArticle::changerMoment()
{
    if (!_ligne || !modifiable(*_ligne))
        co_return;
    const Async::StopToken stop = _lifetime.token();
    const Local::LocalLigneCommande ligne = *_ligne;
    Shared::OptionsFeuille options;
    options.showDragHandle = true;
    const qint64 actuel = ligne.service;
    // The current course is captured by value, so building the sheet does not depend on the row's
    // line.
    auto feuille = Shared::afficherFeuille([actuel](Shared::Dialogue &d) { return new FeuilleMoment(d, actuel); }, this,
                                           options);
    const std::optional<QVariant> choisi = co_await std::move(feuille);
    if (stop.stopRequested() || !choisi)
        co_return;
    auto actions = _container.read(actionsRestaurantProvider);
    auto ecriture = actions->moment(ligne, choisi->toLongLong());
    co_await std::move(ecriture);
}

QCoro::Task<> LigneArticle::offrir()
{
    if (!_ligne)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    const Local::LocalLigneCommande ligne = *_ligne;
    auto actions = _container.read(actionsRestaurantProvider);
    // Taking an offer back needs no reason, so it is written at once with an empty one.
    if (ligne.offert) {
        auto reprise = actions->offrir(ligne, false, QString());
        co_await std::move(reprise);
        co_return;
    }
    Shared::OptionsSaisie options;
    options.label = u"Motif (obligatoire)"_s;
    options.hint = u"Anniversaire, client fidèle, retard…"_s;
    options.validerLabel = u"Offrir"_s;
    auto saisie = Shared::demanderTexte(this, u"Offrir « "_s + ligne.nom + u" »"_s, options);
    const std::optional<QString> motif = co_await std::move(saisie);
    // A reason made of spaces counts as none and ends the action without a write. The trim serves
    // the test; the text is passed on as typed.
    if (stop.stopRequested() || !motif || motif->trimmed().isEmpty())
        co_return;
    auto ecriture = actions->offrir(ligne, true, *motif);
    co_await std::move(ecriture);
}

QCoro::Task<> LigneArticle::retirer()
{
    // The guard is the reverse of the one in modifierNote: a line that can still change is refused
    // here.
    if (!_ligne || modifiable(*_ligne))
        co_return;
    const Async::StopToken stop = _lifetime.token();
    const Local::LocalLigneCommande ligne = *_ligne;
    Shared::OptionsSaisie options;
    options.label = u"Motif (obligatoire)"_s;
    options.hint = u"Client parti, erreur de commande…"_s;
    options.validerLabel = u"Retirer"_s;
    options.destructif = true;
    auto saisie = Shared::demanderTexte(this, u"Retirer « "_s + ligne.nom + u" »"_s, options);
    const std::optional<QString> motif = co_await std::move(saisie);
    if (stop.stopRequested() || !motif || motif->trimmed().isEmpty())
        co_return;
    auto actions = _container.read(actionsRestaurantProvider);
    // The action takes a list of lines; this row passes its own alone.
    std::vector<Local::LocalLigneCommande> lignes{ligne};
    auto ecriture = actions->annulerAvecMotif(std::move(lignes), *motif);
    co_await std::move(ecriture);
}

// The status is not checked here: construire draws this button for a PRETE line and no other. The
// row changes when the stored line comes back.
void LigneArticle::servi()
{
    if (!_ligne)
        return;
    auto actions = _container.read(actionsRestaurantProvider);
    Async::launch(actions->statut(QStringList{_ligne->id}, u"SERVIE"_s));
}

} // namespace Kovalu::Restaurant
