/*
 * Turns the stock documents into tables of typed cells, and such tables into CSV bytes. The two
 * table builders round money to whole numbers and leave all formatting to the writer, which picks
 * a rule from the type each cell holds. Text is first made harmless as a formula or wrapped as a
 * literal, then quoted; numbers skip both steps, so a negative amount stays a number.
 */
#include "shared/documents/csv_export.h"

#include "core/utils/dates_fr.h"

#include <QLocale>

#include <cmath>

namespace Kovalu::Shared::Documents {

namespace {

// Accepts ASCII digits only, and refuses an empty text.
bool chiffresSeuls(const QString &texte)
{
    if (texte.isEmpty())
        return false;
    for (const QChar c : texte)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Must run last, since the wrapper put around a barcode contains quotes that need doubling too:
// 0012 becomes ="0012", then "=""0012""" in the file.
QString protege(const QString &texte)
{
    const bool entourer = texte.contains(u';') || texte.contains(u'"') || texte.contains(u'\n') || texte.contains(u'\r');
    if (!entourer)
        return texte;
    QString doublee = texte;
    doublee.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + doublee + u'"';
}

QString cellule(const CelluleCsv &c)
{
    return std::visit(
        [](const auto &v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, double>)
                return nombreCsv(v);
            else if constexpr (std::is_same_v<T, TexteCsv>) {
                // Barcodes are trimmed before the digit test, so a stray space does not cost them
                // their leading zeros; ordinary text keeps its spaces.
                const QString texte = v.texte.trimmed();
                if (texte.isEmpty())
                    return {};
                if (chiffresSeuls(texte))
                    return protege(QStringLiteral("=\"") + texte + u'"');
                return protege(neutraliserFormule(texte));
            } else
                return protege(neutraliserFormule(v));
        },
        c.valeur());
}

// Halves away from zero; a value too large for a whole number stays a real.
CelluleCsv arrondi(double valeur)
{
    if (!std::isfinite(valeur))
        return {};
    const double r = std::round(valeur);
    // qint64 ends near 9.22e18 and converting a larger double is undefined, so the limit sits a
    // little below.
    if (std::abs(r) >= 9.0e18)
        return r;
    return qint64(r);
}

QString jourHeure(const QDateTime &date)
{
    return Core::dateFr(date, Core::FormatDate::ChiffresHeure);
}

} // namespace

QByteArray csvOctets(const TableCsv &table)
{
    QByteArray octets("\xEF\xBB\xBF");
    octets.reserve(qsizetype(table.size()) * 64 + 3);
    bool premiere = true;
    for (const LigneCsv &ligne : table) {
        // The break goes before every row but the first, which leaves none at the end. An empty
        // row adds just its break and shows as a blank line.
        if (!premiere)
            octets += "\r\n";
        premiere = false;
        for (std::size_t i = 0; i < ligne.size(); ++i) {
            if (i > 0)
                octets += ';';
            octets += cellule(ligne[i]).toUtf8();
        }
    }
    return octets;
}

QString nombreCsv(qint64 nombre)
{
    return QString::number(nombre);
}

QString nombreCsv(double nombre)
{
    if (!std::isfinite(nombre))
        return {};
    // From here on decimals are dropped, and the 'f' format keeps exponents out of the file.
    if (std::abs(nombre) >= 1e15)
        return QString::number(std::trunc(nombre), 'f', 0);
    static const QLocale francais = [] {
        QLocale l(QLocale::French, QLocale::France);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    QString texte = francais.toString(nombre, 'f', 2);
    const QChar virgule = francais.decimalPoint().at(0);
    // Trailing zeros go only when there is a comma, so 1200 passes through "1200,00" and "1200,"
    // to "1200" without losing the zeros of its whole part; 1234.5 ends as "1234,5".
    if (const qsizetype i = texte.indexOf(virgule); i >= 0) {
        while (texte.endsWith(u'0'))
            texte.chop(1);
        if (texte.endsWith(virgule))
            texte.chop(1);
    }
    texte.remove(QChar(0x202F)).remove(QChar(0x00A0)).remove(u' ');
    // A tiny negative such as -0.001 is stripped down to "-0" by the steps above.
    if (texte == u"-0")
        return QStringLiteral("0");
    return texte;
}

QString neutraliserFormule(const QString &texte)
{
    if (texte.isEmpty())
        return texte;
    switch (texte.front().unicode()) {
    case u'=': case u'+': case u'-': case u'@': case u'\t': case u'\r':
        return u'\'' + texte;
    default:
        return texte;
    }
}

TableCsv lignesCsvInventaire(const RapportInventaireDonnees &d)
{
    TableCsv table{
        {u"Comptage du stock", d.boutique.nom},
        {u"Compté le", jourHeure(d.date)},
        {u"Compté par", d.auteur},
        {u"État", d.etat},
        {},
        {u"Produit", u"Attendu", u"Compté", u"Différence", u"Valeur de la différence (F)"},
    };
    const auto lignes = d.lignesTriees();
    // The three extra rows are the blank one and the two values below.
    table.reserve(table.size() + lignes.size() + 3);
    for (const LigneRapportInventaire &l : lignes)
        table.push_back({l.nom, l.attendu, l.compte, l.ecart(), arrondi(l.valeurEcart)});
    table.push_back({});
    table.push_back({u"Valeur manquante (F)", {}, {}, {}, arrondi(d.valeurManquante())});
    table.push_back({u"Valeur en trop (F)", {}, {}, {}, arrondi(d.valeurSurplus())});
    return table;
}

TableCsv lignesCsvEtatStock(const EtatStockDonnees &d)
{
    TableCsv table{
        {u"État du stock", d.boutique.nom},
        {u"Au", jourHeure(d.date)},
        {},
        {u"Rayon", u"Produit", u"Code-barres", u"Quantité", u"Prix d'achat (F)", u"Prix de vente (F)", u"Valeur achat (F)",
         u"Valeur vente (F)"},
    };
    table.reserve(table.size() + d.lignes.size() + 2);
    qint64 stockTotal = 0;
    double valeurAchat = 0;
    double valeurVente = 0;
    for (const RayonEtatStock &rayon : d.parCategorie()) {
        for (const LigneEtatStock &l : rayon.lignes) {
            // Totals add the unrounded values and are rounded once at the end, so they can differ
            // from the sum of the printed cells: two lines worth 0.4 each print 0, yet their total
            // prints 1.
            stockTotal += l.quantite;
            valeurAchat += l.valeurAchat();
            valeurVente += l.valeurVente();
            table.push_back({rayon.nom, l.nom, l.codeBarre ? CelluleCsv(TexteCsv{*l.codeBarre}) : CelluleCsv(), l.quantite,
                             arrondi(l.prixAchat), arrondi(l.prixVente), arrondi(l.valeurAchat()), arrondi(l.valeurVente())});
        }
    }
    table.push_back({});
    table.push_back({u"Total", {}, {}, stockTotal, {}, {}, arrondi(valeurAchat), arrondi(valeurVente)});
    return table;
}

} // namespace Kovalu::Shared::Documents
