#pragma once

// The cancellation of a sale just recorded on this device, from its receipt dialog: the waiting
// records are pushed (20 s at most), then the server takes the whole sale back, the cash given
// back is noted in the drawer, the cash figures are refreshed and the catalogue pulled again.
//   AnnulationVente annulation(container, *vente.venteId);
//   const IssueAnnulation issue = co_await annulation.executer();   // server refusals are thrown
// Once the server took the sale back the cancellation is done, whatever the local steps do: the
// drawer note is tried again, and a local step that still fails only adds a warning. The return
// carries one identifier for the life of the object, so that trying again after a lost answer
// never returns the sale twice.
#include "data/local/local_vente.h"
#include "data/models/vente_historique.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace Kovalu::Caisse {

// The refresh of the cash-session and dashboard figures after money left the drawer: the cash
// sessions' own; tests put another in its place.
using RafraichirChiffres = std::function<void(State::ProviderContainer &)>;
extern const State::Provider<RafraichirChiffres> rafraichirChiffresApresAnnulationProvider;

struct IssueAnnulation {
    enum class Etat {
        PasEnvoyee, // the sale is not on the server yet: nothing was changed
        Annulee,
    };
    Etat etat = Etat::Annulee;
    std::optional<QString> avertissement{}; // a local step after the server's return failed

    bool operator==(const IssueAnnulation &) const = default;
};

class AnnulationVente {
public:
    static constexpr std::chrono::milliseconds kDelaiEnvoi{20'000};
    static constexpr int kEssaisNoteCaisse = 3;
    static constexpr std::chrono::milliseconds kPauseNoteCaisse{1'000};

    AnnulationVente(State::ProviderContainer &container, QString venteId);

    // Throws the failure of reading the sale or of the server's return (Core::AppException).
    QCoro::Task<IssueAnnulation> executer();

    const std::optional<QString> &idRetour() const { return _idRetour; }

private:
    // True once the note is written (or there was nothing to note), false after every try failed.
    QCoro::Task<bool> noterDansCaisse(Local::LocalVente vente, Models::RetourHistorique retour);

    State::ProviderContainer &_container;
    QString _venteId;
    std::optional<QString> _idRetour;
};

} // namespace Kovalu::Caisse
