/*
 * Turns a typed or stored telephone into the digits a WhatsApp link takes, and checks typed
 * numbers by turning a failed normalisation into an exception.
 */
#include "features/tiers/telephone_tier.h"

#include "core/errors/app_exception.h"
#include "core/utils/telephone.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

namespace {

// Separators and a leading "+" are dropped here, so the caller can tell a foreign number only by
// its length.
QString chiffres(const QString &texte)
{
    QString seuls;
    for (const QChar c : Core::enChiffresAscii(texte)) {
        if (c >= u'0' && c <= u'9')
            seuls.append(c);
    }
    return seuls;
}

// The prefix of the ten-digit plan for a number of the former eight-digit one.
std::optional<QString> prefixeAncienNumero(const QString &huit)
{
    // Needs at least two characters; the caller passes exactly eight digits.
    const QChar premier = huit.at(0);
    if (premier == u'2' || premier == u'3')
        return std::nullopt;
    // The second digit picks the prefix: "07010203" has 7 there and becomes "0707010203", while
    // "05010203" becomes "0505010203".
    const int second = huit.at(1).digitValue();
    if (second <= 3)
        return u"01"_s;
    if (second <= 6)
        return u"05"_s;
    return u"07"_s;
}

} // namespace

std::optional<QString> normaliserTelephoneTier(const QString &texte)
{
    return Core::normaliserTelephoneInternational(texte);
}

std::optional<QString> telephoneVerifie(const std::optional<QString> &texte)
{
    if (!texte || texte->trimmed().isEmpty())
        return std::nullopt;
    std::optional<QString> normalise = normaliserTelephoneTier(*texte);
    if (!normalise)
        throw Core::UnknownException(u"Numéro de téléphone invalide (8 à 15 chiffres, par exemple 07 01 02 03 04)."_s);
    return normalise;
}

std::optional<QString> numeroWhatsApp(const std::optional<QString> &telephone)
{
    if (!telephone)
        return std::nullopt;
    QString numero = chiffres(*telephone);
    if (numero.isEmpty())
        return std::nullopt;
    if (numero.startsWith(u"00"_s))
        numero = numero.mid(2);
    // The length test keeps a ten-digit national number that happens to begin with 225 whole; 13
    // digits leave ten and 11 leave eight.
    if (numero.startsWith(u"225"_s) && (numero.size() == 13 || numero.size() == 11))
        numero = numero.mid(3);
    else if (numero.size() > 10)
        return numero;
    if (numero.size() == 8) {
        const std::optional<QString> prefixe = prefixeAncienNumero(numero);
        if (!prefixe)
            return std::nullopt;
        numero = *prefixe + numero;
    }
    // Nine digits, or fewer than eight, fall through to none.
    if (numero.size() == 10)
        return u"225"_s + numero;
    return std::nullopt;
}

} // namespace Kovalu::Tiers
