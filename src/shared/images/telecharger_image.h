#pragma once

// The one image download of documents and tickets (the PDF logo, the thermal logo, the logo's
// colours): the address fetched with an HTTP client of its own that carries no session token, and the
// whole load within 6 seconds. Only http and https addresses are fetched.
//   const QByteArray octets = co_await telechargerImage(boutique.logoUrl);  // or it throws
#include "framework/async/clock.h"
#include "framework/async/task.h"

#include <QByteArray>
#include <QString>

#include <chrono>

namespace Kovalu::Shared::Images {

inline constexpr std::chrono::milliseconds kDelaiTelechargementImage{6'000};
// The object name of the one client, a child of the application, that every download goes through.
inline constexpr const char *kClientImages = "telechargementImages";

// The body bytes. Throws Core::AppException (network, time-out, server) when the address is not a
// web address, the download fails or it does not end within the limit, measured on `horloge`.
Async::Task<QByteArray> telechargerImage(QString adresse, Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Shared::Images
