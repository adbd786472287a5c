/*
 * Writes a picture as a PNG when a folder is configured, creating that folder first; the widget
 * form grabs the widget and passes through the same path.
 */
#include "support/captures.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace Kovalu::Testing {

QPixmap capture(const QPixmap &image, const QString &nom)
{
    const QString dossier = qEnvironmentVariable("KOVALU_SCREENSHOTS");
    if (!dossier.isEmpty()) {
        QDir().mkpath(dossier);
        image.save(QDir(dossier).filePath(nom + QStringLiteral(".png")));
    }
    return image;
}

QPixmap capture(QWidget &widget, const QString &nom)
{
    QCoreApplication::processEvents();
    return capture(widget.grab(), nom);
}

} // namespace Kovalu::Testing
