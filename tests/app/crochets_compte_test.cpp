// The account actions of the menus, as the application fills them: lock the till, write to
// customer service with the user's name, sign out after a question.
#include "app/crochets_compte.h"
#include "core/liens_externes.h"
#include "core/storage/secure_storage_provider.h"
#include "core/utils/pin_hasher.h"
#include "features/auth/app_lock.h"
#include "features/auth/auth.h"

#include "support/crochets.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QUrlQuery>

using namespace Kovalu;
using namespace Qt::StringLiterals;

TEST(CrochetsCompte, VerrouillerAideEtDeconnecterFontLeurTravail)
{
    // The session is in the store before the container is built, so the container restores an
    // owner who is already signed in.
    auto magasin = std::make_shared<Testing::FakeSecureStorage>();
    magasin->values[u"kovalu_jwt"_s] = u"jeton"_s;
    magasin->values[u"kovalu_role"_s] = u"OWNER"_s;
    magasin->values[u"kovalu_nom"_s] = u"Awa Koné"_s;
    magasin->values[u"kovalu_pin_hash"_s] = Core::PinHasher::hash(u"2468"_s);
    // Records the links it is asked to open, which lets the test read the address.
    auto liens = std::make_shared<Testing::Coque::LiensNotes>();
    State::ProviderContainer container(Testing::avecCrochets({
        Core::secureStorageBackendProvider.overrideWithValue(magasin),
        Core::urlLauncherProvider.overrideWithValue(liens),
    }));
    // The help message quotes the user's name, so the session has to be restored before the
    // actions are used.
    ASSERT_TRUE(Testing::waitUntil([&] { return !container.read(Auth::authStateProvider).isLoading(); }));
    QWidget fenetre;
    fenetre.resize(900, 600);
    fenetre.show();
    const auto crochets = container.read(App::crochetsCompteProvider);
    ASSERT_TRUE(crochets.verrouiller && crochets.aide && crochets.deconnecter);

    crochets.verrouiller(&fenetre);
    ASSERT_TRUE(Testing::waitUntil([&] { return container.read(Auth::appLockProvider); }));

    // Only visible dialogs count, because a closed one may remain a child of the window for a
    // while. The null result serves below to wait for a closing as well as an opening.
    auto dialogue = [&]() -> QDialog * {
        for (auto *d : fenetre.findChildren<QDialog *>())
            if (d->isVisible())
                return d;
        return nullptr;
    };
    crochets.aide(&fenetre);
    ASSERT_TRUE(Testing::waitUntil([&] { return dialogue() != nullptr; }));
    dialogue()->findChild<QAbstractButton *>(u"whatsapp"_s)->click();
    ASSERT_EQ(liens->ouverts.size(), 1);
    // The value is decoded fully before the search, as the space and the accent of the name may
    // still be percent-encoded in the query.
    EXPECT_TRUE(QUrl::fromPercentEncoding(QUrlQuery(liens->ouverts.first()).queryItemValue(u"text"_s).toUtf8()).contains(u"Awa Koné"_s));
    // The help dialog must be gone first; otherwise the next wait would be met at once by the old
    // dialog instead of the sign-out question.
    ASSERT_TRUE(Testing::waitUntil([&] { return dialogue() == nullptr; }));

    crochets.deconnecter(&fenetre);
    ASSERT_TRUE(Testing::waitUntil([&] { return dialogue() != nullptr; }));
    EXPECT_EQ(dialogue()->findChild<QLabel *>(u"titre"_s)->text(), u"Se déconnecter ?"_s);
    dialogue()->findChild<QAbstractButton *>(u"confirmer"_s)->click();
    // The outer value tells that the state is loaded, the inner optional that someone is signed
    // in. Here the state is loaded and empty.
    ASSERT_TRUE(Testing::waitUntil([&] { return !container.read(Auth::authStateProvider).valueOrNull()->has_value(); }));
    EXPECT_FALSE(container.read(Auth::appLockProvider)) << "signing out lifts the lock";
}
