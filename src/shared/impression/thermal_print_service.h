#pragma once

// The receipt printers as the rest of the application sees them. Printing is not built yet: there
// is no saved printer to reconnect, so the start-up reconnection completes at once.
//   Async::launch(ref.read(thermalPrintServiceProvider)->reconnecterAuDemarrage());
#include "framework/state/state.h"

#include <QCoroTask>

#include <memory>

namespace Kovalu::Shared::Impression {

class ThermalPrintService {
public:
    virtual ~ThermalPrintService() = default;
    // Connects the saved ticket printer, then the saved bar printer; never fails.
    virtual QCoro::Task<void> reconnecterAuDemarrage();
};

inline const State::Provider<std::shared_ptr<ThermalPrintService>> thermalPrintServiceProvider{
    [](State::Ref &) { return std::make_shared<ThermalPrintService>(); }, {.name = QStringLiteral("thermalPrintService")}};

} // namespace Kovalu::Shared::Impression
