#pragma once

// The product photos a painted list view shows: one already in memory is given at once; another is
// asked for once and the view painted again when it arrives; an address that failed is not asked
// for again. A member of the view's delegate (which the view owns) is all it takes.
//   const QPixmap image = _photos.photo(index.data(PhotoRole).toString()); // null until it has come
#include <QAbstractItemView>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>

namespace Kovalu::Shared::Images {

class PhotosDeVue {
public:
    explicit PhotosDeVue(QAbstractItemView *vue) : _vue(vue) {}
    QPixmap photo(const QString &adresse) const;

private:
    QPointer<QAbstractItemView> _vue;
    mutable QSet<QString> _attentes;
    mutable QSet<QString> _echecs;
};

} // namespace Kovalu::Shared::Images
