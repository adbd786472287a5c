/*
 * Turns a table of clients and suppliers into one result line per non-blank data row, either a
 * record with optional remarks or a reason for setting it aside. The header row and its columns
 * are settled first, then each row passes through name, type, telephone, duplicate and debt in
 * that order. Duplicates are looked for both in the sets given by the caller and in two tables of
 * the rows kept so far, so the order of the rows decides which one stays. Cells that can't be
 * used, such as a bad number or debt, cost the row that value and add a remark, while the row
 * itself is kept.
 */
#include "features/importation/analyse_tiers.h"

#include "core/utils/telephone.h"
#include "features/importation/motifs.h"
#include "features/tiers/tiers.h"
#include "shared/amount_text.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

// Counted in UTF-16 units, as QString::size does, on the name already cleaned by nomLisible: 255
// is kept, 256 is set aside.
constexpr qsizetype kNomTierMax = 255;

TableChamps construireChampsTiers()
{
    // Splits on single spaces, so a list continued on a second literal needs the trailing space of
    // the first, or two keywords would merge into one.
    const auto mots = [](const char *liste) { return QString::fromUtf8(liste).split(u' '); };
    return {
        {u"nom"_s, u"Nom"_s,
         mots("nom name nomcomplet completename nomaffiche displayname raisonsociale nomduclient nomdufournisseur nomclient customername "
              "clientname suppliername vendorname contact client fournisseur customer supplier tiers")},
        {u"mobile"_s, u"Mobile"_s, mots("mobile portable cellulaire telephonemobile numeromobile mobilenumber cellphone gsm whatsapp")},
        {u"telephone"_s, u"Téléphone"_s,
         mots("telephone phone phonenumber tel telephone1 tel1 numerodetelephone numerotelephone contactnumber numero")},
        {u"type"_s, u"Type"_s, mots("typetiers typedecontact type")},
        {u"rangClient"_s, u"Client"_s, mots("rangclient customerrank estunclient iscustomer")},
        {u"rangFournisseur"_s, u"Fournisseur"_s, mots("rangfournisseur supplierrank estunfournisseur issupplier")},
        {u"solde"_s, u"Dette"_s,
         mots("soldedu solde dette dettes montantdu totaldu resteapayer restedu montantrestantdu encours creance creances balance "
              "outstanding outstandingbalance amountdue creditbalance totaldue")},
        {u"aRecevoir"_s, u"Total à recevoir"_s, mots("totalarecevoir totalreceivable arecevoir credit")},
        {u"aPayer"_s, u"Total à payer"_s, mots("totalapayer totalpayable apayer debit")},
    };
}

bool estOui(const QString &cellule)
{
    static const QSet<QString> oui{u"vrai"_s, u"true"_s, u"oui"_s, u"yes"_s, u"x"_s, u"o"_s};
    const QString t = cellule.trimmed().toLower();
    if (t.isEmpty())
        return false;
    // Numbers are tried before words, so a rank column works as a yes or no: "3" is yes, "0" is
    // no.
    if (const auto n = lireNombre(t))
        return *n > 0;
    return oui.contains(t);
}

// The type column decides first, then the two rank columns, then the caller's default. Supplier
// words are tested before client ones, so "Client / Fournisseur", normalised to
// "clientfournisseur", gives FOURNISSEUR.
QString typeDe(const Colonnes &colonnes, const QStringList &ligne, const QString &typeParDefaut)
{
    const QString type = normaliserTitre(colonnes.valeur(ligne, u"type"_s));
    if (type.contains(u"fourn") || type.contains(u"supplier") || type.contains(u"vendor"))
        return u"FOURNISSEUR"_s;
    if (type.contains(u"client") || type.contains(u"customer"))
        return u"CLIENT"_s;
    // A row with both ranks positive is a CLIENT, because this test comes first.
    if (estOui(colonnes.valeur(ligne, u"rangClient"_s)))
        return u"CLIENT"_s;
    if (estOui(colonnes.valeur(ligne, u"rangFournisseur"_s)))
        return u"FOURNISSEUR"_s;
    return typeParDefaut;
}

// A date, with or without its time ("12/03/2024", "2024-03-12", "12-03-2024 10.45"): its digits
// are no telephone. Day and month in either order; the values must be those of a calendar.
bool estUneDate(const QString &cellule)
{
    // The \2 requires the same separator twice: "12/03/2024" matches, "12/03-2024" does not.
    static const QRegularExpression jourDAbord = motifEcma(u"^(\\d{1,2})([./\\-\\x{2010}-\\x{2015}])(\\d{1,2})\\2(\\d{4})([\\sT].*)?$"_s);
    static const QRegularExpression anneeDAbord = motifEcma(u"^(\\d{4})([./\\-\\x{2010}-\\x{2015}])(\\d{1,2})\\2(\\d{1,2})([\\sT].*)?$"_s);
    const auto calendrier = [](int a, int b, int annee) {
        // One of the two values must fit a month: 25 and 12 pass in either order, 13 and 13 fail.
        return a >= 1 && b >= 1 && a <= 31 && b <= 31 && (a <= 12 || b <= 12) && annee >= 1900 && annee <= 2100;
    };
    if (const auto m = jourDAbord.match(cellule); m.hasMatch())
        return calendrier(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (const auto m = anneeDAbord.match(cellule); m.hasMatch())
        return calendrier(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt());
    return false;
}

// Digits and the signs a number is written with (blanks, dots, dashes, slashes, underscores,
// apostrophes, brackets, "+"), then read as customers' numbers are. A number column exported
// with decimals ("701020304.0") is its whole part. A cell with letters ("abc0701020304"), an
// exponent form ("7.01020304E9") or a date holds digits that are no telephone.
std::optional<QString> telephoneDe(const QString &texte)
{
    static const QRegularExpression decimales = motifEcma(u"^(\\d+)[.,]0+$"_s);
    static const QRegularExpression ecrit = motifEcma(u"^[\\d\\s()./_'\\x{2019}+\\-\\x{2010}-\\x{2015}]+$"_s);
    QString cellule = Core::enChiffresAscii(texte);
    // Must come before the test on written signs, which has no comma: "701020304,0" would be
    // refused there instead of becoming "701020304".
    if (const auto m = decimales.match(cellule); m.hasMatch())
        cellule = m.captured(1);
    // The date test is needed because "12/03/2024" is made only of signs the pattern accepts.
    if (!ecrit.match(cellule).hasMatch() || estUneDate(cellule))
        return std::nullopt;
    return Tiers::normaliserTelephoneTier(cellule);
}

} // namespace

const TableChamps &champsTiers()
{
    static const TableChamps champs = construireChampsTiers();
    return champs;
}

// Both sets are compared by exact text: clesExistantes must hold keys built like cleNom below,
// such as "boutique soleil|CLIENT", and telephonesExistants numbers in the form
// normaliserTelephoneTier returns. EnteteIntrouvable passes through to the caller.
AnalyseImport<TierImporte> analyserTiers(const Table &table, const std::optional<Forcees> &forcees,
                                         const QSet<QString> &clesExistantes, const QSet<QString> &telephonesExistants,
                                         const QString &typeParDefaut)
{
    const auto [entete, colonnes] = enteteEtColonnes(
        table, champsTiers(), forcees,
        u"Pas de colonne « Nom » trouvée. La première ligne du fichier doit donner le titre de chaque colonne (Nom, Téléphone, Dette…)."_s);
    AnalyseImport<TierImporte> analyse{colonnes, {}};
    // The user's choices can leave the name without a column; the result then carries the columns
    // and no lines.
    if (!colonnes.a(u"nom"_s))
        return analyse;

    QHash<QString, int> telephonesRetenus;
    QHash<QString, int> clesRetenues;
    for (size_t i = size_t(entete) + 1; i < table.size(); ++i) {
        const QStringList &ligne = table[i];
        // With the header at index 0, the first data row has i = 1 and is number 2.
        const int n = int(i) + 1;
        const auto ecarter = [&](const QString &raison) {
            analyse.lignes.push_back({.numero = n, .valeur = std::nullopt, .raison = raison, .remarque = std::nullopt});
        };
        const QString nom = nomLisible(colonnes.valeur(ligne, u"nom"_s));
        if (nom.isEmpty()) {
            // A blank row leaves no line at all; one with other cells filled but no name is
            // reported.
            if (!ligneVide(ligne))
                ecarter(u"Nom manquant"_s);
            continue;
        }
        if (nom.size() > kNomTierMax) {
            ecarter(u"Nom trop long"_s);
            continue;
        }
        const QString type = typeDe(colonnes, ligne, typeParDefaut);
        QStringList remarques;

        const QString mobile = colonnes.valeur(ligne, u"mobile"_s);
        // The telephone column is read only when the mobile cell is empty, not when the mobile is
        // invalid.
        const QString cellule = mobile.isEmpty() ? colonnes.valeur(ligne, u"telephone"_s) : mobile;
        std::optional<QString> telephone;
        if (!cellule.isEmpty()) {
            telephone = telephoneDe(cellule);
            if (!telephone)
                remarques << u"numéro « %1 » invalide, retiré"_s.arg(cellule);
        }
        if (telephone && telephonesExistants.contains(*telephone)) {
            ecarter(u"Numéro %1 déjà dans vos clients ou fournisseurs"_s.arg(*telephone));
            continue;
        }
        // A number already kept is removed rather than the row. This must precede the name checks,
        // which then apply: if row 5 repeats the number of row 2, it is set aside when name and
        // type match too, otherwise kept without a number.
        if (telephone) {
            if (const auto r = telephonesRetenus.constFind(*telephone); r != telephonesRetenus.cend()) {
                remarques << u"numéro déjà à la ligne %1, retiré"_s.arg(*r);
                telephone.reset();
            }
        }
        // With the type in the key, the same name may stand once as client and once as supplier.
        const QString cleNom = cle(nom) + u'|' + type;
        // Names are compared only for rows without a number: two namesakes with different numbers
        // are both kept.
        if (!telephone) {
            if (clesExistantes.contains(cleNom)) {
                ecarter(u"Déjà dans vos contacts"_s);
                continue;
            }
            if (const auto r = clesRetenues.constFind(cleNom); r != clesRetenues.cend()) {
                ecarter(u"En double (même nom qu’à la ligne %1)"_s.arg(*r));
                continue;
            }
        }
        // Chosen by column, not by cell: once "solde" has a column, an empty cell there means no
        // debt, even if the other totals are filled.
        const QString champDette = colonnes.a(u"solde"_s) ? u"solde"_s : type == u"CLIENT" ? u"aRecevoir"_s : u"aPayer"_s;
        const QString celluleDette = colonnes.valeur(ligne, champDette);
        // Read as an amount, so "1.500" is 1500. An empty cell gives 0 without a remark.
        const auto lue = lireNombre(celluleDette, true);
        double dette = lue.value_or(0);
        if (!celluleDette.isEmpty() && !lue)
            remarques << u"dette « %1 » illisible, mise à 0"_s.arg(celluleDette);
        // "(200)" reads as -200: the remark mentions an advance of 200 and the debt becomes 0.
        if (dette < 0) {
            remarques << u"avance de "_s + Shared::AmountText::entierSansGroupes(-dette) + u" F non reprise"_s;
            dette = 0;
        }
        // Recorded only once the row is kept, so a row set aside can't make a later one a
        // duplicate. For namesakes with different numbers, the later row replaces the earlier in
        // clesRetenues and is the one cited.
        if (telephone)
            telephonesRetenus.insert(*telephone, n);
        clesRetenues.insert(cleNom, n);
        analyse.lignes.push_back({.numero = n,
                                  .valeur = TierImporte{.nom = nom, .telephone = telephone, .type = type, .dette = arrondir(dette, 2)},
                                  .raison = std::nullopt,
                                  .remarque = remarques.isEmpty() ? std::nullopt : std::optional<QString>(remarques.join(u", "_s))});
    }
    return analyse;
}

} // namespace Kovalu::Importation
