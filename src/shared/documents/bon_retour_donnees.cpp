/*
 * Works out the amounts and the file name of a return note or an exchange voucher. The line
 * amounts go through the shared rounding, while montants() returns the stored values as they are.
 */
#include "shared/documents/bon_retour_donnees.h"

#include "core/utils/dates_fr.h"
#include "shared/documents/montants_imprimes.h"

namespace Kovalu::Shared::Documents {

std::vector<double> BonRetourDonnees::montantsLignes() const
{
    std::vector<double> montants;
    montants.reserve(std::size_t(lignes.size()));
    for (const LigneRetour &ligne : lignes)
        montants.push_back(ligne.prixUnitaire * ligne.quantite);
    return montantsImprimes(montants).lignes;
}

QList<std::pair<QString, double>> BonRetourDonnees::montants() const
{
    const double renduEspeces = rendu.value_or(0.0);
    const double dette = detteReduite.value_or(0.0);
    // Part of a credit sale's return paid back in cash: the debt reduction, then the cash.
    if (aCredit && !echange && renduEspeces > 0) {
        // For 2000 off the debt and 1000 in cash, both pairs are returned; without a debt
        // reduction the cash stands alone.
        QList<std::pair<QString, double>> paires;
        if (dette > 0)
            paires.append({QStringLiteral("Dette réduite de"), dette});
        paires.append({QStringLiteral("RENDU AU CLIENT"), renduEspeces});
        return paires;
    }
    // One pair carries the whole value. echange is tested first, so an exchange on a credit sale
    // is still labelled as goods to take.
    const QString libelle = echange ? QStringLiteral("À PRENDRE EN ARTICLES")
                            : !aCredit ? QStringLiteral("ARGENT RENDU")
                                       : QStringLiteral("Dette réduite de");
    return {{libelle, montant}};
}

QString BonRetourDonnees::nomFichier() const
{
    return (echange ? QStringLiteral("Bon-echange-") : QStringLiteral("Bon-retour-"))
           + Core::dateFr(date, Core::FormatDate::ChiffresCompactsHeure) + QStringLiteral(".pdf");
}

} // namespace Kovalu::Shared::Documents
