#pragma once

// The platform's share sheet and date picker in the provider container: none unless the start-up
// puts the host's in place (or a test a fake). Without a share sheet, sharing a document fails
// with a message; without a date picker, screens do not offer to pick a day.
//   auto share = container.read(shareProvider);            // may be empty
//   ProviderContainer container({shareProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/date_picker.h"
#include "platform/share.h"

#include <memory>

namespace Kovalu::Core {

inline const State::Provider<std::shared_ptr<Platform::Share>> shareProvider{
    [](State::Ref &) { return std::shared_ptr<Platform::Share>(); }, {.name = QStringLiteral("share")}};

inline const State::Provider<std::shared_ptr<Platform::DatePicker>> datePickerProvider{
    [](State::Ref &) { return std::shared_ptr<Platform::DatePicker>(); }, {.name = QStringLiteral("datePicker")}};

} // namespace Kovalu::Core
