/*
 * Shows the page on which a till's ticket printer, or the bar's when _bar is set, is chosen,
 * tested, searched for and forgotten. refresh() rebuilds the whole body from the saved
 * configuration and from a few fields: the last listing, the choice, test or search in progress,
 * and whether other devices are shown too. The buttons launch coroutines that change those fields,
 * call refresh(), wait for the service or the notifier, and check that the page still counts
 * before touching it again. The page opens either as a window through ouvrir() or inside the shell
 * through pourCadre().
 */
#include "shared/impression/printer_config_screen.h"

#include "framework/async/task.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/icone.h"
#include "shared/impression/thermal_print_service.h"
#include "shared/layout.h"
#include "shared/navigation.h"
#include "shared/page_modale.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QAbstractButton>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Shared::Impression {

using Platform::ImprimanteWindows;
using Platform::LiaisonWindows;

namespace {

constexpr auto kCodesAppairage = "(code souvent 0000 ou 1234)";

// The label belongs to parent and wraps, so long sentences follow the width of the page. Without
// nom its object name stays empty, and the caller may set one later, as the numbered steps do.
QLabel *texte(const QString &contenu, const Theme::TextStyle &style, QWidget *parent, const char *nom = nullptr)
{
    auto *label = new QLabel(contenu, parent);
    label->setWordWrap(true);
    Theme::appliquerStyle(label, style);
    if (nom)
        label->setObjectName(QString::fromLatin1(nom));
    return label;
}

// The selector carries the frame's own name because QLabel derives from QFrame: a bare QFrame rule
// would also draw a border and background on the labels inside the card. So nom must be usable as
// a style sheet identifier.
QFrame *carte(QWidget *parent, const char *nom)
{
    auto *cadre = new QFrame(parent);
    cadre->setObjectName(QString::fromLatin1(nom));
    cadre->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:16px;}")
                             .arg(cadre->objectName(), Theme::couleur(Theme::Couleurs::blanc).name(),
                                  Theme::couleur(Theme::Couleurs::bordure).name()));
    return cadre;
}

// One printer of the listing: its kind's icon, label and description, and on the right a spinner
// while it is being chosen, a check when it is the saved one, else a chevron.
class LigneImprimante : public QAbstractButton {
public:
    enum class Marque { chevron, coche, chargement };

    LigneImprimante(const ImprimanteWindows &imprimante, Marque marque, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("imprimante:") + imprimante.adresse());
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(64);
        // Makes Qt repaint the row when the pointer enters or leaves. paintEvent() relies on it
        // for the hover tint.
        setAttribute(Qt::WA_Hover);
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(16, 10, 16, 10);
        ligne->setSpacing(14);
        // Bluetooth only matters for a serial device: a serial one gets the Bluetooth sign or the
        // plug, and anything else the printer, whatever its bluetooth flag says.
        const char16_t icone = imprimante.serie() ? (imprimante.bluetooth ? Shared::Icones::bluetooth : Shared::Icones::prise) : Shared::Icones::imprimer;
        auto *symbole = new Icone(icone, 24, Theme::couleur(Theme::Couleurs::encreDouce), false, this);
        symbole->setObjectName(QStringLiteral("icone"));
        symbole->setProperty("glyphe", int(icone));
        ligne->addWidget(symbole);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        textes->addWidget(texte(imprimante.libelle, Theme::Styles::titleSmall(), this, "libelle"));
        textes->addWidget(texte(imprimante.description(),
                                Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), this, "description"));
        ligne->addLayout(textes, 1);
        QWidget *fin = nullptr;
        if (marque == Marque::chargement)
            fin = new ChargementDiscret(20, this);
        else if (marque == Marque::coche)
            fin = new Icone(Shared::Icones::cocheCercle, 22, Theme::couleur(Theme::Couleurs::vert), true, this);
        else
            fin = new Icone(Shared::Icones::chevron, 22, Theme::couleur(Theme::Couleurs::encreEteinte), false, this);
        // The list card's style sheet reaches its rows' labels and would paint every icon black.
        for (auto *icone : findChildren<Icone *>())
            icone->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;").arg(icone->palette().color(QPalette::WindowText).name()));
        fin->setObjectName(marque == Marque::chargement ? QStringLiteral("choixEnCours")
                           : marque == Marque::coche    ? QStringLiteral("coche")
                                                        : QStringLiteral("chevron"));
        ligne->addWidget(fin);
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // Paints only the tint under the icons and labels, which are child widgets and draw
    // themselves. A disabled row gets none, so the rows do not react while a choice is being
    // saved. A pressed row takes the stronger colour even though it is also hovered.
    void paintEvent(QPaintEvent *) override
    {
        if (!isEnabled() || !(underMouse() || isDown()))
            return;
        QPainter peintre(this);
        peintre.fillRect(rect(), Theme::couleur(isDown() ? Theme::Couleurs::appui : Theme::Couleurs::survol));
    }
};

} // namespace

PrinterConfigScreen::PrinterConfigScreen(State::ProviderContainer &container, bool bar, QWidget *parent)
    : QDialog(parent), _container(container), _bar(bar), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("printerConfigScreen"));
    setWindowTitle(bar ? QStringLiteral("Imprimante du bar") : QStringLiteral("Imprimante"));
    setStyleSheet(QStringLiteral("QDialog#printerConfigScreen{background:%1;}").arg(Theme::couleur(Theme::Couleurs::fondPage).name()));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // Over the whole window it closes itself; pushed as a page of the shell, the shell takes it back.
    page->addWidget(new Desktop::BarreApp({.titre = windowTitle(),
                                           .navigation = &_container,
                                           .peutRevenir = [this] {
                                               // The flag is read when the bar asks, not when the
                                               // page is built, because pourCadre() sets it after
                                               // the constructor has run. A copy captured here
                                               // would keep saying that the page is a window.
                                               if (!_dansUnCadre)
                                                   return true;
                                               // The shell may have set no function. The page then
                                               // offers no way back rather than calling an empty
                                               // one.
                                               const auto &peut = _container.read(navigationProvider).peutRevenir;
                                               return peut && peut(this);
                                           },
                                           .revenir = [this] {
                                               if (!_dansUnCadre)
                                                   accept();
                                               else if (const auto &retour = _container.read(navigationProvider).revenir)
                                                   retour(this);
                                           }},
                                          this));

    auto *defilement = new QScrollArea(this);
    // Lets the content take the width of the scroll area, which the wrapping labels need.
    // Otherwise it would keep its own size.
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    _contenu = new QWidget;
    _contenu->setObjectName(QStringLiteral("contenu"));
    _contenu->setStyleSheet(QStringLiteral("QWidget#contenu{background:transparent;}"));
    // This layout holds one body at a time. refresh() takes the old one out and adds the new one
    // through _contenu->layout(), so the layout must exist before the first refresh.
    auto *enveloppe = new QVBoxLayout(_contenu);
    enveloppe->setContentsMargins(0, 0, 0, 0);
    defilement->setWidget(_contenu);
    page->addWidget(new LargeurLecture(defilement, kLargeurLecture, this), 1);

    // On the desktop the application bar gives way to the menu bar: the page shows its own title.
    _suiviBureau = new SuiviBureau(this);
    // The page's own heading depends on bureau(), so a switch between the two presentations needs
    // a new body.
    connect(_suiviBureau, &SuiviBureau::change, this, [this] { refresh(); });

    _watch.refresh();
    // Comes last because actualiser() calls refresh(), which uses _contenu and _suiviBureau. Until
    // its listing arrives, the list shows a spinner.
    Async::launch(actualiser(), _lifetime.token());
}

bool PrinterConfigScreen::surWindows() const
{
    return _container.read(thermalPrintServiceProvider)->systemeImprimantes() == Platform::SystemeImprimantes::windows;
}

void PrinterConfigScreen::done(int resultat)
{
    // Set before the base call, because QDialog::done() emits finished: whatever is connected to
    // that signal then already finds the page marked as left. accept() and reject() both come
    // through here.
    _quittee = true;
    QDialog::done(resultat);
}

// Puts the heading first, then either the error, a spinner, or the full content. Widgets do not
// survive a call, so whatever must outlast a rebuild is kept in fields such as _imprimantes,
// _enCoursDeChoix and _testEnCours. Set those before calling, and keep no pointer to a child of
// _corps across it.
void PrinterConfigScreen::refresh()
{
    // Built anew each time; the old body leaves the tree at once, so nothing finds it meanwhile.
    if (_corps) {
        _corps->hide();
        _corps->setParent(nullptr);
        // Deletion is deferred because refresh() can run from the click of a button inside this
        // very body, for instance "Afficher tous les appareils". That button must live until its
        // signal has returned.
        _corps->deleteLater();
    }
    _corps = new QWidget(_contenu);
    _corps->setObjectName(QStringLiteral("corps"));
    _colonne = new QVBoxLayout(_corps);
    _colonne->setContentsMargins(20, 20, 20, 32);
    _colonne->setSpacing(16);
    _contenu->layout()->addWidget(_corps);
    // In the desktop presentation the title stands in the body. The back button joins it only for
    // a window, which closes itself with accept(); inside the shell, going back is the shell's
    // affair.
    if (_suiviBureau->bureau()) {
        auto *tete = new QHBoxLayout;
        tete->setSpacing(8);
        if (!_dansUnCadre) {
            auto *retour = new AppButton(QStringLiteral("Retour"), [this] { accept(); }, AppButtonVariant::texte, _corps);
            retour->setObjectName(QStringLiteral("retour"));
            retour->setIcone(Shared::Icones::retour);
            retour->setCompact(true);
            tete->addWidget(retour);
        }
        tete->addWidget(texte(windowTitle(), Theme::Styles::headlineMedium(), _corps, "titrePage"), 1);
        _colonne->addLayout(tete);
    }
    // Read through _watch, which was given refresh() as its callback, where the actions below use
    // a plain _container.read().
    const auto &config = _watch(_bar ? printerConfigBarProvider : printerConfigProvider);
    // An error that is being retried does not count: while loading, the page falls through to the
    // last value if there is one, else to the spinner. The retry button invalidates the same
    // provider that was read above, so it must follow _bar as well.
    if (config.hasError() && !config.isLoading()) {
        auto *erreur = new EtatErreur(QStringLiteral("Le réglage de l’imprimante n’a pas pu s’afficher"),
                                      {.onRetry = [this] { _container.invalidate(_bar ? printerConfigBarProvider : printerConfigProvider); },
                                       .echec = config.error()},
                                      _corps);
        erreur->setObjectName(QStringLiteral("erreurReglage"));
        _colonne->addWidget(erreur);
        _colonne->addStretch(1);
        return;
    }
    // Tests for a value rather than for loading, so that a reload with a value at hand leaves the
    // content on screen instead of flashing a spinner.
    if (!config.hasValue()) {
        auto *chargement = new ChargementDiscret(28, _corps);
        chargement->setObjectName(QStringLiteral("chargementReglage"));
        _colonne->addWidget(chargement, 0, Qt::AlignHCenter);
        _colonne->addStretch(1);
        return;
    }
    const PrinterConfigState etat = *config.valueOrNull();
    if (_bar)
        _colonne->addWidget(texte(QStringLiteral("Les bons des boissons sortent sur cette imprimante, ceux des plats sur "
                                                 "l’imprimante des tickets. Sans imprimante du bar, tout sort sur la même."),
                                  Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), _corps, "noteBar"));
    // The choice also guards construireCarte(), which dereferences etat.printer without a test of
    // its own.
    _colonne->addWidget(etat.printer ? construireCarte(etat, _corps) : construireEtapes(_corps));

    auto *entete = new QHBoxLayout;
    entete->addWidget(texte(etat.printer ? QStringLiteral("Changer d'imprimante") : QStringLiteral("Imprimantes de cet ordinateur"),
                            Theme::Styles::titleMedium(), _corps, "titreListe"),
                      1);
    auto *actualiserBouton = new AppButton(QStringLiteral("Actualiser"), [this] { Async::launch(actualiser(), _lifetime.token()); },
                                           AppButtonVariant::texte, _corps);
    actualiserBouton->setObjectName(QStringLiteral("actualiser"));
    actualiserBouton->setIcone(Shared::Icones::actualiser);
    // An empty _imprimantes means that a listing is under way, not that no printer was found; that
    // would be an empty list. The button therefore waits until the result is in.
    actualiserBouton->setEnabled(_imprimantes.has_value());
    entete->addWidget(actualiserBouton);
    _colonne->addLayout(entete);
    _colonne->addWidget(construireListe(etat.printer, _corps));
    _colonne->addStretch(1);
}

// Chooses one of three sets of instructions: Linux, where only the first step depends on _bar, the
// bar's printer on Windows, and the ticket printer on Windows. All of them end with the same step,
// revenir. The card is shown only while no printer is saved.
QWidget *PrinterConfigScreen::construireEtapes(QWidget *parent) const
{
    auto *cadre = carte(parent, "etapes");
    auto *colonne = new QVBoxLayout(cadre);
    colonne->setContentsMargins(20, 18, 20, 18);
    colonne->setSpacing(10);
    auto *titre = new QHBoxLayout;
    titre->setSpacing(10);
    titre->addWidget(new Icone(Shared::Icones::imprimer, 24, Theme::couleur(Theme::Couleurs::vert), false, cadre));
    titre->addWidget(texte(QStringLiteral("Brancher une imprimante"), Theme::Styles::titleMedium(), cadre, "titreEtapes"), 1);
    colonne->addLayout(titre);
    const QString codes = QString::fromLatin1(kCodesAppairage);
    const QString revenir = QStringLiteral("Revenez ici, choisissez-la dans la liste, puis imprimez un ticket test.");
    QStringList etapes;
    if (!surWindows()) {
        // A Linux till: serial devices appear by themselves, a USB printer otherwise through a raw queue.
        const QString usb = QStringLiteral("Imprimante USB : branchez le câble. Vue comme port série (ttyUSB, ttyACM), elle "
                                           "apparaît d’elle-même ; sinon, ajoutez-la dans les réglages des imprimantes comme "
                                           "file brute (« Raw »).");
        const QString bluetooth = QStringLiteral("Imprimante Bluetooth : appairez-la dans les réglages Bluetooth ") + codes +
                                  QStringLiteral(", puis liez-la à un port rfcomm.");
        etapes = {_bar ? QStringLiteral("Allumez l'imprimante posée au bar.") : QStringLiteral("Allumez l'imprimante de tickets."), usb,
                  bluetooth, revenir};
    } else if (_bar)
        etapes = {QStringLiteral("Allumez l'imprimante posée au bar."),
                  QStringLiteral("Imprimante USB : branchez le câble et installez son pilote. Imprimante Bluetooth : appairez-la "
                                 "dans les paramètres Bluetooth de Windows ") +
                      codes + u'.',
                  revenir};
    else
        etapes = {QStringLiteral("Allumez l'imprimante de tickets."),
                  QStringLiteral("Imprimante USB : branchez le câble et installez le pilote livré avec l'imprimante (souvent "
                                 "« POS-58 » ou « POS-80 »). Elle apparaît ensuite dans « Imprimantes et scanners » de Windows."),
                  QStringLiteral("Imprimante Bluetooth : dans Windows, ouvrez Paramètres, puis Bluetooth et appareils, puis Ajouter "
                                 "un appareil, et choisissez l’imprimante ") +
                      codes + QStringLiteral(". Windows lui donne un port COM."),
                  revenir};
    // Numbers come from the position in the list, so a step can be added or removed above without
    // renumbering. The first is shown as "1." and named etape1.
    for (qsizetype i = 0; i < etapes.size(); ++i) {
        auto *ligne = new QHBoxLayout;
        ligne->setSpacing(8);
        auto *numero = texte(QString::number(i + 1) + u'.', Theme::Styles::bodyMedium().avecPoids(700), cadre);
        numero->setWordWrap(false);
        // Gives every number at least the width of "0." plus two pixels, so that the texts start
        // on one line even in a font with a narrow 1. One digit is enough for the four steps of
        // the longest list.
        numero->setMinimumWidth(numero->fontMetrics().horizontalAdvance(QStringLiteral("0.")) + 2);
        ligne->addWidget(numero, 0, Qt::AlignTop);
        auto *etape = texte(etapes[i], Theme::Styles::bodyMedium(), cadre);
        etape->setObjectName(QStringLiteral("etape%1").arg(i + 1));
        ligne->addWidget(etape, 1);
        colonne->addLayout(ligne);
    }
    return cadre;
}

// Builds the card of the saved printer. etat.printer must hold a value. The colours and the status
// follow etat.connected, while the description comes from the page's own listing, so the two parts
// can change at different moments.
QWidget *PrinterConfigScreen::construireCarte(const PrinterConfigState &etat, QWidget *parent)
{
    const SavedPrinter &imprimante = *etat.printer;
    const auto systeme = _container.read(thermalPrintServiceProvider)->systemeImprimantes();
    // Gives nothing when the saved address cannot be read as a printer of this system. The card
    // then still shows the saved name, with advice to choose another printer.
    const auto cherchee = ImprimanteWindows::depuisAdresse(imprimante.address, std::nullopt, systeme);

    auto *cadre = carte(parent, "carteImprimante");
    auto *colonne = new QVBoxLayout(cadre);
    colonne->setContentsMargins(20, 18, 20, 18);
    colonne->setSpacing(12);
    auto *tete = new QHBoxLayout;
    tete->setSpacing(12);
    const QRgb teinte = etat.connected ? Theme::Couleurs::vert : Theme::Couleurs::ambre;
    auto *icone = new Icone(Shared::Icones::imprimer, 28, Theme::couleur(teinte), true, cadre);
    icone->setObjectName(QStringLiteral("iconeImprimante"));
    tete->addWidget(icone, 0, Qt::AlignTop);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    textes->addWidget(texte(imprimante.name, Theme::Styles::titleMedium(), cadre, "nomImprimante"));
    // Three outcomes: an unreadable address gives the advice, a printer found in the listing gives
    // its description, and a listing still under way or without this printer leaves the line out.
    // The comparison goes through memeQue() because cherchee was rebuilt from the address alone.
    std::optional<QString> description;
    if (!cherchee)
        description = QStringLiteral("Imprimante d’un téléphone : choisissez celle de l’ordinateur");
    else if (_imprimantes)
        for (const auto &listee : *_imprimantes)
            if (listee.memeQue(*cherchee)) {
                description = listee.description();
                break;
            }
    if (description)
        textes->addWidget(texte(*description, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), cadre,
                                "descriptionImprimante"));
    tete->addLayout(textes, 1);
    const QString trouvee = surWindows() ? QStringLiteral("Trouvée dans Windows") : QStringLiteral("Trouvée sur cet ordinateur");
    auto *statut = new QLabel(etat.connected ? trouvee : QStringLiteral("Introuvable"), cadre);
    statut->setObjectName(QStringLiteral("statutImprimante"));
    statut->setProperty("connectee", etat.connected);
    statut->setFont(Theme::textFontPx(12, 600));
    statut->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border-radius:10px;padding:3px 10px;}")
                              .arg(Theme::couleur(etat.connected ? Theme::Couleurs::vert : Theme::Couleurs::ambreEncre).name(),
                                   Theme::couleur(etat.connected ? Theme::Couleurs::vertPale : Theme::Couleurs::ambrePale).name()));
    tete->addWidget(statut, 0, Qt::AlignTop);
    colonne->addLayout(tete);

    auto *actions = new FlowLayout(8, 8);
    auto *test = new AppButton(_testEnCours ? QStringLiteral("Impression…") : QStringLiteral("Imprimer un ticket test"),
                               [this] { Async::launch(imprimerTest(), _lifetime.token()); }, AppButtonVariant::primary, cadre);
    test->setObjectName(QStringLiteral("imprimerTest"));
    test->setIcone(Shared::Icones::imprimer);
    test->setCompact(true);
    // The disabled state comes from the field, not from the click, so it holds through any
    // refresh() that happens while the ticket is on its way. The same goes for the search button
    // below.
    test->setEnabled(!_testEnCours);
    if (_testEnCours)
        actions->addWidget(new ChargementDiscret(20, cadre));
    actions->addWidget(test);
    // Searching again only makes sense for a printer that is not found. Once etat.connected is
    // true, the next rebuild drops this button.
    if (!etat.connected) {
        auto *chercher = new AppButton(_rechercheEnCours ? QStringLiteral("Recherche…") : QStringLiteral("Chercher de nouveau"),
                                       [this] { Async::launch(chercherDeNouveau(), _lifetime.token()); },
                                       AppButtonVariant::outlined, cadre);
        chercher->setObjectName(QStringLiteral("chercherDeNouveau"));
        chercher->setIcone(Shared::Icones::recherche);
        chercher->setCompact(true);
        chercher->setEnabled(!_rechercheEnCours);
        if (_rechercheEnCours)
            actions->addWidget(new ChargementDiscret(20, cadre));
        actions->addWidget(chercher);
    }
    auto *oublierBouton = new AppButton(QStringLiteral("Ne plus utiliser cette imprimante"),
                                        [this] { Async::launch(oublier(), _lifetime.token()); }, AppButtonVariant::texte, cadre);
    oublierBouton->setObjectName(QStringLiteral("oublier"));
    oublierBouton->setAccent(Theme::couleur(Theme::Couleurs::erreur));
    oublierBouton->setCompact(true);
    actions->addWidget(oublierBouton);
    colonne->addLayout(actions);
    return cadre;
}

// Shows a spinner while _imprimantes is empty, a message when nothing passes the filter, else one
// row per printer. enregistree only decides which row gets the check, and may be empty.
QWidget *PrinterConfigScreen::construireListe(const std::optional<SavedPrinter> &enregistree, QWidget *parent)
{
    auto *bloc = new QWidget(parent);
    bloc->setObjectName(QStringLiteral("blocListe"));
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(12);
    if (!_imprimantes) {
        auto *chargement = new ChargementDiscret(28, bloc);
        chargement->setObjectName(QStringLiteral("chargementListe"));
        colonne->addWidget(chargement, 0, Qt::AlignHCenter);
        return bloc;
    }
    QList<ImprimanteWindows> montrees;
    // Devices that do not look like ticket printers are held back but counted. With five listed
    // and two that pass, the card has two rows and the button below offers "3 de plus".
    for (const auto &p : *_imprimantes)
        if (_tousLesAppareils || Platform::ressembleAImprimanteTickets(p))
            montrees << p;
    if (montrees.isEmpty()) {
        auto *aucune = carte(bloc, "aucuneImprimante");
        auto *ligne = new QHBoxLayout(aucune);
        ligne->setContentsMargins(20, 16, 20, 16);
        ligne->setSpacing(14);
        ligne->addWidget(new Icone(Shared::Icones::imprimer, 28, Theme::couleur(Theme::Couleurs::encreEteinte), false, aucune), 0, Qt::AlignTop);
        ligne->addWidget(texte(QStringLiteral("Aucune imprimante de tickets trouvée sur cet ordinateur. Vérifiez qu'elle est "
                                              "allumée et branchée, que son pilote est installé (USB) ou qu'elle est appairée "
                                              "(Bluetooth), puis appuyez sur « Actualiser »."),
                               Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), aucune, "messageAucune"),
                         1);
        colonne->addWidget(aucune);
    } else {
        const auto systeme = _container.read(thermalPrintServiceProvider)->systemeImprimantes();
        // The saved address is turned into a printer so that memeQue() can compare it with the
        // listed ones. Nothing saved, or an unreadable address, leaves every row without a check.
        const auto choisie = enregistree ? ImprimanteWindows::depuisAdresse(enregistree->address, std::nullopt, systeme) : std::nullopt;
        auto *cadre = carte(bloc, "listeImprimantes");
        auto *lignes = new QVBoxLayout(cadre);
        lignes->setContentsMargins(0, 4, 0, 4);
        lignes->setSpacing(0);
        for (qsizetype i = 0; i < montrees.size(); ++i) {
            const auto &p = montrees[i];
            if (i > 0) {
                auto *trait = Theme::trait();
                lignes->addWidget(trait);
            }
            // The spinner takes precedence over the check, so choosing the saved printer again
            // shows progress too. When no choice is under way, the empty optional equals no
            // address and the first test fails for every row.
            auto marque = LigneImprimante::Marque::chevron;
            if (_enCoursDeChoix == p.adresse())
                marque = LigneImprimante::Marque::chargement;
            else if (choisie && p.memeQue(*choisie))
                marque = LigneImprimante::Marque::coche;
            auto *ligne = new LigneImprimante(p, marque, cadre);
            // One choice locks all the rows, not just its own, until choisir() resets the field
            // and rebuilds the list.
            ligne->setEnabled(!_enCoursDeChoix);
            // The printer is captured by value: p refers to an element of montrees, a local list
            // that is gone by the time of the click.
            connect(ligne, &QAbstractButton::clicked, this, [this, p] { Async::launch(choisir(p), _lifetime.token()); });
            lignes->addWidget(ligne);
        }
        colonne->addWidget(cadre);
        colonne->addWidget(texte(QStringLiteral("Choisissez l'imprimante de tickets dans la liste."),
                                 Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), bloc, "consigneListe"));
    }
    // Computed outside the branches above, so the button also appears under the "Aucune
    // imprimante" message, where it matters most. Once all devices are shown, the difference is 0.
    const auto enPlus = _imprimantes->size() - montrees.size();
    if (!_tousLesAppareils && enPlus > 0) {
        auto *tous = new AppButton(QStringLiteral("Afficher tous les appareils (%1 de plus)").arg(enPlus),
                                   [this] {
                                       // Stays set for later listings too, since actualiser() does
                                       // not touch it.
                                       _tousLesAppareils = true;
                                       refresh();
                                   },
                                   AppButtonVariant::texte, bloc);
        tous->setObjectName(QStringLiteral("afficherTous"));
        colonne->addWidget(tous, 0, Qt::AlignLeft);
    }
    return bloc;
}

// Lists the printers anew. The old list is dropped first, so the page shows the spinner and the
// "Actualiser" button is disabled until the result arrives.
QCoro::Task<void> PrinterConfigScreen::actualiser()
{
    // The token is copied into the coroutine before the wait so that it can be asked afterwards
    // without going through this. The test below asks it first: once a stop is requested, neither
    // affichee() nor a field is read. The other actions follow the same pattern.
    const Async::StopToken stop = _lifetime.token();
    // Each call takes a number. If chercherDeNouveau() starts listing 2 while listing 1 is still
    // waiting, the result of 1 finds _listages at 2 and is dropped, whichever of the two comes
    // back first.
    const int listage = ++_listages;
    _imprimantes.reset();
    refresh();
    auto service = _container.read(thermalPrintServiceProvider);
    auto liste = co_await service->listerImprimantesWindows();
    // Only the latest listing counts, and only while the page is shown.
    if (stop.stopRequested() || !affichee() || listage != _listages)
        co_return;
    _imprimantes = std::move(liste);
    refresh();
}

// Saves the clicked printer for this page's role, unless the other role already uses it. The
// parameter is a copy because the coroutine goes on after the click, when the row it came from has
// been replaced by refresh().
QCoro::Task<void> PrinterConfigScreen::choisir(ImprimanteWindows imprimante)
{
    const Async::StopToken stop = _lifetime.token();
    if (_enCoursDeChoix)
        co_return;
    auto service = _container.read(thermalPrintServiceProvider);
    // Asks for the printer of the other role: the ticket page passes true and gets the bar's, the
    // bar page passes false and gets that of the tickets.
    const auto autre = co_await service->savedPrinter(!_bar);
    if (stop.stopRequested() || !affichee())
        co_return;
    const auto systeme = service->systemeImprimantes();
    const auto autreImprimante = autre ? ImprimanteWindows::depuisAdresse(autre->address, std::nullopt, systeme) : std::nullopt;
    // Refused before anything is saved or marked, so there is no state to undo. With no other
    // printer, or an unreadable address, the choice goes ahead.
    if (autreImprimante && imprimante.memeQue(*autreImprimante)) {
        AppSnackbar::warning(this, _bar ? QStringLiteral("Cette imprimante est déjà celle des tickets. Choisissez l'imprimante posée au bar.")
                                        : QStringLiteral("Cette imprimante est déjà celle du bar. Oubliez-la d'abord dans « Imprimante du bar »."));
        co_return;
    }
    // Marks the row by address rather than by widget, because the refresh() that follows replaces
    // all the rows.
    _enCoursDeChoix = imprimante.adresse();
    refresh();
    // Exactly one of the two is set after the try block: trouvee when selectPrinter() returned,
    // echec when it threw. That is why *trouvee may be read below once echec has been ruled out.
    std::optional<bool> trouvee;
    std::optional<QString> echec;
    try {
        auto &notifier = _container.read(_bar ? printerConfigBarProvider.notifier() : printerConfigProvider.notifier());
        trouvee = co_await notifier.selectPrinter(imprimante.adresse(), imprimante.libelle);
    } catch (const Core::AppException &e) {
        echec = e.message();
    } catch (const std::exception &) {
        echec = QStringLiteral("L'imprimante n'a pas pu être enregistrée sur cet ordinateur.");
    }
    // Failures are only kept as text above and shown after this test, so that no message is put on
    // a page that has been left.
    if (stop.stopRequested() || !affichee())
        co_return;
    // Must come before refresh(), or the new rows would again be built disabled and with the
    // spinner.
    _enCoursDeChoix.reset();
    refresh();
    // A result of false is not a failure: the printer is remembered but was not seen, hence a
    // warning instead of an error.
    if (echec)
        AppSnackbar::error(this, *echec);
    else if (*trouvee)
        AppSnackbar::success(this, QStringLiteral("Imprimante « ") + imprimante.libelle +
                                       QStringLiteral(" » choisie. Imprimez un ticket test pour vérifier."));
    else
        AppSnackbar::warning(this, surWindows() ? QStringLiteral("Imprimante mémorisée, mais Windows ne la voit plus. Vérifiez qu'elle est branchée.")
                                                : QStringLiteral("Imprimante mémorisée, mais cet ordinateur ne la voit plus. Vérifiez qu'elle est branchée."));
}

// Has no refresh() of its own, unlike the other actions: it changes no field of the page, and the
// new configuration is left to the _watch callback.
QCoro::Task<void> PrinterConfigScreen::oublier()
{
    const Async::StopToken stop = _lifetime.token();
    auto &notifier = _container.read(_bar ? printerConfigBarProvider.notifier() : printerConfigProvider.notifier());
    co_await notifier.forget();
    if (stop.stopRequested() || !affichee())
        co_return;
    AppSnackbar::info(this, QStringLiteral("Imprimante oubliée."));
}

QCoro::Task<void> PrinterConfigScreen::chercherDeNouveau()
{
    const Async::StopToken stop = _lifetime.token();
    // Set before refresh() so that the rebuilt card shows the spinner and a disabled button. It is
    // cleared before the second refresh() for the opposite effect.
    _rechercheEnCours = true;
    refresh();
    auto &notifier = _container.read(_bar ? printerConfigBarProvider.notifier() : printerConfigProvider.notifier());
    const bool retrouvee = co_await notifier.reconnect();
    if (stop.stopRequested() || !affichee())
        co_return;
    _rechercheEnCours = false;
    refresh();
    if (retrouvee)
        AppSnackbar::success(this, QStringLiteral("Imprimante retrouvée."));
    else
        AppSnackbar::error(this, QStringLiteral("Imprimante introuvable. Vérifiez qu'elle est allumée et branchée (ou appairée en Bluetooth)."));
    // The list and the card's description come from _imprimantes, which reconnect() does not fill,
    // so the printers are listed again whether or not the search succeeded. It comes after the
    // message, which need not wait for it.
    co_await actualiser();
}

QCoro::Task<void> PrinterConfigScreen::imprimerTest()
{
    const Async::StopToken stop = _lifetime.token();
    _testEnCours = true;
    refresh();
    // Read before the wait and kept in the coroutine. When the provider has no value yet, a fixed
    // name heads the ticket, so a test does not depend on the shop being loaded.
    const QString titre = _container.read(nomBoutiqueTicketTestProvider).value_or(QStringLiteral("Kovalu"));
    std::optional<QString> echec;
    try {
        auto &notifier = _container.read(_bar ? printerConfigBarProvider.notifier() : printerConfigProvider.notifier());
        co_await notifier.printTest(titre);
    } catch (const ImprimanteIndisponibleException &e) {
        echec = e.message();
    } catch (const std::exception &) {
        echec = QStringLiteral("Échec du test d'impression.");
    }
    if (stop.stopRequested() || !affichee())
        co_return;
    _testEnCours = false;
    refresh();
    // Success means only that printTest() ended without throwing, which is why the text says the
    // ticket was sent, not that it was printed.
    if (echec)
        AppSnackbar::error(this, *echec);
    else
        AppSnackbar::success(this, QStringLiteral("Ticket de test envoyé à l'imprimante."));
}

// Opens the page over the window that holds contexte, or without a parent when contexte is null.
// The task ends only when page.fin() does, so a caller can await it and then go on with the new
// setting. page lives in the coroutine until then.
QCoro::Task<void> PrinterConfigScreen::ouvrir(QWidget *contexte, State::ProviderContainer &container, bool bar)
{
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    const PageModale<PrinterConfigScreen> page(new PrinterConfigScreen(container, bar, fenetre), QSize(1024, 720));
    co_await page.fin();
}

// Makes the same page for use inside the shell. The constructor has already built the bar and the
// body as for a window, with _dansUnCadre still false, so the flag must be set first and both
// rebuilt after it. The page is returned without a parent, and the caller has to place it.
QWidget *PrinterConfigScreen::pourCadre(State::ProviderContainer &container, bool bar)
{
    auto *page = new PrinterConfigScreen(container, bar);
    // Removes the window type that QDialog sets for itself, so that the page can sit in a layout
    // as an ordinary widget.
    page->setWindowFlags(Qt::Widget);
    page->_dansUnCadre = true;
    if (auto *barre = page->findChild<Desktop::BarreApp *>())
        barre->reconstruire();
    page->refresh();
    // No PageModale waits for the page here, so it disposes of itself when it finishes. The
    // deletion is deferred because finished is emitted from within done(), which is still running
    // on the page.
    connect(page, &QDialog::finished, page, &QObject::deleteLater);
    return page;
}

} // namespace Kovalu::Shared::Impression

#include "moc_printer_config_screen.cpp"
