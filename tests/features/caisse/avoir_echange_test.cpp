// The exchange credit: its stored form, its owner's key, the move of the older single key, and
// the provider that restores and writes it.
#include "caisse_fixture.h"

#include "core/storage/secure_storage_provider.h"
#include "features/caisse/noyau/stockage_avoir.h"
#include "features/auth/auth.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QCoroTimer>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Qt::StringLiterals;
using Testing::await;
using Testing::waitUntil;

namespace {

// These tests check how an exchange credit is serialised, added up, stored under a key made for
// its owner, and restored by its provider. An owner is one text made of shop, role, name and
// e-mail, so a change in one of them means another owner. The first three tests call the value
// type and its storage directly; the last three go through a provider container, where the owner
// comes from the stored session and a shop the test can change. Writes by the provider are
// asynchronous, so tests wait on the fake store rather than read it at once.
const QString kAwa = u"b1|OWNER|Awa Koné|awa@kovalu.ci"_s;
// Written out rather than computed, so that a change in how keys are built shows up here: credits
// already stored under the former keys would no longer be found.
const QString kCleAwa = u"kovalu_avoir_echange_YjF8T1dORVJ8QXdhIEtvbsOpfGF3YUBrb3ZhbHUuY2k"_s;
const QString kAncienneCle = u"kovalu_avoir_echange"_s;

// Goes through the real serialiser, so comparisons with it do not pin the format; the literal text
// in the first test does that.
QString credit(const QString &proprietaire, double montant, const QString &numero = u"7"_s)
{
    return AvoirEchange{montant, numero}.versJson(proprietaire);
}

// A store whose reads wait until it is opened.
class MagasinRetenu final : public Platform::SecureStorage {
public:
    Testing::FakeSecureStorage dedans;
    // Holds back reads only; writes and removals pass straight to the inner store even while this
    // is true.
    bool ferme = true;
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // Each turn suspends the coroutine for 5 ms instead of blocking, so the event loop keeps
        // running and the test can open the store meanwhile.
        while (ferme)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return co_await dedans.read(key);
    }
    QCoro::Task<void> write(QString key, QString value) override { return dedans.write(std::move(key), std::move(value)); }
    QCoro::Task<void> remove(QString key) override { return dedans.remove(std::move(key)); }
};

// Stands for the current shop. The override below watches it, so setting another id, or nullopt
// for no shop, recomputes the current shop.
const State::StateProvider<std::optional<QString>> boutiqueTest{[](State::Ref &) { return std::optional<QString>(u"b1"_s); }};

std::unique_ptr<State::ProviderContainer> conteneur(std::shared_ptr<Platform::SecureStorage> store)
{
    return std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(std::move(store)),
        Auth::currentBoutiqueIdProvider.overrideWith(
            [](State::Ref &ref) -> QCoro::Task<std::optional<QString>> { co_return ref.watch(boutiqueTest); }),
    });
}

// Fills the map directly instead of calling write(), so the store's write count is untouched.
// Together with shop b1 these values give the owner kAwa.
void connecter(Testing::FakeSecureStorage &store)
{
    store.values.insert(u"kovalu_jwt"_s, u"jeton"_s);
    store.values.insert(u"kovalu_role"_s, u"OWNER"_s);
    store.values.insert(u"kovalu_nom"_s, u"Awa Koné"_s);
    store.values.insert(u"kovalu_email"_s, u"awa@kovalu.ci"_s);
}

} // namespace

TEST(AvoirEchange, StoredFormBelongsToOneOwner)
{
    // The exact text matters, including the order of the fields and 2500 without decimals.
    EXPECT_EQ(credit(kAwa, 2500, u"12 + 15"_s),
              u"{\"proprietaire\":\"b1|OWNER|Awa Koné|awa@kovalu.ci\",\"montant\":2500,\"vente_numero\":\"12 + 15\"}"_s);
    EXPECT_EQ(AvoirEchangeStorage::cle(kAwa), kCleAwa);
    EXPECT_EQ(AvoirEchangeStorage::cle(u"b1|MANAGER|Yao|"_s), u"kovalu_avoir_echange_YjF8TUFOQUdFUnxZYW98"_s);

    const std::optional<AvoirEchange> rien;
    // Each text is read on behalf of kAwa. A missing sale number is accepted and left empty, but
    // one of the wrong type rejects the whole credit even though its amount of 9 is valid. Zero
    // and negative amounts count as no credit.
    const std::vector<std::tuple<const char *, std::optional<QString>, std::optional<AvoirEchange>>> cas = {
        {"le sien", credit(kAwa, 2000, u"12"_s), AvoirEchange{2000, u"12"_s}},
        {"montant décimal", credit(kAwa, 1250.5), AvoirEchange{1250.5, u"7"_s}},
        {"sans numéro", u"{\"proprietaire\":\"b1|OWNER|Awa Koné|awa@kovalu.ci\",\"montant\":500}"_s, AvoirEchange{500, {}}},
        {"autre boutique", credit(u"b2|OWNER|Awa Koné|awa@kovalu.ci"_s, 2000), rien},
        {"autre rôle", credit(u"b1|MANAGER|Awa Koné|awa@kovalu.ci"_s, 2000), rien},
        {"autre nom", credit(u"b1|OWNER|Awa|awa@kovalu.ci"_s, 2000), rien},
        {"sans e-mail", credit(u"b1|OWNER|Awa Koné|"_s, 2000), rien},
        {"montant nul", credit(kAwa, 0), rien},
        {"montant négatif", credit(kAwa, -300), rien},
        {"montant absent", u"{\"proprietaire\":\"b1|OWNER|Awa Koné|awa@kovalu.ci\"}"_s, rien},
        {"montant texte", u"{\"proprietaire\":\"b1|OWNER|Awa Koné|awa@kovalu.ci\",\"montant\":\"2000\"}"_s, rien},
        {"numéro nombre", u"{\"proprietaire\":\"b1|OWNER|Awa Koné|awa@kovalu.ci\",\"montant\":9,\"vente_numero\":12}"_s, rien},
        {"pas du JSON", u"avoir"_s, rien},
        {"tableau", u"[1]"_s, rien},
        {"vide", u""_s, rien},
        {"absent", std::nullopt, rien},
    };
    for (const auto &[nom, texte, attendu] : cas)
        EXPECT_EQ(AvoirEchange::depuisJson(texte, kAwa), attendu) << nom;
}

// Amounts add and numbers join: 2000 from sale 12 plus 500 from sale 15 gives 2500 for "12 + 15".
// A previous credit of 0 is spent, so its number is dropped, and an empty number on either side
// leaves no stray " + ".
TEST(AvoirEchange, CreditsAddUp)
{
    EXPECT_EQ(cumulerAvoir(AvoirEchange{2000, u"12"_s}, u"15"_s, 500), (AvoirEchange{2500, u"12 + 15"_s}));
    EXPECT_EQ(cumulerAvoir(AvoirEchange{0, u"12"_s}, u"15"_s, 500), (AvoirEchange{500, u"15"_s}));
    EXPECT_EQ(cumulerAvoir(AvoirEchange{2000, u""_s}, u"15"_s, 500), (AvoirEchange{2500, u"15"_s}));
    EXPECT_EQ(cumulerAvoir(AvoirEchange{2000, u"12"_s}, u""_s, 500), (AvoirEchange{2500, u"12"_s}));
    EXPECT_EQ(cumulerAvoir(std::nullopt, u"15"_s, 500), (AvoirEchange{500, u"15"_s}));
}

TEST(AvoirEchange, TheOlderSingleKeyMovesToItsOwnerOnly)
{
    auto store = std::make_shared<Testing::FakeSecureStorage>();
    AvoirEchangeStorage stockage(std::make_shared<Core::SecureStorageService>(store));

    store->values.insert(kAncienneCle, credit(u"b9|OWNER|Autre|"_s, 900));
    EXPECT_EQ(await(stockage.lire(kAwa)), std::nullopt);
    EXPECT_TRUE(store->values.contains(kAncienneCle)) << "someone else's credit stays where it is";
    EXPECT_FALSE(store->values.contains(kCleAwa));

    store->values.insert(kAncienneCle, credit(kAwa, 1500));
    // This read also moves the credit: the text is copied unchanged to the owner's key and the
    // single key is removed.
    EXPECT_EQ(await(stockage.lire(kAwa)), credit(kAwa, 1500));
    EXPECT_EQ(store->values.value(kCleAwa), credit(kAwa, 1500));
    EXPECT_FALSE(store->values.contains(kAncienneCle));

    // The owner's own key wins; absent deletes it; a failing store is no credit and no error.
    store->values.insert(kAncienneCle, credit(kAwa, 99));
    // The 99 under the single key must not replace the 1500 already stored under the owner's own
    // key.
    EXPECT_EQ(await(stockage.lire(kAwa)), credit(kAwa, 1500));
    await(stockage.ecrire(kAwa, std::nullopt));
    EXPECT_FALSE(store->values.contains(kCleAwa));
    store->failReads = true;
    store->failWrites = true;
    EXPECT_EQ(await(stockage.lire(kAwa)), std::nullopt);
    // There is no expectation here because the call itself is the check: an exception escaping
    // from it would fail the test.
    await(stockage.ecrire(kAwa, credit(kAwa, 1)));
}

TEST(AvoirEchange, TheProviderRestoresWritesAndFollowsItsOwner)
{
    auto store = std::make_shared<Testing::FakeSecureStorage>();
    connecter(*store);
    store->values.insert(kCleAwa, credit(kAwa, 3000, u"21"_s));
    auto container = conteneur(store);
    auto suivi = container->listen(avoirEchangeProvider, [](const auto &) {});

    // The stored credit arrives asynchronously, so the first reads may still be empty.
    ASSERT_TRUE(waitUntil([&] { return container->read(avoirEchangeProvider).has_value(); }));
    EXPECT_EQ(container->read(avoirEchangeProvider), (AvoirEchange{3000, u"21"_s}));

    auto &avoir = container->read(avoirEchangeProvider.notifier());
    avoir.set(AvoirEchange{3500, u"21 + 22"_s});
    EXPECT_TRUE(waitUntil([&] { return store->values.value(kCleAwa) == credit(kAwa, 3500, u"21 + 22"_s); }));
    // Clearing the credit must delete the key, not store an empty or zero credit under it.
    avoir.set(std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return !store->values.contains(kCleAwa); }));

    // Another shop: its owner has nothing; the credit of the first one stays stored for them.
    avoir.set(AvoirEchange{800, u"30"_s});
    // The write for b1 has to land before the shop changes, otherwise the last check of this test
    // would have no stored 800 to find.
    ASSERT_TRUE(waitUntil([&] { return store->values.contains(kCleAwa); }));
    const QString cleB2 = AvoirEchangeStorage::cle(u"b2|OWNER|Awa Koné|awa@kovalu.ci"_s);
    store->values.insert(cleB2, credit(u"b2|OWNER|Awa Koné|awa@kovalu.ci"_s, 450, u"3"_s));
    container->read(boutiqueTest.notifier()).set(u"b2"_s);
    reinitialiserCaisse(*container);
    // Read with no wait in between, so the credit of b1 must be gone as soon as the reset returns,
    // before the 450 of b2 is loaded.
    EXPECT_EQ(container->read(avoirEchangeProvider), std::nullopt) << "the reset starts empty";
    ASSERT_TRUE(waitUntil([&] { return container->read(avoirEchangeProvider).has_value(); }));
    EXPECT_EQ(container->read(avoirEchangeProvider), (AvoirEchange{450, u"3"_s}));
    // Emptying the provider on reset must not be taken for a spent credit, which would delete the
    // key of the first owner.
    EXPECT_EQ(store->values.value(kCleAwa), credit(kAwa, 800, u"30"_s));
}

// The stored 3000 is still being read when the credit is set to 100. If the late result were
// applied, it would overwrite the newer credit.
TEST(AvoirEchange, AChangeBeforeTheStoredCreditIsReadWins)
{
    auto store = std::make_shared<MagasinRetenu>();
    connecter(store->dedans);
    store->dedans.values.insert(kCleAwa, credit(kAwa, 3000));
    // Open at first, because the session is read from this same store and would otherwise never
    // finish loading.
    store->ferme = false;
    auto container = conteneur(store);
    // The session is read back first; then the store holds every read.
    ASSERT_TRUE(waitUntil([&] { return !container->read(Auth::authStateProvider).isLoading(); }));
    store->ferme = true;

    auto suivi = container->listen(avoirEchangeProvider, [](const auto &) {});
    // Gives the provider a chance to start its read, which then hangs on the closed store, before
    // the new value is set.
    QCoreApplication::processEvents();
    container->read(avoirEchangeProvider.notifier()).set(AvoirEchange{100, u"40"_s});
    store->ferme = false;
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitUntil([&] { return store->dedans.values.value(kCleAwa) == credit(kAwa, 100, u"40"_s); }));
    // Long enough for the late read to have landed, had it been allowed to.
    EXPECT_FALSE(waitUntil([&] { return container->read(avoirEchangeProvider)->montant != 100; }, std::chrono::milliseconds(200)));
}

TEST(AvoirEchange, NobodySignedInOrNoShopMeansNoOwner)
{
    auto store = std::make_shared<Testing::FakeSecureStorage>();
    auto container = conteneur(store);
    EXPECT_EQ(await(proprietaireAvoir(*container)), std::nullopt);
    connecter(*store);
    // The signed-out state was already computed from the empty store, so it has to be rebuilt for
    // the new values to be seen.
    container->invalidate(Auth::authStateProvider);
    EXPECT_EQ(await(proprietaireAvoir(*container)), kAwa);
    // The user is still signed in here; a missing shop is enough for there to be no owner.
    container->read(boutiqueTest.notifier()).set(std::nullopt);
    EXPECT_EQ(await(proprietaireAvoir(*container)), std::nullopt);

    // Without an owner nothing is written.
    container->read(avoirEchangeProvider.notifier()).set(AvoirEchange{100, {}});
    QCoreApplication::processEvents();
    EXPECT_EQ(store->writeCount, 0);
}
