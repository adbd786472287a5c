// The tolerant readers of single JSON values shared by every wire record.
#include "core/json/json.h"

#include <gtest/gtest.h>

#include "support/json_test_helpers.h"

namespace {

using Kovalu::Testing::value;
using namespace Kovalu;
using namespace Kovalu::Json;

// The three readers follow different rules for the same input, so each row states all their
// results side by side.
struct Case {
    const char *json; // "" stands for a missing key
    // A text is trimmed and read as a number when it is one: " 12 " gives 12 and "1e3" gives 1000.
    // Booleans, lists, objects, "nan" and "inf" give no value.
    std::optional<double> real;
    // Numbers are cut toward zero, 12.9 to 12 and -12.9 to -12, and held within the limits of int,
    // so 1e12 gives the maximum. A text must be written as a whole number: "12" gives 12 but
    // "12.0" and "12.5" give 0.
    int integer;
    // A number is true when it is whole and not zero, so 2 and -3 are true but 12.9 is false.
    // Texts are matched after trimming and without regard to case: "1", "yes", " True" and "OUI "
    // are true, whereas "12" is false.
    bool truth;
};

// One row per input: what parseDoubleNullable, parseInt and parseBool give.
const Case kCases[] = {
    {"", std::nullopt, 0, false},
    {"null", std::nullopt, 0, false},
    {"true", std::nullopt, 0, true},
    {"false", std::nullopt, 0, false},
    {"12", 12.0, 12, true},
    {"2", 2.0, 2, true},
    {"0", 0.0, 0, false},
    {"-3", -3.0, -3, true},
    {"12.9", 12.9, 12, false},
    {"-12.9", -12.9, -12, false},
    {"0.0", 0.0, 0, false},
    // Qt's parser stores a whole real as an integer: 1.0 cannot be told from 1.
    {"1.0", 1.0, 1, true},
    {"0.5", 0.5, 0, false},
    {R"("12")", 12.0, 12, false},
    {R"(" 12 ")", 12.0, 12, false},
    {R"("12.5")", 12.5, 0, false},
    {R"("1500")", 1500.0, 1500, false},
    {R"("-7")", -7.0, -7, false},
    {R"("abc")", std::nullopt, 0, false},
    {R"("")", std::nullopt, 0, false},
    {R"("nan")", std::nullopt, 0, false},
    {R"("inf")", std::nullopt, 0, false},
    {R"("1")", 1.0, 1, true},
    {R"("OUI ")", std::nullopt, 0, true},
    {R"(" True")", std::nullopt, 0, true},
    {R"("yes")", std::nullopt, 0, true},
    {R"("non")", std::nullopt, 0, false},
    {R"("0")", 0.0, 0, false},
    {R"("+12")", 12.0, 12, false},
    {R"("12.0")", 12.0, 0, false},
    {R"("1e3")", 1000.0, 0, false},
    {R"("99999999999")", 99999999999.0, std::numeric_limits<int>::max(), false},
    {R"("-99999999999")", -99999999999.0, std::numeric_limits<int>::min(), false},
    {R"("99999999999999999999")", 1e20, std::numeric_limits<int>::max(), false},
    {R"("1 500")", std::nullopt, 0, false},
    {"[1]", std::nullopt, 0, false},
    {R"({"a":1})", std::nullopt, 0, false},
    {"1e12", 1e12, std::numeric_limits<int>::max(), true},
    {"-1e12", -1e12, std::numeric_limits<int>::min(), true},
    {"99999999999", 99999999999.0, std::numeric_limits<int>::max(), true},
};

class JsonReaders : public testing::TestWithParam<Case> {};

TEST_P(JsonReaders, ReadEachKindOfValue)
{
    const Case &c = GetParam();
    const QJsonValue v = value(c.json);
    EXPECT_EQ(Json::parseDoubleNullable(v), c.real);
    // parseDouble has no column of its own because it must agree with the nullable reader, with 0
    // in place of no value.
    EXPECT_EQ(Json::parseDouble(v), c.real.value_or(0.0));
    EXPECT_EQ(Json::parseInt(v), c.integer);
    EXPECT_EQ(Json::parseBool(v), c.truth);
}

// GoogleTest accepts only letters, digits and underscores in these names, so a row is named by its
// index and not by its JSON. A failure in "case0" is the first row, the missing key.
INSTANTIATE_TEST_SUITE_P(Values, JsonReaders, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) {
                             return "case" + std::to_string(info.index);
                         });

// These values never pass through Qt's parser, so the readers must handle what code can build
// directly. -7.99 gives -7, which shows cutting toward zero and not rounding down.
TEST(JsonReaders, ReadValuesBuiltInCode)
{
    EXPECT_TRUE(Json::parseBool(QJsonValue(1)));
    EXPECT_FALSE(Json::parseBool(QJsonValue(0.25)));
    EXPECT_EQ(Json::parseInt(QJsonValue(qint64(7))), 7);
    EXPECT_EQ(Json::parseInt(QJsonValue(-7.99)), -7);
    EXPECT_EQ(Json::parseDouble(QJsonValue(QStringLiteral("25000"))), 25000.0);
}

TEST(JsonReaders, AnAnswerBodyIsAbsentReadOrUnreadable)
{
    struct Cas {
        const char *corps;
        // The three outcomes seen by a caller: an undefined value, a JSON value, or an exception.
        enum { absent, lu, illisible } attendu;
    };
    // A body of blanks counts as absent, but the text "null" is a value that was read. Lists and
    // bare strings are accepted at the top level. A truncated list, an HTML page and extra
    // characters after a complete object are all refused.
    const Cas cas[] = {
        {"", Cas::absent},
        {" \r\n\t", Cas::absent},
        {"{}", Cas::lu},
        {"[1, 2]", Cas::lu},
        {"null", Cas::lu},
        {"\"ok\"", Cas::lu},
        {"[{\"id\":\"a\"},{\"id\"", Cas::illisible},
        {"<!DOCTYPE html><html><body>Bad Gateway</body></html>", Cas::illisible},
        {"{\"a\":1}{", Cas::illisible},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.corps);
        // The status is 200 for every row, so only the body can decide the outcome.
        const Http::HttpResponse reponse{.status = 200, .headers = {}, .body = c.corps, .url = {}};
        try {
            const QJsonValue valeur = Json::corps(reponse);
            EXPECT_EQ(valeur.isUndefined(), c.attendu == Cas::absent);
            // Reaching this line means nothing was thrown, which is wrong for an unreadable body.
            EXPECT_NE(c.attendu, Cas::illisible);
        } catch (const JsonFormatError &) {
            EXPECT_EQ(c.attendu, Cas::illisible);
        }
    }
}

} // namespace
