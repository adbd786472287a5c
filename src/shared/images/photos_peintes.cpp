#include "shared/images/photos_peintes.h"

#include "shared/images/cache_images.h"

#include <QPointer>
#include <QWidget>

namespace Kovalu::Shared::Images {

QPixmap PhotosPeintes::photo(const QString &adresse, const QWidget *vue)
{
    if (adresse.isEmpty())
        return {};
    auto &cache = CacheImages::instance();
    if (!cache.enMemoire(adresse)) {
        if (vue && !_demandees.contains(adresse)) {
            _demandees.insert(adresse);
            QPointer<QWidget> cible(const_cast<QWidget *>(vue));
            cache.charger(adresse, cible, [cible](const QPixmap &) {
                if (cible)
                    cible->update();
            });
        }
        return {};
    }
    QPixmap px;
    cache.charger(adresse, nullptr, [&px](const QPixmap &chargee) { px = chargee; });
    return px;
}

} // namespace Kovalu::Shared::Images
