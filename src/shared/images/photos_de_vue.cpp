/*
 * Gives a painted view its photos from the cache. A missing one returns null, and its arrival only
 * triggers a repaint, in which photo() finds it in memory.
 */
#include "shared/images/photos_de_vue.h"

#include "shared/images/cache_images.h"

namespace Kovalu::Shared::Images {

QPixmap PhotosDeVue::photo(const QString &adresse) const
{
    QPixmap image;
    if (adresse.isEmpty() || _echecs.contains(adresse))
        return image;
    auto &cache = CacheImages::instance();
    if (cache.enMemoire(adresse)) {
        cache.charger(adresse, _vue, [&image](const QPixmap &i) { image = i; });
    } else if (!_attentes.contains(adresse)) {
        // Noted before the request, so a callback that runs at once still finds the entry to
        // remove.
        _attentes.insert(adresse);
        cache.charger(adresse, _vue, [this, adresse](const QPixmap &i) {
            _attentes.remove(adresse);
            if (i.isNull())
                _echecs.insert(adresse);
            if (_vue)
                _vue->viewport()->update();
        });
    }
    return image;
}

} // namespace Kovalu::Shared::Images
