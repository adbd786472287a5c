#include "core/utils/arrondi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace Kovalu::Core {

double arrondir(double valeur, int decimales)
{
    if (!std::isfinite(valeur))
        return valeur;
    decimales = std::clamp(decimales, 0, 15);
    // The shortest text that reads back as this double is the number as the user or the
    // computation meant it; rounding its digits avoids the binary error of x × 10ⁿ.
    std::array<char, 400> texte{};
    const auto [fin, erreur] = std::to_chars(texte.data(), texte.data() + texte.size(), std::abs(valeur),
                                             std::chars_format::fixed);
    if (erreur != std::errc())
        return valeur;
    std::string chiffres(texte.data(), fin);
    const auto point = chiffres.find('.');
    if (point == std::string::npos || chiffres.size() - point - 1 <= std::size_t(decimales))
        return valeur + 0.0;

    const bool monter = chiffres[point + 1 + decimales] >= '5';
    std::string garde = chiffres.substr(0, point) + chiffres.substr(point + 1, decimales);
    if (monter) {
        auto i = garde.size();
        while (i > 0 && garde[i - 1] == '9')
            garde[--i] = '0';
        if (i == 0)
            garde.insert(garde.begin(), '1');
        else
            ++garde[i - 1];
    }
    if (decimales > 0)
        garde.insert(garde.size() - decimales, 1, '.');
    double resultat = 0;
    std::from_chars(garde.data(), garde.data() + garde.size(), resultat);
    return (valeur < 0 ? -resultat : resultat) + 0.0;
}

std::int64_t arrondiEntier(double valeur)
{
    const double arrondi = arrondir(valeur);
    if (std::isnan(arrondi))
        return 0;
    // 2^63 is the first double past the range; everything below it converts exactly.
    constexpr double kLimite = 9223372036854775808.0;
    if (arrondi >= kLimite)
        return std::numeric_limits<std::int64_t>::max();
    if (arrondi < -kLimite)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(arrondi);
}

} // namespace Kovalu::Core
