#pragma once

// A folder that lives as long as the test and is deleted with everything in it.
#include <QDir>
#include <QTemporaryDir>

namespace Kovalu::Testing {

class TempDir {
public:
    TempDir() { Q_ASSERT(_dir.isValid()); }
    QString path() const { return _dir.path(); }
    QString filePath(const QString &name) const { return _dir.filePath(name); }
    QDir dir() const { return QDir(_dir.path()); }

private:
    QTemporaryDir _dir;
};

} // namespace Kovalu::Testing
