#include "features/caisse/caisse.h"

namespace Kovalu::Caisse {

const State::NotifierProvider<PanierNotifier> panierProvider{{.name = QStringLiteral("panier")}};

const State::StateProvider<double> remiseGlobaleProvider{[](State::Ref &) { return 0.0; },
                                                        {.name = QStringLiteral("remiseGlobale")}};

const State::StateProvider<std::optional<Local::LocalTier>> clientSelectionneProvider{
    [](State::Ref &) { return std::optional<Local::LocalTier>(); }, {.name = QStringLiteral("clientSelectionne")}};

const State::StateProvider<std::optional<DevisEnCaisse>> devisEnCaisseProvider{
    [](State::Ref &) { return std::optional<DevisEnCaisse>(); }, {.name = QStringLiteral("devisEnCaisse")}};

const State::NotifierProvider<AvoirEchangeNotifier> avoirEchangeProvider{{.name = QStringLiteral("avoirEchange")}};

const State::Provider<std::function<void(const QString &)>> navigationCaisseProvider{
    [](State::Ref &) { return std::function<void(const QString &)>(); }, {.name = QStringLiteral("navigationCaisse")}};

const State::Provider<CrochetsVentes> crochetsVentesProvider{[](State::Ref &) { return CrochetsVentes{}; },
                                                             {.name = QStringLiteral("crochetsVentes")}};

} // namespace Kovalu::Caisse
