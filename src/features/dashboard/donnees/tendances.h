#pragma once

// The sales trends of a period as the server counts them: the days, the 24 hours, the
// departments, the three payment kinds and the best products, with the change against the
// previous period and the best day. Numbers are read leniently (absent or unreadable: 0); a
// malformed entry fails the whole record with Json::JsonFormatError.
//   const Tendances t = Tendances::fromJson(reponse);
//   if (const auto e = t.evolution()) …   // +25 for 100 against 80
#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace Kovalu::Dashboard {

struct JourVentes {
    QDateTime date;
    double ca = 0;
    int nbVentes = 0;
    bool operator==(const JourVentes &) const = default;
};

// One share of the takings: a department, a payment kind or a product (only products have a quantity).
struct Part {
    QString nom;
    double ca = 0;
    std::optional<QColor> couleur;
    std::optional<int> quantite;
    bool operator==(const Part &) const = default;
};

struct Tendances {
    std::vector<JourVentes> jours;
    double caPeriode = 0;
    double caPrecedent = 0;
    int nbVentesPeriode = 0;
    int nbVentesPrecedent = 0;
    std::array<int, 24> heures{}; // sales by hour of the day
    std::vector<Part> rayons;
    std::vector<Part> paiements; // "Espèces", "Par téléphone", "À crédit", always these three
    std::vector<Part> produits;

    bool operator==(const Tendances &) const = default;

    static Tendances fromJson(const QJsonObject &objet);
    // Percent change of the takings against the previous period; none when there was nothing before.
    std::optional<double> evolution() const;
    // The day of highest takings above 0, the earlier one on a tie.
    std::optional<JourVentes> meilleurJour() const;
};

// Percent change of `actuel` against `avant`; none against less than 1 (no franc, no sale:
// 100 F against 5e-324 F is no +∞ %) and for a change that is not a finite number.
std::optional<double> variationPourcent(double actuel, double avant);

} // namespace Kovalu::Dashboard
