#include "shared/impression/thermal_print_service.h"

namespace Kovalu::Shared::Impression {

QCoro::Task<void> ThermalPrintService::reconnecterAuDemarrage()
{
    co_return;
}

} // namespace Kovalu::Shared::Impression
