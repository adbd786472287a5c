#pragma once

// A menu option group of a restaurant (the cooking of a meat, a choice of side dish) as the server
// exchanges it, and the choices it offers.
//   const GroupeOptions g = GroupeOptions::fromJson(objet);
//   g.toJson(); // {"id", "nom", "choix_min", "choix_max", "options": [{"id", "nom", "prix"}], "produit_ids"}
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace Kovalu::Remote {

struct OptionMenu {
    QString id{};
    QString nom{};
    double prix = 0; // added to the dish price

    QJsonObject toJson() const;
    bool operator==(const OptionMenu &) const = default;
};

struct GroupeOptions {
    static constexpr int kChoixMaxPlafond = 20;

    QString id{};
    QString nom{};
    int choixMin = 0; // 0 to choixMax
    int choixMax = 1; // 1 to 20
    QList<OptionMenu> options{};
    QStringList produitIds{};

    // Throws Json::JsonFormatError without an "id" text, or when "options" or "produit_ids" is
    // not a list; elements of "options" that are not objects are skipped.
    static GroupeOptions fromJson(const QJsonObject &objet);
    QJsonObject toJson() const;
    // The instruction shown with the group while a dish is chosen ("Un choix au plus", …).
    QString consigne() const;
    bool operator==(const GroupeOptions &) const = default;
};

} // namespace Kovalu::Remote
