/*
 * Spells whole numbers in French and adds the currency for amounts. montantEnLettres() splits off
 * the sign and passes the magnitude to positif(), which cuts it into groups of three digits and
 * has moinsDeMille() and moinsDeCent() word each group. The flag finale goes down with the group,
 * since the plural s of "cents" and "quatre-vingts" depends on what follows.
 */
#include "shared/impression/montant_en_lettres.h"

#include "core/utils/arrondi.h"
#include "core/utils/texte.h"

#include <QStringList>

namespace Kovalu::Shared::Impression {

namespace {

const char *const kUnites[] = {"",      "un",    "deux",   "trois",    "quatre",   "cinq",
                               "six",   "sept",  "huit",   "neuf",     "dix",      "onze",
                               "douze", "treize", "quatorze", "quinze", "seize"};
const char *const kDizaines[] = {"", "dix", "vingt", "trente", "quarante", "cinquante", "soixante"};

QString unite(int n)
{
    // The index must be 0 to 16, and 0 gives an empty string that callers leave out.
    return QString::fromLatin1(kUnites[n]);
}

// 0..99; `finale` when nothing follows in the number, which alone lets "quatre-vingts" take its s.
QString moinsDeCent(int n, bool finale)
{
    if (n < 17)
        return unite(n);
    if (n < 20)
        return "dix-" + unite(n - 10);
    // Seventy and ninety count on from sixty and eighty, so the remainder plus ten goes through
    // this function again: 75 is "soixante-" and 15, 97 is "quatre-vingt-" and 17, which becomes
    // "dix-sept". Only 71 takes "et" there; 81 and 91 do not.
    const int dizaine = n / 10;
    const int u = n % 10;
    switch (dizaine) {
    case 7:
        return u == 1 ? QStringLiteral("soixante et onze") : "soixante-" + moinsDeCent(u + 10, finale);
    case 8:
        if (u == 0)
            return finale ? QStringLiteral("quatre-vingts") : QStringLiteral("quatre-vingt");
        return "quatre-vingt-" + unite(u);
    case 9:
        return "quatre-vingt-" + moinsDeCent(u + 10, finale);
    default: {
        const QString mot = QString::fromLatin1(kDizaines[dizaine]);
        if (u == 0)
            return mot;
        return u == 1 ? mot + " et un" : mot + u'-' + unite(u);
    }
    }
}

// 0..999; "cent" is never preceded by "un", and "cents" only ends a number.
QString moinsDeMille(int n, bool finale)
{
    // With 200, finale gives "deux cents", but "deux cent" before "mille". Zero gives an empty
    // string.
    const int centaines = n / 100;
    const int reste = n % 100;
    QString mot;
    if (centaines == 1)
        mot = QStringLiteral("cent");
    else if (centaines >= 2)
        mot = unite(centaines) + " cent" + (reste == 0 && finale ? "s" : "");
    if (reste == 0)
        return mot;
    return mot.isEmpty() ? moinsDeCent(reste, finale) : mot + u' ' + moinsDeCent(reste, finale);
}

QString positif(std::uint64_t n)
{
    // 2 500 000 splits into 2 millions, 500 milliers and 0 unites. The milliards are not reduced
    // modulo 1000, so a count above 999 is itself spelled by positif().
    const std::uint64_t milliards = n / 1'000'000'000;
    const int millions = int(n / 1'000'000 % 1000);
    const int milliers = int(n / 1000 % 1000);
    const int unites = int(n % 1000);
    QStringList parties;
    if (milliards > 0)
        parties << (milliards > 999 ? positif(milliards) : moinsDeMille(int(milliards), true)) + " milliard"
                       + (milliards >= 2 ? "s" : "");
    if (millions > 0)
        parties << moinsDeMille(millions, true) + " million" + (millions >= 2 ? "s" : "");
    // One thousand is plain "mille", without the "un" that moinsDeMille(1) would put before it.
    if (milliers == 1)
        parties << QStringLiteral("mille");
    else if (milliers > 1)
        parties << moinsDeMille(milliers, false) + " mille";
    if (unites > 0)
        parties << moinsDeMille(unites, true);
    return parties.join(u' ');
}

} // namespace

QString montantEnLettres(std::int64_t nombre)
{
    if (nombre == 0)
        return QStringLiteral("zéro");
    // Unsigned, so that the smallest int64 has a magnitude too.
    const std::uint64_t magnitude = nombre < 0 ? 0 - std::uint64_t(nombre) : std::uint64_t(nombre);
    return (nombre < 0 ? QStringLiteral("moins ") : QString()) + positif(magnitude);
}

QString montantEnLettresFrancs(double montant)
{
    const std::int64_t n = Core::arrondiEntier(montant);
    const std::uint64_t magnitude = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
    // 2 000 000 reads "deux millions de francs CFA", while 2 500 000 takes no "de". Zero is below
    // the limit and also gets the singular "franc".
    const bool millionsRonds = magnitude >= 1'000'000 && magnitude % 1'000'000 == 0;
    return montantEnLettres(n) + u' ' + (millionsRonds ? "de " : "") + (magnitude > 1 ? "francs" : "franc")
        + " CFA";
}

QString montantEnLettresFcfa(double montant)
{
    return Core::majusculeInitiale(montantEnLettresFrancs(montant));
}

} // namespace Kovalu::Shared::Impression
