#pragma once

// The desktop's date picker: a small modal calendar with "Annuler" and a confirm button.
#include "platform/date_picker.h"

namespace Kovalu::Host {

class CalendarDatePicker final : public Platform::DatePicker {
public:
    QCoro::Task<std::optional<QDate>> pickDate(QWidget *parent, Platform::DatePickerOptions options) override;
};

} // namespace Kovalu::Host
