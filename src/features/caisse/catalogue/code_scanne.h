#pragma once

// The camera's code for both tills: the scanner opened over the screen, its reading trimmed.
//   auto scan = scannerUnCode(this);
//   const std::optional<QString> code = co_await std::move(scan);
#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace Kovalu::Caisse {

// None when the scanner was closed or read nothing but blanks.
QCoro::Task<std::optional<QString>> scannerUnCode(QWidget *contexte);

} // namespace Kovalu::Caisse
