#pragma once

// The shop logo on a thermal ticket: a monochrome GS v 0 raster of at most 192 × 160 dots,
// fetched and converted once per address and process.
//   if (const auto raster = co_await LogoTicket::raster(boutique.logoUrl))
//       ticket.logo(*raster);
// The application sets the image fetcher at start-up with LogoTicket::definirTelechargeur; until
// then every logo counts as unreachable and tickets print without one.
#include "framework/async/task.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace Kovalu::Shared::Impression {

// The bytes at an address, or nothing when they could not be had (a failure may also be thrown).
using TelechargeurImage = std::function<Async::Task<std::optional<QByteArray>>(const QString &adresse)>;

class LogoTicket {
public:
    static constexpr auto kLargeurMax = 192;
    static constexpr auto kHauteurMax = 160;

    // The dots an image of that size is drawn on: scaled to fit the box, small ones enlarged.
    static QSize dimensions(QSize image);
    // The whole raster command (header and rows), transparent parts white; nothing for a null image.
    static std::optional<QByteArray> depuisImage(const QImage &image);
    // The same from encoded image bytes (PNG, JPEG, …); nothing when they do not decode.
    static std::optional<QByteArray> depuisOctets(const QByteArray &octets);

    // From the per-process cache, or fetched and converted and then cached. Any failure gives
    // nothing and caches nothing, so the next ticket tries again. Interface thread only.
    static Async::Task<std::optional<QByteArray>> raster(QString adresse);
    static Async::Task<std::optional<QByteArray>> raster(QString adresse, TelechargeurImage telecharger);

    static void definirTelechargeur(TelechargeurImage telecharger);
};

} // namespace Kovalu::Shared::Impression
