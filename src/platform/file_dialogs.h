#pragma once

// File open and save dialogs, behind an interface so tests can script the user's choice.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace Kovalu::Platform {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(QWidget *parent, const QString &title, const QStringList &nameFilters) = 0;
    virtual std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                                            const QStringList &nameFilters) = 0;
};

// Qt's dialogs, which start in the folder of the last file chosen or saved (while the program
// runs), else in the user's documents; never in the program's own folder.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openFile(QWidget *parent, const QString &title, const QStringList &nameFilters) override;
    std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                                    const QStringList &nameFilters) override;
    QString startFolder() const;

private:
    std::optional<QString> remember(const QString &path);

    QString _lastFolder;
};

} // namespace Kovalu::Platform
