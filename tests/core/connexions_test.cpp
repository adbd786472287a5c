// The network connections: the system's reading of QNetworkInformation, the derived online state,
// and the container's stream of lists over a connectivity that the test drives.
#include "core/connexions.h"

#include "support/fake_connectivity.h"
#include "support/test_app.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kovalu;
using Platform::TypeConnexion;
using Reachability = QNetworkInformation::Reachability;
using Medium = QNetworkInformation::TransportMedium;

TEST(SystemConnectivity, ReadsTheMediumWhileReachable)
{
    struct Case {
        Reachability reachability;
        Medium medium;
        QList<TypeConnexion> connexions;
    };
    // Disconnected wins over the medium: WiFi with no reachability is aucune. With the other
    // states, Unknown included, the medium decides, and one without a type of its own becomes
    // autre.
    const std::vector<Case> cases = {
        {Reachability::Online, Medium::WiFi, {TypeConnexion::wifi}},
        {Reachability::Online, Medium::Ethernet, {TypeConnexion::ethernet}},
        {Reachability::Online, Medium::Cellular, {TypeConnexion::mobile}},
        {Reachability::Online, Medium::Bluetooth, {TypeConnexion::autre}},
        {Reachability::Online, Medium::Unknown, {TypeConnexion::autre}},
        {Reachability::Site, Medium::WiFi, {TypeConnexion::wifi}},
        {Reachability::Local, Medium::Ethernet, {TypeConnexion::ethernet}},
        {Reachability::Unknown, Medium::Unknown, {TypeConnexion::autre}},
        {Reachability::Disconnected, Medium::WiFi, {TypeConnexion::aucune}},
        {Reachability::Disconnected, Medium::Unknown, {TypeConnexion::aucune}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Platform::SystemConnectivity::depuis(c.reachability, c.medium), c.connexions)
            << int(c.reachability) << " / " << int(c.medium);
    // A missing backend gives autre and not aucune. As the next test counts autre as online, a
    // system that can't tell is not taken for one that is cut off.
    EXPECT_EQ(Platform::SystemConnectivity::depuis(nullptr), QList{TypeConnexion::autre}) << "no backend";
}

TEST(Connectivity, IsOnlineUnlessTheListSaysNone)
{
    struct Case {
        QList<TypeConnexion> connexions;
        bool online;
    };
    // One aucune anywhere in the list is enough to be offline, even beside wifi.
    const std::vector<Case> cases = {
        {{TypeConnexion::wifi}, true},
        {{TypeConnexion::mobile, TypeConnexion::wifi}, true},
        {{TypeConnexion::autre}, true},
        {{TypeConnexion::aucune}, false},
        {{TypeConnexion::wifi, TypeConnexion::aucune}, false},
    };
    // Shared by the cases, so isOnline() has to follow each new list rather than keep the first
    // answer.
    Testing::FakeConnectivity reseau;
    for (const auto &c : cases) {
        reseau.emettre(c.connexions);
        EXPECT_EQ(reseau.isOnline(), c.online) << c.connexions.size();
    }
}

// Every list is announced, repeats included; going on or off line is announced once per change.
TEST(Connectivity, AnnouncesEveryListAndEachChangeOfOnline)
{
    Testing::FakeConnectivity reseau;
    QSignalSpy listes(&reseau, &Platform::Connectivity::connexionsChanged);
    QSignalSpy enLigne(&reseau, &Platform::Connectivity::onlineChanged);
    // Traced for onlineChanged: wifi changes nothing as the fake starts online, the first aucune
    // gives false, its repeat nothing, ethernet gives true, mobile nothing, and the last aucune
    // false. Six lists thus make three changes.
    const std::vector<QList<TypeConnexion>> emises = {
        {TypeConnexion::wifi},     {TypeConnexion::aucune}, {TypeConnexion::aucune},
        {TypeConnexion::ethernet}, {TypeConnexion::mobile}, {TypeConnexion::aucune},
    };
    for (const auto &liste : emises)
        reseau.emettre(liste);
    // Fatal, because the loop below uses the signal's index to read emises.
    ASSERT_EQ(listes.size(), int(emises.size()));
    for (int i = 0; i < listes.size(); ++i)
        EXPECT_EQ(listes.at(i).at(0).value<QList<TypeConnexion>>(), emises[size_t(i)]) << i;
    QList<bool> changements;
    for (const auto &signal : enLigne)
        changements << signal.at(0).toBool();
    EXPECT_EQ(changements, (QList<bool>{false, true, false}));
}

TEST(Connexions, TheStreamGivesTheCurrentListThenEveryChange)
{
    // Starts on ethernet, a list that is not emitted again, so finding it first in vues proves
    // that the stream opens with the current state.
    auto reseau = std::make_shared<Testing::FakeConnectivity>(QList{TypeConnexion::ethernet});
    State::ProviderContainer container({Core::connectivityProvider.overrideWithValue(reseau)});
    QList<QList<TypeConnexion>> vues;
    auto abonnement = container.listen(
        Core::connexionsProvider,
        [&](const State::AsyncValue<QList<TypeConnexion>> &valeur) {
            // The listener may be called while the stream is still loading; only states that hold
            // a list are kept.
            if (valeur.hasValue())
                vues << *valeur.valueOrNull();
        },
        {.fireImmediately = true});
    reseau->emettre({TypeConnexion::aucune});
    reseau->emettre({TypeConnexion::aucune});
    reseau->emettre({TypeConnexion::wifi, TypeConnexion::mobile});
    // Three is the least that can arrive: ethernet, aucune, then wifi with mobile, if the repeated
    // aucune is merged. If it is not, the third is the second aucune, and processEvents() below
    // lets the last list in. The checks therefore look at the first, the last and the presence of
    // aucune, not at the exact count.
    ASSERT_TRUE(Testing::waitUntil([&] { return vues.size() >= 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(vues.first(), QList{TypeConnexion::ethernet});
    EXPECT_EQ(vues.last(), (QList{TypeConnexion::wifi, TypeConnexion::mobile}));
    EXPECT_TRUE(vues.contains(QList{TypeConnexion::aucune}));
}

// Reads the real network of the machine running the test, so no particular type is expected: just
// the class, a list that is not empty, and a stream that agrees with it.
TEST(Connexions, WithoutAnOverrideTheSystemsConnectivityIsRead)
{
    State::ProviderContainer container;
    auto connectivite = container.read(Core::connectivityProvider);
    ASSERT_NE(std::dynamic_pointer_cast<Platform::SystemConnectivity>(connectivite), nullptr);
    // Being offline is told by aucune in the list, not by an empty list, so this must hold without
    // a network too.
    EXPECT_FALSE(connectivite->connexions().isEmpty());
    ASSERT_TRUE(Testing::waitUntil([&] { return container.read(Core::connexionsProvider).hasValue(); }));
    EXPECT_EQ(*container.read(Core::connexionsProvider).valueOrNull(), connectivite->connexions());
}
