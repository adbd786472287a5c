/*
 * Gives painting code its photos from the cache, asking once for those missing and repainting the
 * widget on arrival. The waiting and failed addresses live in a shared record.
 */
#include "shared/images/photos_peintes.h"

#include "shared/images/cache_images.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QWidget>

namespace Kovalu::Shared::Images {

QPixmap PhotosPeintes::photo(const QString &adresse, const QWidget *vue)
{
    if (adresse.isEmpty() || _suivi->echouees.contains(adresse))
        return {};
    auto &cache = CacheImages::instance();
    if (cache.enMemoire(adresse)) {
        QPixmap px;
        cache.charger(adresse, nullptr, [&px](const QPixmap &chargee) { px = chargee; });
        return px;
    }
    // Without a widget nothing could be repainted, so no load is started.
    if (!vue || _suivi->attendues.contains(adresse))
        return {};
    _suivi->attendues.insert(adresse);
    QPointer<QWidget> cible(const_cast<QWidget *>(vue));
    // The weak pointer lets the answer arrive after this object is gone: the bookkeeping is
    // skipped, the repaint still happens.
    cache.charger(adresse, cible, [cible, adresse, suivi = std::weak_ptr<Suivi>(_suivi)](const QPixmap &chargee) {
        if (const auto s = suivi.lock()) {
            s->attendues.remove(adresse);
            if (chargee.isNull())
                s->echouees.insert(adresse);
        }
        if (!cible)
            return;
        // An item view paints its items on its viewport.
        if (auto *liste = qobject_cast<QAbstractItemView *>(cible.data()))
            liste->viewport()->update();
        else
            cible->update();
    });
    return {};
}

} // namespace Kovalu::Shared::Images
