#pragma once

// One packaging level of a product (a crate of 24, a pack of 6): its name, the number of base
// units it holds and its prices. A level not stored yet has no id; give it one with withId()
// before the product is created.
#include <optional>

#include <QJsonObject>
#include <QString>

namespace Kovalu::Models {

struct ConditionnementModel {
    std::optional<QString> id{};             // key left out when absent
    QString nom{};
    int facteur = 1;
    double prixVente = 0;
    std::optional<double> prixGrossiste{};   // key left out when absent
    std::optional<double> prixRevendeur{};   // key left out when absent
    std::optional<QString> codeBarre{};      // written as null when absent

    ConditionnementModel withId(QString newId) const;

    // Throws Json::JsonFormatError.
    static ConditionnementModel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const ConditionnementModel &) const = default;
};

} // namespace Kovalu::Models
