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

class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openFile(QWidget *parent, const QString &title, const QStringList &nameFilters) override;
    std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                                    const QStringList &nameFilters) override;
};

} // namespace Kovalu::Platform
