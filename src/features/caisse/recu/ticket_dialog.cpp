/*
 * Builds and runs the window that follows a sale: payment summary, tiles to print, send or share
 * the receipt, printer status, ticket preview and a button for the next sale. Taps start
 * coroutines through lancer; these change a few flags and call rafraichir, which turns the flags
 * into labels, spinners and the cancel menu. Before their first wait the coroutines take a stop
 * token from _vie, and they test it before touching the widgets again. "Nouvelle vente" closes the
 * dialog with true, a cancelled sale with false, and the cross rejects it.
 */
#include "features/caisse/recu/ticket_dialog.h"

#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/liens_externes.h"
#include "core/impression_pdf.h"
#include "core/partage.h"
#include "core/utils/dates_fr.h"
#include "data/local/app_database_provider.h"
#include "features/caisse/recu/recu_pieces.h"
#include "features/caisse/recu/recu_vente.h"
#include "features/sync/sync.h"
#include "framework/async/timeout.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/desktop/roue_outils.h"
#include "shared/documents/montrer_facture.h"
#include "shared/documents/partage_pdf.h"
#include "shared/icone.h"
#include "shared/impression/printer_config_screen.h"
#include "shared/layout.h"
#include "shared/service_client.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// Value of the menu's single entry. The menu's handler ignores the value it receives, so a second
// entry would also need a test there.
constexpr int kValeurAnnuler = 1;
constexpr std::chrono::milliseconds kDelaiEnvoiFacture{20'000};

const auto kMessageImpression = u"Impression impossible. Vérifiez que l'imprimante est allumée."_s;
const auto kMessageWhatsApp = u"Le ticket n'a pas pu être envoyé. Réessayez."_s;
const auto kMessagePasEnvoyee = u"Pas d'internet : annulez-la depuis « Ventes faites » dès le retour du réseau."_s;
const auto kMessageFacture =
    u"Pas de connexion : la facture sera disponible dans l'historique dès que la vente sera envoyée."_s;

} // namespace

TicketDialog::TicketDialog(State::ProviderContainer &container, VenteResume vente, bool dejaImprime,
                           Shared::Dialogue &dialogue, QWidget *parent)
    : QWidget(parent), _container(container), _vente(std::move(vente)), _dejaImprime(dejaImprime), _dialogue(dialogue), _contexte(dialogue.parentWidget()),
      _imprimantes(container.read(Shared::Impression::thermalPrintServiceProvider)),
      _annulation(container, _vente.venteId.value_or(QString()))
{
    setObjectName(u"ticketDialog"_s);
    _connectee = _imprimantes->isConnected();

    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);

    // Title bar.
    auto *barre = new QWidget;
    auto *titreRang = new QHBoxLayout(barre);
    titreRang->setContentsMargins(8, 8, 12, 8);
    titreRang->setSpacing(4);
    auto *fermer = new QToolButton;
    fermer->setObjectName(u"fermer"_s);
    fermer->setToolTip(u"Fermer"_s);
    fermer->setText(QString(QChar(Shared::Icones::fermer)));
    fermer->setFont(Theme::iconFont(24));
    fermer->setAutoRaise(true);
    fermer->setFocusPolicy(Qt::TabFocus);
    fermer->setStyleSheet(u"QToolButton { border: none; border-radius: 20px; } QToolButton:hover { background: %1; }"_s
                              .arg(QColor::fromRgba(Theme::Couleurs::survol).name(QColor::HexArgb)));
    fermer->setFixedSize(40, 40);
    fermer->setCursor(Qt::PointingHandCursor);
    connect(fermer, &QToolButton::clicked, this, [this] { _dialogue.reject(); });
    titreRang->addWidget(fermer);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    auto *titre = new QLabel(u"Vente terminée"_s);
    titre->setObjectName(u"titre"_s);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge());
    textes->addWidget(titre);
    QStringList sous;
    if (const auto reference = _vente.reference())
        sous << *reference;
    sous << Core::dateFr(_vente.date, Core::FormatDate::ChiffresPointHeure);
    auto *sousTitre = new QLabel(sous.join(u" · "_s));
    sousTitre->setObjectName(u"sousTitre"_s);
    Theme::appliquerStyle(sousTitre, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce));
    textes->addWidget(sousTitre);
    titreRang->addLayout(textes, 1);
    _outils = new QToolButton; // replaced by the tools menu while the sale can be cancelled
    // The hidden button holds the place in the title row where rafraichir puts the real menu with
    // replaceWidget, and keeps _outils valid until then.
    _outils->hide();
    titreRang->addWidget(_outils);
    racine->addWidget(barre);

    // Body.
    auto *defilement = new QScrollArea;
    defilement->setObjectName(u"defilement"_s);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *corps = new QWidget;
    corps->setObjectName(u"corps"_s);
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(20, 4, 20, 20);
    colonne->setSpacing(6);
    colonne->addWidget(new Internal::Encaissement(_vente));
    _progression = new QProgressBar;
    _progression->setObjectName(u"progressionAnnulation"_s);
    _progression->setRange(0, 0);
    _progression->setTextVisible(false);
    _progression->setFixedHeight(3);
    _progression->hide();
    colonne->addWidget(_progression);

    colonne->addWidget(Internal::titreSection(u"Envoyer le reçu"_s));
    auto *carte = new QWidget;
    carte->setObjectName(u"carteActions"_s);
    carte->setAttribute(Qt::WA_StyledBackground);
    carte->setStyleSheet(u"#carteActions { background: white; border: 1px solid %1; border-radius: 16px; }"_s
                             .arg(QColor::fromRgba(Theme::Couleurs::bordure).name()));
    auto *carteColonne = new QVBoxLayout(carte);
    carteColonne->setContentsMargins(12, 12, 12, 8);
    auto *tuiles = new QHBoxLayout;
    tuiles->setSpacing(8);
    // The choice is made at tap time, from the current flags. A saved printer is enough to try
    // printing, even when it isn't connected; with neither, the tap opens the printer settings.
    _tuileImpression = new Internal::TuileAction(Shared::Icones::imprimer, u"Imprimer"_s, [this] {
        if (_connectee || _imprimanteSauvee)
            lancer(this->imprimer());
        else
            lancer(reglerImprimante());
    });
    _tuileImpression->setObjectName(u"tuileImpression"_s);
    _tuileWhatsApp = new Internal::TuileAction(Shared::Icones::discussion, u"WhatsApp"_s, [this] { lancer(envoyerWhatsApp()); });
    _tuileWhatsApp->setObjectName(u"tuileWhatsApp"_s);
    _tuilePdf = new Internal::TuileAction(Shared::Icones::pdf, u"PDF"_s, [this] { lancer(partagerPdf()); });
    _tuilePdf->setObjectName(u"tuilePdf"_s);
    tuiles->addWidget(_tuileImpression);
    tuiles->addWidget(_tuileWhatsApp);
    tuiles->addWidget(_tuilePdf);
    // A number is enough for an invoice, and an id lets facture look the number up. With neither,
    // the tile isn't built, which is why rafraichir tests the pointer.
    if (_vente.venteId || _vente.numero) {
        _tuileFacture = new Internal::TuileAction(Shared::Icones::ticket, u"Facture"_s, [this] { lancer(facture()); });
        _tuileFacture->setObjectName(u"tuileFacture"_s);
        tuiles->addWidget(_tuileFacture);
    }
    carteColonne->addLayout(tuiles);
    _etat = new Internal::EtatImprimante([this] { lancer(reglerImprimante()); });
    carteColonne->addWidget(_etat);
    colonne->addWidget(carte);

    colonne->addWidget(Internal::titreSection(u"Aperçu du reçu"_s));
    auto *apercu = Internal::apercuTicket(_vente);
    apercu->setMaximumWidth(360);
    apercu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    // The large stretch gives the ticket nearly the whole width up to its maximum of 360; beyond
    // that the two side stretches share the rest and centre it. In a 520-wide column, about 80
    // stays free on each side.
    centre->addWidget(apercu, 100);
    centre->addStretch(1);
    colonne->addLayout(centre);
    colonne->addStretch();
    defilement->setWidget(corps);
    racine->addWidget(defilement, 1);

    // Bottom bar.
    auto *bas = new QWidget;
    bas->setObjectName(u"barreBas"_s);
    auto *basRang = new QHBoxLayout(bas);
    basRang->setContentsMargins(20, 10, 20, 16);
    _nouvelle = new Shared::AppButton(u"Nouvelle vente"_s, [this] { _dialogue.fermerAvec(true); },
                                      Shared::AppButtonVariant::primary);
    _nouvelle->setObjectName(u"nouvelleVente"_s);
    _nouvelle->setFullWidth(true);
    basRang->addWidget(_nouvelle);
    racine->addWidget(bas);

    // The paper ticket stands out on the page colour, as on the till's screens.
    _dialogue.carte()->setFond(Theme::couleur(Theme::Couleurs::fondPage));
    _suivi = new Shared::SuiviBureau(this);
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { disposer(); });
    // Both calls need the finished widgets: disposer uses _nouvelle, and rafraichir uses the
    // tiles, the status row and the progress bar. The saved printer is requested last, so this
    // first refresh relies on isConnected alone.
    disposer();
    rafraichir();
    lancer(lireImprimante());
}

TicketDialog::~TicketDialog() = default;

// A sale can be cancelled here only if it has an id and a valid date and its age in whole seconds
// is strictly below the window; at the exact limit the answer is already false. A sale dated ahead
// of the clock has a negative age and still passes.
bool TicketDialog::annulable() const
{
    if (!_vente.venteId || !_vente.date.isValid())
        return false;
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    return _vente.date.secsTo(maintenant) < kFenetreAnnulationSecondes;
}

// On a desktop width the height is 90% of the window, capped at 820: a window 800 high gives 720,
// one 1000 high gives 820 instead of 900. Otherwise the whole window is asked for.
QSize TicketDialog::sizeHint() const
{
    const QWidget *fenetre = _contexte ? _contexte->window() : nullptr;
    const QSize ecran = fenetre ? fenetre->size() : QSize(1280, 720);
    if (Shared::estBureau(fenetre ? qreal(ecran.width()) : 1280.0))
        return {560, std::min(int(ecran.height() * 0.9), 820)};
    return ecran;
}

// Applies the same desktop or full-window choice as sizeHint to the dialog that holds this widget.
// It runs once while building and again when _suivi signals a change, so each branch sets widths,
// margins, height limit and corners in full, leaving nothing over from the other mode.
void TicketDialog::disposer()
{
    const QWidget *fenetre = _contexte ? _contexte->window() : nullptr;
    const bool bureau = Shared::estBureau(fenetre ? qreal(fenetre->width()) : 1280.0);
    if (bureau) {
        _dialogue.setLargeurs(560, 560);
        _dialogue.setMargesFenetre(20, 24);
        _dialogue.setHauteurMaxRelative(0.9);
        _dialogue.carte()->setRayons(20, 20);
        _nouvelle->setFocus();
    } else {
        _dialogue.setLargeurs(100'000, 100'000);
        _dialogue.setMargesFenetre(0, 0);
        _dialogue.setHauteurMaxRelative(1.0);
        _dialogue.carte()->setRayons(0, 0);
    }
    updateGeometry();
    if (_dialogue.isVisible()) {
        // The new limits need not change the dialog's own size, and without a change Qt sends no
        // resize event. This one, with equal old and new sizes, makes the dialog go through its
        // resize handling anyway; sendEvent delivers it before returning, so a local object is
        // enough.
        QResizeEvent evenement(_dialogue.size(), _dialogue.size());
        QCoreApplication::sendEvent(&_dialogue, &evenement);
    }
}

// Call this after changing a flag: the widgets don't follow the flags by themselves. It can be
// repeated freely, since it recomputes the display from the current state. Printing is highlighted
// when a printer is connected or saved, WhatsApp otherwise, so one of the two stands out, never
// both.
void TicketDialog::rafraichir()
{
    const bool imprimanteConnue = _connectee || _imprimanteSauvee.has_value();
    QString libelle = u"Imprimer"_s;
    if (_impression)
        libelle = u"Impression…"_s;
    else if (_dejaImprime || _impressions > 0)
        libelle = u"Réimprimer"_s;
    _tuileImpression->setLibelle(libelle);
    _tuileImpression->setMisEnAvant(imprimanteConnue);
    _tuileImpression->setOccupee(_impression);
    _tuileWhatsApp->setMisEnAvant(!imprimanteConnue);
    _tuileWhatsApp->setOccupee(_envoi);
    if (_tuileFacture)
        _tuileFacture->setOccupee(_factureEnCours);
    _etat->setEtat(_connectee, _imprimanteSauvee ? std::optional(_imprimanteSauvee->name) : std::nullopt);
    _progression->setVisible(_annulationEnCours);

    // The tools menu, rebuilt when its entry's state changes; gone once the window has closed.
    const bool annulableMaintenant = annulable();
    // The cast gives null for the first plain button, which means no menu exists yet. The "actif"
    // property remembers the state the menu was built with, so a refresh that doesn't change it
    // leaves the menu in place.
    auto *outils = qobject_cast<Shared::Desktop::RoueOutils *>(_outils);
    const bool actif = !_annulationEnCours;
    if (annulableMaintenant && (!outils || outils->property("actif").toBool() != actif)) {
        const QList<Shared::Desktop::EntreeOutil> entrees{Shared::Desktop::entreeOutil(
            kValeurAnnuler, Shared::Icones::annuler, u"Annuler cette vente"_s, u"Erreur de caisse, sous 10 minutes"_s,
            {.actif = actif})};
        auto *nouveau = new Shared::Desktop::RoueOutils(
            entrees, [this](const QVariant &) { lancer(annulerVente()); }, false,
            Theme::couleur(Theme::Couleurs::encreDouce));
        nouveau->setObjectName(u"outils"_s);
        nouveau->setProperty("actif", actif);
        if (auto *rang = _outils->parentWidget() ? _outils->parentWidget()->layout() : nullptr)
            rang->replaceWidget(_outils, nouveau);
        // Deleted later (a menu of it may be what called us), but out of sight and out of reach now:
        // a deferred delete can wait long under a nested event loop.
        _outils->hide();
        _outils->setObjectName(QString());
        _outils->deleteLater();
        _outils = nouveau;
    }
    _outils->setVisible(annulableMaintenant);
    _finAnnulation = Async::Subscription();
    if (annulableMaintenant) {
        const auto horloge = _container.read(Core::horlogeProvider);
        // Milliseconds left before the sale can no longer be cancelled. With a window of 600 s and
        // a sale 240 s old: 600 000 - 240 000 = 360 000. The clock is read again after annulable,
        // so the rest may have run out in between; the floor of 1 keeps the delay positive. The
        // refresh at the end of it hides the menu.
        const qint64 reste = kFenetreAnnulationSecondes * 1000 - _vente.date.msecsTo(horloge->now());
        _finAnnulation = horloge->singleShot(std::chrono::milliseconds(std::max<qint64>(reste, 1)), [this] { rafraichir(); });
    }
}

// Runs a coroutine tied to the window's stop token. An exception that the coroutine lets out ends
// up as an error message here, so those without a catch, such as reglerImprimante, still report
// failures.
void TicketDialog::lancer(QCoro::Task<void> tache)
{
    Async::launch(std::move(tache), _vie.token(), [this](std::exception_ptr erreur) {
        Shared::AppSnackbar::error(this, Core::messageErreur(erreur));
    });
}

// Runs on opening and after the printer settings close. A failed read is only logged and counts as
// no saved printer; the connection state is still read again and the display refreshed.
QCoro::Task<void> TicketDialog::lireImprimante()
{
    const Async::StopToken stop = _vie.token();
    std::optional<Shared::Impression::SavedPrinter> sauvee;
    try {
        auto lecture = _imprimantes->savedPrinter();
        sauvee = co_await std::move(lecture);
    } catch (const std::exception &e) {
        qDebug() << "Imprimante enregistrée illisible :" << e.what();
    }
    if (stop.stopRequested())
        co_return;
    _imprimanteSauvee = sauvee;
    _connectee = _imprimantes->isConnected();
    rafraichir();
}

QCoro::Task<void> TicketDialog::imprimer()
{
    const Async::StopToken stop = _vie.token();
    // Set before the first wait. A QCoro task starts running at once, so the tile is already busy
    // when the tap handler ends, and a busy tile ignores further taps.
    _impression = true;
    rafraichir();
    bool reussi = false;
    std::optional<QString> erreur;
    bool indisponible = false;
    try {
        Shared::Impression::TicketThermique ticket = ticketThermique(_vente);
        auto impression = _imprimantes->printTicket(std::move(ticket));
        co_await std::move(impression);
        reussi = true;
    } catch (const Shared::Impression::ImprimanteIndisponibleException &e) {
        indisponible = true;
        erreur = e.message();
    } catch (const std::exception &) {
        erreur = kMessageImpression;
    }
    if (stop.stopRequested())
        co_return;
    if (reussi) {
        // A successful print proves the connection, even if only a saved printer was known before,
        // and the count turns the label into "Réimprimer".
        ++_impressions;
        _connectee = true;
    }
    if (indisponible)
        _connectee = false;
    if (erreur)
        Shared::AppSnackbar::error(this, *erreur);
    _impression = false;
    rafraichir();
}

// Waits for the settings page, then reads the printer again, since no result is taken from the
// page itself. The token is tested in between because lireImprimante uses the window's members.
QCoro::Task<void> TicketDialog::reglerImprimante()
{
    const Async::StopToken stop = _vie.token();
    auto page = Shared::Impression::PrinterConfigScreen::ouvrir(this, _container, false);
    co_await std::move(page);
    if (stop.stopRequested())
        co_return;
    auto lecture = lireImprimante();
    co_await std::move(lecture);
}

QCoro::Task<void> TicketDialog::partagerPdf()
{
    const Async::StopToken stop = _vie.token();
    try {
        // This local keeps hold of the clock through the wait: genererTicketPdf only has a
        // reference to it.
        const auto horloge = _container.read(Core::horlogeProvider);
        auto generation = genererTicketPdf(_vente, *horloge);
        QByteArray pdf = co_await std::move(generation);
        if (stop.stopRequested())
            co_return;
        auto partage = Shared::Documents::partagerPdf(_container.read(Core::shareProvider), std::move(pdf), QString(),
                                                      nomFichierTicket(_vente), u"Reçu "_s + _vente.nomBoutique);
        co_await std::move(partage);
    } catch (const Shared::Documents::DocumentNonOuvertException &e) {
        if (!stop.stopRequested())
            Shared::Documents::signalerEnregistrement(this, e, _container.read(Core::urlLauncherProvider));
    } catch (const std::exception &) {
        const QString message = Core::messageErreur(std::current_exception());
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, message);
    }
}

// Tries a chat link with the receipt's text first, then shares the PDF. The PDF is used when there
// is no usable number, when the address fails the https check, or when the launcher refuses or
// throws. The tile stays busy through the fallback, because _envoi is cleared only after it.
QCoro::Task<void> TicketDialog::envoyerWhatsApp()
{
    const Async::StopToken stop = _vie.token();
    _envoi = true;
    rafraichir();
    try {
        const std::optional<QString> numero = _container.read(numeroWhatsAppRecuProvider)(_vente.clientTelephone);
        bool ouvert = false;
        if (numero) {
            // The inner catch keeps a link failure from reaching the outer one, which would show
            // an error and skip the PDF.
            try {
                const QUrl lien = Shared::adresseWhatsApp(QString::fromLatin1(Shared::kHoteWhatsApp), *numero,
                                                          texteTicketWhatsApp(_vente));
                ouvert = Core::adresseHttps(lien) && _container.read(Core::urlLauncherProvider)->open(lien);
            } catch (const std::exception &e) {
                qDebug() << "Lien WhatsApp non ouvert :" << e.what();
            }
        }
        if (!ouvert && !stop.stopRequested()) {
            auto pdf = partagerPdf();
            co_await std::move(pdf);
        }
    } catch (const std::exception &) {
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, kMessageWhatsApp);
    }
    if (stop.stopRequested())
        co_return;
    _envoi = false;
    rafraichir();
}

// Looks for the invoice number in up to three places: the sale itself, the local database, then
// the database again after trying to send pending sales. A sale that already carries a number, say
// 128, skips the search and its spinner and opens the invoice directly.
QCoro::Task<void> TicketDialog::facture()
{
    const Async::StopToken stop = _vie.token();
    std::optional<qint64> numero = _vente.numero;
    try {
        if (!numero && _vente.venteId) {
            _factureEnCours = true;
            rafraichir();
            const auto db = _container.read(Local::appDatabaseProvider);
            auto lecture = db->numeroFacture(*_vente.venteId);
            numero = co_await std::move(lecture);
            if (stop.stopRequested())
                co_return;
            if (!numero) {
                try {
                    const auto horloge = _container.read(Core::horlogeProvider);
                    // A failed sending is only logged: the second read of the number decides what
                    // happens next, and a number still missing gets its own message below.
                    auto envoi = Async::withTimeout(_container.read(Sync::syncServiceProvider)->pushPending(),
                                                    kDelaiEnvoiFacture, *horloge);
                    co_await std::move(envoi);
                } catch (const std::exception &e) {
                    qDebug() << "Facture : envoi en échec :" << e.what();
                }
                auto relecture = db->numeroFacture(*_vente.venteId);
                numero = co_await std::move(relecture);
            }
        }
    } catch (const std::exception &) {
        const QString message = Core::messageErreur(std::current_exception());
        if (stop.stopRequested())
            co_return;
        _factureEnCours = false;
        rafraichir();
        Shared::AppSnackbar::error(this, message);
        co_return;
    }
    if (stop.stopRequested())
        co_return;
    // Cleared before the invoice opens, so the spinner covers the search for the number and not
    // the time the invoice is on screen.
    _factureEnCours = false;
    rafraichir();
    if (!numero) {
        Shared::AppSnackbar::error(this, kMessageFacture);
        co_return;
    }
    Shared::Documents::ServicesDocument services{_container.read(Core::shareProvider),
                                                 _container.read(Core::pdfPrinterProvider),
                                                 Sync::marqueBoutique(&_container)};
    services.liens = _container.read(Core::urlLauncherProvider);
    auto feuille = Shared::Documents::montrerFacture(this, factureDeVente(_vente, *numero), std::move(services));
    co_await std::move(feuille);
}

// Asks first, then cancels, and closes the window only on success; a refusal, an error or an
// unsent sale leaves it open. The first test turns away a sale with no id and a second run while a
// cancellation is in progress.
QCoro::Task<void> TicketDialog::annulerVente()
{
    if (!_vente.venteId || _annulationEnCours)
        co_return;
    const Async::StopToken stop = _vie.token();
    const double montant = _vente.montantPaye();
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.retour = u"Garder la vente"_s;
    options.message = montant > 0
        ? u"Les articles reviennent dans le stock. Rendez "_s + Shared::AmountText::format(montant)
              + u" au client. Le patron verra l’annulation."_s
        : u"Les articles reviennent dans le stock. Rien n’a été payé. Le patron verra l’annulation."_s;
    auto question = Shared::confirmer(this, u"Annuler la vente"_s, u"Annuler cette vente ?"_s, std::move(options));
    const bool confirme = co_await std::move(question);
    if (!confirme || stop.stopRequested())
        co_return;

    // Set only after the answer, so a refused question leaves the menu untouched. The refresh
    // shows the progress bar and rebuilds the menu with its entry inactive.
    _annulationEnCours = true;
    rafraichir();
    std::optional<IssueAnnulation> issue;
    std::optional<QString> erreur;
    try {
        auto annulation = _annulation.executer();
        issue = co_await std::move(annulation);
    } catch (const std::exception &) {
        erreur = Core::messageErreur(std::current_exception());
    }
    if (stop.stopRequested())
        co_return;
    _annulationEnCours = false;
    rafraichir();
    if (erreur) {
        Shared::AppSnackbar::error(this, *erreur);
        co_return;
    }
    // issue holds a value here, since the failure path has returned. In this case the window stays
    // open, with the advice to cancel later from the list of sales.
    if (issue->etat == IssueAnnulation::Etat::PasEnvoyee) {
        Shared::AppSnackbar::error(this, kMessagePasEnvoyee);
        co_return;
    }
    // Taken before closing, because the window may be gone afterwards: from here on only the
    // coroutine's own locals are used, and the message goes to the widget behind the dialog.
    QWidget *contexte = _contexte.data();
    _dialogue.fermerAvec(false);
    if (issue->avertissement)
        Shared::AppSnackbar::warning(contexte, u"Vente annulée. "_s + *issue->avertissement);
    else
        Shared::AppSnackbar::success(contexte, u"Vente annulée."_s);
}

// The builder copies the sale and the flag but only references the container, so the container
// must outlive the dialog. The value the dialog closes with isn't passed on to the caller.
QCoro::Task<void> TicketDialog::afficher(QWidget *contexte, State::ProviderContainer &container, VenteResume vente,
                                         bool dejaImprime)
{
    Shared::ConstructeurContenu contenu = [&container, vente, dejaImprime](Shared::Dialogue &d) -> QWidget * {
        return new TicketDialog(container, vente, dejaImprime, d);
    };
    co_await Shared::afficherDialogue(contexte, std::move(contenu));
}

QCoro::Task<void> afficherTicket(QWidget *contexte, State::ProviderContainer &container, VenteResume vente)
{
    return TicketDialog::afficher(contexte, container, std::move(vente));
}

} // namespace Kovalu::Caisse

namespace Kovalu::Caisse {

// envoyerWhatsApp takes its number function from the container instead of calling
// Tiers::numeroWhatsApp by name, so the container decides how a customer's phone becomes a
// WhatsApp number.
const State::Provider<NumeroWhatsApp> numeroWhatsAppRecuProvider{
    [](State::Ref &) -> NumeroWhatsApp { return Tiers::numeroWhatsApp; }, {.name = QStringLiteral("numeroWhatsAppRecu")}};

} // namespace Kovalu::Caisse

#include "moc_ticket_dialog.cpp"
