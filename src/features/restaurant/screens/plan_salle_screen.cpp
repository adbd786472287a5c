/*
 * Shows the shop's tables grouped by room and lets the user change them in a draft before saving.
 * refresh() fills _plan once, when the tables have arrived. Every edit then takes the same path: a
 * click changes the draft, directly or through a coroutine that asks something first, and
 * reconstruire() draws the whole list again from it. enregistrer() hands the draft to envoyer(),
 * while majBoutons() derives the save buttons from _charge and _enregistrement. The coroutines
 * that take the screen as `moi` are static and test the stop token after a wait before they use it
 * again.
 */
#include "features/restaurant/screens/plan_salle_screen.h"

#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/screens/editeurs.h"
#include "framework/async/task.h"
#include "shared/app_button.h"
#include "shared/confirmation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/feuille.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace {

using namespace Theme::Couleurs;

// name() writes #rrggbb, so the alpha of the colour is dropped: 0xff112233 becomes "#112233".
QString cssPlan(QRgb couleur)
{
    return QColor::fromRgba(couleur).name();
}

QToolButton *boutonIcone(char16_t icone, const QString &infobulle, QRgb couleur, const QString &nom)
{
    auto *b = new QToolButton;
    b->setObjectName(nom);
    b->setText(QString(QChar(icone)));
    b->setToolTip(infobulle);
    // The button's text is a single glyph of the icon font, which means nothing when read aloud,
    // so the tooltip also serves as the accessible name.
    b->setAccessibleName(infobulle);
    b->setFont(Theme::iconFont(20));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QToolButton { border: none; color: %1; padding: 6px; }"_s.arg(cssPlan(couleur)));
    return b;
}

QLabel *titreSection(const QString &texte)
{
    auto *l = new QLabel(texte);
    l->setObjectName(u"titreSection"_s);
    Theme::appliquerStyle(l, Theme::Styles::titleSmall());
    l->setContentsMargins(0, 12, 0, 0);
    return l;
}

QPushButton *puce(const QString &texte, const QString &nom)
{
    auto *b = new QPushButton(texte);
    b->setObjectName(nom);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setFont(Theme::Styles::labelLarge().font());
    // The radius of 18 is half the minimum height of 36, which rounds the ends into a pill at that
    // height.
    b->setStyleSheet(u"QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 18px; padding: 0 14px; }"
                     "QPushButton:pressed { background: %3; }"_s
                         .arg(cssPlan(encre), cssPlan(bordure), cssPlan(appui)));
    return b;
}

QString texteTablesEnregistrees(qsizetype n)
{
    // French keeps the singular for 0 and 1, so the plural starts at 2: "1 table enregistrée", "2
    // tables enregistrées".
    return n >= 2 ? QString::number(n) + u" tables enregistrées"_s : QString::number(n) + u" table enregistrée"_s;
}

} // namespace

// Builds the fixed frame (header, body, footer) and leaves the body empty until refresh() has
// something to put into it. The watcher calls refresh() again when what it watches changes.
PlanSalleScreen::PlanSalleScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"PlanSalleScreen"_s);
    // A QWidget subclass paints a style sheet background only with this attribute. In the selector
    // below, the "::" of the class's namespaces is written "--", as Qt style sheets require.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Restaurant--PlanSalleScreen { background: %1; }"_s.arg(cssPlan(fondPage)));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);

    auto *tete = new QWidget;
    auto *ligneTete = new QHBoxLayout(tete);
    ligneTete->setContentsMargins(8, 8, 16, 4);
    auto *retour = boutonIcone(Shared::Icones::retour, u"Retour"_s, encre, u"retour"_s);
    connect(retour, &QToolButton::clicked, this, [this] { emit termine(); });
    ligneTete->addWidget(retour);
    auto *titre = new QLabel(u"Tables de la salle"_s);
    titre->setObjectName(u"titrePage"_s);
    Theme::appliquerStyle(titre, Theme::Styles::headlineSmall());
    ligneTete->addWidget(titre, 1);
    racine->addWidget(new Shared::LargeurLecture(tete, Shared::kLargeurLecture, this));

    _fondu = new Shared::FonduEnchaine;
    racine->addWidget(_fondu, 1);

    auto *pied = new QWidget;
    auto *lignePied = new QHBoxLayout(pied);
    lignePied->setContentsMargins(16, 8, 16, 16);
    // Both layouts' save buttons are created up front and call the same enregistrer();
    // majBoutons() shows one of them at a time.
    _enregistrer = new Shared::AppButton(u"Enregistrer"_s, [this] { enregistrer(); });
    _enregistrer->setObjectName(u"enregistrer"_s);
    _enregistrer->setFullWidth(true);
    lignePied->addWidget(_enregistrer, 1);
    _enregistrerBureau = new Shared::Desktop::BoutonFenetre(
        {.libelle = u"Enregistrer"_s, .onPressed = [this] { enregistrer(); }, .icone = Shared::Icones::coche, .principal = true});
    _enregistrerBureau->setObjectName(u"enregistrerBureau"_s);
    lignePied->addStretch();
    lignePied->addWidget(_enregistrerBureau);
    racine->addWidget(new Shared::LargeurLecture(pied, Shared::kLargeurLecture, this));

    _suivi = new Shared::SuiviBureau(this);
    // The window can pass between the desktop and the mobile layout while the screen is open, so
    // the choice of button is made again on each change.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { majBoutons(); });
    majBoutons();
    // Comes last because refresh() uses _fondu and, when the tables are already there,
    // majBoutons() with both buttons.
    _watch.refresh();
}

void PlanSalleScreen::refresh()
{
    // Copied once: the edit never follows the other devices' changes, but never starts before the
    // plan is known either, since saving an empty copy would delete every table of the shop.
    if (_charge)
        return;
    const auto &tables = _watch(tablesRestoProvider);
    // A value that is still being reloaded is not taken: the draft is copied only once, so it has
    // to start from the settled list.
    if (tables.hasValue() && !tables.isLoading()) {
        _plan = PlanSalleEdition(*tables.valueOrNull());
        // Set before majBoutons(), which enables saving from this flag. Likewise _defile must be
        // set before reconstruire(), which does nothing without it.
        _charge = true;
        _defile = corpsEditeur(_fondu, u"corpsPlan"_s);
        reconstruire();
        majBoutons();
        return;
    }
    // Reached while there is no settled value. The callback invalidates the provider so that the
    // tables can be requested again.
    attendreListe(_fondu, tables, [this] { _container.invalidate(tablesRestoProvider); });
}

void PlanSalleScreen::majBoutons()
{
    const bool bureau = Shared::estBureau(this);
    _enregistrer->setVisible(!bureau);
    _enregistrerBureau->setVisible(bureau);
    // Saving needs a copied plan and no save under way. Both buttons receive the same state,
    // including the hidden one, so a layout change during a save shows the right button already
    // locked and busy.
    const bool actif = _charge && !_enregistrement;
    _enregistrer->setLoading(_enregistrement);
    _enregistrer->setEnabled(actif);
    _enregistrerBureau->setEnabled(actif);
    _enregistrerBureau->setEnCours(_enregistrement);
}

// Replaces the whole list instead of patching it. That keeps the table positions held by the cards
// in step with _plan, so any change to the draft must be followed by a call to this method.
void PlanSalleScreen::reconstruire()
{
    if (!_defile)
        return;
    // Read before the old list is taken out and given back to the bar at the end, so an edit far
    // down the list does not throw the user back to the top.
    const int position = _defile->verticalScrollBar()->value();
    auto *corps = new QWidget;
    corps->setObjectName(u"listePlan"_s);
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(16, 8, 16, 24);
    colonne->setSpacing(8);

    colonne->addWidget(titreSection(u"Salles"_s));
    auto *aide = new QLabel(u"Touchez une salle pour la renommer."_s);
    Theme::appliquerStyle(aide, Theme::Styles::bodyMedium().avecCouleur(encreDouce));
    colonne->addWidget(aide);
    auto *zonePuces = new QWidget;
    auto *puces = new Shared::FlowLayout(8, 8, zonePuces);
    puces->setContentsMargins(0, 4, 0, 4);
    const QStringList salles = _plan.salles();
    for (const QString &salle : salles) {
        const int n = _plan.nbTables(salle);
        auto *bloc = new QWidget;
        auto *ligne = new QHBoxLayout(bloc);
        ligne->setContentsMargins(0, 0, 0, 0);
        ligne->setSpacing(0);
        auto *p = puce(salle + u" · "_s + QString::number(n), u"salle"_s);
        p->setProperty("salle", salle);
        // The room name is captured by value, since the click comes long after this loop and its
        // list are gone.
        connect(p, &QPushButton::clicked, this,
                [this, salle] { Async::launch(renommerSalle(this, _lifetime.token(), salle)); });
        ligne->addWidget(p);
        // Only a room without tables gets a remove button, the same condition that retirerSalle()
        // checks. Such a room comes from the names created during this edit, because the others
        // exist only through their tables.
        if (n == 0) {
            auto *retirer = boutonIcone(Shared::Icones::fermer, u"Retirer la salle"_s, encreDouce, u"retirerSalle"_s);
            connect(retirer, &QToolButton::clicked, this, [this, salle] {
                _plan.retirerSalle(salle);
                reconstruire();
            });
            ligne->addWidget(retirer);
        }
        puces->addWidget(bloc);
    }
    auto *nouvelle = puce(u"Nouvelle salle"_s, u"nouvelleSalle"_s);
    // The caller has no use for the room's name here: nouvelleSalle() has already added it and
    // redrawn the list. sansResultat() drops the result.
    connect(nouvelle, &QPushButton::clicked, this,
            [this] { Async::launch(sansResultat(nouvelleSalle(this, _lifetime.token()))); });
    puces->addWidget(nouvelle);
    colonne->addWidget(zonePuces);

    auto *ajouter = new Shared::AppButton(u"Ajouter des tables"_s, [this] { Async::launch(ajouterPlusieurs(this, _lifetime.token())); },
                                          Shared::AppButtonVariant::outlined);
    ajouter->setObjectName(u"ajouterTables"_s);
    ajouter->setIcone(Shared::Icones::ajouter);
    colonne->addWidget(ajouter, 0, Qt::AlignLeft);

    const QList<PlanSalleEdition::Table> &tables = _plan.tables();
    // Cards are grouped by room but keep their position in the plan. With tables 1 (Terrasse), 2
    // (Bar) and 3 (Terrasse), the Terrasse section gets positions 0 and 2, then Bar gets 1. An
    // empty room appears only as a chip above.
    for (const QString &salle : salles) {
        if (_plan.nbTables(salle) == 0)
            continue;
        colonne->addWidget(titreSection(salle));
        for (int i = 0; i < tables.size(); ++i)
            if (tables[i].salle == salle)
                colonne->addWidget(carteTable(i));
    }
    // Tables without a room come last, since salles() leaves out the empty name and the loop above
    // never reaches them. When no room exists at all, they stand without a heading.
    if (_plan.aTableSansSalle()) {
        if (_plan.titreSansSalle())
            colonne->addWidget(titreSection(u"Sans salle"_s));
        for (int i = 0; i < tables.size(); ++i)
            if (tables[i].salle.isEmpty())
                colonne->addWidget(carteTable(i));
    }
    colonne->addStretch();
    // The old list goes after the click that changed it has returned.
    if (QWidget *ancien = _defile->takeWidget())
        ancien->deleteLater();
    _defile->setWidget(corps);
    _defile->verticalScrollBar()->setValue(position);
}

// Builds the card of the table at `index` in the plan, which must be a valid position since at()
// requires one. The handlers capture that position rather than `table`, a reference that is only
// good until the draft changes.
QWidget *PlanSalleScreen::carteTable(int index)
{
    const PlanSalleEdition::Table &table = _plan.tables().at(index);
    auto *carte = new QFrame;
    carte->setObjectName(u"carteTable"_s);
    carte->setProperty("table", table.nom);
    carte->setStyleSheet(u"#carteTable { background: white; border: 1px solid %1; border-radius: 12px; }"_s.arg(cssPlan(bordure)));
    auto *ligne = new QHBoxLayout(carte);
    ligne->setContentsMargins(12, 4, 4, 4);
    ligne->setSpacing(8);
    ligne->addWidget(new Shared::Icone(Shared::Icones::tableRestaurant, 22, QColor::fromRgba(encreDouce)));
    auto *nom = new QPushButton(table.nom);
    nom->setObjectName(u"nomTable"_s);
    nom->setFlat(true);
    nom->setCursor(Qt::PointingHandCursor);
    nom->setMinimumHeight(40);
    nom->setFont(Theme::Styles::bodyLarge().font());
    nom->setStyleSheet(u"QPushButton { border: none; text-align: left; color: %1; }"_s.arg(cssPlan(encre)));
    connect(nom, &QPushButton::clicked, this, [this, index] { Async::launch(renommer(this, _lifetime.token(), index)); });
    ligne->addWidget(nom, 1);
    auto *salle = boutonIcone(Shared::Icones::lieu, u"Changer de salle"_s, encreDouce, u"changerSalle"_s);
    connect(salle, &QToolButton::clicked, this, [this, index] { Async::launch(changerSalle(this, _lifetime.token(), index)); });
    ligne->addWidget(salle);
    auto *retirer = boutonIcone(Shared::Icones::supprimer, u"Retirer la table"_s, erreur, u"retirerTable"_s);
    // Removing a table moves the later ones down by one: without position 1, the table at 2
    // becomes 1. The redraw gives every remaining card its new position.
    connect(retirer, &QToolButton::clicked, this, [this, index] {
        _plan.retirer(index);
        reconstruire();
    });
    ligne->addWidget(retirer);
    return carte;
}

QCoro::Task<void> PlanSalleScreen::renommer(PlanSalleScreen *moi, Async::StopToken stop, int index)
{
    if (index < 0 || index >= moi->_plan.tables().size())
        co_return;
    const Shared::OptionsSaisie options{.valeurInitiale = moi->_plan.tables().at(index).nom};
    auto question = Shared::demanderTexte(moi, u"Nom de la table"_s, options);
    const std::optional<QString> nom = co_await std::move(question);
    // No value means the question was cancelled, which leaves the draft alone. A blank answer goes
    // on to the plan, which ignores it.
    if (stop.stopRequested() || !nom)
        co_return;
    moi->_plan.renommer(index, *nom);
    moi->reconstruire();
}

// `salle` is taken by value so that the coroutine owns the old name while the dialog is open; it
// is needed again afterwards to find the tables to move.
QCoro::Task<void> PlanSalleScreen::renommerSalle(PlanSalleScreen *moi, Async::StopToken stop, QString salle)
{
    const Shared::OptionsSaisie options{.valeurInitiale = salle};
    auto question = Shared::demanderTexte(moi, u"Renommer la salle"_s, options);
    const std::optional<QString> nom = co_await std::move(question);
    if (stop.stopRequested() || !nom)
        co_return;
    moi->_plan.renommerSalle(salle, *nom);
    moi->reconstruire();
}

// Asks for a name and returns the room to use, which may be an existing one: typing "terrasse"
// when "Terrasse" exists returns "Terrasse". Nothing is returned after a cancel, a blank name or a
// stop.
QCoro::Task<std::optional<QString>> PlanSalleScreen::nouvelleSalle(PlanSalleScreen *moi, Async::StopToken stop)
{
    const Shared::OptionsSaisie options{.hint = u"Terrasse, Intérieur, Étage…"_s, .label = u"Nom de la salle"_s,
                                        .validerLabel = u"Créer"_s};
    auto question = Shared::demanderTexte(moi, u"Nouvelle salle"_s, options);
    const std::optional<QString> nom = co_await std::move(question);
    if (stop.stopRequested())
        co_return std::nullopt;
    // A cancel is turned into a blank name, which the plan refuses, so both cases end in the same
    // empty result.
    std::optional<QString> salle = moi->_plan.nouvelleSalle(nom.value_or(QString()));
    moi->reconstruire();
    co_return salle;
}

// Awaits the task to its end and discards its value, which gives a Task<void> to launch.
QCoro::Task<void> PlanSalleScreen::sansResultat(QCoro::Task<std::optional<QString>> tache)
{
    co_await std::move(tache);
}

// Lets the user pick a room for a table. The result has three meanings: no value for a cancel, an
// empty string for "Sans salle", and otherwise the room's name. Callers must not treat the empty
// string as a cancel.
QCoro::Task<std::optional<QString>> PlanSalleScreen::choisirSalle(PlanSalleScreen *moi, Async::StopToken stop,
                                                                  std::optional<QString> actuelle, QString titre)
{
    const QStringList salles = moi->_plan.salles();
    // Captures copies, so the panel does not depend on this frame or on the plan when the sheet
    // builds it.
    auto constructeur = [salles, actuelle, titre](Shared::Dialogue &d) -> QWidget * {
        auto *panneau = new QWidget;
        panneau->setObjectName(u"choixSalle"_s);
        auto *colonne = new QVBoxLayout(panneau);
        colonne->setContentsMargins(16, 8, 16, 16);
        colonne->setSpacing(2);
        auto *tete = new QLabel(titre);
        Theme::appliquerStyle(tete, Theme::Styles::titleMedium());
        tete->setContentsMargins(0, 0, 0, 8);
        colonne->addWidget(tete);
        // Adds one row that closes the sheet with `valeur`. This helper captures by reference
        // because it runs only while the panel is being built; the click handler runs later and
        // therefore keeps its own copy of the value.
        const auto ligne = [&](char16_t icone, const QString &texte, bool coche, const QVariant &valeur) {
            auto *b = new QPushButton;
            b->setObjectName(u"ligneSalle"_s);
            b->setProperty("salle", texte);
            b->setFlat(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setMinimumHeight(44);
            auto *dans = new QHBoxLayout(b);
            dans->setContentsMargins(8, 0, 8, 0);
            dans->addWidget(new Shared::Icone(icone, 20, QColor::fromRgba(encreDouce)));
            auto *l = new QLabel(texte);
            Theme::appliquerStyle(l, Theme::Styles::bodyLarge());
            dans->addWidget(l, 1);
            if (coche)
                dans->addWidget(new Shared::Icone(Shared::Icones::coche, 20, QColor::fromRgba(vertFonce)));
            QObject::connect(b, &QPushButton::clicked, &d, [&d, valeur] { d.fermerAvec(valeur); });
            colonne->addWidget(b);
        };
        for (const QString &salle : salles)
            ligne(Shared::Icones::lieu, salle, actuelle == salle, QVariant(salle));
        // An absent `actuelle` differs from an empty one: a table without a room ticks this row,
        // while adding tables, which passes no current room, ticks none.
        ligne(Shared::Icones::tableRestaurant, u"Sans salle"_s, actuelle == QString(), QVariant(QString()));
        // An int, which no room name can be: the room is asked for next.
        ligne(Shared::Icones::ajouter, u"Nouvelle salle…"_s, false, QVariant(1));
        return panneau;
    };
    const Shared::OptionsFeuille options{.isScrollControlled = true, .showDragHandle = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), moi, options);
    const std::optional<QVariant> choix = co_await std::move(feuille);
    if (stop.stopRequested() || !choix)
        co_return std::nullopt;
    // The type of the answer tells the rows apart: a string is a room or "Sans salle", and the int
    // leads to the name question. Its result is returned as it is, so cancelling there cancels the
    // whole choice.
    if (choix->typeId() != QMetaType::QString) {
        auto nouvelle = nouvelleSalle(moi, stop);
        co_return co_await std::move(nouvelle);
    }
    co_return choix->toString();
}

QCoro::Task<void> PlanSalleScreen::changerSalle(PlanSalleScreen *moi, Async::StopToken stop, int index)
{
    if (index < 0 || index >= moi->_plan.tables().size())
        co_return;
    // Copied out of the plan, because the draft can change while the sheet is open, for instance
    // when a new room is created from it.
    const QString actuelle = moi->_plan.tables().at(index).salle;
    auto choix = choisirSalle(moi, stop, actuelle, u"Quelle salle ?"_s);
    const std::optional<QString> salle = co_await std::move(choix);
    if (stop.stopRequested() || !salle)
        co_return;
    // Creating a room adds no table and moves none, so `index` still designates the same table
    // after that detour. An empty name takes the table out of its room.
    moi->_plan.changerSalle(index, *salle);
    moi->reconstruire();
}

// Asks two questions in turn, the count and then the room, and changes the tables only once both
// are answered.
QCoro::Task<void> PlanSalleScreen::ajouterPlusieurs(PlanSalleScreen *moi, Async::StopToken stop)
{
    const Shared::OptionsSaisie options{.label = u"Nombre de tables"_s, .nombre = true, .validerLabel = u"Ajouter"_s};
    auto question = Shared::demanderTexte(moi, u"Combien de tables ?"_s, options);
    const std::optional<QString> saisie = co_await std::move(question);
    if (stop.stopRequested())
        co_return;
    const int nombre = PlanSalleEdition::nombreSaisi(saisie);
    // A cancel, a text that is not a whole number and a count of 0 or less all arrive here as 0,
    // and the room is then not asked for.
    if (nombre <= 0)
        co_return;
    auto choix = choisirSalle(moi, stop, std::nullopt, u"Dans quelle salle ?"_s);
    const std::optional<QString> salle = co_await std::move(choix);
    if (stop.stopRequested() || !salle)
        co_return;
    moi->_plan.ajouter(nombre, *salle);
    moi->reconstruire();
}

void PlanSalleScreen::enregistrer()
{
    if (!_charge || _enregistrement)
        return;
    // Set before the launch, so a second click is refused by the test above and a save that fails
    // at once can still clear the flag after it was set.
    _enregistrement = true;
    majBoutons();
    // saisies() builds a separate list, so the task owns what it saves and does not read _plan
    // while it waits.
    Async::launch(envoyer(this, _lifetime.token(), _container, _plan.saisies()));
}

QCoro::Task<void> PlanSalleScreen::envoyer(PlanSalleScreen *moi, Async::StopToken stop, State::ProviderContainer &container,
                                           QList<ActionsRestaurant::TableSaisie> tables)
{
    // Counted before the list is moved into the save below, after which its size could no longer
    // be relied on.
    const QString reussite = texteTablesEnregistrees(tables.size());
    auto actions = container.read(actionsRestaurantProvider);
    auto issue = issueEnregistrement(moi, stop, actions->enregistrerTables(std::move(tables)),
                                     u"Les tables n’ont pas pu être enregistrées sur cet appareil. Réessayez."_s, reussite);
    const bool enregistre = co_await std::move(issue);
    if (stop.stopRequested())
        co_return;
    // After a failure the draft is untouched and the buttons open again for another try. After a
    // success the flag stays set, so no second save can start while the screen closes.
    if (!enregistre) {
        moi->_enregistrement = false;
        moi->majBoutons();
        co_return;
    }
    emit moi->termine();
}

} // namespace Kovalu::Restaurant

namespace Kovalu::Restaurant {

QWidget *ecranPlanSalle(State::ProviderContainer &container, QWidget *parent)
{
    auto *ecran = new PlanSalleScreen(container, parent);
    // The signal can come from a click on the screen's own button or from its coroutine, so the
    // deletion is left to the event loop instead of happening under the code that emits it.
    QObject::connect(ecran, &PlanSalleScreen::termine, ecran, &QObject::deleteLater);
    return ecran;
}

} // namespace Kovalu::Restaurant

#include "moc_plan_salle_screen.cpp"
