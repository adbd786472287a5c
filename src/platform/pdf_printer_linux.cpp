#include "platform/pdf_printer.h"

#include <QProcess>

#include <algorithm>
#include <stdexcept>

namespace Kovalu::Platform {

void envoyerPdfAuSpouleur(const QString &printerName, const QString &jobName, const QByteArray &pdf, int copies)
{
    // CUPS takes PDF as it is; every value is an argument of its own, never a shell line.
    QStringList arguments;
    if (!printerName.isEmpty())
        arguments << QStringLiteral("-d") << printerName;
    arguments << QStringLiteral("-t") << jobName << QStringLiteral("-n") << QString::number(std::max(1, copies))
              << QStringLiteral("--") << QStringLiteral("-");
    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForStarted(5000))
        throw std::runtime_error("lp could not be started");
    lp.write(pdf);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw std::runtime_error("lp refused the job");
}

} // namespace Kovalu::Platform
