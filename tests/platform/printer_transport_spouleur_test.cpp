// The Windows transport over a scripted Windows: the listing built from the spooler and the
// device set-up texts, and each send's outcome as the user's message.
#include "platform/printer_transport_spouleur.h"

#include "framework/async/task.h"
#include "support/test_app.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using namespace Kovalu;
using namespace Kovalu::Platform;
using namespace Qt::StringLiterals;
using Kovalu::Testing::await;

namespace {

// Stands in for the system calls. A test fills the public fields, hands the object to the
// transport and keeps its own pointer, so it can change the script between calls and read back
// what was sent. Both kinds of send end in the same private method.
class WindowsScripte final : public Win32::Acces {
public:
    std::vector<Win32::ImprimanteInstallee> installees;
    std::vector<Win32::PeripheriqueSerie> peripheriques;
    // Maps a device address, in upper case without separators, to its paired name.
    std::map<std::wstring, std::wstring> bluetooth;
    bool bluetoothEnPanne = false;
    Win32::ResultatEnvoi resultat;
    bool bloquer = false;
    // Set by the stop callback while the blocked write polls it on another thread, hence atomic.
    std::atomic<bool> annule = false;
    std::atomic<bool> bloqueEnCours = false; // a blocked write has begun
    std::vector<std::string> envois;

    std::vector<Win32::ImprimanteInstallee> imprimantesInstallees() override { return installees; }
    std::vector<Win32::PeripheriqueSerie> peripheriquesSerie() override { return peripheriques; }
    std::map<std::wstring, std::wstring> nomsBluetooth() override
    {
        // A failed name lookup must cost only the names, not the listing. The listing test relies
        // on this.
        if (bluetoothEnPanne)
            throw std::runtime_error("pas de Bluetooth");
        return bluetooth;
    }
    // The printer name is ignored, so these tests check the bytes and the outcome, not which
    // printer the call named.
    Win32::ResultatEnvoi envoyerSpouleur(const std::wstring &, const std::string &octets, Win32::Jeton &jeton) override
    {
        return envoyer(octets, jeton);
    }
    Win32::ResultatEnvoi envoyerPortCom(const std::wstring &, const std::string &octets, Win32::Jeton &jeton) override
    {
        return envoyer(octets, jeton);
    }

private:
    Win32::ResultatEnvoi envoyer(const std::string &octets, Win32::Jeton &jeton)
    {
        // Recorded before the outcome is chosen, so failed and stopped sends are kept too.
        envois.push_back(octets);
        if (!bloquer)
            return resultat;
        // A write that never ends until it is cancelled.
        jeton.surArret([this] { annule = true; });
        // Raised only after the stop callback is registered. A test that waits for this flag can
        // then request a stop knowing that the callback is in place.
        bloqueEnCours = true;
        // Nothing but a stop ends this loop, so a test that sets `bloquer` has to request one.
        while (!annule)
            QThread::msleep(5);
        jeton.liberer();
        return {Win32::ResultatEnvoi::Issue::arrete, 0};
    }
};

// The instance ends with the address 001122AABBCC, the key under which the listing test stores the
// paired name.
const Win32::PeripheriqueSerie kMtp{L"BTHENUM\\{00001101-0000-1000-8000-00805F9B34FB}_LOCALMFG&0002\\7&2A5D0C3B&0&001122AABBCC_C00000000",
                                    L"Lien série sur Bluetooth standard (COM6)", L"COM6"};
// Its address is all zeros, so it must not appear in the list even though it has a valid port
// name.
const Win32::PeripheriqueSerie kServiceNonLie{L"BTHENUM\\{00001101-0000-1000-8000-00805F9B34FB}_LOCALMFG&0000\\7&2A5D0C3B&0&000000000000_00000000",
                                              L"Lien série sur Bluetooth standard (COM7)", L"COM7"};
const Win32::PeripheriqueSerie kUsb{L"FTDIBUS\\VID_0403+PID_6001+A50285BIA\\0000", L"USB Serial Port (COM3)", L"COM3"};

// Port and driver repeat the POS-58 row of the listing test, which lets that test compare whole
// values.
ImprimanteWindows imprimanteInstallee(const QString &nom)
{
    return {.liaison = LiaisonWindows::spouleur, .nom = nom, .libelle = nom, .port = u"USB001"_s, .pilote = u"POS-58"_s};
}

// Turns success into a text as well, so one table column can hold every expected outcome. An
// exception of another type is not caught and fails the test.
QString message(SpouleurPrinterTransport &transport, const ImprimanteWindows &p)
{
    try {
        await(transport.envoyer(p, QByteArrayLiteral("\x1b@"), {}));
    } catch (const ErreurImprimanteWindows &e) {
        return e.message();
    }
    return u"(envoyé)"_s;
}

} // namespace

TEST(TransportSpouleur, LaListeDesImprimantesPuisDesPortsCom)
{
    auto windows = std::make_shared<WindowsScripte>();
    // The first row has no name and is dropped. The third is offline but stays in the list,
    // flagged as such.
    windows->installees = {{L"", L"USB002", L"", false}, {L"POS-58", L"USB001", L"POS-58", false}, {L"HP", L"IP_10.0.0.5", L"HP Universal", true}};
    // Five devices leave two ports: the zero address, the empty port name and the second copy of
    // the USB device are dropped. With the two named printers above, that makes the four entries
    // expected.
    windows->peripheriques = {kMtp, kServiceNonLie, kUsb, {L"", L"Port de communication (COM1)", L""}, kUsb};
    windows->bluetooth = {{L"001122AABBCC", L"MTP-II"}};
    SpouleurPrinterTransport transport(windows);
    const auto liste = await(transport.lister());
    ASSERT_EQ(liste.size(), 4);
    // Installed printers come before the COM ports, and each group keeps the order in which it was
    // reported.
    EXPECT_EQ(liste[0], imprimanteInstallee(u"POS-58"_s));
    EXPECT_EQ(liste[1].texte(), u"ImprimanteWindows(windows:HP, HP)"_s);
    EXPECT_TRUE(liste[1].horsLigne);
    EXPECT_EQ(liste[2].adresse(), u"com:COM6"_s);
    EXPECT_EQ(liste[2].libelle, u"MTP-II"_s);
    EXPECT_TRUE(liste[2].bluetooth);
    EXPECT_EQ(liste[3].adresse(), u"com:COM3"_s);
    EXPECT_EQ(liste[3].libelle, u"USB Serial Port (COM3)"_s);

    // Without Bluetooth the ports keep their friendly names.
    windows->bluetoothEnPanne = true;
    // The same transport is asked again and the label changes, so paired names are not carried
    // over from the first listing.
    const auto sansBluetooth = await(transport.lister());
    ASSERT_EQ(sansBluetooth.size(), 4);
    EXPECT_EQ(sansBluetooth[2].libelle, u"Lien série sur Bluetooth standard (COM6)"_s);
}

TEST(TransportSpouleur, ChaqueIssueEtSonMessage)
{
    auto windows = std::make_shared<WindowsScripte>();
    // What is installed matters here even though nothing is listed: a failure without a code is
    // worded according to whether the printer is still present.
    windows->installees = {{L"POS-58", L"USB001", L"POS-58", false}};
    windows->peripheriques = {kUsb};
    SpouleurPrinterTransport transport(windows);
    const auto pos = imprimanteInstallee(u"POS-58"_s);
    const ImprimanteWindows com3{.liaison = LiaisonWindows::portCom, .nom = u"COM3"_s, .libelle = u"USB Serial Port (COM3)"_s};
    // Absent from the devices above. With the same outcome as COM3, a failure with code 0, it must
    // give the message for a missing port.
    const ImprimanteWindows com9{.liaison = LiaisonWindows::portCom, .nom = u"COM9"_s, .libelle = u"COM9"_s};
    using Issue = Win32::ResultatEnvoi::Issue;
    struct Cas {
        ImprimanteWindows imprimante;
        Win32::ResultatEnvoi resultat;
        QString attendu;
    };
    const QList<Cas> cas{
        {pos, {Issue::envoye, 0}, u"(envoyé)"_s},
        {pos, {Issue::horsConnexion, 0},
         u"L'imprimante « POS-58 » est réglée sur « Utiliser l'imprimante hors connexion » dans Windows. Ouvrez sa file d'attente et décochez cette option."_s},
        {pos, {Issue::echec, 5}, u"Windows refuse l'accès à l'imprimante « POS-58 »."_s},
        {pos, {Issue::echec, 1722}, u"Windows n'a pas pu envoyer le ticket à « POS-58 » (erreur 1722). Vérifiez qu'elle est allumée et branchée."_s},
        // No code: still listed, the plain message; gone from Windows, no longer installed.
        {pos, {Issue::echec, 0}, u"Windows n'a pas pu envoyer le ticket à « POS-58 ». Vérifiez qu'elle est allumée et branchée."_s},
        {imprimanteInstallee(u"Caisse"_s), {Issue::echec, 0},
         u"L'imprimante « Caisse » n'est plus installée dans Windows. Choisissez-la de nouveau dans Paramètres, puis Imprimante."_s},
        {com3, {Issue::echec, 5}, u"Le port COM3 est déjà ouvert par un autre logiciel. Fermez-le, puis réessayez."_s},
        {com3, {Issue::echec, 121},
         u"L'imprimante ne répond pas sur COM3. Vérifiez qu'elle est allumée, proche de l'ordinateur, et qu'aucun autre logiciel n'utilise ce port."_s},
        {com3, {Issue::echec, 0},
         u"L'imprimante ne répond pas sur COM3. Vérifiez qu'elle est allumée, proche de l'ordinateur, et qu'aucun autre logiciel n'utilise ce port."_s},
        {com9, {Issue::echec, 0},
         u"Le port COM9 n'existe plus. Rebranchez l'imprimante, ou appairez-la de nouveau, puis choisissez-la dans Paramètres."_s},
    };
    for (const auto &c : cas) {
        // The script is shared by all rows, so the outcome has to be set before each send.
        windows->resultat = c.resultat;
        EXPECT_EQ(message(transport, c.imprimante), c.attendu) << c.imprimante.texte().toStdString() << " " << c.resultat.code;
    }
    // The two bytes reach the system layer unchanged, with nothing added around them.
    EXPECT_EQ(windows->envois.back(), std::string("\x1b@"));
}

TEST(TransportSpouleur, UnArretAnnuleLEcritureEnCours)
{
    auto windows = std::make_shared<WindowsScripte>();
    windows->bloquer = true;
    SpouleurPrinterTransport transport(windows);
    Async::StopSource arret;
    // `annule` can be a plain bool because it is written before this atomic and read only once
    // this one is seen true.
    std::atomic<bool> fini = false;
    bool annule = false;
    // The coroutine uses its captures through this lambda object, so the lambda and the locals it
    // refers to must live until `fini` is true.
    auto suivre = [&]() -> Async::Task<> {
        try {
            co_await transport.envoyer({.liaison = LiaisonWindows::portCom, .nom = u"COM5"_s, .libelle = u"COM5"_s}, "x", arret.token());
        } catch (const Async::Cancelled &) {
            annule = true;
        }
        fini = true;
    };
    Async::launch(suivre());
    // Stopping earlier could cancel the send before any write began, which would not test the
    // interruption of a running one.
    ASSERT_TRUE(Testing::waitUntil([&] { return windows->bloqueEnCours.load(); }));
    EXPECT_FALSE(fini);
    arret.requestStop();
    ASSERT_TRUE(Testing::waitUntil([&] { return fini.load(); }));
    // Two separate facts: the stop reached the blocked write, and the caller then saw a
    // cancellation instead of a printer error.
    EXPECT_TRUE(windows->annule);
    EXPECT_TRUE(annule);
}
