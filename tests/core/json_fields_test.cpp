// Date-times on the wire and the errors that name the failing field.
#include "core/json/json.h"

#include <gtest/gtest.h>

#include "data/models/sync_push_response.h"
#include "support/json_test_helpers.h"

namespace {

using namespace Kovalu;
using namespace Kovalu::Models;

using Kovalu::Testing::object;

// Parts left out count as zero, so utc(2024, 3, 5, 10) is 10:00:00.000.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// Same digits as utc() but on the machine's clock, for texts that carry no zone.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

struct DateCase {
    const char *text;
    // No value means the text must be refused.
    std::optional<QDateTime> expected;
};

TEST(WireDateTime, ReadsIsoTextsAndRefusesOthers)
{
    // An offset is subtracted to reach UTC: 01:00 at -0130 becomes 02:30, and 23:00 at -14:00 on
    // 31 December becomes 13:00 on 1 January of the next year. The fraction is a part of a second,
    // so ".5" is 500 ms, and digits past the third are dropped from ".123456". A text without a
    // zone is local time, and a date alone is its local midnight.
    const DateCase cases[] = {
        {"2024-03-05T10:30:00Z", utc(2024, 3, 5, 10, 30)},
        {"2024-03-05T10:30:00.123Z", utc(2024, 3, 5, 10, 30, 0, 123)},
        {"2024-03-05T10:30:00.123456+00:00", utc(2024, 3, 5, 10, 30, 0, 123)},
        {"2024-03-05 10:30:00.5z", utc(2024, 3, 5, 10, 30, 0, 500)},
        {"2024-03-05T10:30:00+02:00", utc(2024, 3, 5, 8, 30)},
        {"2024-03-05T01:00:00-0130", utc(2024, 3, 5, 2, 30)},
        {"2024-03-05T10:30Z", utc(2024, 3, 5, 10, 30)},
        {"2024-03-05T10Z", utc(2024, 3, 5, 10)},
        {"2024-03-05T10:30:00", local(2024, 3, 5, 10, 30)},
        {"2024-03-05", local(2024, 3, 5)},
        {"20240305T103000Z", utc(2024, 3, 5, 10, 30)},
        {"05/03/2024", std::nullopt},
        {"2024-13-05", std::nullopt},
        {"2024-02-30T10:00:00Z", std::nullopt},
        {"2024-03-05T25:00:00Z", std::nullopt},
        {"2024-03-05T10:30:00Zjunk", std::nullopt},
        {"", std::nullopt},
        {"hier", std::nullopt},
        // Offsets: at most 14 hours, minutes below 60.
        {"2024-12-31T23:00:00+14:00", utc(2024, 12, 31, 9)},
        {"2024-12-31T23:00:00-14:00", utc(2025, 1, 1, 13)},
        {"2024-12-31T23:00:00+1400", utc(2024, 12, 31, 9)},
        {"2024-12-31T23:00:00-99:00", std::nullopt},
        {"2024-12-31T23:00:00+14:01", std::nullopt},
        {"2024-12-31T23:00:00+15", std::nullopt},
        {"2024-03-05T10:30:00+02:60", std::nullopt},
        // The whole text, not a line of it.
        {"2024-03-05T10:30:00Z\n", std::nullopt},
        {"2024-03-05\n", std::nullopt},
        {"\n2024-03-05", std::nullopt},
        // Four-digit years without a sign.
        {"11871903-16T21:40Z", std::nullopt},
        {"02024-03-05", std::nullopt},
        {"+2024-03-05T10:00:00Z", std::nullopt},
        {"-2024-03-05", std::nullopt},
    };
    for (const DateCase &c : cases) {
        const auto parsed = Json::parseDateTime(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        // parseDateTime reports a bad text by returning no value, while requireDateTime must throw
        // for the same text. Each refused row checks both.
        if (!c.expected) {
            const QJsonObject record{{"date", QString::fromLatin1(c.text)}};
            EXPECT_THROW(Json::requireDateTime(record, "date"), Json::JsonFormatError) << "a record fails its reading";
        }
        // Both sides are tested before being dereferenced, so a row that fails the has_value check
        // is reported without reading an empty optional.
        if (parsed && c.expected) {
            EXPECT_EQ(*parsed, *c.expected) << c.text;
            // QDateTime equality compares instants only. Without this check a local value could
            // pass for a UTC one whenever they fall on the same moment.
            EXPECT_EQ(parsed->timeSpec(), c.expected->timeSpec()) << c.text;
        }
    }
}

// Whatever spec the value holds, it is converted to UTC and written with three decimals, even when
// they are zero.
TEST(WireDateTime, WritesUtcWithMilliseconds)
{
    EXPECT_EQ(Json::writeDateTime(utc(2024, 3, 5, 8, 5, 9)).toString(),
              QStringLiteral("2024-03-05T08:05:09.000Z"));
    // 10:00 at one hour ahead of UTC is written as 09:00.
    EXPECT_EQ(Json::writeDateTime(QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::OffsetFromUTC, 3600)).toString(),
              QStringLiteral("2024-03-05T09:00:00.000Z"));
    // The expected text is computed with toUTC() because the local offset is not known here. The
    // 42 ms must come out padded, as ".042".
    const QDateTime someLocal = local(2024, 3, 5, 10, 0, 0, 42);
    EXPECT_EQ(Json::writeDateTime(someLocal).toString(),
              someLocal.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z');
    // An absent date becomes a JSON null, not an empty string.
    EXPECT_TRUE(Json::writeDateTime(std::optional<QDateTime>()).isNull());
}

// The field path is built through four levels, two of them lists, with indexes counted from zero.
TEST(WireErrors, NameTheFieldInsideNestedLists)
{
    // The first sale has no receipt and is accepted, so the error has to point to index 1. Its
    // only fault is "quantite", given as the text "2" where a number is required.
    const auto answer = object(R"({"ventes": [
        {"id_local_smartphone": "a", "vente_id": "v1"},
        {"id_local_smartphone": "b", "vente_id": "v2",
         "recu": {"vente_id": "v2", "numero": "2", "boutique_nom": "B", "date_vente": "2024-03-05T10:00:00Z",
                  "mode_paiement": "ESPECES", "lignes": [{"nom": "Riz", "quantite": "2"}]}}]})");
    try {
        // The result is dropped on purpose: only the exception matters, and FAIL catches a reading
        // that succeeds.
        SyncPushResponse::fromJson(answer);
        FAIL() << "a quantity sent as text must not be read";
    } catch (const Kovalu::Json::JsonFormatError &error) {
        EXPECT_EQ(error.field(), QStringLiteral("ventes[1].recu.lignes[0].quantite"));
        EXPECT_EQ(error.problem(), QStringLiteral("nombre attendu"));
        // The message is the field path and the problem set into one fixed sentence, so changing
        // either wording changes this text too.
        EXPECT_EQ(error.message(), QStringLiteral("Réponse du serveur illisible : champ « ventes[1].recu.lignes[0].quantite », nombre attendu."));
        // what() must carry the same sentence in UTF-8, for handlers that know only
        // std::exception.
        EXPECT_STREQ(error.what(), error.message().toStdString().c_str());
    }
}

TEST(WireErrors, ElementThatIsNotAnObject)
{
    try {
        // The first expense is a valid object, so the error must name the second element itself,
        // with no field after the index.
        SyncPushResponse::fromJson(object(R"({"depenses": [{"id_local_smartphone": "d"}, 3]})"));
        FAIL();
    } catch (const Kovalu::Json::JsonFormatError &error) {
        EXPECT_EQ(error.field(), QStringLiteral("depenses[1]"));
        EXPECT_EQ(error.problem(), QStringLiteral("objet attendu"));
    }
}

} // namespace
