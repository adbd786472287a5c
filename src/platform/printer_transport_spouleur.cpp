/*
 * Lists printers and sends tickets through Win32::Acces, turning its answers into the
 * application's types and errors. lister and envoyer wrap the static listerSur and envoyerSur in
 * jobs for the worker. For a send, a JetonArret carries both stops into the Win32 call, which
 * registers there how to cancel its device work. The result then becomes a normal return,
 * Cancelled or a message, with a fresh listing consulted when a failure has no code.
 */
#include "platform/printer_transport_spouleur.h"

#include <mutex>
#include <optional>
#include <stop_token>

namespace Kovalu::Platform {

namespace {

QString depuis(const std::wstring &texte)
{
    return QString::fromStdWString(texte);
}

QList<ImprimanteWindows> installees(Win32::Acces &acces)
{
    QList<ImprimanteWindows> liste;
    try {
        for (const auto &i : acces.imprimantesInstallees()) {
            if (i.nom.empty())
                continue;
            liste << ImprimanteWindows{.liaison = LiaisonWindows::spouleur,
                                       .nom = depuis(i.nom),
                                       .libelle = depuis(i.nom),
                                       .port = depuis(i.port),
                                       .pilote = depuis(i.pilote),
                                       .horsLigne = i.horsLigne};
        }
    } catch (...) {
        // A listing that breaks off is dropped whole, and the COM ports are still listed after it.
        liste.clear();
    }
    return liste;
}

QList<ImprimanteWindows> portsCom(Win32::Acces &acces)
{
    QMap<QString, QString> nomsBluetooth;
    try {
        for (const auto &[adresse, nom] : acces.nomsBluetooth())
            nomsBluetooth.insert(depuis(adresse), depuis(nom));
    } catch (...) {
        // Without these names the ports are still listed; only the Bluetooth naming is lost.
        nomsBluetooth.clear();
    }
    QList<ImprimanteWindows> liste;
    try {
        for (const auto &p : acces.peripheriquesSerie()) {
            const auto port = portDepuisPeripherique(depuis(p.instance), depuis(p.nomConvivial), depuis(p.nomPort), nomsBluetooth);
            if (!port)
                continue;
            // When two devices lead to the same port, the first one is kept.
            const bool dejaVu = std::any_of(liste.cbegin(), liste.cend(), [&](const ImprimanteWindows &l) { return l.memeQue(*port); });
            if (!dejaVu)
                liste << *port;
        }
    } catch (...) {
        liste.clear();
    }
    return liste;
}

// The stop of a send, seen from the Win32 side: its cancel action runs once, on the thread that
// stops, while the handle it uses is still open.
// Either the caller's stop or the transport's end stops it.
class JetonArret final : public Win32::Jeton {
public:
    // With a stop already requested, stop_callback runs arreter right here in the constructor.
    // _arrete is then set before surArret is called, which runs the cancel action at once.
    JetonArret(const Async::StopToken &stop, const Async::StopToken &fin)
    {
        _rappel.emplace(stop.native(), [this] { arreter(); });
        _rappelFin.emplace(fin.native(), [this] { arreter(); });
    }
    ~JetonArret() override
    {
        // Destroying a stop_callback waits for a call running on another thread, so arreter cannot
        // touch the mutex or _annuler after they are gone.
        _rappel.reset();
        _rappelFin.reset();
    }

    // The action runs with the mutex held, here and in arreter, so it must not call back into this
    // object: the mutex is not recursive and would deadlock.
    void surArret(std::function<void()> annuler) override
    {
        std::lock_guard verrou(_mutex);
        if (_arrete)
            annuler();
        else
            _annuler = std::move(annuler);
    }
    void liberer() override
    {
        // Taking the mutex waits for a cancel action in progress. Once this returns the action can
        // no longer run, and the handle it uses may be closed.
        std::lock_guard verrou(_mutex);
        _annuler = nullptr;
    }
    bool arrete() const override
    {
        std::lock_guard verrou(_mutex);
        return _arrete;
    }

private:
    void arreter()
    {
        std::lock_guard verrou(_mutex);
        _arrete = true;
        // The action is taken out before it runs, so the second stop source finds nothing left to
        // call.
        if (_annuler)
            std::exchange(_annuler, nullptr)();
    }

    mutable std::mutex _mutex;
    // Empty until surArret stores an action, and again after liberer or a stop.
    std::function<void()> _annuler;
    bool _arrete = false;
    std::optional<std::stop_callback<std::function<void()>>> _rappel;
    std::optional<std::stop_callback<std::function<void()>>> _rappelFin;
};

} // namespace

SpouleurPrinterTransport::SpouleurPrinterTransport(std::shared_ptr<Win32::Acces> acces)
    : _acces(std::move(acces)), _worker(QStringLiteral("impression"))
{
}

QList<ImprimanteWindows> SpouleurPrinterTransport::listerSur(Win32::Acces &acces)
{
    return installees(acces) + portsCom(acces);
}

SpouleurPrinterTransport::~SpouleurPrinterTransport()
{
    // Runs before the members are destroyed; _worker, declared last, goes first, while _fin and
    // _acces still exist.
    _fin.requestStop();
}

void SpouleurPrinterTransport::envoyerSur(Win32::Acces &acces, const ImprimanteWindows &p, const QByteArray &octets,
                                          const Async::StopToken &stop, const Async::StopToken &fin)
{
    // A job may have waited behind another; one stopped meanwhile ends here without reaching a
    // device.
    stop.throwIfStopped();
    fin.throwIfStopped();
    const bool spouleur = p.liaison == LiaisonWindows::spouleur;
    if (!spouleur && p.liaison != LiaisonWindows::portCom)
        throw ErreurImprimanteWindows(messageErreurWindows(p, 2)); // an address of another kind of computer
    // Built with its length, since ticket bytes may contain zeros that would end a plain C string.
    const std::string donnees(octets.constData(), size_t(octets.size()));
    JetonArret jeton(stop, fin);
    const auto resultat = spouleur ? acces.envoyerSpouleur(p.nom.toStdWString(), donnees, jeton)
                                   : acces.envoyerPortCom(p.nom.toStdWString(), donnees, jeton);
    switch (resultat.issue) {
    case Win32::ResultatEnvoi::Issue::envoye:
        return;
    case Win32::ResultatEnvoi::Issue::arrete:
        throw Async::Cancelled();
    case Win32::ResultatEnvoi::Issue::horsConnexion:
        throw ErreurImprimanteWindows(messageHorsConnexion(p));
    case Win32::ResultatEnvoi::Issue::echec:
        break;
    }
    // A code from Windows goes straight to the message. With code 0, a printer that is still
    // listed keeps 0.
    long code = long(resultat.code);
    if (code == 0) {
        // No code from Windows: a printer no longer listed is one that was removed.
        const auto fraiche = spouleur ? installees(acces) : portsCom(acces);
        const bool existeEncore = std::any_of(fraiche.cbegin(), fraiche.cend(), [&](const ImprimanteWindows &l) { return l.memeQue(p); });
        if (!existeEncore)
            code = spouleur ? 1801 : 2;
    }
    throw ErreurImprimanteWindows(messageErreurWindows(p, code));
}

QCoro::Task<QList<ImprimanteWindows>> SpouleurPrinterTransport::lister()
{
    // The job holds its own reference to the access object and captures no this, so it does not
    // depend on the transport's members.
    auto acces = _acces;
    auto travail = [acces] { return listerSur(*acces); };
    auto tache = _worker.run(std::move(travail));
    co_return co_await std::move(tache);
}

QCoro::Task<void> SpouleurPrinterTransport::envoyer(ImprimanteWindows imprimante, QByteArray octets, Async::StopToken stop)
{
    auto acces = _acces;
    // Both tokens travel with the job: stop from the caller, fin from the destructor.
    auto travail = [acces, imprimante, octets, stop, fin = _fin.token()] { envoyerSur(*acces, imprimante, octets, stop, fin); };
    auto tache = _worker.run(std::move(travail));
    co_await std::move(tache);
}

} // namespace Kovalu::Platform
