/*
 * Lets a shop edit its option groups on a working copy, then saves the whole list at once.
 * refresh() fills _groupes a single time; after that the cards, the templates and the editor page
 * change this copy and call modifier(), which marks it as changed, redraws the list and updates
 * the buttons. retour() settles what going back means, whether it comes from the arrow, the router
 * or Escape. Choosing a template, leaving and saving are coroutines that test their stop token
 * after waiting, before they touch the screen again. termine() announces the end, and the code
 * that opened the screen closes or deletes it.
 */
#include "features/restaurant/screens/options_menu_screen.h"

#include "features/catalogue/catalogue.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/screens/editeurs.h"
#include "features/restaurant/screens/options_menu_editeur.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/ui/next_turn.h"
#include "shared/app_button.h"
#include "shared/confirmation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/page_modale.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace {

using namespace Theme::Couleurs;

QString css(QRgb couleur)
{
    // name() gives #rrggbb, so any transparency in the colour is dropped.
    return QColor::fromRgba(couleur).name();
}

QStringList nomsChoix(const Remote::GroupeOptions &groupe)
{
    QStringList noms;
    for (const Remote::OptionMenu &option : groupe.options)
        noms << option.nom;
    return noms;
}

// One line of a card, cut with an ellipsis at whatever width the card has.
class LigneCoupee final : public QLabel {
public:
    // The full text stays in _texte because resizeEvent() replaces the label's own text with the
    // cut one; cutting that again would lose letters for good when the card widens.
    explicit LigneCoupee(QString texte) : _texte(std::move(texte))
    {
        // Ignored keeps a long text from imposing its width on the card, and keeps the setText()
        // done during a resize from asking for another width.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(_texte);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(_texte, Qt::ElideRight, width()));
    }

private:
    QString _texte;
};

// A group's card: a tap edits it, a drag moves it in the list.
class CarteGroupe final : public QFrame {
public:
    // Called on release with no drag, while the pointer is still inside the card.
    std::function<void()> surAppui;
    // Called at the end of a drag with the pointer's height on the screen, since the drop may fall
    // far outside this card.
    std::function<void(int yGlobal)> surLacher;

    explicit CarteGroupe(QWidget *parent = nullptr) : QFrame(parent)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            _depart = event->globalPosition().toPoint();
            _glisse = false;
        }
        QFrame::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Below the system's drag distance the gesture remains a tap, so a slightly shaky click
        // still opens the group. Once passed, it stays a drag even if the pointer comes back to
        // its start.
        if (_depart && !_glisse
            && (event->globalPosition().toPoint() - *_depart).manhattanLength() >= QApplication::startDragDistance()) {
            _glisse = true;
            setCursor(Qt::ClosedHandCursor);
        }
        QFrame::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !_depart) {
            QFrame::mouseReleaseEvent(event);
            return;
        }
        // The state is copied and reset before any callback runs, so the card is ready for another
        // press whatever the callback does.
        const bool glisse = _glisse;
        _depart.reset();
        _glisse = false;
        setCursor(Qt::PointingHandCursor);
        // The callbacks may rebuild the list, this card with it: nothing of it is touched after.
        if (glisse) {
            if (surLacher)
                surLacher(event->globalPosition().toPoint().y());
        } else if (rect().contains(event->position().toPoint()) && surAppui) {
            surAppui();
        }
    }

private:
    // Set only between a left press and its release; empty, moves and releases are left to QFrame.
    std::optional<QPoint> _depart;
    bool _glisse = false;
};

} // namespace

OptionsMenuScreen::OptionsMenuScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"OptionsMenuScreen"_s);
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Restaurant--OptionsMenuScreen { background: %1; }"_s.arg(css(fondPage)));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget;
    racine->addWidget(_pages);

    _pageListe = new QWidget;
    auto *colonne = new QVBoxLayout(_pageListe);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *tete = new QWidget;
    auto *ligneTete = new QHBoxLayout(tete);
    ligneTete->setContentsMargins(8, 8, 16, 4);
    ligneTete->setSpacing(8);
    auto *arriere = new QToolButton;
    arriere->setObjectName(u"retour"_s);
    arriere->setText(QString(QChar(Shared::Icones::retour)));
    arriere->setToolTip(u"Retour"_s);
    arriere->setFont(Theme::iconFont(22));
    arriere->setAutoRaise(true);
    arriere->setCursor(Qt::PointingHandCursor);
    // retour() returns true when it has dealt with the press itself, by closing the group page or
    // asking the question; only false means the screen may end.
    connect(arriere, &QToolButton::clicked, this, [this] {
        if (!retour())
            emit termine();
    });
    ligneTete->addWidget(arriere);
    auto *titre = new QLabel(u"Options et suppléments"_s);
    titre->setObjectName(u"titrePage"_s);
    Theme::appliquerStyle(titre, Theme::Styles::headlineSmall());
    ligneTete->addWidget(titre, 1);
    _ajouterBureau = new Shared::Desktop::BoutonFenetre(
        {.libelle = u"Ajouter"_s, .onPressed = [this] { ajouterModele(); }, .icone = Shared::Icones::ajouter});
    _ajouterBureau->setObjectName(u"ajouterBureau"_s);
    ligneTete->addWidget(_ajouterBureau);
    _enregistrerBureau = new Shared::Desktop::BoutonFenetre(
        {.libelle = u"Enregistrer"_s, .onPressed = [this] { enregistrer(); }, .icone = Shared::Icones::coche, .principal = true});
    _enregistrerBureau->setObjectName(u"enregistrerBureau"_s);
    ligneTete->addWidget(_enregistrerBureau);
    // Tall enough for the window buttons, which show only on the desktop layout.
    tete->setMinimumHeight(60);
    auto *cadreTete = new Shared::LargeurLecture(tete, Shared::kLargeurLecture, _pageListe);
    cadreTete->setMinimumHeight(60);
    colonne->addWidget(cadreTete);

    // The floating button sits over the list, above the bottom bar.
    auto *zone = new QWidget;
    auto *dansZone = new QVBoxLayout(zone);
    dansZone->setContentsMargins(0, 0, 0, 0);
    _fondu = new Shared::FonduEnchaine;
    dansZone->addWidget(_fondu);
    colonne->addWidget(zone, 1);

    _barreEnregistrer = new QWidget;
    auto *lignePied = new QHBoxLayout(_barreEnregistrer);
    lignePied->setContentsMargins(16, 8, 16, 16);
    _enregistrer = new Shared::AppButton(u"Enregistrer"_s, [this] { enregistrer(); });
    _enregistrer->setObjectName(u"enregistrer"_s);
    _enregistrer->setFullWidth(true);
    lignePied->addWidget(_enregistrer, 1);
    colonne->addWidget(_barreEnregistrer);
    _pages->addWidget(_pageListe);

    // A child of zone but in no layout, so it floats over the list instead of taking height from
    // it.
    _ajouter = new Shared::AppButton(u"Ajouter"_s, [this] { ajouterModele(); }, Shared::AppButtonVariant::primary, zone);
    _ajouter->setObjectName(u"ajouter"_s);
    _ajouter->setIcone(Shared::Icones::ajouter);
    Shared::ancrerEnBasADroite(_ajouter);

    // The layout can switch between desktop and narrow while the screen is open, and each one has
    // its own buttons.
    _suivi = new Shared::SuiviBureau(this);
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { majBoutons(); });
    majBoutons();
    // Has to follow the construction above: refresh() fills _fondu and can call majBoutons(),
    // which touches all the buttons.
    _watch.refresh();
    // Over the shell, the back button asks this screen first.
    Ui::onNextTurn(this, [this] {
        // isVisible() is tested first so that a hidden screen neither claims the back press nor
        // runs retour(), which could close a page or open the question.
        if (auto *routeur = Router::Router::of(this))
            routeur->addBackInterceptor(this, [this] { return isVisible() && retour(); });
    });
}

void OptionsMenuScreen::refresh()
{
    const auto &plats = _watch(Catalogue::stockProvider);
    QHash<QString, QString> noms;
    if (const auto &liste = plats.valueOrNull())
        for (const Local::LocalProduit &produit : *liste)
            noms.insert(produit.id, produit.nom);
    // The cards show dish names, so they are redrawn only when a name, or the set of dishes, has
    // really changed.
    const bool nomsChanges = noms != _nomsPlats;
    _nomsPlats = noms;
    // Once the copy is made, a later change of the provider no longer reaches _groupes and cannot
    // overwrite unsaved edits; only the dish names keep following.
    if (_charge) {
        if (nomsChanges)
            reconstruire();
        return;
    }
    // Copied once, and never before the shop's groups are known: saving an empty copy would
    // delete every group of the shop.
    const auto &groupes = _watch(groupesOptionsProvider);
    // A value still being reloaded is not taken: the copy is made once, so an outdated list would
    // stay for the whole visit.
    if (groupes.hasValue() && !groupes.isLoading()) {
        _groupes = *groupes.valueOrNull();
        _charge = true;
        // reconstruire() does nothing while _defile is null, so the scroll area has to be set
        // first.
        _defile = corpsEditeur(_fondu, u"corpsOptions"_s);
        reconstruire();
        majBoutons();
        return;
    }
    attendreListe(_fondu, groupes, [this] { _container.invalidate(groupesOptionsProvider); });
}

void OptionsMenuScreen::majBoutons()
{
    const bool bureau = Shared::estBureau(this);
    // Adding needs only the loaded list, while saving is also blocked as long as a save is
    // running.
    const bool actif = _charge && !_enregistrement;
    _ajouterBureau->setVisible(bureau);
    _ajouterBureau->setEnabled(_charge);
    _enregistrerBureau->setVisible(bureau && _modifie);
    _enregistrerBureau->setEnabled(actif);
    _enregistrerBureau->setEnCours(_enregistrement);
    // Hidden on an empty list, where the empty state offers its own button for the same action.
    _ajouter->setVisible(!bureau && _charge && !_groupes.isEmpty());
    _barreEnregistrer->setVisible(!bureau && _modifie);
    _enregistrer->setLoading(_enregistrement);
    _enregistrer->setEnabled(actif);
}

// To be called after _groupes has changed, since the cards are drawn from it and carry positions
// in it.
void OptionsMenuScreen::modifier()
{
    _modifie = true;
    reconstruire();
    majBoutons();
}

void OptionsMenuScreen::reconstruire()
{
    if (!_defile)
        return;
    // Every change replaces the whole list widget; the scroll position is read here and put back
    // at the end so that the view does not jump to the top.
    const int position = _defile->verticalScrollBar()->value();
    // These pointers lead to cards about to be deleted, and placeDeLacher() must not measure them.
    _cartes.clear();
    QWidget *corps = nullptr;
    if (_groupes.isEmpty()) {
        corps = new Shared::EtatVide(Shared::Icones::options, u"Proposez des choix avec vos plats"_s,
                                     {.message = u"Cuisson, accompagnement, sauce, suppléments payants."_s,
                                      .actionLabel = u"Ajouter des options"_s,
                                      .action = [this] { ajouterModele(); }});
        corps->setObjectName(u"videOptions"_s);
    } else {
        corps = new QWidget;
        corps->setObjectName(u"listeOptions"_s);
        auto *colonne = new QVBoxLayout(corps);
        // The wide bottom margin lets the last card scroll clear of the floating button.
        colonne->setContentsMargins(16, 8, 16, 88);
        colonne->setSpacing(10);
        for (int i = 0; i < _groupes.size(); ++i) {
            QWidget *c = carte(i);
            _cartes.append(c);
            colonne->addWidget(c);
        }
        colonne->addStretch();
    }
    // The old list goes after the click that changed it has returned.
    if (QWidget *ancien = _defile->takeWidget())
        ancien->deleteLater();
    // setWidget() deletes at once a widget the area still holds, possibly the card whose click is
    // being handled; that is why the old one was taken out first.
    _defile->setWidget(corps);
    _defile->verticalScrollBar()->setValue(position);
}

// The callbacks keep the group's position, not a reference, because _groupes may move its contents
// in memory. A position holds until the next change, which rebuilds all the cards through
// modifier().
QWidget *OptionsMenuScreen::carte(int index)
{
    const Remote::GroupeOptions &groupe = _groupes.at(index);
    auto *carte = new CarteGroupe;
    carte->setObjectName(u"carteGroupe"_s);
    carte->setProperty("groupe", groupe.nom);
    carte->setStyleSheet(u"#carteGroupe { background: white; border: 1px solid %1; border-radius: 12px; }"_s.arg(css(bordure)));
    carte->surAppui = [this, index] {
        // editer() receives a copy, so typing in the page leaves the list as it is until the page
        // gives its result.
        if (index < _groupes.size())
            editer(_groupes.at(index));
    };
    carte->surLacher = [this, index](int yGlobal) { deplacer(index, placeDeLacher(yGlobal)); };
    auto *ligne = new QHBoxLayout(carte);
    ligne->setContentsMargins(8, 10, 4, 10);
    ligne->setSpacing(8);
    auto *poignee = new Shared::Icone(Shared::Icones::echangeVertical, 20, QColor::fromRgba(encreLegere));
    poignee->setToolTip(u"Glisser pour déplacer"_s);
    ligne->addWidget(poignee, 0, Qt::AlignTop);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *nom = new QLabel(groupe.nom);
    nom->setObjectName(u"nomGroupe"_s);
    nom->setWordWrap(true);
    Theme::appliquerStyle(nom, Theme::Styles::titleSmall());
    textes->addWidget(nom);
    // Identifiers without a known name are skipped in the text only and stay in the group. While
    // the stock is loading the line can be empty; refresh() redraws it when the names arrive.
    // "Aucun plat" is kept for a group attached to no dish.
    QStringList plats;
    for (const QString &id : groupe.produitIds)
        if (const auto it = _nomsPlats.constFind(id); it != _nomsPlats.constEnd())
            plats << *it;
    const QStringList lignes{groupe.consigne(), nomsChoix(groupe).join(u", "_s),
                             groupe.produitIds.isEmpty() ? u"Aucun plat"_s : plats.join(u", "_s)};
    for (const QString &texte : lignes) {
        auto *l = new LigneCoupee(texte);
        l->setObjectName(u"detailGroupe"_s);
        Theme::appliquerStyle(l, Theme::Styles::bodySmall().avecCouleur(encreDouce));
        textes->addWidget(l);
    }
    ligne->addLayout(textes, 1);
    auto *retirer = new QToolButton;
    retirer->setObjectName(u"retirerGroupe"_s);
    retirer->setText(QString(QChar(Shared::Icones::supprimer)));
    retirer->setToolTip(u"Retirer"_s);
    retirer->setFont(Theme::iconFont(20));
    retirer->setAutoRaise(true);
    retirer->setCursor(Qt::PointingHandCursor);
    retirer->setStyleSheet(u"QToolButton { border: none; color: %1; padding: 6px; }"_s.arg(css(erreur)));
    connect(retirer, &QToolButton::clicked, this, [this, index] {
        if (index < _groupes.size()) {
            _groupes.removeAt(index);
            modifier();
        }
    });
    ligne->addWidget(retirer, 0, Qt::AlignTop);
    return carte;
}

// Counts the cards whose middle lies above the drop, the dragged one included, which gives a place
// from 0 to the number of cards. With middles at 100, 200 and 300, a drop at 250 gives 2;
// deplacerGroupe() then puts card 0 at index 1, between the other two.
int OptionsMenuScreen::placeDeLacher(int yGlobal) const
{
    int place = 0;
    for (const QWidget *c : _cartes)
        if (c->mapToGlobal(QPoint(0, c->height() / 2)).y() < yGlobal)
            ++place;
    return place;
}

void OptionsMenuScreen::deplacer(int de, int vers)
{
    // A drop that leaves the order as it was must not mark the list as changed, or going back
    // would ask about leaving without saving.
    const QList<Remote::GroupeOptions> avant = _groupes;
    deplacerGroupe(_groupes, de, vers);
    if (_groupes != avant)
        modifier();
}

void OptionsMenuScreen::editer(std::optional<Remote::GroupeOptions> groupe)
{
    // One page at a time: _editeur is the only pointer to it, and both retour() and enregistrer()
    // rely on it to know that a page is open.
    if (!_charge || _editeur)
        return;
    _editeur = new EditeurGroupe(_container, std::move(groupe));
    _pages->addWidget(_editeur);
    _pages->setCurrentWidget(_editeur);
    connect(_editeur, &EditeurGroupe::abandonne, this, [this] { fermerEditeur(); });
    connect(_editeur, &EditeurGroupe::valide, this, [this](const Remote::GroupeOptions &resultat) {
        // Found by identifier, so a renamed group still replaces itself in place. A new group or a
        // template carries an identifier the list does not have and goes to the end.
        const auto meme = std::find_if(_groupes.begin(), _groupes.end(),
                                       [&resultat](const Remote::GroupeOptions &g) { return g.id == resultat.id; });
        if (meme != _groupes.end())
            *meme = resultat;
        else
            _groupes.append(resultat);
        // The editor is still sending its signal here; fermerEditeur() only schedules its
        // deletion, so it remains alive until the signal has returned.
        fermerEditeur();
        modifier();
    });
}

void OptionsMenuScreen::fermerEditeur()
{
    if (!_editeur)
        return;
    _pages->setCurrentWidget(_pageListe);
    // removeWidget() takes the page out of the stack without deleting it, hence the hiding and the
    // deletion that follow.
    _pages->removeWidget(_editeur);
    _editeur->hide();
    _editeur->deleteLater();
    // Cleared at once, without waiting for the deletion, so that another group can be opened
    // straight away.
    _editeur = nullptr;
}

void OptionsMenuScreen::ajouterModele()
{
    if (_charge && !_editeur)
        Async::launch(choisirModele(this, _lifetime.token()));
}

QCoro::Task<void> OptionsMenuScreen::choisirModele(OptionsMenuScreen *moi, Async::StopToken stop)
{
    auto uuids = moi->_container.read(Core::uuidSourceProvider);
    // Kept for the whole coroutine: the number the sheet returns is a position in this very list,
    // already without the names in use. With a "Sauce" group present, that template is not
    // offered.
    const QList<Remote::GroupeOptions> modeles = modelesDisponibles(modelesOptions(*uuids), moi->_groupes);
    auto constructeur = [modeles](Shared::Dialogue &d) -> QWidget * {
        auto *panneau = new QWidget;
        panneau->setObjectName(u"choixModele"_s);
        auto *colonne = new QVBoxLayout(panneau);
        colonne->setContentsMargins(16, 8, 16, 16);
        colonne->setSpacing(2);
        auto *tete = new QLabel(u"Partir d’un modèle"_s);
        Theme::appliquerStyle(tete, Theme::Styles::titleMedium());
        tete->setContentsMargins(0, 0, 0, 8);
        colonne->addWidget(tete);
        // A row closes the sheet with valeur: the template's position, or -1 for starting from
        // nothing.
        const auto ligne = [&](const QString &nom, const QString &detail, std::optional<char16_t> icone, int valeur) {
            auto *b = new QPushButton;
            b->setObjectName(u"modele"_s);
            b->setProperty("modele", nom);
            b->setFlat(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setMinimumHeight(detail.isEmpty() ? 44 : 56);
            auto *dans = new QHBoxLayout(b);
            dans->setContentsMargins(8, 4, 8, 4);
            if (icone)
                dans->addWidget(new Shared::Icone(*icone, 20, QColor::fromRgba(encreDouce)));
            auto *textes = new QVBoxLayout;
            textes->setSpacing(0);
            auto *t = new QLabel(nom);
            Theme::appliquerStyle(t, Theme::Styles::bodyLarge());
            textes->addWidget(t);
            if (!detail.isEmpty()) {
                auto *s = new LigneCoupee(detail);
                Theme::appliquerStyle(s, Theme::Styles::bodySmall().avecCouleur(encreDouce));
                textes->addWidget(s);
            }
            dans->addLayout(textes, 1);
            // The sheet is also the connection's context, so the link disappears with it; valeur
            // is copied because ligne and its arguments are gone by the time of the click.
            QObject::connect(b, &QPushButton::clicked, &d, [&d, valeur] { d.fermerAvec(valeur); });
            colonne->addWidget(b);
        };
        for (int i = 0; i < modeles.size(); ++i)
            ligne(modeles[i].nom, nomsChoix(modeles[i]).join(u", "_s), std::nullopt, i);
        ligne(u"Partir de zéro"_s, QString(), Shared::Icones::ajouter, -1);
        return panneau;
    };
    const Shared::OptionsFeuille options{.showDragHandle = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), moi, options);
    const std::optional<QVariant> choix = co_await std::move(feuille);
    if (stop.stopRequested())
        co_return;
    const int rang = choix ? choix->toInt() : -1;
    // The template is only opened, not added: leaving its page without OK keeps the list
    // unchanged. The range test also turns the -1 of "Partir de zéro" into an empty page.
    if (rang >= 0 && rang < modeles.size())
        moi->editer(modeles.at(rang));
    else
        moi->editer(std::nullopt);
}

// True means the request was handled here and the caller must not close anything. An open group
// page goes first, and its typing is dropped; then an unchanged list returns false; a changed one
// asks the question and still returns true, as the answer comes later.
bool OptionsMenuScreen::retour()
{
    if (_editeur) {
        fermerEditeur();
        return true;
    }
    if (!_modifie)
        return false;
    // A second back press while the question is showing is absorbed without opening another one.
    if (!_question)
        Async::launch(quitter(this, _lifetime.token()));
    return true;
}

QCoro::Task<void> OptionsMenuScreen::quitter(OptionsMenuScreen *moi, Async::StopToken stop)
{
    // Set before the first wait, so that the next call of retour() already sees it.
    moi->_question = true;
    const Shared::OptionsConfirmation options{.danger = true, .retour = u"Annuler"_s};
    auto question = Shared::confirmer(moi, u"Quitter"_s, u"Quitter sans enregistrer ?"_s, options);
    const bool oui = co_await std::move(question);
    if (stop.stopRequested())
        co_return;
    moi->_question = false;
    if (!oui)
        co_return;
    // The user has given up the changes, so a retour() arriving while the screen closes returns
    // false instead of asking again.
    moi->_modifie = false;
    emit moi->termine();
}

void OptionsMenuScreen::enregistrer()
{
    // What is typed in an open page is not in _groupes yet, so saving waits until that page is
    // closed.
    if (!_charge || _enregistrement || _editeur)
        return;
    // Set before the launch, so a second click is refused by the test above and only one save
    // runs.
    _enregistrement = true;
    majBoutons();
    // The groups are passed by value: what is sent is the list as it stands at this click.
    Async::launch(envoyer(this, _lifetime.token(), _container, _groupes));
}

QCoro::Task<void> OptionsMenuScreen::envoyer(OptionsMenuScreen *moi, Async::StopToken stop, State::ProviderContainer &container,
                                             QList<Remote::GroupeOptions> groupes)
{
    auto actions = container.read(actionsRestaurantProvider);
    auto issue = issueEnregistrement(moi, stop, actions->enregistrerGroupes(std::move(groupes)),
                                     u"Les options n’ont pas pu être enregistrées sur cet appareil. Réessayez."_s,
                                     u"Options enregistrées"_s);
    const bool enregistre = co_await std::move(issue);
    if (stop.stopRequested())
        co_return;
    // _modifie stays true after a failure, so the save button remains and leaving still asks;
    // lowering _enregistrement allows another try.
    if (!enregistre) {
        moi->_enregistrement = false;
        moi->majBoutons();
        co_return;
    }
    // _enregistrement stays true on success, so enregistrer() refuses any new call while the
    // screen is closing.
    moi->_modifie = false;
    moi->majBoutons();
    emit moi->termine();
}

} // namespace Kovalu::Restaurant

namespace Kovalu::Restaurant {

namespace {

// The editor as a full page over a window: Escape is the back arrow.
class PageOptions final : public QDialog {
public:
    PageOptions(OptionsMenuScreen *ecran, QWidget *parent) : QDialog(parent), _ecran(ecran)
    {
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(ecran);
        // accept() does not pass through reject(), so a finished screen closes the dialog without
        // being asked again.
        connect(ecran, &OptionsMenuScreen::termine, this, &QDialog::accept);
    }

    // QDialog calls this for Escape and for the window's close button. The dialog stays open as
    // long as retour() returns true, for instance while the question is waiting for its answer.
    void reject() override
    {
        if (!_ecran || !_ecran->retour())
            QDialog::reject();
    }

private:
    // Becomes null if the screen is destroyed before the dialog, which can then still be closed.
    QPointer<OptionsMenuScreen> _ecran;
};

} // namespace

QWidget *ecranOptionsMenu(State::ProviderContainer &container, QWidget *parent)
{
    auto *ecran = new OptionsMenuScreen(container, parent);
    // The signal is sent from the screen's own functions, so deletion waits for the event loop
    // instead of happening under them.
    QObject::connect(ecran, &OptionsMenuScreen::termine, ecran, &QObject::deleteLater);
    return ecran;
}

QCoro::Task<void> ouvrirOptionsMenu(QWidget *contexte, State::ProviderContainer &container)
{
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    // The screen is created without a parent because the layout of PageOptions adopts it. page is
    // a local of the coroutine and so lives until the wait below is over.
    const Shared::PageModale<PageOptions> page(new PageOptions(new OptionsMenuScreen(container), fenetre), QSize(800, 640));
    co_await page.fin();
}

} // namespace Kovalu::Restaurant

#include "moc_options_menu_screen.cpp"
