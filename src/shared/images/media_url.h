#pragma once

// Full addresses of stored images. The server answers an upload with the address of the stored
// image, and records may also hold a path relative to the server's origin.
//   absoluteMediaUrl(originForBase(kServerUrl, {}), produit.imageUrl)
#include "framework/state/state.h"

#include <QString>

#include <optional>

namespace Kovalu::Shared::Images {

// Scheme, host and port of `base` ("https://api.kovalu.app"), or `fallback` when `base` is not
// an address with a scheme and a host.
QString originForBase(const QString &base, const QString &fallback);
// Empty for a blank path; a path with a scheme unchanged; otherwise origin + ("/" when needed) + path.
QString absoluteMediaUrl(const QString &origin, const std::optional<QString> &path);

// Scheme, host and port of the shared client's base address, for relative image paths.
extern const State::Provider<QString> apiOriginProvider;

} // namespace Kovalu::Shared::Images
