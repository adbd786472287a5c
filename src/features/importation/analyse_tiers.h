#pragma once

// The analysis of a list of customers and suppliers: each row read into a contact with its type,
// telephone and opening debt, or set aside (already in the shop, duplicate, no name).
//   const auto analyse = analyserTiers(table, std::nullopt, clesExistantes, telephones, u"CLIENT"_s);
// `clesExistantes` holds cle(nom) + "|" + type of the shop's contacts.
#include "features/importation/analyse_import.h"

namespace Kovalu::Importation {

struct TierImporte {
    QString nom;
    std::optional<QString> telephone{};
    QString type; // "CLIENT" or "FOURNISSEUR"
    double dette = 0;

    bool operator==(const TierImporte &) const = default;
};

const TableChamps &champsTiers();

AnalyseImport<TierImporte> analyserTiers(const Table &table, const std::optional<Forcees> &forcees,
                                         const QSet<QString> &clesExistantes, const QSet<QString> &telephonesExistants,
                                         const QString &typeParDefaut);

} // namespace Kovalu::Importation
