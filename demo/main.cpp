// kovalu-demo-server [--port N] [--donnees FICHIER]: the development demo server, until SIGINT
// or SIGTERM; with a file, what it was sent comes back at the next start.
#include "demo/comptes_demo.h"
#include "demo/donnees_demo.h"
#include "demo/persistance.h"
#include "support/contract_server.h"
#include "support/contract_server_restaurant.h"

#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <pthread.h>

namespace {

void ecrire(std::FILE *flux, const QString &ligne)
{
    // The UTF-8 bytes are a temporary that lives until the end of this statement, long enough for
    // fputs to read them.
    std::fputs((ligne + u'\n').toUtf8().constData(), flux);
    // Into a pipe or a file, stdout is usually buffered in blocks: without the flush, the start
    // lines could stay unseen while main sleeps in sigwait.
    std::fflush(flux);
}

void ecrireUsage(std::FILE *flux)
{
    ecrire(flux, QStringLiteral("usage : kovalu-demo-server [--port N] [--donnees FICHIER]\n"
                                "  --port N             de 0 à 65535 ; 0 : un port libre ; %1 par défaut\n"
                                "  --donnees FICHIER    garde ce qu’il reçoit dans FICHIER et en repart au démarrage ;\n"
                                "                       sans lui, tout reste en mémoire et se perd à l’arrêt")
                     .arg(Kovalu::Demo::kPortParDefaut));
}

// Returns the exit code so that main can report and leave in one statement. 2 means a bad command
// line, 1 a start that failed.
int usage(const QString &raison)
{
    ecrire(stderr, QStringLiteral("kovalu-demo-server : ") + raison);
    ecrireUsage(stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace Kovalu;
    unsigned port = Demo::kPortParDefaut;
    QString fichierDonnees;
    const QString adresse = QString::fromLatin1(Demo::kAdresse);
    // Each option with a value needs an argument after it. A final "--port" alone therefore falls
    // through to the unknown option branch. When an option is repeated, the last value wins.
    for (int i = 1; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (option == u"--help" || option == u"-h") {
            ecrireUsage(stdout);
            return 0;
        }
        if (option == u"--port" && i + 1 < argc) {
            bool nombre = false;
            // toUInt refuses "abc" and "-1" through nombre. The upper bound protects the later
            // cast to quint16, which would turn 65536 into 0, a free port.
            port = QString::fromLocal8Bit(argv[++i]).toUInt(&nombre);
            if (!nombre || port > 65535)
                return usage(QStringLiteral("port invalide : ") + QString::fromLocal8Bit(argv[i]));
        } else if (option == u"--donnees" && i + 1 < argc) {
            fichierDonnees = QString::fromLocal8Bit(argv[++i]);
            if (fichierDonnees.isEmpty())
                return usage(QStringLiteral("fichier de données vide"));
        } else if (option == u"--adresse" && i + 1 < argc) {
            // Reachable from this machine only: it knows fixed demo passwords and checks nothing else.
            if (QString::fromLocal8Bit(argv[++i]) != adresse)
                return usage(QStringLiteral("n’écoute que sur %1, jamais sur une autre adresse.").arg(adresse));
        } else {
            return usage(QStringLiteral("option inconnue : ") + option);
        }
    }

    // The server's threads inherit the mask, so that the signals reach sigwait below.
    sigset_t arret;
    sigemptyset(&arret);
    sigaddset(&arret, SIGINT);
    sigaddset(&arret, SIGTERM);
    // Blocked from here on, a signal that comes during the replay stays pending, and sigwait takes
    // it once the start is complete.
    pthread_sigmask(SIG_BLOCK, &arret, nullptr);

    // Declared outside the try so that it outlives the server it follows. Null means that nothing
    // is kept.
    std::unique_ptr<Demo::Persistance> donnees;
    try {
        if (!fichierDonnees.isEmpty()) {
            donnees = std::make_unique<Demo::Persistance>(fichierDonnees);
            // Must come before peupler, which draws the accounts' tokens.
            Testing::ContractServer::semer(donnees->graine());
        }
    } catch (const Demo::ErreurDonnees &erreur) {
        ecrire(stderr, QStringLiteral("kovalu-demo-server : ") + erreur.message());
        return 1;
    }

    try {
        // Closed until its state is back: a request must not meet a half-replayed shop.
        Testing::ContractServer serveur(
            {.adresse = adresse, .port = static_cast<quint16>(port), .journal = false, .ouvert = false});
        Testing::ServeurRestaurant restaurant(serveur);
        // The replay needs the seeded shops, and suivre comes after it so that the replayed
        // requests do not pass through a server already being followed.
        Demo::peupler(serveur, restaurant);
        const int rejouees = donnees ? donnees->rejouer(serveur.http()) : 0;
        if (donnees)
            donnees->suivre(serveur.http());
        // Opened before the lines are printed: whoever waits for them can connect at once.
        serveur.http().open();
        for (const QString &ligne : Demo::presentation(serveur.baseUrl(), fichierDonnees, rejouees))
            ecrire(stdout, ligne);
        int signal = 0;
        sigwait(&arret, &signal);
        ecrire(stdout, QStringLiteral("kovalu-demo-server : arrêt."));
    } catch (const std::exception &) {
        ecrire(stderr, QStringLiteral("kovalu-demo-server : impossible d’écouter sur %1:%2 ; le port est-il déjà pris ?")
                           .arg(adresse)
                           .arg(port));
        return 1;
    }
    return 0;
}
