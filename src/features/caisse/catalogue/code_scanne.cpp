/*
 * Runs the barcode scanner over the given widget and trims what it read, folding a closed scanner
 * and a blank reading into the same empty answer.
 */
#include "features/caisse/catalogue/code_scanne.h"

#include "shared/scanner/barcode_scanner_screen.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

QCoro::Task<std::optional<QString>> scannerUnCode(QWidget *contexte)
{
    auto scan = Shared::Scanner::openBarcodeScanner(contexte, u"Scanner le code"_s);
    const std::optional<QString> lu = co_await std::move(scan);
    const QString code = lu ? lu->trimmed() : QString();
    if (code.isEmpty())
        co_return std::nullopt;
    co_return code;
}

} // namespace Kovalu::Caisse
