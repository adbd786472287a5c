/*
 * Shows one restaurant order and runs what the staff do with it: sending to the kitchen, bill,
 * payment, moving, merging, cancelling. refresh() reads the order, the tables and the signed-in
 * user through `_watcher`, keeps a copy in `_commande`, and lets afficherCommande and remplirListe
 * update widgets that the constructor built once. Buttons and menu entries start coroutines which
 * copy the order before they suspend, then call the restaurant actions; they don't redraw the
 * lines themselves, a new state shows when the watched values change. The screen may close during
 * a wait, so a coroutine takes a stop token at its start and asks montre() before it touches the
 * screen again.
 */
#include "features/restaurant/screens/commande_screen.h"

#include "core/horloge.h"
#include "core/utils/arrondi.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/bons.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/widgets/addition.h"
#include "features/restaurant/widgets/choix_menu_vue.h"
#include "features/restaurant/widgets/couleurs_restaurant.h"
#include "features/restaurant/widgets/fiche_livraison.h"
#include "features/restaurant/widgets/ligne_article.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/navigation.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

namespace {

inline const QString kImprimanteInjoignable = u"Imprimante injoignable. Allumez-la ou réglez-la dans Réglages."_s;

// `statut` is the exact code compared with a line's status and also the key of the section in
// `_sections`; `titre` and `couleur` are only for display.
struct StatutSection {
    QString statut;
    QString titre;
    QRgb couleur;
};

// The order of this list is the order of the sections on screen. A line whose status isn't listed,
// such as ANNULEE, gets no row. The list is built on the first call and then shared, so the
// returned reference stays valid.
const std::vector<StatutSection> &statutsSections()
{
    static const std::vector<StatutSection> sections{
        {u"A_ENVOYER"_s, u"À envoyer"_s, Couleurs::ambreFonce},
        {u"PRETE"_s, u"Prêt à servir"_s, Couleurs::vert},
        {u"EN_CUISINE"_s, u"En cuisine"_s, kBleuCuisine},
        {u"SERVIE"_s, u"Servi"_s, Couleurs::encreEteinte},
    };
    return sections;
}

// Turns a course number into the words used on the send button: 2 gives "les plats". A number
// outside 1 to 3 falls back to "le reste" rather than failing.
QString motsDuMoment(qint64 service)
{
    switch (service) {
    case 1:
        return u"les entrées"_s;
    case 2:
        return u"les plats"_s;
    case 3:
        return u"les desserts"_s;
    default:
        return u"le reste"_s;
    }
}

// The French plural starts at 2, so 0 and 1 both stay singular: "1 article envoyé", "2 articles
// envoyés".
QString pluriel(qsizetype n)
{
    return n >= 2 ? u"s"_s : QString();
}

// Copies the lines that have reached the kitchen, in the order's own sequence. A_ENVOYER and
// ANNULEE are left out, so an empty result means there is no kitchen slip to print again;
// remplirMenu uses that to hide the entry.
std::vector<Local::LocalLigneCommande> dejaEnvoyes(const CommandeAvecLignes &commande)
{
    std::vector<Local::LocalLigneCommande> lignes;
    for (const auto &ligne : commande.lignes())
        if (ligne.statut == u"EN_CUISINE"_s || ligne.statut == u"PRETE"_s || ligne.statut == u"SERVIE"_s)
            lignes.push_back(ligne);
    return lignes;
}

// Builds a flat button whose text is one glyph of the icon font. The glyph means nothing when read
// aloud, so the tooltip also serves as the accessible name.
QToolButton *boutonIcone(char16_t glyphe, const QString &infobulle, const QString &nom, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setText(QString(QChar(glyphe)));
    bouton->setFont(Theme::iconFont(24));
    bouton->setToolTip(infobulle);
    bouton->setAccessibleName(infobulle);
    bouton->setAutoRaise(true);
    bouton->setCursor(Qt::PointingHandCursor);
    // The second rule hides the small arrow Qt draws on a button that has a menu; without it the
    // "Plus" button would show the arrow beside its glyph.
    bouton->setStyleSheet(u"QToolButton { border: none; background: transparent; padding: 6px; }"
                          "QToolButton::menu-indicator { image: none; width: 0; }"_s);
    return bouton;
}

// One choice of a list sheet: a title with a grey line under it; closes the sheet with `valeur`.
QPushButton *rangeeChoix(Shared::Dialogue &dialogue, const QString &titre, const QString &detail, const QVariant &valeur,
                         QWidget *parent)
{
    auto *rangee = new QPushButton(parent);
    rangee->setObjectName(u"choix"_s);
    // The push button has no text of its own, only labels laid out inside it, so its accessible
    // name has to be set by hand.
    rangee->setAccessibleName(titre);
    rangee->setFlat(true);
    rangee->setCursor(Qt::PointingHandCursor);
    rangee->setMinimumHeight(52);
    auto *v = new QVBoxLayout(rangee);
    v->setContentsMargins(12, 6, 12, 6);
    v->setSpacing(0);
    v->addWidget(Theme::texteSimple(titre, Styles::bodyLarge(), rangee));
    if (!detail.isEmpty()) {
        auto *sous = Theme::texteSimple(detail, Styles::bodySmall().avecCouleur(Couleurs::encreLegere), rangee);
        sous->setObjectName(u"detailChoix"_s);
        v->addWidget(sous);
    }
    // The dialogue is the context object of the connection: Qt drops the link when the dialogue is
    // destroyed, so the captured reference isn't used after that. `valeur` is copied into the
    // handler.
    QObject::connect(rangee, &QPushButton::clicked, &dialogue, [&dialogue, valeur] { dialogue.fermerAvec(valeur); });
    return rangee;
}

// `titre` and `detail` are what the row shows, and an empty `detail` gives a row without its
// second line. `valeur` is never shown: it is what choisir() returns, an identifier at the callers
// here.
struct Choix {
    QString titre;
    QString detail;
    QString valeur;
};

// A sheet with a heading and one row per choice, in a scroll area when they are many.
class FeuilleChoix : public QWidget {
public:
    FeuilleChoix(Shared::Dialogue &dialogue, const QString &entete, const QList<Choix> &choix)
    {
        setObjectName(u"feuilleChoix"_s);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(12, 4, 12, 16);
        auto *titre = Theme::texteSimple(entete, Styles::titleMedium(), this);
        titre->setObjectName(u"enteteChoix"_s);
        titre->setContentsMargins(12, 0, 12, 8);
        v->addWidget(titre);
        auto *defilement = new QScrollArea(this);
        defilement->setWidgetResizable(true);
        defilement->setFrameShape(QFrame::NoFrame);
        auto *contenu = new QWidget(defilement);
        auto *lignes = new QVBoxLayout(contenu);
        lignes->setContentsMargins(0, 0, 0, 0);
        lignes->setSpacing(0);
        for (const auto &c : choix)
            lignes->addWidget(rangeeChoix(dialogue, c.titre, c.detail, c.valeur, contenu));
        // Takes up the height left over, so that two or three rows stay packed at the top instead
        // of spreading over the sheet.
        lignes->addStretch();
        defilement->setWidget(contenu);
        v->addWidget(defilement, 1);
    }
};

// Opens a FeuilleChoix and waits for the tapped row's `valeur`; the result is empty when the sheet
// closes without one. The heading and the choices are taken by value so that they live in the
// coroutine's frame: the builder captures them by reference and may do so only because the frame
// lasts until the wait is over.
QCoro::Task<std::optional<QString>> choisir(QWidget *contexte, QString entete, QList<Choix> choix)
{
    Shared::OptionsFeuille options;
    options.showDragHandle = true;
    auto feuille = Shared::afficherFeuille(
        [&entete, &choix](Shared::Dialogue &d) { return new FeuilleChoix(d, entete, choix); }, contexte, options);
    const std::optional<QVariant> choisi = co_await std::move(feuille);
    if (!choisi)
        co_return std::nullopt;
    co_return choisi->toString();
}

// The lines that may move, to tick; closes with the ticked identifiers.
class ChoixArticlesADeplacer : public QWidget {
public:
    // Builds one tick box per movable line and keeps the ticked identifiers in `_choisis`.
    // `commande` is only read while the constructor runs; nothing here keeps a reference to it.
    ChoixArticlesADeplacer(Shared::Dialogue &dialogue, const CommandeAvecLignes &commande)
    {
        setObjectName(u"choixArticlesADeplacer"_s);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(20, 4, 20, 20);
        v->setSpacing(8);
        v->addWidget(Theme::texteSimple(u"Quels articles déplacer ?"_s, Styles::titleMedium(), this));
        auto *defilement = new QScrollArea(this);
        defilement->setWidgetResizable(true);
        defilement->setFrameShape(QFrame::NoFrame);
        auto *contenu = new QWidget(defilement);
        auto *lignes = new QVBoxLayout(contenu);
        lignes->setContentsMargins(0, 0, 0, 0);
        for (const auto &ligne : commande.actives()) {
            // A line that is paid even in part stays with its order: with 3 coffees of which 1 is
            // paid, the whole line is left out of the sheet.
            if (ligne.quantitePayee > 0)
                continue;
            auto *caseLigne = new QCheckBox(QString::number(ligne.quantite) + u" × "_s + ligne.nom + u"\n"_s
                                                + libelleStatutLigne(ligne.statut),
                                            contenu);
            caseLigne->setObjectName(u"articleADeplacer"_s);
            caseLigne->setProperty("ligneId", ligne.id);
            // The identifier is captured by value because the handler runs long after the loop
            // variable is gone. The set follows the box both ways, so ticking and unticking leaves
            // no trace.
            connect(caseLigne, &QCheckBox::toggled, this, [this, id = ligne.id](bool coche) {
                if (coche)
                    _choisis.insert(id);
                else
                    _choisis.remove(id);
                majBouton();
            });
            lignes->addWidget(caseLigne);
        }
        lignes->addStretch();
        defilement->setWidget(contenu);
        v->addWidget(defilement, 1);
        // The set has no fixed order, so the list sent back has none either; deplacerArticles puts
        // the lines back in the order's sequence.
        _bouton = new Shared::AppButton({}, [this, &dialogue] { dialogue.fermerAvec(QStringList(_choisis.begin(), _choisis.end())); },
                                        Shared::AppButtonVariant::primary, this);
        _bouton->setObjectName(u"choisirLaTable"_s);
        _bouton->setFullWidth(true);
        v->addWidget(_bouton);
        // Gives the button its first text, "Choisir la table (0)", and its disabled state. It has
        // to come after `_bouton` is assigned, since majBouton uses that pointer without a test.
        majBouton();
    }

private:
    // Keeps the button in step with the set: the count in its label, and disabled while nothing is
    // ticked so that an empty selection can't be confirmed from it.
    void majBouton()
    {
        _bouton->setText(u"Choisir la table ("_s + QString::number(_choisis.size()) + u")"_s);
        _bouton->setEnabled(!_choisis.isEmpty());
    }

    QSet<QString> _choisis;
    Shared::AppButton *_bouton;
};

} // namespace

// Words the send button after what goes next. If a numbered course has already left and two mains
// follow, it reads "Envoyer la suite : les plats (2)". If nothing numbered has left but more comes
// after this sending, "Envoyer les entrées (3)". Otherwise it reads "Envoyer en cuisine (3)". The
// number is the size of prochainEnvoi(), so it covers the next sending and not whatever waits
// behind it.
QString libelleEnvoi(const CommandeAvecLignes &commande)
{
    const auto n = QString::number(commande.prochainEnvoi().size());
    const std::optional<qint64> moment = commande.momentDuProchainEnvoi();
    const auto &lignes = commande.lignes();
    // Looks for a line with a course number that is neither waiting nor cancelled. Lines with
    // service 0 don't count: a drink without a course, already sent, doesn't turn the starters
    // into "la suite".
    const bool enRoute = std::any_of(lignes.begin(), lignes.end(), [](const Local::LocalLigneCommande &l) {
        return l.service > 0 && l.statut != u"A_ENVOYER"_s && l.statut != u"ANNULEE"_s;
    });
    if (moment && enRoute)
        return u"Envoyer la suite : "_s + motsDuMoment(*moment) + u" ("_s + n + u")"_s;
    if (moment && commande.suiteApres())
        return u"Envoyer "_s + motsDuMoment(*moment) + u" ("_s + n + u")"_s;
    return u"Envoyer en cuisine ("_s + n + u")"_s;
}

// Builds the widgets of all four pages once, mostly empty, and wires the buttons. Texts,
// visibility and enabled states that depend on the order are left to refresh(), which `_watcher`
// calls.
CommandeScreen::CommandeScreen(State::ProviderContainer &container, QString commandeId, QWidget *parent)
    : QWidget(parent), _container(container), _commandeId(std::move(commandeId)),
      _watcher(this, container, [this] { refresh(); })
{
    setObjectName(u"CommandeScreen"_s);
    // A plain child widget doesn't paint a background by default; with this flag it fills itself
    // with the palette's Window colour set below, and what lies behind doesn't show through.
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor::fromRgba(Couleurs::fondPage));
    setPalette(fond);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);

    auto *barre = new QWidget(this);
    barre->setObjectName(u"barreCommande"_s);
    auto *hb = new QHBoxLayout(barre);
    hb->setContentsMargins(8, 8, 8, 8);
    auto *retour = boutonIcone(Shared::Icones::retour, u"Retour"_s, u"retour"_s, barre);
    connect(retour, &QToolButton::clicked, this, [this] { fermer(); });
    hb->addWidget(retour, 0, Qt::AlignTop);
    auto *entete = new QVBoxLayout;
    entete->setSpacing(2);
    _titre = Theme::texteSimple({}, Styles::titleLarge(), barre);
    _titre->setObjectName(u"titreCommande"_s);
    entete->addWidget(_titre);
    _sousTitre = Theme::texteSimple({}, Styles::bodySmall().avecCouleur(Couleurs::encreLegere), barre);
    _sousTitre->setObjectName(u"sousTitreCommande"_s);
    entete->addWidget(_sousTitre);
    _bandeau = new QWidget(barre);
    _bandeau->setObjectName(u"bandeauLivraison"_s);
    auto *hl = new QHBoxLayout(_bandeau);
    hl->setContentsMargins(0, 2, 0, 0);
    hl->addWidget(new Shared::Icone(Shared::Icones::lieu, 18, QColor::fromRgba(Couleurs::ambreFonce), false, _bandeau), 0,
                  Qt::AlignTop);
    _adresse = Theme::texteSimple({}, Styles::bodySmall(), _bandeau);
    _adresse->setObjectName(u"adresseLivraison"_s);
    _adresse->setWordWrap(true);
    // Caps the address at two lines of the label's font plus 2 pixels: a line spacing of 16 gives
    // 34. A longer address is cut rather than pushing the order down.
    _adresse->setMaximumHeight(_adresse->fontMetrics().lineSpacing() * 2 + 2);
    hl->addWidget(_adresse, 1);
    _appeler = new QToolButton(_bandeau);
    _appeler->setObjectName(u"appelerClient"_s);
    _appeler->setAutoRaise(true);
    _appeler->setCursor(Qt::PointingHandCursor);
    // Reads the number at the time of the tap, trimmed as afficherCommande shows it. The test
    // matters because refresh() empties `_commande` when the order can't be shown.
    connect(_appeler, &QToolButton::clicked, this, [this] {
        if (_commande)
            Async::launch(appelerClient(_container, this, _commande->commande().telephoneClient.value_or(QString()).trimmed()));
    });
    hl->addWidget(_appeler);
    entete->addWidget(_bandeau);
    hb->addLayout(entete, 1);
    _boutonMenu = boutonIcone(Shared::Icones::options, u"Plus"_s, u"menuCommande"_s, barre);
    _boutonMenu->setPopupMode(QToolButton::InstantPopup);
    _menu = new QMenu(_boutonMenu);
    _menu->setObjectName(u"menuPlus"_s);
    _boutonMenu->setMenu(_menu);
    // The entries depend on the order's state and on the user's right to cash in, so they are
    // rebuilt each time the menu is about to open instead of on every refresh.
    connect(_menu, &QMenu::aboutToShow, this, [this] { remplirMenu(); });
    hb->addWidget(_boutonMenu, 0, Qt::AlignTop);
    racine->addWidget(barre);

    // Shows one page at a time: loading, order not found, order ended, or the working page.
    // refresh() and afficherCommande choose it, and the header above stays outside the stack.
    _etats = new QStackedWidget(this);
    racine->addWidget(_etats, 1);
    _chargement = new QWidget(_etats);
    auto *vc = new QVBoxLayout(_chargement);
    vc->addWidget(new Shared::ChargementDiscret(28, _chargement), 0, Qt::AlignCenter);
    _etats->addWidget(_chargement);
    _introuvable = new Shared::EtatVide(Shared::Icones::carteRestaurant, u"Cette commande n'existe plus"_s, _etats);
    _introuvable->setObjectName(u"commandeIntrouvable"_s);
    _etats->addWidget(_introuvable);
    _terminee = Theme::texteSimple({}, Styles::bodyLarge().avecCouleur(Couleurs::encreDouce), _etats);
    _terminee->setObjectName(u"commandeTerminee"_s);
    _terminee->setAlignment(Qt::AlignCenter);
    _etats->addWidget(_terminee);

    _travail = new QWidget(_etats);
    auto *ht = new QHBoxLayout(_travail);
    ht->setContentsMargins(0, 0, 0, 0);
    ht->setSpacing(0);
    _colonne = new QFrame(_travail);
    _colonne->setObjectName(u"colonneCommande"_s);
    auto *vcol = new QVBoxLayout(_colonne);
    vcol->setContentsMargins(0, 0, 0, 0);
    vcol->setSpacing(0);
    // An empty order has two faces: this hint when the menu sits beside the column, and
    // `_rienCommande` with its button on a narrow window. afficherCommande shows at most one of
    // them.
    _indiceBureau = Theme::texteSimple(u"Cliquez sur un plat pour l’ajouter"_s, Styles::bodyMedium().avecCouleur(Couleurs::encreLegere),
                                       _colonne);
    _indiceBureau->setObjectName(u"indiceBureau"_s);
    _indiceBureau->setAlignment(Qt::AlignCenter);
    vcol->addWidget(_indiceBureau, 1);
    _rienCommande = new QWidget(_colonne);
    _rienCommande->setObjectName(u"rienCommande"_s);
    auto *vr = new QVBoxLayout(_rienCommande);
    vr->addStretch();
    vr->addWidget(new Shared::Icone(Shared::Icones::carteRestaurant, 48, QColor::fromRgba(Couleurs::encreEteinte), false,
                                    _rienCommande),
                  0, Qt::AlignHCenter);
    auto *rien = Theme::texteSimple(u"Rien de commandé pour le moment"_s, Styles::bodyLarge().avecCouleur(Couleurs::encreDouce),
                                    _rienCommande);
    rien->setAlignment(Qt::AlignCenter);
    vr->addWidget(rien);
    auto *prendre = new Shared::AppButton(u"Prendre la commande"_s, [this] { Async::launch(ouvrirChoixMenu(_container, this, _commandeId)); },
                                          Shared::AppButtonVariant::primary, _rienCommande);
    prendre->setObjectName(u"prendreLaCommande"_s);
    vr->addWidget(prendre, 0, Qt::AlignHCenter);
    vr->addStretch();
    vcol->addWidget(_rienCommande, 1);

    _defilement = new QScrollArea(_colonne);
    _defilement->setWidgetResizable(true);
    _defilement->setFrameShape(QFrame::NoFrame);
    _liste = new QWidget(_defilement);
    _liste->setObjectName(u"listeCommande"_s);
    _listeDisposition = new QVBoxLayout(_liste);
    _listeDisposition->setContentsMargins(16, 8, 16, 8);
    _listeDisposition->setSpacing(0);
    // The section headings are created once and kept by status. They belong to `_liste` but are in
    // no layout yet, so they start hidden; otherwise they would be drawn on top of each other in
    // its corner until remplirListe places them.
    for (const auto &s : statutsSections()) {
        Section section;
        section.titre = new QWidget(_liste);
        section.titre->setObjectName(u"section_"_s + s.statut);
        auto *hs = new QHBoxLayout(section.titre);
        hs->setContentsMargins(0, 4, 0, 2);
        auto *libelle = Theme::texteSimple(s.titre, Styles::labelLarge().avecCouleur(s.couleur), section.titre);
        libelle->setObjectName(u"titreSection"_s);
        hs->addWidget(libelle, 1);
        if (s.statut == u"PRETE"_s) {
            auto *tout = new Shared::AppButton(u"Tout est servi"_s, {}, Shared::AppButtonVariant::texte, section.titre);
            tout->setObjectName(u"toutEstServi"_s);
            tout->setCompact(true);
            // The identifiers are gathered at the tap from the current order, not when the button
            // is built, so a dish that became ready a moment ago is included once it has been
            // displayed.
            tout->setAction([this] {
                if (!_commande)
                    return;
                QStringList ids;
                for (const auto &ligne : _commande->lignes())
                    if (ligne.statut == u"PRETE"_s)
                        ids << ligne.id;
                Async::launch(_container.read(actionsRestaurantProvider)->statut(ids, u"SERVIE"_s));
            });
            hs->addWidget(tout);
            section.servirTout = tout;
        }
        section.titre->hide();
        _sections.insert(s.statut, section);
    }
    // The totals live inside the scrolled list, not in the bar below it. remplirListe puts this
    // block back after the last section at each fill.
    _totaux = new QWidget(_liste);
    auto *vt = new QVBoxLayout(_totaux);
    vt->setContentsMargins(0, 0, 0, 0);
    vt->setSpacing(4);
    auto *trait = new QFrame(_totaux);
    trait->setFrameShape(QFrame::HLine);
    trait->setStyleSheet(u"color: #EDEBE6;"_s);
    vt->addWidget(trait);
    auto *ligneTotal = new QHBoxLayout;
    ligneTotal->addWidget(Theme::texteSimple(u"Total"_s, Styles::titleMedium(), _totaux), 1);
    _total = new Shared::AmountText(0, Styles::chiffresGrand(), true, false, Qt::AlignRight | Qt::AlignVCenter, _totaux);
    _total->setObjectName(u"totalCommande"_s);
    ligneTotal->addWidget(_total);
    vt->addLayout(ligneTotal);
    _remise = Theme::texteSimple({}, Styles::bodyMedium().avecCouleur(Couleurs::vert), _totaux);
    _remise->setObjectName(u"remiseCommande"_s);
    _remise->setWordWrap(true);
    vt->addWidget(_remise);
    _dejaPaye = Theme::texteSimple({}, Styles::bodyMedium().avecCouleur(Couleurs::ambreFonce), _totaux);
    _dejaPaye->setObjectName(u"dejaPaye"_s);
    _dejaPaye->setWordWrap(true);
    vt->addWidget(_dejaPaye);
    // QScrollArea::setWidget makes the widget fill its own background, which is why the style
    // sheet has to name the list and make it transparent.
    _defilement->setWidget(_liste);
    // The column's own background shows through: white beside the menu, the page's on a phone.
    _defilement->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget#listeCommande { background: transparent; }"_s);
    _defilement->viewport()->setAutoFillBackground(false);
    vcol->addWidget(_defilement, 1);

    auto *bas = new QWidget(_colonne);
    bas->setObjectName(u"barreBas"_s);
    auto *vb = new QVBoxLayout(bas);
    vb->setContentsMargins(16, 8, 16, 12);
    vb->setSpacing(8);
    // The label stays empty here because it depends on the courses left; afficherCommande sets it
    // through libelleEnvoi whenever the button is visible.
    _envoyer = new Shared::AppButton({}, [this] { Async::launch(envoyer()); }, Shared::AppButtonVariant::primary, bas);
    _envoyer->setObjectName(u"envoyerEnCuisine"_s);
    _envoyer->setFullWidth(true);
    _envoyer->setIcone(Shared::Icones::envoyer);
    vb->addWidget(_envoyer);
    auto *rangee = new QHBoxLayout;
    rangee->setSpacing(8);
    _ajouter = new Shared::AppButton(u"Ajouter"_s, [this] { Async::launch(ouvrirChoixMenu(_container, this, _commandeId)); },
                                     Shared::AppButtonVariant::outlined, bas);
    _ajouter->setObjectName(u"ajouter"_s);
    _ajouter->setCompact(true);
    _addition = new Shared::AppButton(u"Addition"_s, [this] { Async::launch(demanderAddition()); },
                                      Shared::AppButtonVariant::outlined, bas);
    _addition->setObjectName(u"addition"_s);
    _addition->setCompact(true);
    _encaisser = new Shared::AppButton({}, [this] { Async::launch(encaisser()); }, Shared::AppButtonVariant::secondary, bas);
    _encaisser->setObjectName(u"encaisser"_s);
    _encaisser->setCompact(true);
    // Each as wide as its label, the room left shared out: the row ends where the send button does.
    for (Shared::AppButton *bouton : {_ajouter, _addition, _encaisser}) {
        bouton->setFullWidth(true);
        rangee->addWidget(bouton);
    }
    vb->addLayout(rangee);
    vcol->addWidget(bas);
    ht->addWidget(_colonne);
    _etats->addWidget(_travail);

    // The choice between wide and narrow layout comes from the window and not from a watched
    // value, so this signal has to trigger the redraw; afficherCommande then asks estBureau again.
    _suiviBureau = new Shared::SuiviBureau(this);
    connect(_suiviBureau, &Shared::SuiviBureau::change, this, [this] { _watcher.refresh(); });
    // The first fill comes last because refresh() uses the labels, pages and sections created
    // above without testing their pointers.
    _watcher.refresh();
}

// Tells a resumed coroutine whether it may still use the screen. The token is the coroutine's own
// copy and is tested first, so `_ferme` is read only when no stop was asked. `_ferme` covers the
// time between fermer() and the deferred deletion, when the object exists but is already hidden.
bool CommandeScreen::montre(const Async::StopToken &stop) const
{
    return !stop.stopRequested() && !_ferme;
}

// Can be called twice: the back button and a finishing action may both get here, and the second
// call does nothing. The deletion is deferred because the caller is often a click handler or a
// coroutine of this very screen, which must return before the object goes.
void CommandeScreen::fermer()
{
    if (_ferme)
        return;
    _ferme = true;
    hide();
    deleteLater();
}

// Empty when no order is loaded. Callers that wait take the text first, so that it still matches
// their copy of the order.
QString CommandeScreen::titre() const
{
    return _commande ? titreCommande(*_commande, _tables) : QString();
}

// Goes through the watcher instead of touching the buttons: afficherCommande works out their
// enabled state from `_occupe` together with whether the order is empty.
void CommandeScreen::setOccupe(bool occupe)
{
    _occupe = occupe;
    _watcher.refresh();
}

// Picks the page to show from the watched values. The tables and the user are read before the
// early returns, so `_tables` and `_encaisse` are current whichever page is chosen.
void CommandeScreen::refresh()
{
    const auto &valeur = _watcher(commandeProvider(_commandeId));
    _tables = _watcher(tablesParIdProvider);
    const auto &auth = _watcher(Auth::authStateProvider);
    const auto &utilisateur = auth.valueOrNull();
    // The value is absent while the session is being read, and the user inside it may be absent
    // too. Both tests come before the role is asked, and both cases give no right to cash in.
    _encaisse = utilisateur && *utilisateur && (*utilisateur)->encaisse();
    const auto &lue = valeur.valueOrNull();
    // There are two levels of absence. Here there is no value at all: still loading shows the
    // spinner, anything else the "n'existe plus" page. Further down the value has arrived but
    // holds no order.
    if (!lue) {
        // Emptying `_commande` also disarms the actions: the menu and the button handlers test it
        // before they do anything.
        _commande.reset();
        _titre->clear();
        _sousTitre->hide();
        _bandeau->hide();
        _boutonMenu->hide();
        _etats->setCurrentWidget(valeur.isLoading() ? _chargement : _introuvable);
        return;
    }
    if (!*lue) {
        _commande.reset();
        _titre->clear();
        _sousTitre->hide();
        _bandeau->hide();
        _boutonMenu->hide();
        _etats->setCurrentWidget(_introuvable);
        return;
    }
    // A copy, so the handlers can use the order between two refreshes without holding on to the
    // provider's value.
    _commande = **lue;
    _titre->setText(titreCommande(*_commande, _tables));
    // An ended order keeps `_commande` and its title but loses the working page. PAYEE is told
    // apart; every other ended status is worded as cancelled.
    if (!_commande->enCours()) {
        _sousTitre->hide();
        _bandeau->hide();
        _boutonMenu->hide();
        _terminee->setText(_commande->commande().statut == u"PAYEE"_s ? u"Commande payée. La table est libre."_s
                                                                      : u"Commande annulée."_s);
        _etats->setCurrentWidget(_terminee);
        return;
    }
    afficherCommande(*_commande, _encaisse);
}

// Updates the header, the layout and the buttons for an order in progress. The widgets are reused
// from one refresh to the next, so a state set in one case has to be undone in the other.
void CommandeScreen::afficherCommande(const CommandeAvecLignes &commande, bool encaisse)
{
    const auto &c = commande.commande();
    QStringList parties;
    // Only the parts that say something are joined: 2 covers, no waiter's name and a requested
    // bill give "2 couverts · Addition demandée". With none of them the line is hidden and takes
    // no room.
    if (c.couverts > 0)
        parties << QString::number(c.couverts) + u" couvert"_s + pluriel(c.couverts);
    if (!c.serveurNom.isEmpty())
        parties << c.serveurNom;
    if (commande.additionDemandee())
        parties << u"Addition demandée"_s;
    _sousTitre->setText(parties.join(u" · "_s));
    _sousTitre->setVisible(!parties.isEmpty());

    _bandeau->setVisible(commande.enLivraison());
    if (commande.enLivraison()) {
        const QString adresse = c.adresseLivraison.value_or(QString()).trimmed();
        _adresse->setText(adresse.isEmpty() ? u"Adresse non précisée"_s : adresse);
        const QString telephone = c.telephoneClient.value_or(QString()).trimmed();
        _appeler->setText(QString(QChar(Shared::Icones::telephone)) + u" "_s + telephone);
        _appeler->setVisible(!telephone.isEmpty());
    }
    _boutonMenu->show();

    const bool bureau = Shared::estBureau(this);
    // The menu pane is created the first time the window is wide enough, then only shown or
    // hidden, so it isn't rebuilt when the window narrows and widens again. Index 0 puts it left
    // of the column, and the stretch of 1 gives it the remaining width.
    if (bureau && !_volet) {
        _volet = new ChoixMenuVolet(_container, _commandeId, _travail);
        static_cast<QHBoxLayout *>(_travail->layout())->insertWidget(0, _volet, 1);
    }
    if (_volet)
        _volet->setVisible(bureau);
    if (bureau) {
        _colonne->setFixedWidth(Shared::largeurTicketBureau(window()->width()));
        _colonne->setStyleSheet(u"#colonneCommande { background: white; border-left: 1px solid #E2DFD9; }"_s);
    } else {
        // setFixedWidth sets both the minimum and the maximum width, so going back to the narrow
        // layout has to lift both; otherwise the column would keep its wide-window size.
        _colonne->setMinimumWidth(0);
        _colonne->setMaximumWidth(QWIDGETSIZE_MAX);
        _colonne->setStyleSheet({});
    }

    // With no active line the scroll area is hidden and the list isn't refilled. Rows from before
    // stay in place behind it until the next fill sorts them out.
    const bool vide = commande.actives().empty();
    _indiceBureau->setVisible(bureau && vide);
    _rienCommande->setVisible(!bureau && vide);
    _defilement->setVisible(!vide);
    if (!vide)
        remplirListe(commande, encaisse);

    const int aEnvoyer = commande.nbAEnvoyer();
    _envoyer->setVisible(aEnvoyer > 0);
    if (aEnvoyer > 0)
        _envoyer->setText(libelleEnvoi(commande));
    _envoyer->setEnabled(!_occupe);
    _ajouter->setVisible(!bureau);
    // Once the bill has been asked for, this button goes away; the menu still offers printing it
    // again, and going back with "Reprendre la commande".
    _addition->setVisible(!commande.additionDemandee());
    _addition->setEnabled(!_occupe && !vide);
    _encaisser->setVisible(encaisse);
    // After a first payment the button shows what is left instead of the plain verb: with reste()
    // at 7000 it reads "Reste" followed by that amount.
    _encaisser->setText(commande.paiements().isEmpty() ? u"Encaisser"_s
                                                       : u"Reste "_s + Shared::AmountText::format(commande.reste(), true));
    _encaisser->setEnabled(!_occupe && !vide);
    _etats->setCurrentWidget(_travail);
}

// Takes the layout apart and puts it together again in section order. Deleting a layout item
// doesn't delete its widget: the rows, headings and totals remain children of `_liste`, which is
// what allows them to be placed again.
void CommandeScreen::remplirListe(const CommandeAvecLignes &commande, bool encaisse)
{
    // The rows are kept by line: only a changed line redraws, and a line that leaves goes.
    while (QLayoutItem *item = _listeDisposition->takeAt(0))
        delete item;
    // Collects the lines that got a row in this pass; the cleanup below removes the rows that
    // aren't in it.
    QSet<QString> presentes;
    for (const auto &s : statutsSections()) {
        const Section &section = _sections[s.statut];
        bool titreMis = false;
        for (const auto &ligne : commande.lignes()) {
            if (ligne.statut != s.statut)
                continue;
            // The heading goes in with the first line found for its status, so an empty section
            // leaves neither a title nor a gap.
            if (!titreMis) {
                _listeDisposition->addWidget(section.titre);
                section.titre->show();
                titreMis = true;
            }
            // A reference to the stored pointer: for a new line the map adds a null entry, and the
            // assignment below fills it in place. A line that goes from EN_CUISINE to PRETE keeps
            // its row and only changes section.
            LigneArticle *&rangee = _rangees[ligne.id];
            if (!rangee)
                rangee = new LigneArticle(_container, _liste);
            rangee->afficher(ligne, encaisse);
            _listeDisposition->addWidget(rangee);
            rangee->show();
            presentes.insert(ligne.id);
        }
        if (titreMis)
            _listeDisposition->addSpacing(12);
        else
            section.titre->hide();
    }
    // erase() returns the next position, so the iterator is advanced by hand only for rows that
    // stay. A row that leaves is hidden at once because its deletion waits for the event loop and
    // it is no longer in a layout.
    for (auto it = _rangees.begin(); it != _rangees.end();) {
        if (presentes.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = _rangees.erase(it);
    }
    // The totals follow the last section, and the stretch after them keeps the whole list at the
    // top when it is shorter than the view.
    _listeDisposition->addWidget(_totaux);
    _listeDisposition->addStretch();

    const auto &c = commande.commande();
    _total->setMontant(commande.total());
    // Both notes under the total get their text even when they don't apply; visibility alone
    // decides. The discount shows above 0, the paid note as soon as one payment exists.
    _remise->setVisible(commande.montantRemise() > 0);
    _remise->setText(u"Remise de "_s + Shared::AmountText::format(commande.montantRemise()) + u" ("_s + c.remiseMotif + u")"_s);
    _dejaPaye->setVisible(!commande.paiements().isEmpty());
    _dejaPaye->setText(u"Déjà payé "_s + Shared::AmountText::format(commande.dejaPaye()) + u" · reste "_s
                       + Shared::AmountText::format(commande.reste()));
}

// Rebuilds the menu for the order as it stands. QMenu::clear deletes the actions the menu owns,
// and their connections with them, so reopening it doesn't pile up handlers. Without an order in
// progress the menu stays empty.
void CommandeScreen::remplirMenu()
{
    _menu->clear();
    if (!_commande || !_commande->enCours())
        return;
    const CommandeAvecLignes &commande = *_commande;
    const bool surPlace = !commande.aEmporter();
    // The key, not the French label, travels to menu(), so a label can be reworded freely. A new
    // key needs its branch there too: one that menu() doesn't know does nothing.
    const auto ajouter = [this](const QString &cle, const QString &libelle) {
        auto *action = _menu->addAction(libelle);
        action->setData(cle);
        connect(action, &QAction::triggered, this, [this, cle] { Async::launch(menu(cle)); });
    };
    if (commande.enLivraison())
        ajouter(u"livraison"_s, u"Modifier la livraison"_s);
    if (surPlace) {
        ajouter(u"table"_s, u"Changer de table"_s);
        ajouter(u"couverts"_s, u"Nombre de couverts"_s);
    }
    ajouter(u"imprimer"_s, u"Imprimer l'addition"_s);
    if (!dejaEnvoyes(commande).empty())
        ajouter(u"reimprimer"_s, u"Réimprimer le bon cuisine"_s);
    if (surPlace)
        ajouter(u"fusionner"_s, u"Réunir avec une autre table"_s);
    ajouter(u"deplacer"_s, u"Déplacer des articles"_s);
    if (commande.additionDemandee())
        ajouter(u"rouvrir"_s, u"Reprendre la commande"_s);
    // Cancelling is offered only while nothing has been paid. Someone who may cash in then always
    // sees it; a waiter sees it only while rienEnCuisine() holds.
    if (commande.paiements().isEmpty() && (_encaisse || commande.rienEnCuisine()))
        ajouter(u"annuler"_s, u"Annuler la commande"_s);
}

// Runs the entry chosen in the menu. The key is taken by value because the coroutine outlives the
// signal that started it.
QCoro::Task<> CommandeScreen::menu(QString cle)
{
    if (!_commande)
        co_return;
    // The order and its title are copied because refresh() may replace `_commande` while a sheet
    // is open; the action then works on the order the user was looking at.
    const CommandeAvecLignes commande = *_commande;
    const QString titreAffiche = titre();
    auto actions = _container.read(actionsRestaurantProvider);
    if (cle == u"livraison"_s) {
        co_await modifierLivraison(commande);
    } else if (cle == u"table"_s) {
        co_await changerTable(commande);
    } else if (cle == u"couverts"_s) {
        co_await changerCouverts(commande);
    } else if (cle == u"imprimer"_s) {
        // Here the user asked for the print, so a failure is reported; demanderAddition passes
        // true instead.
        co_await imprimerAddition(commande, titreAffiche, false);
    } else if (cle == u"reimprimer"_s) {
        auto service = _container.read(Shared::Impression::thermalPrintServiceProvider);
        const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
        auto reimpression = reimprimerBon(this, service, commande, dejaEnvoyes(commande), titreAffiche, maintenant);
        co_await std::move(reimpression);
    } else if (cle == u"fusionner"_s) {
        co_await fusionner(commande, titreAffiche);
    } else if (cle == u"deplacer"_s) {
        co_await deplacerArticles(commande);
    } else if (cle == u"rouvrir"_s) {
        auto reprise = actions->rouvrir(commande);
        co_await std::move(reprise);
    } else if (cle == u"annuler"_s) {
        co_await annuler(commande);
    }
}

// Keeps the screen busy while `action` runs, then passes its result on. It serves actions with a
// result and without one: when T is void, `co_return co_await` simply returns nothing.
template <typename T>
QCoro::Task<T> CommandeScreen::pendantOccupe(Async::StopToken stop, QCoro::Task<T> action)
{
    // Resets the busy state from a destructor so that it happens on a normal end as well as on an
    // exception or a cancellation; otherwise the buttons would stay disabled. The screen may have
    // closed in the meantime, hence the test.
    struct FinOccupe {
        CommandeScreen *ecran;
        Async::StopToken stop;
        ~FinOccupe()
        {
            if (ecran->montre(stop))
                ecran->setOccupe(false);
        }
    };
    setOccupe(true);
    const FinOccupe fin{this, stop};
    co_return co_await std::move(action);
}

QCoro::Task<> CommandeScreen::envoyer()
{
    // The disabled button isn't the only guard: a second tap that gets through while an action
    // runs is dropped here.
    if (!_commande || _occupe)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    const CommandeAvecLignes commande = *_commande;
    auto actions = _container.read(actionsRestaurantProvider);
    auto envoi = pendantOccupe(stop, actions->envoyerEnCuisine(commande));
    const int n = co_await std::move(envoi);
    // Past this point the message needs the screen as its parent. If it has closed, the sending is
    // done all the same and only the message is lost.
    if (!montre(stop))
        co_return;
    // The count comes from the action, not from the label shown before: 3 gives "3 articles
    // envoyés en cuisine", 1 gives "1 article envoyé en cuisine".
    Shared::AppSnackbar::success(this, QString::number(n) + u" article"_s + pluriel(n) + u" envoyé"_s + pluriel(n)
                                           + u" en cuisine"_s);
}

QCoro::Task<> CommandeScreen::demanderAddition()
{
    if (!_commande || _occupe)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    const CommandeAvecLignes commande = *_commande;
    const QString titreAffiche = titre();
    auto actions = _container.read(actionsRestaurantProvider);
    // The request is recorded first and printed afterwards, so it stands even when the printer
    // doesn't answer. The busy state ends with the recording; the buttons don't wait for the
    // paper.
    auto demande = pendantOccupe(stop, actions->demanderAddition(commande));
    co_await std::move(demande);
    if (!montre(stop))
        co_return;
    co_await imprimerAddition(commande, titreAffiche, true);
}

// Opens the bill and closes this screen when it reports the order settled; otherwise the order
// stays on view. The right to cash in is tested again here, besides hiding the button.
QCoro::Task<> CommandeScreen::encaisser()
{
    if (!_commande || _occupe || !_encaisse)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    auto ouverture = ouvrirAddition(_container, this, _commandeId, titre());
    const bool regle = co_await std::move(ouverture);
    if (regle && montre(stop))
        fermer();
}

// Prints the bill from its own copies of the order and title. With `silencieux` a printer failure
// goes unmentioned, which suits the print that follows a bill request.
QCoro::Task<> CommandeScreen::imprimerAddition(CommandeAvecLignes commande, QString titre, bool silencieux)
{
    const Async::StopToken stop = _lifetime.token();
    bool echec = false;
    try {
        // This name heads the bill when the shop's details haven't been loaded or are absent, so
        // printing doesn't wait for them.
        QString nomBoutique = u"Kovalu"_s;
        const auto &boutique = _container.read(Auth::boutiqueInfoProvider).valueOrNull();
        if (boutique && *boutique)
            nomBoutique = (*boutique)->nom;
        const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
        auto service = _container.read(Shared::Impression::thermalPrintServiceProvider);
        auto impression = service->imprimer(lignesAddition(commande, nomBoutique, titre, maintenant), false);
        // A cancellation isn't a printer failure: it is passed on to the caller first, because the
        // catch-all below would turn it into an error message.
        co_await std::move(impression);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        echec = true;
    }
    if (echec && !silencieux && montre(stop))
        Shared::AppSnackbar::error(this, kImprimanteInjoignable);
}

QCoro::Task<> CommandeScreen::modifierLivraison(CommandeAvecLignes commande)
{
    const Async::StopToken stop = _lifetime.token();
    // A reference into the parameter, which the coroutine's frame owns, so it stays valid across
    // the wait. Missing details open as blank fields.
    const auto &c = commande.commande();
    DetailsLivraison initial{.adresse = c.adresseLivraison.value_or(QString()),
                             .nom = c.nomClient.value_or(QString()),
                             .telephone = c.telephoneClient.value_or(QString())};
    auto fiche = demanderLivraison(this, std::move(initial));
    const std::optional<DetailsLivraison> details = co_await std::move(fiche);
    // Closing the form without confirming gives no details, and nothing is written: the old
    // address, name and number stay.
    if (!details || !montre(stop))
        co_return;
    auto actions = _container.read(actionsRestaurantProvider);
    auto ecriture = actions->client(commande, details->adresse, details->nom, details->telephone);
    co_await std::move(ecriture);
}

QCoro::Task<> CommandeScreen::changerTable(CommandeAvecLignes commande)
{
    const Async::StopToken stop = _lifetime.token();
    State::ProviderContainer &container = _container; // the screen may close during the first read
    auto lectureTables = State::awaitValue(container, tablesRestoProvider);
    const std::vector<Local::LocalTableResto> tables = co_await std::move(lectureTables);
    auto lectureCommandes = State::awaitValue(container, commandesEnCoursProvider);
    const std::vector<CommandeAvecLignes> enCours = co_await std::move(lectureCommandes);
    // One test after both reads is enough, because the code between them uses only the local
    // `container` and none of the screen's members.
    if (!montre(stop))
        co_return;
    // Tables that have an order in progress. Orders without a table, such as takeaways, add
    // nothing.
    QSet<QString> occupees;
    for (const auto &autre : enCours)
        if (autre.commande().tableId)
            occupees.insert(*autre.commande().tableId);
    QList<Choix> choix;
    for (const auto &table : tables) {
        // The order's table may be absent. An absent value equals no identifier, so in that case
        // no table is skipped.
        if (table.id == commande.commande().tableId)
            continue;
        // A taken table is still offered, only marked "Occupée". The zone is added to free tables
        // alone: "Libre · Terrasse".
        QString etat = occupees.contains(table.id) ? u"Occupée"_s : u"Libre"_s;
        if (!occupees.contains(table.id) && !table.zone.isEmpty())
            etat += u" · "_s + table.zone;
        choix << Choix{table.nom, etat, table.id};
    }
    auto feuille = choisir(this, u"Vers quelle table ?"_s, std::move(choix));
    const std::optional<QString> tableId = co_await std::move(feuille);
    if (!tableId || !montre(stop))
        co_return;
    auto actions = _container.read(actionsRestaurantProvider);
    auto ecriture = actions->changerTable(commande, *tableId);
    co_await std::move(ecriture);
}

QCoro::Task<> CommandeScreen::changerCouverts(CommandeAvecLignes commande)
{
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsSaisie options;
    options.nombre = true;
    options.valeurInitiale = QString::number(commande.commande().couverts);
    auto saisie = Shared::demanderTexte(this, u"Nombre de couverts"_s, options);
    const std::optional<QString> texte = co_await std::move(saisie);
    if (!texte || !montre(stop))
        co_return;
    // toInt reports failure through `ok`: "4" passes, while an empty text or "4,5" doesn't. Bad or
    // out-of-range input changes nothing and shows no message. 0 is accepted, and the subtitle
    // then leaves the covers out.
    bool ok = false;
    const int couverts = texte->trimmed().toInt(&ok);
    if (!ok || couverts < 0 || couverts > ActionsRestaurant::kCouvertsMax)
        co_return;
    auto actions = _container.read(actionsRestaurantProvider);
    auto ecriture = actions->couverts(commande, couverts);
    co_await std::move(ecriture);
}

// Merges this order into another one, chosen from those in progress. The direction matters: this
// table's lines go to the other order, which is why this screen closes at the end and not the
// other.
QCoro::Task<> CommandeScreen::fusionner(CommandeAvecLignes commande, QString titre)
{
    const Async::StopToken stop = _lifetime.token();
    auto lecture = State::awaitValue(_container, commandesEnCoursProvider);
    const std::vector<CommandeAvecLignes> enCours = co_await std::move(lecture);
    if (!montre(stop))
        co_return;
    QList<Choix> choix;
    // The sheet gives back only an identifier, so the titles shown are kept here to word the
    // question with the same names.
    QHash<QString, QString> titres;
    for (const auto &autre : enCours) {
        if (autre.id() == commande.id())
            continue;
        const QString titreAutre = titreCommande(autre, _tables);
        titres.insert(autre.id(), titreAutre);
        choix << Choix{titreAutre,
                       Shared::AmountText::format(double(Catalogue::totalApresRemise(autre.sousTotal(), autre.remisePct()))),
                       autre.id()};
    }
    // Without another order the sheet would open empty, so a message replaces it.
    if (choix.isEmpty()) {
        Shared::AppSnackbar::info(this, u"Aucune autre table en cours."_s);
        co_return;
    }
    auto feuille = choisir(this, u"Réunir avec quelle table ?"_s, std::move(choix));
    const std::optional<QString> autreId = co_await std::move(feuille);
    if (!autreId || !montre(stop))
        co_return;
    Shared::OptionsConfirmation options;
    options.message = u"Tous ses articles passent sur l'autre table, avec leur état. Cette table redevient libre."_s;
    const QString question = titre + u" rejoint "_s + titres.value(*autreId) + u" ?"_s;
    auto confirmation = Shared::confirmer(this, u"Réunir"_s, question, options);
    const bool oui = co_await std::move(confirmation);
    if (!oui || !montre(stop))
        co_return;
    auto actions = _container.read(actionsRestaurantProvider);
    auto fusion = actions->fusionner(commande, *autreId);
    // Here an empty result means success. A text is the reason for a refusal: it is shown as it
    // is, and the screen stays open on the unchanged choice.
    const std::optional<QString> refus = co_await std::move(fusion);
    if (!montre(stop))
        co_return;
    if (refus) {
        Shared::AppSnackbar::error(this, *refus);
        co_return;
    }
    fermer();
}

QCoro::Task<> CommandeScreen::deplacerArticles(CommandeAvecLignes commande)
{
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    // The builder borrows the coroutine's own copy of the order, which lasts until the sheet has
    // closed.
    auto feuille = Shared::afficherFeuille(
        [&commande](Shared::Dialogue &d) { return new ChoixArticlesADeplacer(d, commande); }, this, options);
    const std::optional<QVariant> choisis = co_await std::move(feuille);
    if (!choisis || !montre(stop))
        co_return;
    const QStringList ids = choisis->toStringList();
    if (ids.isEmpty())
        co_return;
    auto lecture = State::awaitValue(_container, tablesRestoProvider);
    const std::vector<Local::LocalTableResto> tables = co_await std::move(lecture);
    if (!montre(stop))
        co_return;
    // The order's own table is left out, since moving lines there would change nothing. An empty
    // zone gives a row with its name alone.
    QList<Choix> choix;
    for (const auto &table : tables)
        if (table.id != commande.commande().tableId)
            choix << Choix{table.nom, table.zone, table.id};
    auto feuilleTable = choisir(this, u"Vers quelle table ?"_s, std::move(choix));
    const std::optional<QString> tableId = co_await std::move(feuilleTable);
    if (!tableId || !montre(stop))
        co_return;
    // Rebuilds the full lines from the ticked identifiers by walking the order, which restores its
    // sequence after the unordered set of the sheet. The lines are those of the copy taken when
    // the menu entry was chosen.
    std::vector<Local::LocalLigneCommande> lignes;
    for (const auto &ligne : commande.lignes())
        if (ids.contains(ligne.id))
            lignes.push_back(ligne);
    // Counted before the vector is moved into the action; afterwards its size can't be relied on.
    // It counts lines, not portions: one line of 3 coffees makes 1.
    const qsizetype k = qsizetype(lignes.size());
    auto actions = _container.read(actionsRestaurantProvider);
    auto deplacement = actions->deplacer(std::move(lignes), *tableId);
    co_await std::move(deplacement);
    if (!montre(stop))
        co_return;
    Shared::AppSnackbar::success(this, QString::number(k) + u" article"_s + pluriel(k) + u" déplacé"_s + pluriel(k));
}

QCoro::Task<> CommandeScreen::annuler(CommandeAvecLignes commande)
{
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.message = u"La table redevient libre. Rien n'est encaissé."_s;
    options.retour = u"Garder la commande"_s;
    auto confirmation = Shared::confirmer(this, u"Annuler la commande"_s, u"Annuler la commande ?"_s, options);
    // Both closing the question and choosing "Garder la commande" leave the order untouched.
    const bool oui = co_await std::move(confirmation);
    if (!oui || !montre(stop))
        co_return;
    auto actions = _container.read(actionsRestaurantProvider);
    auto annulation = actions->annuler(commande);
    co_await std::move(annulation);
    // Reached only when the cancellation went through: an exception leaves the coroutine earlier,
    // and the screen stays open on the order.
    if (montre(stop))
        fermer();
}

// The screen is created without a parent and handed over to ouvrirEtAttendre; it must come from
// `new`, because fermer() deletes it through deleteLater. `container` is held by reference, here
// and in the screen, so it has to outlive both.
QCoro::Task<void> ouvrirCommande(State::ProviderContainer &container, QWidget *contexte, QString commandeId)
{
    co_await Shared::ouvrirEtAttendre(container, contexte, new CommandeScreen(container, std::move(commandeId)));
}

} // namespace Kovalu::Restaurant
