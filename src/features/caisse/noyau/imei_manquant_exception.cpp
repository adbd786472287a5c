/*
 * Turns a product name into a refusal that the seller can read and the caller can query.
 */
#include "features/caisse/noyau/imei_manquant_exception.h"

namespace Kovalu::Caisse {

// The base is initialised first, so the message uses produitNom before it is moved into the
// member.
ImeiManquantException::ImeiManquantException(QString produitNom)
    : Core::AppException(Kind::Unknown, u"Choisissez le numéro IMEI de « "_qs + produitNom
                                            + u" » avant d'encaisser : retirez l'article puis ajoutez-le depuis le catalogue ou par scan."_qs)
    , _produitNom(std::move(produitNom))
{
}

} // namespace Kovalu::Caisse
