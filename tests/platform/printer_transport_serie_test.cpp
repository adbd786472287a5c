// The Linux serial transport for real, over a pseudo-terminal pair: the ticket is written to the
// slave's path through the real serial port and read back on the master.
#include "platform/printer_transport_system.h"

#include "framework/async/task.h"
#include "support/fixture_hex.h"
#include "support/test_app.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace Kovalu;
using namespace Kovalu::Platform;
using namespace Qt::StringLiterals;
using Kovalu::Testing::await;

namespace {

// A pseudo-terminal pair; the master end plays the printer.
class Pty {
public:
    Pty()
    {
        char nom[128] = {};
        if (::openpty(&_maitre, &_esclave, nom, nullptr, nullptr) == 0)
            _chemin = QString::fromLocal8Bit(nom);
    }
    ~Pty()
    {
        fermerMaitre();
        if (_esclave >= 0)
            ::close(_esclave);
    }
    const QString &chemin() const { return _chemin; }
    int esclave() const { return _esclave; }
    // The far end has bytes waiting: a write to the slave is under way.
    bool octetsEnAttente() const
    {
        pollfd attente{.fd = _maitre, .events = POLLIN, .revents = 0};
        return ::poll(&attente, 1, 0) > 0 && (attente.revents & POLLIN);
    }
    void fermerMaitre()
    {
        if (_maitre >= 0)
            ::close(std::exchange(_maitre, -1));
    }
    // Reads `n` bytes from the master on a thread of its own; `reglage` is the slave's line
    // settings when the first bytes came, while the port is open.
    std::thread lire(qsizetype n, QByteArray &lus, termios &reglage)
    {
        const int fd = _maitre;
        const int esclave = _esclave;
        return std::thread([fd, esclave, n, &lus, &reglage] {
            char tampon[4096];
            while (lus.size() < n) {
                const ssize_t r = ::read(fd, tampon, sizeof tampon);
                if (r <= 0)
                    return;
                if (lus.isEmpty())
                    ::tcgetattr(esclave, &reglage);
                lus.append(tampon, r);
            }
        });
    }

    // Reads from the master on a thread of its own until the stream ends with `fin` (or nothing
    // comes for 5 s).
    std::thread lireJusquA(const QByteArray &fin, QByteArray &lus)
    {
        const int fd = _maitre;
        return std::thread([fd, fin, &lus] {
            char tampon[4096];
            while (!lus.endsWith(fin)) {
                pollfd attente{.fd = fd, .events = POLLIN, .revents = 0};
                if (::poll(&attente, 1, 5000) <= 0)
                    return;
                const ssize_t r = ::read(fd, tampon, sizeof tampon);
                if (r <= 0)
                    return;
                lus.append(tampon, r);
            }
        });
    }

private:
    int _maitre = -1;
    int _esclave = -1;
    QString _chemin;
};

ImprimanteWindows serie(const QString &chemin)
{
    return {.liaison = LiaisonWindows::serie, .nom = chemin, .libelle = u"Imprimante série"_s};
}

} // namespace

TEST(TransportSerie, LeTicketArriveOctetPourOctetA9600Bauds8N1)
{
    Pty pty;
    ASSERT_FALSE(pty.chemin().isEmpty());
    const QByteArray ticket = Testing::fixtureHex("tests/shared/fixtures/ticket_lignes.hex");
    ASSERT_FALSE(ticket.isEmpty());
    QByteArray lus;
    termios reglage{};
    auto lecteur = pty.lire(ticket.size(), lus, reglage);
    auto transport = createSystemPrinterTransport();
    EXPECT_NO_THROW(await(transport->envoyer(serie(pty.chemin()), ticket, {})));
    lecteur.join();
    EXPECT_EQ(lus.toHex(' '), ticket.toHex(' '));

    EXPECT_EQ(::cfgetospeed(&reglage), speed_t(B9600));
    EXPECT_EQ(reglage.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(reglage.c_cflag & PARENB);
    EXPECT_FALSE(reglage.c_cflag & CSTOPB);
}

TEST(TransportSerie, UneImprimanteQuiDisparaitEnCoursDeTicketNeRepondPas)
{
    Pty pty;
    ASSERT_FALSE(pty.chemin().isEmpty());
    // More than the terminal's buffers hold, so the write is still going when the far end goes.
    const QByteArray ticket(256 * 1024, 'x');
    auto transport = createSystemPrinterTransport();
    std::optional<QString> message;
    std::atomic<bool> fini = false;
    auto suivre = [&]() -> Async::Task<> {
        try {
            co_await transport->envoyer(serie(pty.chemin()), ticket, {});
        } catch (const ErreurImprimanteWindows &e) {
            message = e.message();
        }
        fini = true;
    };
    Async::launch(suivre());
    ASSERT_TRUE(Testing::waitUntil([&] { return pty.octetsEnAttente(); }));
    EXPECT_FALSE(fini);
    pty.fermerMaitre();
    ASSERT_TRUE(Testing::waitUntil([&] { return fini.load(); }, std::chrono::seconds(15)));
    EXPECT_EQ(message, u"L'imprimante ne répond pas sur "_s + pty.chemin() +
                           u". Vérifiez qu'elle est allumée, proche de l'ordinateur, et qu'aucun autre logiciel n'utilise ce port."_s);

    // A port that is not there.
    try {
        await(transport->envoyer(serie(u"/dev/ttyUSB97"_s), ticket, {}));
        ADD_FAILURE() << "sent to a missing port";
    } catch (const ErreurImprimanteWindows &e) {
        EXPECT_EQ(e.message(), u"Le port /dev/ttyUSB97 n'existe plus. Rebranchez l'imprimante, ou appairez-la de nouveau, puis choisissez-la dans Paramètres."_s);
    }
}

TEST(TransportSerie, UnArretFermeLePortEtLEnvoiNeFinitQuEnsuite)
{
    Pty pty;
    ASSERT_FALSE(pty.chemin().isEmpty());
    const QByteArray ticket(256 * 1024, 'x');
    auto transport = createSystemPrinterTransport();
    Async::StopSource arret;
    bool annule = false;
    std::atomic<bool> fini = false;
    auto suivre = [&]() -> Async::Task<> {
        try {
            co_await transport->envoyer(serie(pty.chemin()), ticket, arret.token());
        } catch (const Async::Cancelled &) {
            annule = true;
        }
        fini = true;
    };
    Async::launch(suivre());
    ASSERT_TRUE(Testing::waitUntil([&] { return pty.octetsEnAttente(); }));
    EXPECT_FALSE(fini);
    arret.requestStop();
    ASSERT_TRUE(Testing::waitUntil([&] { return fini.load(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(annule);

    // The port was closed: the next ticket opens it again and goes out whole, after what the
    // stopped job had left in the terminal's buffers.
    const QByteArray court = Testing::fixtureHex("tests/shared/fixtures/ticket_vide.hex");
    QByteArray lus;
    auto lecteur = pty.lireJusquA(court, lus);
    EXPECT_NO_THROW(await(transport->envoyer(serie(pty.chemin()), court, {})));
    lecteur.join();
    EXPECT_TRUE(lus.endsWith(court));
    EXPECT_LT(lus.size(), ticket.size() + court.size());
}

TEST(TransportSerie, LaListeDeCetOrdinateurNeFaitJamaisDefaut)
{
    // Whatever this machine has (often no CUPS server at all): CUPS queues and serial devices only.
    auto transport = createSystemPrinterTransport();
    EXPECT_EQ(transport->systeme(), SystemeImprimantes::posix);
    const auto liste = await(transport->lister());
    for (const auto &p : liste)
        EXPECT_TRUE(p.liaison == LiaisonWindows::cups || p.liaison == LiaisonWindows::serie) << p.texte().toStdString();
}
