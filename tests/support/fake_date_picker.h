#pragma once

// A date picker for tests: answers the scripted day (or nothing, as when the user closes it) and
// records what it was asked.
//   auto picker = std::make_shared<FakeDatePicker>();
//   picker->reponse = QDate(2024, 3, 20);
#include "platform/date_picker.h"

#include <QList>

namespace Kovalu::Testing {

class FakeDatePicker final : public Platform::DatePicker {
public:
    std::optional<QDate> reponse;
    QList<Platform::DatePickerOptions> demandes;

    QCoro::Task<std::optional<QDate>> pickDate(QWidget *, Platform::DatePickerOptions options) override
    {
        demandes << options;
        // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return.
        auto resultat = reponse;
        co_return resultat;
    }
};

} // namespace Kovalu::Testing
