#include "features/dashboard/dashboard.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Kovalu::Dashboard {

void effacerCacheTableauDeBord()
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString motif = QString::fromLatin1(kPrefixeCache) + u'*';
    for (const QString &nom : documents.entryList({motif}, QDir::Files))
        QFile::remove(documents.filePath(nom));
}

} // namespace Kovalu::Dashboard
