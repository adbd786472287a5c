#pragma once

// A product category as the category calls answer it, and the bodies that create and change one.
// "poste" names the preparation post of a restaurant ("CUISINE", "BAR"); none is the automatic
// choice, which an update asks for with "AUTO".
#include <optional>

#include <QJsonObject>
#include <QString>

namespace Kovalu::Models {

struct CategorieModel {
    QString id{};
    QString boutiqueId{};
    QString nom{};
    std::optional<QString> poste{};
    std::optional<QString> parentId{};
    std::optional<QString> couleur{};

    // Throws Json::JsonFormatError.
    static CategorieModel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const CategorieModel &) const = default;
};

// Body of POST "/categories/"; optional keys are left out when absent.
struct CategorieCreateRequest {
    QString boutiqueId{};
    QString nom{};
    std::optional<QString> poste{};
    std::optional<QString> parentId{};
    std::optional<QString> couleur{};

    QJsonObject toJson() const;
    bool operator==(const CategorieCreateRequest &) const = default;
};

// Body of PATCH "/categories/<id>"; absent keys leave the value unchanged, so both are left out
// when absent. The client adds "parent_id" and "couleur" itself when they change.
struct CategorieUpdateRequest {
    static constexpr auto kPosteAuto = "AUTO";

    std::optional<QString> nom{};
    std::optional<QString> poste{};

    QJsonObject toJson() const;
    bool operator==(const CategorieUpdateRequest &) const = default;
};

} // namespace Kovalu::Models
