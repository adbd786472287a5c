#pragma once

// The platform's date picker in the provider container: none unless the start-up puts the host's
// in place (or a test a fake); without one, screens do not offer to pick a day.
//   if (auto picker = container.read(datePickerProvider)) … picker->pickDate(this, options) …
//   ProviderContainer container({datePickerProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/date_picker.h"

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::DatePicker>> datePickerProvider;

} // namespace Kovalu::Core
