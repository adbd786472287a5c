#include "shared/documents/montants_imprimes.h"

#include "core/utils/arrondi.h"

#include <cmath>
#include <cstdint>

namespace Kovalu::Shared::Documents {

MontantsImprimes montantsImprimes(std::span<const double> lignes, std::span<const double> ajustements,
                                  std::optional<double> total)
{
    MontantsImprimes m;
    m.lignes.reserve(lignes.size());
    m.ajustements.reserve(ajustements.size());
    // The running sum is kept in millionths of a franc: cents are not exact in binary (0,10 + 0,20
    // is a hair above 0,30, ten times 0,15 a hair below 1,50), and the digits past the millionth
    // are noise. Each figure is then rounded once, by the application's rounding.
    std::int64_t millioniemes = 0;
    double imprime = 0.0;
    const auto suivant = [&millioniemes, &imprime](double montant) {
        if (std::isfinite(montant))
            millioniemes += std::llround(montant * 1e6);
        const double arrondi = Core::arrondir(double(millioniemes) / 1e6);
        const double part = arrondi - imprime;
        imprime = arrondi;
        return part;
    };
    for (const double montant : lignes)
        m.lignes.push_back(suivant(montant));
    m.totalLignes = imprime;
    for (const double montant : ajustements)
        m.ajustements.push_back(suivant(montant));
    m.total = imprime;
    if (!total)
        return m;
    // What rounding leaves between the figures and the rounded total goes to the first adjustment
    // (a sale's discount), so that the lines print the same whatever adjustments a document
    // shows. Figures that do not lead to the total by a franc or more are not the document's
    // arithmetic and are printed as they are.
    const double attendu = Core::arrondir(*total);
    const double reste = attendu - imprime;
    if (reste != 0 && std::abs(double(millioniemes) / 1e6 - *total) < 1) {
        if (!m.ajustements.empty()) {
            m.ajustements.front() += reste;
        } else if (!m.lignes.empty()) {
            m.lignes.back() += reste;
            m.totalLignes += reste;
        }
    }
    m.total = attendu;
    return m;
}

} // namespace Kovalu::Shared::Documents
