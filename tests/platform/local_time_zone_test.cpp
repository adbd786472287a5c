// Reading the local time zone once: the zone stays the system's, for Qt and for the instants read
// from the database, and a TZ the user set is never replaced.
#include "platform/local_time_zone.h"

#include "framework/sql/instant.h"

#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

using namespace Kovalu;

namespace {

// The process's TZ, put back at the end of a test.
class TzGarde {
public:
    TzGarde() : _avant(qgetenv("TZ")), _pose(qEnvironmentVariableIsSet("TZ")) {}
    ~TzGarde()
    {
        if (_pose)
            qputenv("TZ", _avant);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray _avant;
    bool _pose;
};

struct Lecture {
    QByteArray zone;
    QString hiver;
    QString ete;
    bool operator==(const Lecture &) const = default;
};

Lecture lire()
{
    auto local = [](const char *texte) {
        return Sql::decodeInstant(QString::fromLatin1(texte)).toString(QStringLiteral("yyyy-MM-dd HH:mm t"));
    };
    return {QTimeZone::systemTimeZoneId(), local("2026-01-15T12:00:00.000 +00:00"), local("2026-07-15T12:00:00.000Z")};
}

} // namespace

TEST(LocalTimeZone, TheSystemsZoneStaysAndASetTzIsKept)
{
    TzGarde garde;
    qunsetenv("TZ");
    tzset();
    const Lecture avant = lire();
    Platform::readLocalTimeZoneOnce();
    EXPECT_EQ(lire(), avant) << "the same zone, for Qt and for the stored instants";
    if (QFileInfo::exists(QStringLiteral("/etc/localtime")))
        EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime")) << "named, so read once";
    for (const QByteArray &pose : {QByteArray("KVL-9"), QByteArray()}) {
        qputenv("TZ", pose);
        Platform::readLocalTimeZoneOnce();
        EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
        EXPECT_EQ(qgetenv("TZ"), pose);
    }
}
