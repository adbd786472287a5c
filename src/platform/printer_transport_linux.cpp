/*
 * Lists CUPS queues and serial devices, and sends raw ticket bytes to one of them. The transport
 * at the end puts each listing or send on its worker, where a send goes to envoyerSerie or
 * envoyerCups by the printer's liaison. Both look regularly at an Arret, which joins the caller's
 * stop with the transport's end, and leave by Async::Cancelled when it is set. Failures of Qt, the
 * driver or CUPS are first turned into a code, from which echouer makes the user's message.
 */
#include "platform/printer_transport_system.h"

#include "framework/async/worker.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <cups/cups.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace Kovalu::Platform {

namespace {

using namespace std::chrono_literals;

constexpr auto kPause = 400ms;         // lets the printer take the last bytes before the port closes
constexpr auto kTranche = 20ms;        // how often a wait looks at its stop and its limit
constexpr long kNeRepondPas = 121;

// The caller's stop, or the transport's end (a job must not keep the closing application waiting).
class Arret {
public:
    Arret(Async::StopToken appelant, Async::StopToken fin) : _appelant(std::move(appelant)), _fin(std::move(fin)) {}
    // For the CUPS wait, which has a job to cancel before it throws; the serial code uses verifier
    // and cleans up in its catch.
    bool demande() const { return _appelant.stopRequested() || _fin.stopRequested(); }
    void verifier() const
    {
        if (demande())
            throw Async::Cancelled();
    }

private:
    Async::StopToken _appelant;
    Async::StopToken _fin;
};

// Callers count on this never returning: envoyerCups, for one, uses dest right after the null
// check that calls it.
[[noreturn]] void echouer(const ImprimanteWindows &p, long code)
{
    throw ErreurImprimanteWindows(messageErreurWindows(p, code));
}

// Sleeps `duree` in slices, giving up at once on a stop.
void attendre(std::chrono::milliseconds duree, const Arret &stop)
{
    QDeadlineTimer fin(duree);
    while (!fin.hasExpired()) {
        stop.verifier();
        // The last slice is cut to the time left, so the wait does not overrun by a whole slice.
        // For 400 ms the stop is looked at about 20 times.
        QThread::msleep(std::min<qint64>(kTranche.count(), fin.remainingTime()));
    }
}

// ---- serial devices --------------------------------------------------------------------------

bool estPortImprimante(const QSerialPortInfo &info)
{
    const QString nom = info.portName();
    // Other ports, such as a built-in ttyS0, are left out of the list.
    return nom.startsWith(QLatin1String("ttyUSB")) || nom.startsWith(QLatin1String("ttyACM")) ||
           nom.startsWith(QLatin1String("rfcomm"));
}

QList<ImprimanteWindows> portsSerie()
{
    QList<ImprimanteWindows> ports;
    for (const auto &info : QSerialPortInfo::availablePorts()) {
        if (!estPortImprimante(info))
            continue;
        const QString description = info.description().trimmed();
        // nom is the full device path, such as /dev/ttyUSB0, because codeOuverture passes it to
        // access(). The label falls back to the short name, ttyUSB0, when the device gives no
        // description.
        ports << ImprimanteWindows{.liaison = LiaisonWindows::serie,
                                   .nom = info.systemLocation(),
                                   .libelle = description.isEmpty() ? info.portName() : description,
                                   .port = info.description(),
                                   .bluetooth = info.portName().startsWith(QLatin1String("rfcomm"))};
    }
    return ports;
}

long codeSerie(QSerialPort::SerialPortError erreur)
{
    // Write errors, timeouts and whatever else is not named here count as a printer that does not
    // answer.
    switch (erreur) {
    case QSerialPort::DeviceNotFoundError:
        return 2;
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
        return 5;
    default:
        return kNeRepondPas;
    }
}

// Qt reports a port held by another program and a device file this user may not open alike.
long codeOuverture(const ImprimanteWindows &p, QSerialPort::SerialPortError erreur)
{
    // access() tells the two cases apart: it succeeds on a port that is merely held by another
    // program, which then gets the general code 5. errno is read directly after access() has
    // failed, before another call can change it.
    if (erreur == QSerialPort::PermissionError && ::access(QFile::encodeName(p.nom).constData(), R_OK | W_OK) != 0 &&
        errno == EACCES)
        return kPortInterditLinux;
    return codeSerie(erreur);
}

// Bytes the driver still holds for the device; none when it cannot tell.
int enAttenteDansLePilote(const QSerialPort &port)
{
    // Zero on failure ends the drain loop of envoyerSerie at once, leaving kPause as the only wait
    // for such a device.
    int n = 0;
    if (::ioctl(static_cast<int>(port.handle()), TIOCOUTQ, &n) != 0)
        return 0;
    return n;
}

// Opens the port, hands the bytes to the driver, waits until the driver has sent them, then pauses
// before closing. Returning normally means the bytes have left the driver's queue, not that the
// printer confirmed them.
void envoyerSerie(const ImprimanteWindows &p, const QByteArray &octets, const Arret &stop)
{
    QSerialPort port;
    port.setPortName(p.nom);
    port.setBaudRate(QSerialPort::Baud9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::WriteOnly))
        echouer(p, codeOuverture(p, port.error()));
    // Ignored where the device has no modem lines (a pseudo-terminal, some adapters).
    port.setDataTerminalReady(true);
    port.setRequestToSend(true);
    // An error left by the two calls above would otherwise be taken for a failed write in the loop
    // below.
    port.clearError();

    // One limit for both loops below. At 9600 baud a byte takes 10 bits with its start and stop
    // bits, so about 1.04 ms: 2000 bytes need some 2.1 s and are given 6 + 10 = 16 s.
    const QDeadlineTimer limite(std::chrono::milliseconds(3 * octets.size()) + 10s);
    try {
        // This only fills Qt's buffer; waitForBytesWritten below moves the bytes on to the driver.
        if (port.write(octets) != octets.size())
            echouer(p, kNeRepondPas);
        // Every byte handed to the driver, then every byte gone out of it, within the limit.
        while (port.bytesToWrite() > 0) {
            stop.verifier();
            if (limite.hasExpired())
                echouer(p, kNeRepondPas);
            // A slow printer makes the 20 ms wait time out, which is no failure: the loop goes on
            // until the stop or the limit. Clearing the error afterwards keeps a timeout from
            // being seen again in the next round.
            if (!port.waitForBytesWritten(int(kTranche.count())) && port.error() != QSerialPort::NoError &&
                port.error() != QSerialPort::TimeoutError)
                echouer(p, codeSerie(port.error()));
            port.clearError();
        }
        while (enAttenteDansLePilote(port) > 0) {
            stop.verifier();
            if (limite.hasExpired())
                echouer(p, kNeRepondPas);
            QThread::msleep(kTranche.count());
        }
        // A stop during this pause still ends the send as Cancelled, although the driver has
        // already sent the bytes.
        attendre(kPause, stop);
    } catch (...) {
        port.close(); // a stop closes the port at once
        throw;
    }
    port.close();
}

// ---- CUPS queues -----------------------------------------------------------------------------

QString option(const cups_dest_t &dest, const char *nom)
{
    // cupsGetOption gives null for an option the queue lacks, which becomes an empty string here.
    // The label's fallback in filesCups relies on that, and a queue without a state counts as not
    // stopped.
    return QString::fromUtf8(cupsGetOption(nom, dest.num_options, dest.options));
}

// IPP printer-state 5: the queue is stopped.
bool arretee(const cups_dest_t &dest)
{
    return option(dest, "printer-state") == QLatin1String("5");
}

QList<ImprimanteWindows> filesCups()
{
    cups_dest_t *dests = nullptr;
    // CUPS allocates the array, and cupsFreeDests must get the same count back. The texts are
    // copied into QStrings before that. Without any queue the loop is skipped and the list is
    // empty.
    const int nombre = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QList<ImprimanteWindows> files;
    for (int i = 0; i < nombre; ++i) {
        const cups_dest_t &dest = dests[i];
        if (dest.instance) // another set of options on a queue already listed
            continue;
        const QString nom = QString::fromUtf8(dest.name);
        const QString info = option(dest, "printer-info").trimmed();
        files << ImprimanteWindows{.liaison = LiaisonWindows::cups,
                                   .nom = nom,
                                   .libelle = info.isEmpty() ? nom : info,
                                   .port = option(dest, "device-uri"),
                                   .pilote = option(dest, "printer-make-and-model"),
                                   .horsLigne = arretee(dest)};
    }
    cupsFreeDests(nombre, dests);
    return files;
}

long codeCups(ipp_status_t statut)
{
    switch (statut) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return 2;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
        return 5;
    default:
        // Other statuses keep their own IPP number as the code.
        return long(statut);
    }
}

// The job's state, or nothing when CUPS no longer lists it.
std::optional<ipp_jstate_t> etatTravail(const QByteArray &file, int id)
{
    cups_job_t *travaux = nullptr;
    // Jobs of all users and in all states are asked for: among active jobs only, a finished one
    // would be missing and envoyerCups would take it for a failure. When the call fails its count
    // is not positive, so the result is nothing.
    const int nombre = cupsGetJobs2(CUPS_HTTP_DEFAULT, &travaux, file.constData(), 0, CUPS_WHICHJOBS_ALL);
    std::optional<ipp_jstate_t> etat;
    for (int i = 0; i < nombre; ++i)
        if (travaux[i].id == id)
            etat = travaux[i].state;
    cupsFreeJobs(nombre, travaux);
    return etat;
}

// Checks the queue, creates a job, sends its single document, then polls the job until it ends.
// From the creation on, a failure to hand over the document cancels the job, so that no partial
// ticket stays queued.
void envoyerCups(const ImprimanteWindows &p, const QByteArray &octets, const Arret &stop)
{
    const QByteArray file = p.nom.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, file.constData(), nullptr);
    if (!dest)
        echouer(p, 2);
    // The state must be read before dest is freed on the next line.
    const bool horsService = arretee(*dest);
    cupsFreeDests(1, dest);
    if (horsService)
        throw ErreurImprimanteWindows(messageHorsConnexion(p));

    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, file.constData(), "Ticket Kovalu", 0, nullptr);
    // No job exists yet, so there is nothing to cancel.
    if (id == 0)
        echouer(p, codeCups(cupsLastError()));
    auto annuler = [&] { cupsCancelJob2(CUPS_HTTP_DEFAULT, file.constData(), id, 0); };
    // The raw format keeps CUPS from converting the ticket's bytes. The final 1 marks the last
    // document, so the job need not wait for another.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, file.constData(), id, "Ticket Kovalu", CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        annuler();
        echouer(p, codeCups(cupsLastError()));
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, octets.constData(), size_t(octets.size())) != HTTP_STATUS_CONTINUE) {
        // The request opened by cupsStartDocument has to be ended before the connection can carry
        // the cancel.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, file.constData());
        annuler();
        echouer(p, kNeRepondPas);
    }
    const ipp_status_t fin = cupsFinishDocument(CUPS_HTTP_DEFAULT, file.constData());
    // Statuses up to this one are variants of success, such as a job accepted with some attributes
    // ignored; errors have higher values.
    if (fin > IPP_STATUS_OK_EVENTS_COMPLETE) {
        annuler();
        echouer(p, codeCups(fin));
    }
    // Printed only once CUPS says the job is done; a stop cancels it.
    for (;;) {
        if (stop.demande()) {
            annuler();
            throw Async::Cancelled();
        }
        const auto etat = etatTravail(file, id);
        if (etat == IPP_JSTATE_COMPLETED)
            return;
        // A job that is pending, held or processing matches neither test and is looked at again
        // after 200 ms; there is no time limit, only the stop. A job no longer listed counts as
        // failed.
        if (!etat || *etat == IPP_JSTATE_CANCELED || *etat == IPP_JSTATE_ABORTED || *etat == IPP_JSTATE_STOPPED) {
            // A stopped job is still in the queue and could print later, after the user was told
            // it failed; canceled and aborted ones are already over.
            if (etat == IPP_JSTATE_STOPPED)
                annuler();
            echouer(p, 0);
        }
        QThread::msleep(200);
    }
}

class LinuxPrinterTransport final : public PrinterTransport {
public:
    // A job still running stops, so that the print thread can end.
    ~LinuxPrinterTransport() override { _fin.requestStop(); }

    SystemeImprimantes systeme() const override { return SystemeImprimantes::posix; }

    QCoro::Task<QList<ImprimanteWindows>> lister() override
    {
        // Each source has its own try, so a failure of CUPS still leaves the serial ports listed,
        // and the reverse.
        auto travail = [] {
            QList<ImprimanteWindows> liste;
            try {
                liste << filesCups();
            } catch (...) {
            }
            try {
                liste << portsSerie();
            } catch (...) {
            }
            return liste;
        };
        auto tache = _worker.run(std::move(travail));
        co_return co_await std::move(tache);
    }

    QCoro::Task<void> envoyer(ImprimanteWindows imprimante, QByteArray octets, Async::StopToken stop) override
    {
        // Everything is captured by value, as the job runs on another thread and may wait behind
        // an earlier one. The check at its start ends a job stopped during that wait before it
        // touches a device.
        auto travail = [imprimante, octets, arret = Arret(stop, _fin.token())] {
            arret.verifier();
            if (imprimante.liaison == LiaisonWindows::serie)
                envoyerSerie(imprimante, octets, arret);
            else if (imprimante.liaison == LiaisonWindows::cups)
                envoyerCups(imprimante, octets, arret);
            else
                echouer(imprimante, 2); // an address of another kind of computer
        };
        auto tache = _worker.run(std::move(travail));
        co_await std::move(tache);
    }

private:
    // Declared before _worker and so destroyed after it: the stop is requested first, then the
    // worker goes.
    Async::StopSource _fin;
    Async::Worker _worker{QStringLiteral("impression")};
};

} // namespace

std::shared_ptr<PrinterTransport> createSystemPrinterTransport()
{
    return std::make_shared<LinuxPrinterTransport>();
}

} // namespace Kovalu::Platform
