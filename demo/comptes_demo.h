#pragma once

// The demo server's fixed address and the accounts it is seeded with. Demonstration data only:
// the server that knows them listens on the loopback address alone.
namespace Kovalu::Demo {

inline constexpr auto kAdresse = "127.0.0.1";
inline constexpr unsigned short kPortParDefaut = 8470;

inline constexpr auto kBoutiqueId = "demo-boutique";
inline constexpr auto kBoutiqueNom = "Boutique Awa — démonstration";

// The owner signs in by e-mail and password.
inline constexpr auto kProprietaireNom = "Awa Koné";
inline constexpr auto kProprietaireEmail = "awa@demo.kovalu.test";
inline constexpr auto kProprietaireMotDePasse = "demo-awa-2026";

// The cashier signs in by telephone and 4-digit code.
inline constexpr auto kCaissierNom = "Yao Kouassi";
inline constexpr auto kCaissierTelephone = "0707070707";
inline constexpr auto kCaissierCode = "2580";

// A restaurant of its own, with its owner, so that the dining room, the kitchen and the quick sale
// can be seen; the owner signs in by e-mail and password.
inline constexpr auto kRestaurantId = "demo-maquis";
inline constexpr auto kRestaurantNom = "Maquis Koffi — démonstration";
inline constexpr auto kRestaurateurNom = "Koffi Yao";
inline constexpr auto kRestaurateurEmail = "koffi@demo.kovalu.test";
inline constexpr auto kRestaurateurMotDePasse = "demo-koffi-2026";

} // namespace Kovalu::Demo
