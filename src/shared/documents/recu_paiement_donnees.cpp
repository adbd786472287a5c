/*
 * Derives a payment receipt's file name, extension included, from its date alone, so payments
 * dated the same minute share one name.
 */
#include "shared/documents/recu_paiement_donnees.h"

#include "core/utils/dates_fr.h"

namespace Kovalu::Shared::Documents {

QString RecuPaiementDonnees::nomFichier() const
{
    return QStringLiteral("Recu-paiement-") + Core::dateFr(date, Core::FormatDate::ChiffresCompactsHeure, Core::Fuseau::TelQuel) + QStringLiteral(".pdf");
}

} // namespace Kovalu::Shared::Documents
