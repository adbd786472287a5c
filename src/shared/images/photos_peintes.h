#pragma once

// The photos a painted list shows: one already in memory is given at once; another is asked of the
// image cache once and the view painted again when it arrives (an item view's viewport); an
// address that failed is not asked for again. A null pixmap until the photo is in memory.
//   mutable PhotosPeintes _photos;
//   const QPixmap px = _photos.photo(t.photo, option.widget);
#include <QPixmap>
#include <QSet>
#include <QString>

#include <memory>

class QWidget;

namespace Kovalu::Shared::Images {

class PhotosPeintes {
public:
    QPixmap photo(const QString &adresse, const QWidget *vue);

private:
    // Shared with the pending requests, which may arrive after the list is gone.
    struct Suivi {
        QSet<QString> attendues;
        QSet<QString> echouees;
    };
    std::shared_ptr<Suivi> _suivi = std::make_shared<Suivi>();
};

} // namespace Kovalu::Shared::Images
