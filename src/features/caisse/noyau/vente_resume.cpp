/*
 * Fills and reads the summary of a sale, the data a receipt is made from. `poserMontants` and
 * `poserEntete` copy in the amounts and the header, and the const methods derive texts and further
 * amounts from those fields on each call, so they are meaningful only once the fields are set.
 * `enteteRecu` builds the header beforehand from the receipt settings, with the shop's profile as
 * fallback.
 */
#include "features/caisse/noyau/vente_resume.h"

#include "features/caisse/noyau/montants_paiement.h"
#include "shared/documents/formats_pdf.h"
#include "shared/images/media_url.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

std::optional<QString> nonVide(const QString &texte)
{
    if (texte.isEmpty())
        return std::nullopt;
    return texte;
}

} // namespace

std::optional<QString> VenteResume::reference() const
{
    // The ticket number wins over the sale's id. Without one, the id loses its dashes and its
    // first eight characters are kept in capitals: 3f2a91bc-77d0 gives 3F2A91BC. An id that is
    // empty or only dashes gives no reference.
    if (numero)
        return u"Ticket N° "_s + Shared::Documents::numeroFacture(*numero);
    if (!venteId)
        return std::nullopt;
    QString sansTirets = *venteId;
    sansTirets.remove(u'-');
    if (sansTirets.isEmpty())
        return std::nullopt;
    return u"Réf. "_s + sansTirets.left(8).toUpper();
}

double VenteResume::resteACredit() const
{
    return resteDuACredit(modePaiement, total, acompte);
}

QString VenteResume::libelleRemiseGlobale() const
{
    return u"Remise "_s + Shared::Documents::formatPourcent(remiseGlobale) + u" %"_s;
}

QStringList VenteResume::enteteLignes() const
{
    QStringList lignesEntete;
    for (const QString &morceau : entete.split(u'\n')) {
        const QString propre = morceau.trimmed();
        if (!propre.isEmpty())
            lignesEntete.append(propre);
    }
    return lignesEntete;
}

double VenteResume::montantPaye() const
{
    return montantPris(modePaiement, total, avoir, acompte);
}

double VenteResume::montantRemiseGlobale() const
{
    // What the global discount took off is what remains of the gap once loyalty is removed: 100 -
    // 85 - 5 gives 10. The floor at zero keeps a total above the subtotal from showing a negative
    // discount.
    return std::max(0.0, sousTotal - total - fidelite);
}

VenteResume VenteResume::copyWith(std::optional<QString> nouvelId) const
{
    VenteResume copie = *this;
    // No new id means keep the present one, so this cannot clear it.
    if (nouvelId)
        copie.venteId = std::move(nouvelId);
    return copie;
}

void VenteResume::poserMontants(const MontantsVente &montants)
{
    // `resteACredit` and `montantPaye` combine the mode, total, credit and deposit, so these must
    // come from the same payment.
    const MontantsPaiement &paiement = montants.paiement;
    sousTotal = montants.sousTotal;
    remiseGlobale = montants.remiseGlobale;
    fidelite = montants.fidelite;
    total = paiement.total;
    modePaiement = paiement.mode;
    montantRecu = paiement.paye;
    monnaie = paiement.monnaie;
    avoir = paiement.avoir;
    acompte = paiement.acompte;
}

void VenteResume::poserEntete(const EnteteRecu &e)
{
    nomBoutique = e.nomBoutique;
    adresse = e.adresse;
    telephone = e.telephone;
    entete = e.entete;
    piedMessage = e.piedMessage;
    afficherLogo = e.afficherLogo;
    logoUrl = e.logoUrl;
    vendeur = e.vendeur;
}

EnteteRecu enteteRecu(const std::optional<Models::ReceiptConfig> &reglages,
                      const std::optional<Models::BoutiqueModel> &boutique, const QString &origine,
                      const std::optional<Models::SessionUser> &utilisateur)
{
    // A shop without saved settings prints with the defaults of a fresh settings row.
    const Models::ReceiptConfig r = reglages.value_or(Models::ReceiptConfig{});

    EnteteRecu e;
    // The name falls back from the settings to the shop's profile, then to a fixed name, so it is
    // never empty.
    e.nomBoutique = r.nomBoutique.trimmed();
    if (e.nomBoutique.isEmpty() && boutique)
        e.nomBoutique = boutique->nom.trimmed();
    if (e.nomBoutique.isEmpty())
        e.nomBoutique = u"Kovalu"_s;

    // Blank counts as missing on both sides: a setting of spaces yields to the profile, and a
    // blank profile value gives none rather than an empty line.
    const auto repli = [&](const QString &reglage, const std::optional<QString> &profil) {
        const QString propre = reglage.trimmed();
        if (!propre.isEmpty())
            return std::optional<QString>(propre);
        return profil ? nonVide(profil->trimmed()) : std::nullopt;
    };
    e.adresse = repli(r.adresse, boutique ? boutique->adresse : std::nullopt);
    e.telephone = repli(r.telephone, boutique ? boutique->telephone : std::nullopt);

    e.entete = r.entete;
    e.piedMessage = r.piedMessage;
    e.afficherLogo = r.afficherLogo;
    e.logoUrl = nonVide(Shared::Images::absoluteMediaUrl(origine, boutique ? boutique->logoUrl : std::nullopt));
    if (r.afficherVendeur && utilisateur)
        e.vendeur = utilisateur->nom;
    return e;
}

} // namespace Kovalu::Caisse
