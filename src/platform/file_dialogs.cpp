/*
 * Asks for a file to open or save through Qt's dialogs, both starting in the folder of the last
 * file chosen in either.
 */
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace Kovalu::Platform {

QString QtFileDialogs::startFolder() const
{
    // The remembered folder may have been removed since; the documents folder then takes its
    // place.
    if (!_lastFolder.isEmpty() && QDir(_lastFolder).exists())
        return _lastFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::optional<QString> QtFileDialogs::remember(const QString &path)
{
    // Qt gives an empty path for a cancelled dialog: the caller gets nothing and the remembered
    // folder stays.
    if (path.isEmpty())
        return std::nullopt;
    _lastFolder = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> QtFileDialogs::openFile(QWidget *parent, const QString &title, const QStringList &nameFilters)
{
    return remember(QFileDialog::getOpenFileName(parent, title, startFolder(), nameFilters.join(QStringLiteral(";;"))));
}

std::optional<QString> QtFileDialogs::saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                                               const QStringList &nameFilters)
{
    // Joining folder and name makes the dialog open there with the name already filled in.
    return remember(QFileDialog::getSaveFileName(parent, title, QDir(startFolder()).filePath(suggestedName),
                                                 nameFilters.join(QStringLiteral(";;"))));
}

} // namespace Kovalu::Platform
