#pragma once

// The prices of one unit of an article at one sale level: the normal price and, when the shop
// sells wholesale or to resellers, the prices of those tiers (absent when not set).
#include <optional>

namespace Kovalu::Stock {

struct PrixArticle {
    double normal = 0.0;
    std::optional<double> grossiste{};
    std::optional<double> revendeur{};

    bool operator==(const PrixArticle &) const = default;
};

} // namespace Kovalu::Stock
