#pragma once

// The payment-mode codes as a sale, a payment and a supplier order store them and the server reads
// them. A sale paid several ways may carry codes joined by "+"; Shared::libelleModePaiement words
// each of them.
//   if (vente.modePaiement == Models::ModesPaiement::credit) …
//   QString mode = Models::ModesPaiement::especes;
#include <QLatin1String>

namespace Kovalu::Models::ModesPaiement {

inline constexpr QLatin1String especes{"ESPECES"};
inline constexpr QLatin1String mobileMoney{"MOBILE_MONEY"};
inline constexpr QLatin1String mixte{"MIXTE"}; // cash and phone at once
inline constexpr QLatin1String credit{"CREDIT"};

} // namespace Kovalu::Models::ModesPaiement
