#include "platform/file_dialogs.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace Kovalu::Platform {

std::optional<QString> QtFileDialogs::openFile(QWidget *parent, const QString &title, const QStringList &nameFilters)
{
    const auto path = QFileDialog::getOpenFileName(parent, title, {}, nameFilters.join(QStringLiteral(";;")));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtFileDialogs::saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                                               const QStringList &nameFilters)
{
    const auto folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const auto path = QFileDialog::getSaveFileName(parent, title, folder + QLatin1Char('/') + suggestedName,
                                                   nameFilters.join(QStringLiteral(";;")));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace Kovalu::Platform
