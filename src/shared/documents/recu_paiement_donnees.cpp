#include "shared/documents/recu_paiement_donnees.h"

namespace Kovalu::Shared::Documents {

QString RecuPaiementDonnees::nomFichier() const
{
    return QStringLiteral("Recu-paiement-") + date.toString(QStringLiteral("yyyyMMdd-HHmm")) + QStringLiteral(".pdf");
}

} // namespace Kovalu::Shared::Documents
