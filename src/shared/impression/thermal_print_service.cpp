/*
 * Turns ticket layouts into ESC/POS bytes and sends them to the printer found for one of two
 * roles, told apart by the `bar` flag. Most print methods call verifierImprimante, which looks the
 * saved printer up when none is ready, then build the bytes and hand them to envoyer;
 * printTextLines goes straight to envoyer. There a single queue runs envoyerDansLaLimite, one job
 * at a time. The shared state is _windowsPretes: connectSaved fills a role's entry, while a failed
 * search, a failed send or disconnect removes it.
 */
#include "shared/impression/thermal_print_service.h"

#include "framework/async/timeout.h"
#include "shared/impression/logo_ticket.h"
#include "shared/impression/ticket_escpos.h"
#include "shared/impression/tickets_documents.h"

namespace Kovalu::Shared::Impression {

using Platform::ImprimanteWindows;
using Platform::LiaisonWindows;

namespace {

// Also completes the "Paramètres, puis …" sentences of messageAbsente, so a change here changes
// those directions too.
QString nomDuRole(bool bar)
{
    return bar ? QStringLiteral("Imprimante du bar") : QStringLiteral("Imprimante");
}

QString messageInjoignable()
{
    return QStringLiteral("Imprimante injoignable. Vérifiez qu'elle est allumée ou configurez-la dans Paramètres.");
}

// Used when the failure carries no message meant for the user. Windows is named as the sender only
// for the spooler and COM port links.
QString messageEnvoiImpossible(const ImprimanteWindows &p)
{
    if (p.liaison == LiaisonWindows::spouleur || p.liaison == LiaisonWindows::portCom)
        return QStringLiteral("Windows n'a pas pu envoyer le ticket à « ") + p.libelle +
               QStringLiteral(" ». Vérifiez qu'elle est allumée et branchée.");
    return QStringLiteral("Le ticket n'a pas pu être envoyé à « ") + p.libelle + QStringLiteral(" ». Vérifiez qu'elle est allumée et branchée.");
}

// Awaits the device work and marks its end, whatever its outcome.
Async::Task<> suivre(Async::Task<> travail, Async::Completion<> fini)
{
    // The exception is kept until `fini` is set, on success and failure alike: after a time-out
    // envoyerDansLaLimite waits on `fini`, and a path that skipped it would block the queue for
    // good.
    std::exception_ptr echec;
    try {
        co_await std::move(travail);
    } catch (...) {
        echec = std::current_exception();
    }
    fini.setValue();
    if (echec)
        std::rethrow_exception(echec);
}

} // namespace

ImprimanteIndisponibleException::ImprimanteIndisponibleException(QString message)
    : Core::AppException(Kind::Unknown, std::move(message))
{
}

ThermalPrintService::ThermalPrintService(std::shared_ptr<Platform::PrinterTransport> transport,
                                         std::shared_ptr<Core::SecureStorageService> store,
                                         std::shared_ptr<Async::Clock> horloge)
    : _transport(std::move(transport)), _store(std::move(store)), _horloge(std::move(horloge))
{
}

// Without a transport the current platform answers, so messageAbsente can still judge a saved
// address.
Platform::SystemeImprimantes ThermalPrintService::systemeImprimantes() const
{
    return _transport ? _transport->systeme() : Platform::systemeCourant();
}

// The first result is ignored on purpose: a ticket printer that is not found does not keep the bar
// printer from being tried. The bar role is searched only when a printer is saved for it.
QCoro::Task<void> ThermalPrintService::reconnecterAuDemarrage()
{
    co_await ensureConnected(false);
    const bool bar = co_await aUneImprimanteBar();
    if (bar)
        co_await ensureConnected(true);
}

// Reads the map and does not question the device: a printer switched off since it was found still
// counts as connected until its entry is removed.
bool ThermalPrintService::isConnected(bool bar) const
{
    return _windowsPretes.contains(bar);
}

QCoro::Task<std::optional<SavedPrinter>> ThermalPrintService::savedPrinter(bool bar)
{
    if (!_store)
        co_return std::nullopt;
    const PrinterSettingsStorage emplacement(_store, bar);
    co_return co_await emplacement.load();
}

QCoro::Task<bool> ThermalPrintService::aUneImprimanteBar()
{
    try {
        const auto enregistree = co_await savedPrinter(true);
        co_return enregistree.has_value();
    } catch (const std::exception &) {
        co_return false;
    }
}

// Rebuilds a printer from the saved address and looks for it in a fresh listing. Every path that
// returns false also removes the role's entry, so an earlier find never survives a failed search.
QCoro::Task<bool> ThermalPrintService::connectSaved(SavedPrinter printer, bool bar)
{
    const auto cherchee = ImprimanteWindows::depuisAdresse(printer.address, printer.name, systemeImprimantes());
    if (!cherchee || !_transport) {
        _windowsPretes.remove(bar);
        co_return false;
    }
    QList<ImprimanteWindows> listees;
    try {
        listees = co_await _transport->lister();
    } catch (const std::exception &) {
        // A listing that fails counts as an empty one, so the code falls through to the removal
        // below.
        listees.clear();
    }
    for (const auto &p : listees) {
        if (p.memeQue(*cherchee)) {
            // Keeps the entry from the listing, not the one rebuilt from storage, so sends use
            // what the transport has just reported.
            _windowsPretes.insert(bar, p);
            co_return true;
        }
    }
    _windowsPretes.remove(bar);
    co_return false;
}

// A role already connected returns without reading the store or listing printers, which keeps the
// repeated checks before each ticket cheap.
QCoro::Task<bool> ThermalPrintService::ensureConnected(bool bar)
{
    if (isConnected(bar))
        co_return true;
    try {
        const auto enregistree = co_await savedPrinter(bar);
        if (!enregistree)
            co_return false;
        const bool trouvee = co_await connectSaved(*enregistree, bar);
        co_return trouvee;
    } catch (const std::exception &) {
        co_return false;
    }
}

void ThermalPrintService::disconnect(bool bar)
{
    _windowsPretes.remove(bar);
}

QCoro::Task<QList<ImprimanteWindows>> ThermalPrintService::listerImprimantesWindows()
{
    if (!_transport)
        co_return QList<ImprimanteWindows>{};
    try {
        const auto listees = co_await _transport->lister();
        co_return Platform::trierImprimantesWindows(listees);
    } catch (const std::exception &) {
        co_return QList<ImprimanteWindows>{};
    }
}

// Chooses between three causes: nothing saved, a printer of this computer that was not found, and
// a saved address of another kind of system. A store that cannot be read counts as nothing saved.
// With bar true and nothing saved, the text ends "Allez dans Paramètres, puis Imprimante du bar."
QCoro::Task<QString> ThermalPrintService::messageAbsente(bool bar)
{
    const QString q = nomDuRole(bar);
    std::optional<SavedPrinter> enregistree;
    try {
        enregistree = co_await savedPrinter(bar);
    } catch (const std::exception &) {
        enregistree.reset();
    }
    if (!enregistree)
        co_return QStringLiteral("Aucune imprimante choisie. Allez dans Paramètres, puis ") + q + u'.';
    if (ImprimanteWindows::estAdresseWindows(enregistree->address, systemeImprimantes()))
        co_return q + QStringLiteral(" « ") + enregistree->name +
            QStringLiteral(" » introuvable sur cet ordinateur. Vérifiez qu'elle est allumée et branchée (ou appairée en Bluetooth).");
    co_return QStringLiteral("Choisissez l'imprimante de cet ordinateur dans Paramètres, puis ") + q + u'.';
}

QCoro::Task<void> ThermalPrintService::verifierImprimante(bool bar)
{
    const bool prete = co_await ensureConnected(bar);
    if (prete)
        co_return;
    const QString message = co_await messageAbsente(bar);
    throw ImprimanteIndisponibleException(message);
}

// The logo is fetched before the job joins the queue, so a slow one does not hold up other
// tickets. It also means that a ticket without a logo, asked for later, can print first.
QCoro::Task<void> ThermalPrintService::imprimerLignes(QList<LigneThermique> lignes, bool bar, std::optional<QString> logo)
{
    std::optional<QByteArray> raster;
    if (logo && !logo->isEmpty()) {
        try {
            raster = co_await LogoTicket::raster(*logo);
        } catch (const std::exception &) {
            raster.reset(); // a ticket prints without its logo rather than not at all
        }
    }
    co_await envoyer(octetsTicket(lignes, raster), bar);
}

QCoro::Task<void> ThermalPrintService::envoyer(QByteArray octets, bool bar)
{
    // Does the lookup for printTextLines, which makes no prior check, and for a role whose entry
    // was removed while the logo was being fetched.
    if (!isConnected(bar))
        co_await ensureConnected(bar);
    if (!isConnected(bar))
        throw ImprimanteIndisponibleException(messageInjoignable());
    // A copy, so the job and its error message keep naming the same printer even if the role's
    // entry changes while the job waits its turn.
    const ImprimanteWindows imprimante = _windowsPretes.value(bar);
    std::optional<QString> echec;
    try {
        // The printer and the bytes are passed by value, so the coroutine owns its copies; it
        // still uses `this`, so the service must outlive the job.
        auto travail = [this, imprimante, octets] { return envoyerDansLaLimite(imprimante, octets); };
        auto envoi = _fileWindows.run(std::move(travail));
        co_await std::move(envoi);
    } catch (const Platform::ErreurImprimanteWindows &e) {
        // The device error already has a message for the user, which is kept; the two branches
        // below fall back on the general one.
        echec = e.message();
    } catch (const std::exception &) {
        echec = messageEnvoiImpossible(imprimante);
    } catch (const Async::Cancelled &) {
        echec = messageEnvoiImpossible(imprimante);
    }
    if (echec) {
        // The next print looks the printer up again.
        _windowsPretes.remove(bar);
        throw ImprimanteIndisponibleException(*echec);
    }
}

// The limit is counted inside the queued job, so time spent waiting behind other tickets does not
// use up the 60 s.
QCoro::Task<void> ThermalPrintService::envoyerDansLaLimite(ImprimanteWindows imprimante, QByteArray octets)
{
    Async::Completion<> fini;
    auto transport = _transport;
    // The write holds its own reference to the transport and its own copy of the bytes, because it
    // can go on after withTimeout has given up on it.
    auto travail = [transport, imprimante, octets, fini](Async::StopToken stop) {
        return suivre(transport->envoyer(imprimante, octets, stop), fini);
    };
    // A flag is needed because C++ does not allow co_await inside a catch handler, and the wait on
    // `fini` comes after the time-out. Other errors skip this and go straight to envoyer.
    bool expire = false;
    try {
        auto course = Async::withTimeout(std::move(travail), kLimiteEnvoi, _horloge ? *_horloge : Async::systemClock());
        co_await std::move(course);
    } catch (const Async::TimeoutError &) {
        expire = true;
    }
    if (!expire)
        co_return;
    // The time-out has asked the write to stop; the queue moves on only once it has really ended,
    // so the next ticket never reaches the device while this one is still being written.
    co_await fini;
    // Thrown as a device error so that envoyer shows its message unchanged and forgets the
    // printer.
    throw Platform::ErreurImprimanteWindows(Platform::messageErreurWindows(imprimante, 121));
}

QCoro::Task<void> ThermalPrintService::printTicket(TicketThermique ticket)
{
    // Checking first gives the precise message of messageAbsente; envoyer alone would only say
    // that the printer cannot be reached.
    co_await verifierImprimante(false);
    co_await imprimerLignes(std::move(ticket.lignes), false, std::move(ticket.logoUrl));
}

QCoro::Task<void> ThermalPrintService::imprimer(QList<LigneThermique> lignes, bool bar)
{
    co_await verifierImprimante(bar);
    co_await imprimerLignes(std::move(lignes), bar, std::nullopt);
}

QCoro::Task<void> ThermalPrintService::printRecuPaiement(Documents::RecuPaiementDonnees recu)
{
    co_await verifierImprimante(false);
    co_await imprimerLignes(lignesRecuPaiementThermique(recu), false, recu.boutique.logoUrl);
}

QCoro::Task<void> ThermalPrintService::printBonRetour(Documents::BonRetourDonnees bon)
{
    co_await verifierImprimante(false);
    co_await imprimerLignes(lignesBonRetourThermique(bon), false, bon.boutique.logoUrl);
}

QCoro::Task<void> ThermalPrintService::printTest(bool bar, QString titre)
{
    co_await verifierImprimante(bar);
    // Without a clock the time is taken in UTC; dateTicket formats it for the paper.
    const QDateTime maintenant = _horloge ? _horloge->now() : QDateTime::currentDateTimeUtc();
    co_await imprimerLignes(lignesTicketTest(titre, bar, maintenant), bar, std::nullopt);
}

// Labels are not LigneThermique lines, so the stream is built here instead of by octetsTicket,
// with one init and one end around the whole list.
QCoro::Task<void> ThermalPrintService::imprimerEtiquettes(QList<EtiquetteProduit> etiquettes)
{
    co_await verifierImprimante(false);
    TicketEscPos ticket;
    ticket.init();
    ecrireEtiquettesEscPos(ticket, etiquettes);
    ticket.end();
    co_await envoyer(ticket.bytes(), false);
}

// An empty list still sends the reset, the feed and the cut. A missing printer gives the general
// message of envoyer.
QCoro::Task<void> ThermalPrintService::printTextLines(QStringList lignes)
{
    TicketEscPos ticket;
    ticket.init();
    for (const QString &ligne : lignes)
        ticket.plainLine(ligne);
    ticket.end();
    co_await envoyer(ticket.bytes(), false);
}

} // namespace Kovalu::Shared::Impression

namespace Kovalu::Shared::Impression {

// Each instance starts with no role connected and a queue of its own, so tickets are kept apart
// only among callers that share the instance.
const State::Provider<std::shared_ptr<ThermalPrintService>> thermalPrintServiceProvider{
    [](State::Ref &ref) {
        return std::make_shared<ThermalPrintService>(ref.watch(Core::printerTransportProvider), ref.watch(Core::secureStorageProvider),
                                              ref.watch(Core::horlogeProvider));
    },
    {.name = QStringLiteral("thermalPrintService")}};

} // namespace Kovalu::Shared::Impression
