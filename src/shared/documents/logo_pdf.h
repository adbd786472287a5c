#pragma once

// Images for documents: the shop logo fetched (within the image download's 6 seconds) and
// reduced to the width it is printed at, so that a large upload never makes a large document.
//   const std::optional<QImage> logo = co_await logoPdf(vente.logoUrl, 240);  // the roll ticket
#include "framework/async/clock.h"
#include "framework/async/task.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace Kovalu::Shared::Documents {

// PNG bytes of the image scaled to `largeurMax` wide (height in proportion); nothing when it is
// not wider than that already, or when it cannot be decoded. Never throws.
std::optional<QByteArray> reduireImagePng(const QByteArray &octets, int largeurMax);

// The logo at `adresse`, reduced to `largeurMax`, or as downloaded when no reduction was needed;
// nothing for an absent or blank address and on any failure (download, time-out, decoding).
Async::Task<std::optional<QImage>> logoPdf(std::optional<QString> adresse, int largeurMax = 400,
                                           Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Shared::Documents
