#pragma once

// The one way to the thermal printers: two roles (tickets, and the bar's drinks slips), the printer
// found for each in this run, the saved choice found again when needed, and every ticket sent
// through one queue so that two jobs never mix on the paper. Every failure is an
// ImprimanteIndisponibleException whose French message the screen shows unchanged, never a silent
// success:
//   try { co_await service->printTicket(ticket); }
//   catch (const ImprimanteIndisponibleException &e) { AppSnackbar::error(this, e.message()); }
// A send that has not ended within 60 s is stopped (the port closed, the job cancelled) and fails
// with the "ne répond pas" message of its kind; the queue stays closed until that device work has
// really ended, so the next ticket never writes over it. Interface thread only.
#include "core/errors/app_exception.h"
#include "core/horloge.h"
#include "core/imprimantes.h"
#include "core/storage/secure_storage_provider.h"
#include "framework/async/serial_chain.h"
#include "framework/state/state.h"
#include "platform/imprimantes.h"
#include "platform/printer_transport.h"
#include "shared/documents/bon_retour_donnees.h"
#include "shared/documents/recu_paiement_donnees.h"
#include "shared/impression/etiquettes_escpos.h"
#include "shared/impression/ligne_thermique.h"
#include "shared/impression/saved_printer.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace Kovalu::Shared::Impression {

// The one failure of printing; its message is for the user, shown unchanged (a screen that
// catches any AppException shows it too).
class ImprimanteIndisponibleException : public Core::AppException {
public:
    explicit ImprimanteIndisponibleException(QString message);
};

// A sale's receipt laid out for the paper, and the logo heading it when the settings show one.
struct TicketThermique {
    QList<LigneThermique> lignes{};
    std::optional<QString> logoUrl{};

    bool operator==(const TicketThermique &) const = default;
};

class ThermalPrintService {
public:
    static constexpr std::chrono::seconds kLimiteEnvoi{60};

    // Without a transport nothing is ever found; without a store nothing is ever saved.
    ThermalPrintService() = default;
    ThermalPrintService(std::shared_ptr<Platform::PrinterTransport> transport,
                        std::shared_ptr<Core::SecureStorageService> store, std::shared_ptr<Async::Clock> horloge);
    virtual ~ThermalPrintService() = default;

    // Connects the saved ticket printer, then the saved bar printer; never fails.
    virtual QCoro::Task<void> reconnecterAuDemarrage();
    // Whether the role's printer was found in this run.
    virtual bool isConnected(bool bar = false) const;
    virtual QCoro::Task<std::optional<SavedPrinter>> savedPrinter(bool bar = false);
    // False on any failure.
    QCoro::Task<bool> aUneImprimanteBar();
    // Finds the saved printer in the current listing; the role is connected exactly when found.
    QCoro::Task<bool> connectSaved(SavedPrinter printer, bool bar);
    // True at once when connected, else connectSaved of the saved printer; false on any failure.
    QCoro::Task<bool> ensureConnected(bool bar = false);
    void disconnect(bool bar);
    // Which printer addresses belong to this computer.
    Platform::SystemeImprimantes systemeImprimantes() const;
    // This computer's printers, virtual ones removed, ticket printers first; empty on failure.
    QCoro::Task<QList<Platform::ImprimanteWindows>> listerImprimantesWindows();

    // Each checks the role's printer first, then sends; throws ImprimanteIndisponibleException.
    virtual QCoro::Task<void> printTicket(TicketThermique ticket);
    QCoro::Task<void> imprimer(QList<LigneThermique> lignes, bool bar = false);
    // A payment receipt and a return note on the tickets printer, headed by the shop's logo when
    // its settings show one.
    QCoro::Task<void> printRecuPaiement(Documents::RecuPaiementDonnees recu);
    QCoro::Task<void> printBonRetour(Documents::BonRetourDonnees bon);
    QCoro::Task<void> printTest(bool bar, QString titre);
    // Product labels as one strip on the tickets printer, fed and cut at the end.
    virtual QCoro::Task<void> imprimerEtiquettes(QList<EtiquetteProduit> etiquettes);
    // The tickets printer without a prior check: plain lines, feed and cut.
    QCoro::Task<void> printTextLines(QStringList lignes);

private:
    QCoro::Task<void> verifierImprimante(bool bar);
    QCoro::Task<QString> messageAbsente(bool bar);
    QCoro::Task<void> imprimerLignes(QList<LigneThermique> lignes, bool bar, std::optional<QString> logo);
    QCoro::Task<void> envoyer(QByteArray octets, bool bar);
    QCoro::Task<void> envoyerDansLaLimite(Platform::ImprimanteWindows imprimante, QByteArray octets);

    std::shared_ptr<Platform::PrinterTransport> _transport;
    std::shared_ptr<Core::SecureStorageService> _store;
    std::shared_ptr<Async::Clock> _horloge;
    QMap<bool, Platform::ImprimanteWindows> _windowsPretes;
    Async::SerialChain _fileWindows;
};

extern const State::Provider<std::shared_ptr<ThermalPrintService>> thermalPrintServiceProvider;

} // namespace Kovalu::Shared::Impression
