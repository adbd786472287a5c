// The identifier source: random version 4 identifiers by default, known ones under a test.
#include "core/uuid.h"

#include "support/fake_uuid_source.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace Kovalu;

namespace {

// The third group must start with 4, the version, and the fourth with 8, 9, a or b, the variant.
// Upper-case digits do not match.
const QRegularExpression kUuidV4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

} // namespace

TEST(UuidSource, TheContainerGivesDistinctVersion4IdentifiersByDefault)
{
    State::ProviderContainer container;
    auto source = container.read(Core::uuidSourceProvider);
    // A set drops duplicates, so a size of 1000 after 1000 draws proves that no identifier came
    // twice.
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString id = source->next();
        ASSERT_TRUE(kUuidV4.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000);
}

TEST(UuidSource, TheFakeGivesTheScriptedIdentifiersThenNumberedOnes)
{
    // The test keeps its own pointer to the fake that the container hands out, so it can read the
    // draw count afterwards.
    auto fake = std::make_shared<Testing::FakeUuidSource>(QStringList{QStringLiteral("vente-1"), QStringLiteral("vente-2")});
    State::ProviderContainer container({Core::uuidSourceProvider.overrideWithValue(fake)});
    auto source = container.read(Core::uuidSourceProvider);
    const QStringList expected = {QStringLiteral("vente-1"), QStringLiteral("vente-2"),
                                  QStringLiteral("00000000-0000-4000-8000-000000000001"),
                                  QStringLiteral("00000000-0000-4000-8000-000000000002")};
    for (const QString &id : expected)
        EXPECT_EQ(source->next(), id);
    // Scripted and numbered identifiers both count as draws: 2 + 2 = 4.
    EXPECT_EQ(fake->drawn(), 4);
    EXPECT_TRUE(kUuidV4.match(Testing::FakeUuidSource::numbered(123456)).hasMatch()) << "numbered ids pass a v4 check";
}
