#pragma once

// Taking a photo with the computer's camera: a full page with the live picture and a shutter.
//   auto jpeg = co_await PrisePhoto::prendre(this);   // nothing when cancelled or without camera
#include <QByteArray>
#include <QCoroTask>

#include <optional>

class QWidget;

namespace Kovalu::Shared::Images {

class PrisePhoto {
public:
    static constexpr auto kMessageSansCamera =
        "Aucune caméra n’est branchée sur cet ordinateur. Choisissez plutôt une photo dans la galerie.";
    static QCoro::Task<std::optional<QByteArray>> prendre(QWidget *contexte);
};

} // namespace Kovalu::Shared::Images
