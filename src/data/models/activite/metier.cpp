/*
 * Maps a shop's trade to its server code and its French screen texts through switches on the enum
 * value, and maps a code back to a trade. The lookup compares code() results over tous(), so the
 * codes are spelled once in this class.
 */
#include "data/models/activite/metier.h"

namespace Kovalu::Models::Activite {

QString Metier::code() const
{
    // Without a default case, a compiler that checks enum switches can report a member that has no
    // text. The return after the switch covers a value outside the enum and yields a null string.
    switch (_valeur) {
    case boutique: return QStringLiteral("BOUTIQUE");
    case restaurant: return QStringLiteral("RESTAURANT");
    case depot: return QStringLiteral("DEPOT");
    case entrepot: return QStringLiteral("ENTREPOT");
    }
    return {};
}

QString Metier::libelle() const
{
    switch (_valeur) {
    case boutique: return QStringLiteral("Boutique");
    case restaurant: return QStringLiteral("Restaurant et maquis");
    case depot: return QStringLiteral("Dépôt et grossiste");
    case entrepot: return QStringLiteral("Entrepôt");
    }
    return {};
}

QString Metier::phrase() const
{
    switch (_valeur) {
    case boutique: return QStringLiteral("Je vends des articles");
    case restaurant: return QStringLiteral("Je sers à manger ou à boire");
    case depot: return QStringLiteral("Je vends en gros");
    case entrepot: return QStringLiteral("Je stocke pour mes boutiques");
    }
    return {};
}

QString Metier::exemples() const
{
    switch (_valeur) {
    case boutique: return QStringLiteral("Boutique, téléphonie, mode, marché");
    case restaurant: return QStringLiteral("Restaurant, maquis, bar, garba");
    case depot: return QStringLiteral("Dépôt, demi-gros, distributeur");
    case entrepot: return QStringLiteral("Entrepôt, magasin de stockage, réserve");
    }
    return {};
}

std::optional<Metier> Metier::depuisCode(const std::optional<QString> &code)
{
    // Takes an optional so that a shop's stored trade can be passed as it is; no code and an
    // unknown code both give nothing.
    if (!code)
        return std::nullopt;
    for (Metier m : tous()) {
        if (m.code() == *code)
            return m;
    }
    return std::nullopt;
}

QList<Metier> Metier::tous()
{
    // Written by hand, in enum order. A new member must be added here too, or depuisCode will not
    // find it.
    return {boutique, restaurant, depot, entrepot};
}

} // namespace Kovalu::Models::Activite
