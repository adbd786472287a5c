// The kitchen bell and its switch: the bell plays only where sound can play and always ends with
// the heavy impact; the switch reads as on unless "0" is stored, even from a broken store, and
// holds for the run when it cannot be saved.
#include "core/retours_sensoriels.h"
#include "core/storage/secure_storage_provider.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/screens/cuisine_sonnerie.h"
#include "framework/state/await_value.h"
#include "support/fake_audio_player.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

// Each row gets its own fake player and container, so the counters start from zero. What varies is
// whether sound is available and whether playing fails; the single impact must come out in all
// three rows.
TEST(Sonnerie, PlaysTheBellOnlyWhereSoundCanPlayAndAlwaysEndsWithTheImpact)
{
    struct Cas {
        const char *quoi;
        bool disponible;
        bool lectureEchoue;
        bool joue;
        int sonsJoues;
    };
    // In the third row the player is asked once and fails: the sound is counted (1) although
    // jouer() answers false. The second row never asks the player, hence 0.
    for (const Cas c : {Cas{"sound available", true, false, true, 1}, Cas{"no sound on this computer", false, false, false, 0},
                        Cas{"the player fails", true, true, false, 1}}) {
        auto audio = std::make_shared<FakeAudioPlayer>();
        audio->disponible = c.disponible;
        audio->lectureEchoue = c.lectureEchoue;
        // The cast hands the provider the interface pointer, while `audio` keeps the same fake
        // reachable for reading its counters.
        State::ProviderContainer container({Core::audioPlayerProvider.overrideWithValue(std::shared_ptr<Platform::AudioPlayer>(audio))});
        EXPECT_EQ(container.read(Restaurant::sonnerieProvider)->jouer(), c.joue) << c.quoi;
        EXPECT_EQ(audio->sonsJoues.size(), c.sonsJoues) << c.quoi;
        EXPECT_EQ(audio->impacts, 1) << c.quoi;
    }
    auto audio = std::make_shared<FakeAudioPlayer>();
    // The second argument replaces the availability check. The same player rings a few lines below
    // without it, so the silence here can come only from that test.
    Restaurant::Sonnerie sansSon(audio, [] { return false; });
    EXPECT_FALSE(sansSon.jouer()) << "the given test wins over the player's own answer";
    EXPECT_EQ(audio->sonneries(), 0);
    Restaurant::Sonnerie cloche(audio);
    EXPECT_TRUE(cloche.jouer());
    EXPECT_EQ(audio->sonsJoues, QStringList{u"sons/nouveau_bon.wav"_s});
}

TEST(Sonnerie, TheBellIsAShortSixteenBitPcmSoundCompiledIn)
{
    QFile fichier(u":/assets/"_s + QString::fromLatin1(Restaurant::kSonNouveauBon));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    // ASSERT rather than EXPECT: the reads below go up to byte 43, and a shorter file would be
    // read past its end.
    ASSERT_GE(octets.size(), 44);
    EXPECT_EQ(octets.left(4), "RIFF");
    EXPECT_EQ(octets.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint16>(octets.constData() + 20), 1) << "PCM";
    EXPECT_EQ(qFromLittleEndian<quint16>(octets.constData() + 34), 16) << "bits per sample";
    // Data size divided by bytes per second, so 88200 bytes at 88200 per second last 1.0 s. The
    // fixed offsets hold while the data chunk directly follows a 16-byte format chunk; an extra
    // chunk between them would shift both the size and the result.
    const double secondes = double(qFromLittleEndian<quint32>(octets.constData() + 40))
                            / qFromLittleEndian<quint32>(octets.constData() + 28);
    EXPECT_GT(secondes, 0.3);
    EXPECT_LT(secondes, 2.0);
}

TEST(SonCuisine, ReadsOnUnlessZeroIsStoredAndHoldsAChangeItCannotSave)
{
    struct Cas {
        const char *quoi;
        std::optional<QString> stocke;
        bool casse;
        bool son;
    };
    // The unreadable row stores "0" on purpose: reading on there shows that a failed read falls
    // back to the default and not to the stored value.
    for (const Cas c : {Cas{"never set", std::nullopt, false, true}, Cas{"off", u"0"_s, false, false},
                        Cas{"on", u"1"_s, false, true}, Cas{"unreadable", u"0"_s, true, true}}) {
        auto stockage = std::make_shared<FakeSecureStorage>();
        if (c.stocke)
            stockage->values.insert(u"kovalu_son_cuisine"_s, *c.stocke);
        stockage->failReads = c.casse;
        State::ProviderContainer container({Core::secureStorageBackendProvider.overrideWithValue(stockage)});
        EXPECT_EQ(await(State::awaitValue(container, Restaurant::sonCuisineProvider)), c.son) << c.quoi;
    }

    auto stockage = std::make_shared<FakeSecureStorage>();
    stockage->failWrites = true;
    State::ProviderContainer container({Core::secureStorageBackendProvider.overrideWithValue(stockage)});
    ASSERT_TRUE(await(State::awaitValue(container, Restaurant::sonCuisineProvider)));
    // The task is kept and awaited later, so the next check sees the state before the save has
    // ended.
    auto changement = container.read(Restaurant::sonCuisineProvider.notifier()).changer(false);
    EXPECT_FALSE(*container.read(Restaurant::sonCuisineProvider).valueOrNull()) << "in effect at once";
    await(std::move(changement));
    // The failed write does not bring the old value back: the switch stays off in memory while the
    // store still has no entry.
    EXPECT_FALSE(*container.read(Restaurant::sonCuisineProvider).valueOrNull());
    EXPECT_FALSE(stockage->values.contains(u"kovalu_son_cuisine"_s));
}

} // namespace
} // namespace Kovalu::Testing
