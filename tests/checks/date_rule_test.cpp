// Dates are written through Core::dateFr: the finders on small snippets, then on every source file
// of src/, where each date pattern or locale formatting outside its one place fails the test with
// its file and line.
#include "checks/date_rule.h"
#include "checks/sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace Kovalu::Checks;

namespace {

// The refused texts fail at different steps: yyyyy and ddddd on the length of a run, Heure on its
// e, the empty text for want of a field, and md and dd mm only at the end, where two fields have
// neither a join nor a telling one.
TEST(DateRule, TellsDatePatternsFromOtherTexts)
{
    struct Cas {
        const char *texte;
        bool motif;
    };
    // A pattern does not survive a foreign character: HH:mm is accepted, yet HH:mm %1 is refused
    // at the percent sign. The middle dot outside quotes checks that bytes above 127 pass as
    // separators.
    const Cas cas[] = {
        // Every form the sources have spelt.
        {"dd/MM/yyyy HH:mm", true}, {"HH:mm", true}, {"d MMM", true}, {"dddd d MMMM", true}, {"ddd", true},
        {"MMMM yyyy", true}, {"dd/MM", true}, {"dd/MM 'à' HH'h'mm", true}, {"yyyyMMdd-HHmm", true},
        {"yyyyMMdd_HHmm", true}, {"yyyy-MM-ddTHH:mm:ss.zzz", true}, {"d MMM, HH:mm", true}, {"dd/MM/yy HH:mm", true},
        {"dddd", true}, {"ddd d MMM", true}, {"mm:ss", true}, {"h:mm AP", true}, {"dd MMM yyyy · HH:mm", true},
        // Units, words, templates and style sheets that share the letters.
        {"mm", false}, {"ms", false}, {"d", false}, {"dd", false}, {"s", false}, {"h", false}, {"", false},
        {"Heure", false}, {"%1h%2", false}, {"padding: 0 8px;", false}, {"HH:mm %1", false}, {"md", false},
        {"yyyyy", false}, {"ddddd", false}, {"dd mm", false},
    };
    // EXPECT lets the remaining rows run after a failure, and the streamed text tells which row
    // failed.
    for (const Cas &c : cas)
        EXPECT_EQ(isDatePattern(c.texte), c.motif) << c.texte;
}

// Checks what reaches the pattern test: the contents of plain, prefixed and raw literals do, text
// in comments does not.
TEST(DateRule, FindsPatternLiteralsInCodeOnly)
{
    struct Cas {
        const char *code;
        std::vector<int> lignes;
    };
    const Cas cas[] = {
        {"return date.toString(u\"dd/MM/yyyy\"_s);", {1}},
        {"const QString kFormat = QStringLiteral(\"HH:mm\");", {1}},
        {"f();\nauto t = heure.toString(QLatin1String(\"HH'h'mm\"));", {2}},
        {"auto s = d.toString(Qt::TextDate);", {1}},
        {"auto s = d.toString(Qt::ISODate) + u'Z';", {}},
        {"// vente.date.toString(\"dd/MM/yyyy\")\n/* \"HH:mm\" */", {}},
        {"auto unite = u\"mm\"_s;\nauto z = R\"(HH:mm)\";", {2}},
        {"auto s = Core::dateFr(vente.date, Core::FormatDate::Heure);", {}},
    };
    for (const Cas &c : cas) {
        // One entry for each finding, in source order, so the comparison also catches a place
        // reported twice.
        std::vector<int> lignes;
        for (const auto &f : dateFormats(c.code))
            lignes.push_back(f.line);
        EXPECT_EQ(lignes, c.lignes) << c.code;
    }
}

TEST(DateRule, FindsFormattingThroughALocale)
{
    struct Cas {
        const char *code;
        std::vector<int> lignes;
    };
    const Cas cas[] = {
        {"return QLocale(QLocale::French).toString(jour, u\"d MMM\"_s);", {1}},
        {"const QLocale fr(QLocale::French);\nauto m = fr.toString(n);\nauto j = fr.dayName(1);", {2, 3}},
        {"static const QLocale l = [] { return QLocale(); }();\nauto t = l.toString(1.5, 'f', 2);", {2}},
        {"void f(const QLocale &locale) { auto t = locale.monthName(3); }", {1}},
        {"auto s = QLocale::system().toString(date);", {1}},
        // Settings of a locale, and other objects' toString.
        {"QLocale::setDefault(QLocale(QLocale::French));\ncalendrier->setLocale(QLocale(QLocale::French));", {}},
        {"auto n = QString::number(v, 'g', QLocale::FloatingPointShortest);", {}},
        {"const QDateTime locale = d.toLocalTime(); auto t = locale.toString(Qt::ISODate);", {}},
        {"const QChar virgule = francais.decimalPoint().at(0);", {}},
    };
    for (const Cas &c : cas) {
        std::vector<int> lignes;
        for (const auto &f : localeFormatting(c.code))
            lignes.push_back(f.line);
        EXPECT_EQ(lignes, c.lignes) << c.code;
    }
}

// The one place for each, and the machine forms that are no text for people: the wire's instants
// and days (core/json) and the database's instants (framework/sql, below core).
TEST(DateRule, SourcesWriteDatesThroughDateFr)
{
    // Both lists are keyed by full path and looked up by equality, so their entries start from the
    // same root as the walk below.
    const std::filesystem::path sources = sourcesDuProjet();
    const std::map<std::filesystem::path, const char *> motifsPermis{
        {sources / "core" / "utils" / "dates_fr.cpp", "the one place"},
        {sources / "core" / "json" / "json.cpp", "the wire's forms"},
        {sources / "framework" / "sql" / "instant.cpp", "the database's forms"},
    };
    // The two permissions are independent: json.cpp may spell patterns but not format through a
    // QLocale, and csv_export.cpp the reverse. Only dates_fr.cpp has both.
    const std::map<std::filesystem::path, const char *> localesPermises{
        {sources / "core" / "utils" / "dates_fr.cpp", "dates"},
        {sources / "shared" / "amount_text.cpp", "amounts"},
        {sources / "shared" / "documents" / "csv_export.cpp", "spreadsheet numbers, without grouping"},
    };
    // A permission for a file that has moved would match nothing, so the missing path is reported
    // here with its reason.
    for (const auto &[chemin, pourquoi] : motifsPermis)
        EXPECT_TRUE(std::filesystem::is_regular_file(chemin)) << chemin.string() << " (" << pourquoi << ") moved";
    const int fichiers = forEachSource(sources, [&](const std::filesystem::path &chemin, const std::string &texte) {
        // Each finder has its own test of the path, so a file excused from one is still read by
        // the other. The failures are not fatal and carry the place in the scanned file, so one
        // run lists them all.
        if (!motifsPermis.contains(chemin))
            for (const auto &f : dateFormats(texte))
                ADD_FAILURE_AT(chemin.string().c_str(), f.line)
                    << "a date written by hand: name its form in Core::FormatDate (core/utils/dates_fr.h) and use Core::dateFr\n    "
                    << f.text;
        if (!localesPermises.contains(chemin))
            for (const auto &f : localeFormatting(texte))
                ADD_FAILURE_AT(chemin.string().c_str(), f.line)
                    << "formatting through a QLocale: dates go through Core::dateFr, amounts and digits through "
                       "Shared::AmountText\n    "
                    << f.text;
    });
    // A walk over a wrong or empty folder would find nothing and pass; the minimum count makes it
    // fail instead.
    EXPECT_GT(fichiers, 100);
}

} // namespace
