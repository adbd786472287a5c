#pragma once

// One serial-numbered item of a product (a telephone and its IMEI) as the serial-unit calls give
// it. Every key is a JSON string; "date_creation" is kept as the server's text, unread, because
// the pull decides itself what to do with a date it cannot read.
#include <optional>

#include <QJsonObject>
#include <QString>

namespace Kovalu::Models {

struct ProduitUniteModel {
    static constexpr auto kDisponible = "DISPONIBLE";
    static constexpr auto kVendu = "VENDU";

    QString id{};
    QString boutiqueId{};
    QString produitId{};
    QString numeroSerie{};
    QString statut{};
    std::optional<QString> venteId{};
    std::optional<QString> dateCreation{};

    // Throws Json::JsonFormatError.
    static ProduitUniteModel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const ProduitUniteModel &) const = default;
};

} // namespace Kovalu::Models
