#pragma once

// Printers for tests: a scripted listing, every write recorded with the job it belongs to, and
// failures, delays and hangs on demand.
//   auto transport = std::make_shared<FakePrinterTransport>();
//   transport->imprimantes = {{.liaison = Platform::LiaisonWindows::spouleur, .nom = u"POS-58"_s, .libelle = u"POS-58"_s}};
//   transport->codes[u"windows:POS-58"_s] = 2;       // its sends fail with that system code
//   transport->bloquer = true;                       // the next send hangs until stopped, then
//   transport->finDuBlocage.setValue();              // … ends only when the test says so
// A job writes its bytes in several pieces, giving way to the event loop between them, so two
// jobs running at once would show interleaved pieces in `ecritures`.
#include "framework/async/completion.h"
#include "framework/async/task.h"
#include "platform/printer_transport.h"

#include <QHash>

namespace Kovalu::Testing {

class FakePrinterTransport final : public Platform::PrinterTransport {
public:
    struct Ecriture {
        int travail;
        QByteArray octets;
    };
    struct Envoi {
        Platform::ImprimanteWindows imprimante;
        QByteArray octets;
    };

    Platform::SystemeImprimantes systemeFaux = Platform::SystemeImprimantes::windows;
    QList<Platform::ImprimanteWindows> imprimantes;
    bool echecListe = false;
    bool retenirListes = false;        // listings wait for `libererListes`
    Async::Completion<> libererListes;
    QHash<QString, long> codes;        // by address: the send fails with this code's message
    QStringList horsConnexion;         // by address: refused as offline
    bool panne = false;                // sends fail with a failure that is not the transport's
    bool bloquer = false;              // the next send hangs until stopped
    Async::Completion<> finDuBlocage;  // a hung send ends once this is set, after its stop
    bool bloqueEnCours = false;        // a hung send has not ended yet
    int listages = 0;
    int annulations = 0;
    QList<Ecriture> ecritures;
    QList<Envoi> envois;               // the whole bytes of each job that completed

    Platform::SystemeImprimantes systeme() const override { return systemeFaux; }

    QCoro::Task<QList<Platform::ImprimanteWindows>> lister() override
    {
        ++listages;
        co_await Async::delay(std::chrono::milliseconds(0));
        if (retenirListes) {
            Async::Completion<> liberation = libererListes;
            co_await liberation;
        }
        if (echecListe)
            co_return QList<Platform::ImprimanteWindows>{};
        // A copy: QCoro's co_return of a non-const lvalue moves from it, emptying the script.
        co_return QList<Platform::ImprimanteWindows>(imprimantes);
    }

    QCoro::Task<void> envoyer(Platform::ImprimanteWindows imprimante, QByteArray octets, Async::StopToken stop) override
    {
        const int travail = ++_travaux;
        const QString adresse = imprimante.adresse();
        if (codes.contains(adresse))
            throw Platform::ErreurImprimanteWindows(Platform::messageErreurWindows(imprimante, codes.value(adresse)));
        if (horsConnexion.contains(adresse))
            throw Platform::ErreurImprimanteWindows(Platform::messageHorsConnexion(imprimante));
        if (panne)
            throw std::runtime_error("pilote en panne");
        if (std::exchange(bloquer, false)) {
            bloqueEnCours = true;
            Async::Completion<> arret;
            auto abonnement = stop.onStop([arret]() mutable { arret.setValue(); });
            co_await arret;
            ++annulations;
            Async::Completion<> fin = finDuBlocage;
            co_await fin;
            bloqueEnCours = false;
            throw Async::Cancelled();
        }
        constexpr qsizetype kMorceau = 16;
        for (qsizetype debut = 0; debut < octets.size(); debut += kMorceau) {
            ecritures.append({travail, octets.mid(debut, kMorceau)});
            co_await Async::delay(std::chrono::milliseconds(0));
        }
        envois.append({imprimante, octets});
    }

    // The bytes written by each job, in the order the jobs wrote; a job whose pieces are not all
    // together shows as several entries.
    QList<QByteArray> parTravail() const
    {
        QList<QByteArray> suite;
        int dernier = -1;
        for (const auto &e : ecritures) {
            if (e.travail != dernier)
                suite.append(QByteArray());
            suite.last() += e.octets;
            dernier = e.travail;
        }
        return suite;
    }

private:
    int _travaux = 0;
};

} // namespace Kovalu::Testing
