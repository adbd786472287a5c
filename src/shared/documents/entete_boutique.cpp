/*
 * Merges the receipt settings with the shop's profile into the header that documents print. A
 * filled setting wins over the profile, and a text made of blanks counts as missing. Logo and
 * colours can be replaced afterwards on a copy, which leaves the original header untouched.
 */
#include "shared/documents/entete_boutique.h"

#include "shared/documents/palette_document.h"
#include "shared/images/media_url.h"

namespace Kovalu::Shared::Documents {

namespace {

std::optional<QString> premierRempli(const QString &configure, const std::optional<QString> &profil)
{
    if (const QString t = configure.trimmed(); !t.isEmpty())
        return t;
    if (profil) {
        if (const QString t = profil->trimmed(); !t.isEmpty())
            return t;
    }
    return std::nullopt;
}

} // namespace

EnteteBoutique EnteteBoutique::avecMarque(std::optional<quint32> principale, std::optional<quint32> secondaire,
                                          std::optional<QString> logo) const
{
    // The two colours are overwritten even with nothing, whereas an absent logo keeps the one
    // already there; logoUrl is left as it is.
    EnteteBoutique copie = *this;
    copie.couleurPrincipale = principale;
    copie.couleurSecondaire = secondaire;
    if (logo)
        copie.logoMarque = std::move(logo);
    return copie;
}

EnteteBoutique enteteDepuis(const Models::ReceiptConfig &reglages, const std::optional<Models::BoutiqueModel> &boutique,
                            const QString &origine)
{
    const QString logo =
        boutique ? Images::absoluteMediaUrl(origine, boutique->logoUrl) : QString();
    EnteteBoutique entete;
    // The fallback keeps the name from being empty when both the setting and the profile are
    // blank.
    entete.nom = premierRempli(reglages.nomBoutique, boutique ? std::optional<QString>(boutique->nom) : std::nullopt)
                     .value_or(QStringLiteral("Kovalu"));
    entete.adresse = premierRempli(reglages.adresse, boutique ? boutique->adresse : std::nullopt);
    entete.telephone = premierRempli(reglages.telephone, boutique ? boutique->telephone : std::nullopt);
    for (const QString &ligne : reglages.entete.split(u'\n')) {
        if (const QString t = ligne.trimmed(); !t.isEmpty())
            entete.enteteLignes.append(t);
    }
    // Printing the logo needs the setting; logoMarque below is filled whatever the setting says.
    if (reglages.afficherLogo && !logo.isEmpty())
        entete.logoUrl = logo;
    entete.piedMessage = reglages.piedMessage;
    entete.couleurPrincipale = couleurDepuisHex(reglages.couleurPrincipale);
    entete.couleurSecondaire = couleurDepuisHex(reglages.couleurSecondaire);
    if (!logo.isEmpty())
        entete.logoMarque = logo;
    return entete;
}

} // namespace Kovalu::Shared::Documents
