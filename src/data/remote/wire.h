#pragma once

// Encodings shared by the resource clients: identifiers as path segments, money as fixed-point
// text, the references of numbered records. The answers are read with core/json/json.h.
#include <QString>

#include <optional>

namespace Kovalu::Remote::Wire {

// An identifier or a code as one path segment: everything outside the unreserved characters is
// percent-encoded, so "a/b?c" can never reach another path or add a query. "", "." and "..", which
// would name the collection or its parent, throw a NotFoundException: no such record exists.
QString segment(const QString &identifiant);

// 1500 → "1500.00", 1250.5 → "1250.50".
QString montant(double valeur);

// ("DV", 42) → "DV-000042", ("DV", 1234567) → "DV-1234567". A number of 0 or less (what an absent
// number reads as) has no reference.
std::optional<QString> reference(const QString &prefixe, int numero);

} // namespace Kovalu::Remote::Wire
