// The stored text forms of instants in the local files, written and read back.
#include "framework/sql/instant.h"

#include <gtest/gtest.h>

using Kovalu::Sql::decodeInstant;
using Kovalu::Sql::encodeInstant;

TEST(InstantTexte, ReadsEveryStoredForm)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::UTC);
    struct Cas {
        QString texte;
        QDateTime attendu;
        bool local;
    };
    // Each text names the same moment: 16:07 at +02:00 loses two hours and 13:07 at -0100 gains
    // one, both giving 14:07 UTC. The second text has no milliseconds, hence the 123 taken off,
    // and the last has six decimals, of which the first three count.
    const Cas cas[] = {
        {u"2024-03-05T14:07:09.123Z"_qs, moment, false},
        {u"2024-03-05 14:07:09"_qs, moment.addMSecs(-123), false},
        {u"2024-03-05T14:07:09.123 +00:00"_qs, moment, true},
        {u"2024-03-05T16:07:09.123 +02:00"_qs, moment, true},
        {u"2024-03-05T13:07:09.123-0100"_qs, moment, true},
        {u"2024-03-05T14:07:09.123456Z"_qs, moment, false},
    };
    for (const Cas &c : cas) {
        const QDateTime lu = decodeInstant(c.texte);
        EXPECT_EQ(lu.toMSecsSinceEpoch(), c.attendu.toMSecsSinceEpoch()) << c.texte.toStdString();
        // A numeric offset, even +00:00, comes back as local time, while a Z or no suffix at all
        // comes back as UTC.
        EXPECT_EQ(lu.timeSpec(), c.local ? Qt::LocalTime : Qt::UTC) << c.texte.toStdString();
    }
}

TEST(InstantTexte, WritesUtcWithZAndLocalTimeWithItsOffset)
{
    const QDateTime utc(QDate(2024, 3, 5), QTime(14, 7, 9, 5), Qt::UTC);
    EXPECT_EQ(encodeInstant(utc), u"2024-03-05T14:07:09.005Z"_qs);
    const QDateTime local = utc.toLocalTime();
    const QString texte = encodeInstant(local);
    // The sign depends on the time zone of the machine running the test, so both are accepted.
    EXPECT_TRUE(texte.contains(u" +"_qs) || texte.contains(u" -"_qs)) << texte.toStdString();
    EXPECT_EQ(decodeInstant(texte), local);
    // An instant at another fixed offset reads back as the same moment.
    const QDateTime decale(QDate(2024, 3, 5), QTime(16, 7, 9, 5), Qt::OffsetFromUTC, 7200);
    // 7200 seconds is two hours, so 16:07:09.005 there is 14:07:09.005 UTC; the moment is
    // compared, not the offset.
    EXPECT_EQ(decodeInstant(encodeInstant(decale)).toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
}
