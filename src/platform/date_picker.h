#pragma once

// The platform's date picker: a calendar opened over `parent`, limited to [first, last], starting
// on `initial`. Completes with the chosen day, or nothing when the user closes it.
//   const DatePickerOptions options{.initial = demain, .first = aujourdhui, .last = dans90Jours};
//   const std::optional<QDate> jour = co_await picker->pickDate(this, options);
#include <QCoroTask>
#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace Kovalu::Platform {

struct DatePickerOptions {
    QDate initial{};
    QDate first{};
    QDate last{};
    QString title{};     // empty: the platform's own
    QString confirm{};   // label of the confirm button; empty: the platform's own

    bool operator==(const DatePickerOptions &) const = default;
};

class DatePicker {
public:
    virtual ~DatePicker() = default;
    virtual QCoro::Task<std::optional<QDate>> pickDate(QWidget *parent, DatePickerOptions options) = 0;
};

} // namespace Kovalu::Platform
