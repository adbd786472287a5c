#pragma once

// The photos a delegate paints on its tiles: each asked of the image cache once, the view painted
// again when it arrives; a null pixmap until it is in memory.
//   mutable PhotosPeintes _photos;
//   const QPixmap px = _photos.photo(t.photo, option.widget);
#include <QPixmap>
#include <QSet>
#include <QString>

class QWidget;

namespace Kovalu::Shared::Images {

class PhotosPeintes {
public:
    QPixmap photo(const QString &adresse, const QWidget *vue);

private:
    QSet<QString> _demandees;
};

} // namespace Kovalu::Shared::Images
