/*
 * Gives a sale line its displayed name, treating null and empty alike.
 */
#include "features/ventes/libelles_ventes.h"

namespace Kovalu::Ventes::Internal {

QString nomLigne(const std::optional<QString> &nom)
{
    return nom && !nom->isEmpty() ? *nom : QStringLiteral("Autre article");
}

} // namespace Kovalu::Ventes::Internal
