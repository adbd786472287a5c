/*
 * Deletes the saved dashboard figures of all accounts and periods by file name prefix, which must
 * stay the one that Cache::fichier() builds.
 */
#include "features/dashboard/dashboard.h"

#include <QDir>
#include <QStandardPaths>

namespace Kovalu::Dashboard {

void effacerCacheTableauDeBord()
{
    const QDir dossier(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QStringList fichiers = dossier.entryList({QStringLiteral("dashboard_consolide_*")}, QDir::Files | QDir::Hidden);
    for (const QString &fichier : fichiers)
        QFile::remove(dossier.filePath(fichier));
}

} // namespace Kovalu::Dashboard
