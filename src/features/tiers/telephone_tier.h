#pragma once

// Telephones of customers and suppliers: the stored form, the check of a typed number, and the
// number a WhatsApp link takes.
//   normaliserTelephoneTier(u"+225 07 01 02 03 04"_s) == u"0701020304"_s
//   numeroWhatsApp(u"07 01 02 03 04"_s) == u"2250701020304"_s
#include "core/utils/telephone.h"
#include "features/tiers/tiers.h"

#include <QString>

#include <optional>

namespace Kovalu::Tiers {

// None for an absent or blank text, the normalised form otherwise; an invalid number throws an
// UnknownException with a French message giving an example.
std::optional<QString> telephoneVerifie(const std::optional<QString> &texte);

// Whether two numbers are one (see Core::memeTelephone).
using Core::memeTelephone;

} // namespace Kovalu::Tiers
