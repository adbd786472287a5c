// The typed secure store over an in-memory plug-in, and the file store on a real folder.
#include "core/errors/app_exception.h"
#include "core/storage/secure_storage_service.h"
#include "platform/secure_storage_file.h"

#include "support/fake_secure_storage.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Core::SecureStorageService;
using Testing::await;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own empty store.
class SecureStorageServiceTest : public ::testing::Test {
protected:
    // Kept beside the service so tests can plant raw values, read what was written and switch
    // failures on. It must stay declared before the service, which is initialised from it.
    std::shared_ptr<Testing::FakeSecureStorage> storage = std::make_shared<Testing::FakeSecureStorage>();
    SecureStorageService service{storage};
};

} // namespace

TEST_F(SecureStorageServiceTest, SessionWritesKeepOrDropOptionalFields)
{
    await(service.saveSession(u"B1"_s, u"Awa"_s, u"SERVEUR"_s, u"OWNER"_s, u"jwt-1"_s, u"awa@exemple.ci"_s));
    // The second sign-in leaves out the shop, the post and the email. An omitted post erases the
    // stored one, while an omitted shop or email leaves the earlier value in place.
    await(service.saveSession(std::nullopt, u"Koffi"_s, std::nullopt, u"MANAGER"_s, u"jwt-2"_s));

    EXPECT_EQ(await(service.getToken()), u"jwt-2"_s);
    EXPECT_EQ(await(service.getRole()), u"MANAGER"_s);
    EXPECT_EQ(await(service.getNom()), u"Koffi"_s);
    EXPECT_EQ(await(service.getPoste()), std::nullopt);           // the earlier user's post is gone
    EXPECT_EQ(await(service.getEmail()), u"awa@exemple.ci"_s);    // kept when not given
    EXPECT_EQ(await(service.getBoutiqueId()), u"B1"_s);
    EXPECT_TRUE(await(service.hasSession()));

    // An empty token counts as no session, even though the name and role are still stored.
    await(service.saveToken(QString()));
    EXPECT_FALSE(await(service.hasSession()));
}

TEST_F(SecureStorageServiceTest, ClearSessionKeepsEverythingButTheSession)
{
    await(service.saveSession(u"B1"_s, u"Awa"_s, u"CUISINE"_s, u"OWNER"_s, u"jwt"_s, u"awa@exemple.ci"_s));
    await(service.savePinHash(u"sel:empreinte"_s));
    await(service.saveEtatVerrou(u"verrouille"_s));
    await(service.saveLastLoginMethod(u"pin"_s));
    await(service.saveLastEmail(u"awa@exemple.ci"_s));
    await(service.saveDernierNom(u"Awa"_s));
    await(service.saveTelephone(u"0701020304"_s));
    // The account id given here makes the shop remembered for U1 as well as active. That second
    // record is what getDerniereBoutique still finds once the session is gone.
    await(service.saveBoutiqueActive(u"B2"_s, u"U1"_s));
    await(service.saveActivite(u"B2"_s, uR"({"metier":"BOUTIQUE","fonctions":[]})"_s));
    await(service.saveAnnoncesFermees({u"a1"_s, u"a2"_s}));
    // Both preferences are set to the opposite of their defaults (sound on, training mode off), so
    // the later checks can tell a kept value from a lost one.
    await(service.saveSonCuisine(false));
    await(service.saveModeFormation(true));
    // Written straight into the store, outside the service's methods: clearing the session must
    // remove its own keys and not empty the whole store.
    storage->values.insert(u"kovalu_imprimante_bt"_s, u"{}"_s);

    await(service.clearSession());

    for (const auto &key : SecureStorageService::sessionKeys())
        EXPECT_FALSE(storage->values.contains(key)) << key.toStdString();
    // The loop follows whatever list the service returns, so the size is fixed here too. Adding or
    // removing a session key has to be a deliberate change to this test.
    EXPECT_EQ(SecureStorageService::sessionKeys().size(), 8);
    EXPECT_FALSE(await(service.hasSession()));
    EXPECT_EQ(await(service.getLastLoginMethod()), u"pin"_s);
    EXPECT_EQ(await(service.getLastEmail()), u"awa@exemple.ci"_s);
    EXPECT_EQ(await(service.getDernierNom()), u"Awa"_s);
    EXPECT_EQ(await(service.getTelephone()), u"0701020304"_s);
    EXPECT_EQ(await(service.getDerniereBoutique(u"U1"_s)), u"B2"_s);
    EXPECT_TRUE(await(service.getActivite(u"B2"_s)).has_value());
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(await(service.getAnnoncesFermees()), (QStringList{u"a1"_s, u"a2"_s}));
    EXPECT_FALSE(await(service.getSonCuisine()));
    EXPECT_TRUE(await(service.getModeFormation()));
    EXPECT_TRUE(storage->values.contains(u"kovalu_imprimante_bt"_s));
}

TEST_F(SecureStorageServiceTest, ClosedAnnouncementsReadBackInOrderWithoutEmptyIds)
{
    // Identifiers are stored in one text joined by commas. Empty pieces at the ends or between two
    // commas are skipped, so ",x,,y," gives x then y.
    storage->values.insert(u"kovalu_annonces_fermees"_s, u",x,,y,"_s);
    EXPECT_EQ(await(service.getAnnoncesFermees()), (QStringList{u"x"_s, u"y"_s}));
}

TEST_F(SecureStorageServiceTest, RemembersTheLastShopPerAccount)
{
    // One record holds "account|shop" and is split at the first bar only, so "A|B|C" read for
    // account A gives the shop "B|C". Another account, an empty half or a missing bar gives no
    // shop.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {u"A|B"_s, u"B"_s},
        {u"C|B"_s, std::nullopt},
        {u"A|"_s, std::nullopt},
        {u"|B"_s, std::nullopt},
        {u"AB"_s, std::nullopt},
        {u"A|B|C"_s, u"B|C"_s},
    };
    for (const auto &[stored, expected] : cases) {
        storage->values.insert(u"kovalu_derniere_boutique"_s, stored);
        EXPECT_EQ(await(service.getDerniereBoutique(u"A"_s)), expected) << stored.toStdString();
    }
    storage->values.clear();
    // Without an account the shop becomes active but is not remembered, since there is nobody to
    // remember it for.
    await(service.saveBoutiqueActive(u"B9"_s));
    EXPECT_EQ(await(service.getBoutiqueId()), u"B9"_s);
    EXPECT_FALSE(storage->values.contains(u"kovalu_derniere_boutique"_s));
}

TEST_F(SecureStorageServiceTest, PreferencesHaveTheirDefaultsAndKeys)
{
    // Nothing has been stored yet, so these are the defaults. Only the kitchen sound starts on.
    EXPECT_FALSE(await(service.getImprimeBonsCuisine()));
    EXPECT_FALSE(await(service.getVenteEnListe()));
    EXPECT_TRUE(await(service.getSonCuisine()));
    EXPECT_FALSE(await(service.getModeFormation()));

    // Training mode is on for the exact text "1" and nothing else: "true" and " 1" with its
    // leading space both read as off.
    const std::vector<std::pair<QString, bool>> formation = {
        {u"1"_s, true}, {u"0"_s, false}, {u"true"_s, false}, {u""_s, false}, {u" 1"_s, false}};
    for (const auto &[stored, expected] : formation) {
        storage->values.insert(u"mode_formation"_s, stored);
        EXPECT_EQ(await(service.getModeFormation()), expected) << stored.toStdString();
    }
    // The kitchen sound leans the other way: a text it does not recognise leaves it on.
    storage->values.insert(u"kovalu_son_cuisine"_s, u"oui"_s);
    EXPECT_TRUE(await(service.getSonCuisine()));

    await(service.saveImprimeBonsCuisine(true));
    await(service.saveVenteEnListe(false));
    // The last argument sends the activity to a separate pending key that ends with the shop id.
    // The ordinary read must not return it, so a pending value is never taken for the settled one.
    await(service.saveActivite(u"B1"_s, u"{}"_s, true));
    EXPECT_EQ(storage->values.value(u"kovalu_bons_cuisine"_s), u"1"_s);
    EXPECT_EQ(storage->values.value(u"kovalu_vente_liste"_s), u"0"_s);
    EXPECT_EQ(storage->values.value(u"kovalu_activite_attente_B1"_s), u"{}"_s);
    EXPECT_EQ(await(service.getActivite(u"B1"_s)), std::nullopt);
    await(service.effacerActiviteEnAttente(u"B1"_s));
    EXPECT_EQ(await(service.getActivite(u"B1"_s, true)), std::nullopt);
}

TEST_F(SecureStorageServiceTest, StoreFailuresReachTheCallerAsAppExceptions)
{
    // The fake's own failure must be turned into an AppException, which await rethrows here. A
    // failed read is not replaced by the preference's default.
    storage->failReads = true;
    EXPECT_THROW(await(service.getModeFormation()), Core::UnknownException);
    // Read failures remain on, so the calls below run with both kinds of failure in place.
    storage->failWrites = true;
    EXPECT_THROW(await(service.saveSession(u"B"_s, u"N"_s, std::nullopt, u"OWNER"_s, u"t"_s)), Core::UnknownException);
    EXPECT_THROW(await(service.clearSession()), Core::UnknownException);
}

TEST(FileSecureStorage, KeepsValuesAcrossInstancesInAnOwnerOnlyFile)
{
    Testing::TempDir dir;
    // The test does not create the "coffre" folder, so the first write has to.
    const QString path = dir.filePath(u"coffre/secure_storage.dat"_s);
    {
        // The block ends this instance before another opens the same path, so the values read
        // later can only come from the disk.
        Platform::FileSecureStorage store(path);
        // A file that does not exist yet is an empty store, not an error.
        EXPECT_EQ(await(store.read(u"kovalu_jwt"_s)), std::nullopt);
        await(store.write(u"kovalu_jwt"_s, u"secret-token"_s));
        await(store.write(u"kovalu_nom"_s, u"Aïcha"_s));
        await(store.remove(u"kovalu_nom"_s));
        // Removing a key that was never written must succeed quietly.
        await(store.remove(u"jamais_ecrit"_s));
    }
    Platform::FileSecureStorage reopened(path);
    EXPECT_EQ(await(reopened.read(u"kovalu_jwt"_s)), u"secret-token"_s);
    EXPECT_EQ(await(reopened.read(u"kovalu_nom"_s)), std::nullopt);

    // The word struct is required because the type and the function stat share one name.
    struct stat file{}, folder{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder), 0);
    // The mask drops the file-type bits that st_mode also carries. What remains must be exactly
    // read and write for the owner.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    // Only the group and other bits are checked, and none may be set. The owner's own bits are
    // left free.
    EXPECT_EQ(folder.st_mode & 0077, 0u);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left behind
}

TEST(FileSecureStorage, SealsTheFileWithItsCodec)
{
    Testing::TempDir dir;
    const QString path = dir.filePath(u"secure_storage.dat"_s);
    // XOR with a fixed byte undoes itself, so the same function can serve as both halves of the
    // codec, sealing and opening.
    const auto flip = [](const QByteArray &bytes) {
        QByteArray out = bytes;
        for (auto &b : out)
            b = static_cast<char>(b ^ 0x5A);
        return out;
    };
    Platform::FileSecureStorage store(path, {flip, flip});
    await(store.write(u"kovalu_pin_hash"_s, u"sel:empreinte"_s));

    // Reads the raw bytes around the store, to see what is really on the disk.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("empreinte"));
    EXPECT_EQ(await(store.read(u"kovalu_pin_hash"_s)), u"sel:empreinte"_s);
}

// A damaged file fails reads, and the next write starts a new store instead of failing forever.
TEST(FileSecureStorage, ReadsOfADamagedFileFailAndWritesStartAfresh)
{
    Testing::TempDir dir;
    const QString path = dir.filePath(u"secure_storage.dat"_s);
    {
        // The inner block closes the file, which flushes it, before the store opens the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{pas du json");
    }
    Platform::FileSecureStorage store(path);
    // The file store throws its own error type. Turning it into an AppException is the work of the
    // service above it.
    EXPECT_THROW(await(store.read(u"mode_formation"_s)), Platform::SecureStorageError);
    await(store.write(u"mode_formation"_s, u"0"_s));
    EXPECT_EQ(await(store.read(u"mode_formation"_s)), u"0"_s);
    // The write that starts the new store also leaves a file with this suffix next to it.
    EXPECT_TRUE(QFile::exists(path + u".illisible"_s));
}
