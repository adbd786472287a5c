/*
 * Checks, on values built in the test itself, how printers are addressed, recognised, ranked,
 * described and named in error messages. The small builders make an entry, a test passes it to one
 * of the functions of the header, and the result is compared with a literal. The system is an
 * argument of the address functions, so the Windows and the POSIX rules are both checked in the
 * same build. The tests share no changing state and can run in any order.
 */
#include "platform/imprimantes.h"

#include <gtest/gtest.h>

using namespace Kovalu::Platform;
using namespace Qt::StringLiterals;

namespace {

constexpr auto W = SystemeImprimantes::windows;
constexpr auto L = SystemeImprimantes::posix;

// The name doubles as the label. A test that must tell the two apart changes `libelle` afterwards,
// as the error message test does.
ImprimanteWindows installee(const QString &nom, const QString &pilote = {}, const QString &port = {})
{
    return {.liaison = LiaisonWindows::spouleur, .nom = nom, .libelle = nom, .port = port, .pilote = pilote};
}

// Name and label are separate here because a port's label is often a device or paired name. Driver
// and system port stay empty.
ImprimanteWindows com(const QString &nom, const QString &libelle, bool bluetooth = false)
{
    return {.liaison = LiaisonWindows::portCom, .nom = nom, .libelle = libelle, .bluetooth = bluetooth};
}

// Keeps the order of the list, so one comparison checks both which entries were kept and how they
// were sorted.
QStringList libelles(const QList<ImprimanteWindows> &liste)
{
    QStringList l;
    for (const auto &p : liste)
        l << p.libelle;
    return l;
}

} // namespace

TEST(ImprimantesTest, AdressesEtDepuisAdresse)
{
    EXPECT_EQ(installee(u"POS-58"_s).adresse(), u"windows:POS-58"_s);
    EXPECT_EQ(com(u"COM5"_s, u"COM5"_s).adresse(), u"com:COM5"_s);
    // The debug text is the address, then the label. Here they look alike because the builder
    // copies the name into the label.
    EXPECT_EQ(installee(u"POS-58"_s).texte(), u"ImprimanteWindows(windows:POS-58, POS-58)"_s);

    struct Cas {
        QString adresse;
        SystemeImprimantes systeme;
        std::optional<QString> nom; // nothing: not an address of that system
        // Only rows with another link spell it out. In rejected rows it is never read, because the
        // loop moves on before comparing it.
        LiaisonWindows liaison = LiaisonWindows::spouleur;
    };
    // A COM name is normalised while a spooler name is kept as written: "com:com07" gives COM7,
    // but " Caisse " keeps its spaces. A name of spaces alone is still rejected. For serial
    // devices the /dev/ prefix is needed but not enough, since a path that climbs out with ".." is
    // refused.
    const QList<Cas> cas{
        {u"windows:POS-58"_s, W, u"POS-58"_s},
        {u"windows: Caisse "_s, W, u" Caisse "_s}, // untrimmed
        {u"windows:   "_s, W, std::nullopt},
        {u"windows:"_s, W, std::nullopt},
        {u"com:com07"_s, W, u"COM7"_s, LiaisonWindows::portCom},
        {u"com:COMPORT"_s, W, std::nullopt},
        {u"66:22:B4:01:9C:3F"_s, W, std::nullopt}, // a phone's Bluetooth address
        {u"cups:POS80"_s, W, std::nullopt},
        // A Linux build reads the other system's addresses as another kind of device.
        {u"windows:POS-58"_s, L, std::nullopt},
        {u"com:COM5"_s, L, std::nullopt},
        {u"cups:POS80"_s, L, u"POS80"_s, LiaisonWindows::cups},
        {u"cups: "_s, L, std::nullopt},
        {u"serie:/dev/ttyUSB0"_s, L, u"/dev/ttyUSB0"_s, LiaisonWindows::serie},
        {u"serie:ttyUSB0"_s, L, std::nullopt},
        {u"serie:/dev/../etc/passwd"_s, L, std::nullopt},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.adresse.toStdString());
        const auto p = ImprimanteWindows::depuisAdresse(c.adresse, std::nullopt, c.systeme);
        // The yes/no check and the parser must agree on each row, so a caller may use either one
        // to recognise an address.
        EXPECT_EQ(ImprimanteWindows::estAdresseWindows(c.adresse, c.systeme), c.nom.has_value());
        // An assertion rather than an expectation: past this point both optionals are full or both
        // are empty, which the dereferences below rely on.
        ASSERT_EQ(p.has_value(), c.nom.has_value());
        if (!p)
            continue;
        EXPECT_EQ(p->nom, *c.nom);
        // No label was passed, so the name stands in for it.
        EXPECT_EQ(p->libelle, *c.nom);
        EXPECT_EQ(p->liaison, c.liaison);
        // An address holds only the link and the name. The other fields must keep their defaults
        // instead of being made up.
        EXPECT_TRUE(p->port.isEmpty() && p->pilote.isEmpty() && !p->horsLigne && !p->bluetooth);
    }
    // A label given by the caller wins over the name taken from the address.
    EXPECT_EQ(ImprimanteWindows::depuisAdresse(u"windows:POS-58"_s, u"Caisse"_s, W)->libelle, u"Caisse"_s);
}

TEST(ImprimantesTest, PortsEtAdressesBluetoothDansLesTextes)
{
    EXPECT_EQ(portComDansTexte(u"Standard Serial over Bluetooth link (COM12)"_s), u"COM12"_s);
    // The letters COM must be followed by digits, so an ordinary word that starts with them is no
    // port.
    EXPECT_EQ(portComDansTexte(u"COMPORT"_s), std::nullopt);
    EXPECT_EQ(portComDansTexte(u"com3"_s), u"COM3"_s);
    EXPECT_EQ(portComDansTexte(u"COM0042"_s), std::nullopt); // four digits
    // Up to three digits are read and leading zeros dropped, so 004 becomes 4. The row above fails
    // on its digit count, although its value would be 42.
    EXPECT_EQ(portComDansTexte(u"COM004"_s), u"COM4"_s);

    // The braces also hold a run of twelve hexadecimal digits, 00805F9B34FB. The address wanted is
    // the run before "_C00000000", and it comes back in upper case.
    EXPECT_EQ(macBluetoothDansInstance(u"BTHENUM\\{00001101-0000-1000-8000-00805F9B34FB}_LOCALMFG&0002\\7&2A3B&0&66b4019c3f22_C00000000"_s),
              u"66B4019C3F22"_s);
    EXPECT_EQ(macBluetoothDansInstance(u"BTHENUM\\{00001101}\\7&2A3B&0&000000000000_00000003"_s), std::nullopt);
    EXPECT_EQ(macBluetoothDansInstance(u"USB\\VID_1A86&PID_7523\\5&1F2"_s), std::nullopt);
}

TEST(ImprimantesTest, PeripheriquesSerie)
{
    // The key has the form the instance parser returns: upper case, no separators. The spaces
    // around the name check that it is trimmed before it becomes a label.
    const QMap<QString, QString> noms{{u"66B4019C3F22"_s, u" MTP-II "_s}};
    const QString bt = u"BTHENUM\\{00001101}_LOCALMFG&0002\\7&2A3B&0&66B4019C3F22_C00000000"_s;

    // The address inside the instance, 66B4019C3F22, is looked up in the map and yields the label
    // expected below.
    const auto mtp = portDepuisPeripherique(bt, u"Standard Serial over Bluetooth link (COM6)"_s, u"COM6"_s, noms);
    ASSERT_TRUE(mtp);
    EXPECT_EQ(mtp->nom, u"COM6"_s);
    EXPECT_EQ(mtp->libelle, u"MTP-II"_s);
    // The friendly name is not lost when the paired name takes over the label: it moves to `port`.
    EXPECT_EQ(mtp->port, u"Standard Serial over Bluetooth link (COM6)"_s);
    EXPECT_TRUE(mtp->bluetooth);
    EXPECT_TRUE(ressembleAImprimanteTickets(*mtp));
    // A Bluetooth port that looks like a ticket printer ranks just after rank 0, which the sorting
    // test gives to an installed ticket printer.
    EXPECT_EQ(rangImprimante(*mtp), 1);
    EXPECT_EQ(mtp->description(), u"Bluetooth · COM6"_s);

    // The unbound serial service of a Bluetooth radio has an all-zero address.
    EXPECT_FALSE(portDepuisPeripherique(u"BTHENUM\\{00001101}\\7&2A3B&0&000000000000_00000003"_s, u"Lien série"_s, u"COM7"_s, noms));
    // Without a port name the device is no candidate.
    EXPECT_FALSE(portDepuisPeripherique(u"USB\\VID_1A86"_s, u"USB-SERIAL CH340"_s, u""_s, noms));

    // A friendly name made of spaces counts as missing, so the label falls back to the port name.
    const auto usb = portDepuisPeripherique(u"USB\\VID_1A86&PID_7523\\5&1F2"_s, u"  "_s, u"COM3"_s, {});
    ASSERT_TRUE(usb);
    EXPECT_EQ(usb->libelle, u"COM3"_s);
    EXPECT_FALSE(usb->bluetooth);
    EXPECT_EQ(usb->description(), u"Port série · COM3"_s);

    // A Bluetooth port without a paired name keeps the friendly name, which holds its port.
    const auto anonyme = portDepuisPeripherique(bt, u"Standard Serial over Bluetooth link (COM9)"_s, u"COM9"_s, {});
    ASSERT_TRUE(anonyme);
    EXPECT_TRUE(ressembleAImprimanteTickets(*anonyme));
    // Only the label differs from the entry that passed just above, so the label alone turns the
    // answer and sends the port to rank 3.
    ImprimanteWindows casque = *anonyme;
    casque.libelle = u"JBL Flip 5"_s;
    EXPECT_FALSE(ressembleAImprimanteTickets(casque));
    EXPECT_EQ(rangImprimante(casque), 3);
}

TEST(ImprimantesTest, VirtuellesRetireesEtRangs)
{
    // Twelve entries go in and six come out. The fifth has an ordinary name and driver, so only
    // its PORTPROMPT: port gives it away. Among the CUPS queues, the cups-pdf: and file: ports
    // mark the two that are dropped, while the usb: one stays.
    const QList<ImprimanteWindows> liste{
        installee(u"HP LaserJet Bureau"_s, u"HP Universal"_s, u"USB002"_s),
        installee(u"Microsoft Print to PDF"_s, u"Microsoft Print To PDF"_s, u"PORTPROMPT:"_s),
        installee(u"OneNote (Desktop)"_s, u"Send to Microsoft OneNote 16 Driver"_s, u"nul:"_s),
        installee(u"Fax"_s, u"Microsoft Shared Fax Driver"_s, u"SHRFAX:"_s),
        installee(u"Brother"_s, u"Brother HL"_s, u"PORTPROMPT:"_s),
        installee(u"Caisse"_s, u"POS-80C"_s, u"USB001"_s),
        com(u"COM3"_s, u"COM3"_s),
        com(u"COM6"_s, u"MTP-II"_s, true),
        installee(u"Xprinter"_s, u"XP-58"_s),
        {.liaison = LiaisonWindows::cups, .nom = u"PDF"_s, .libelle = u"PDF"_s, .port = u"cups-pdf:/"_s},
        {.liaison = LiaisonWindows::cups, .nom = u"Fichier"_s, .libelle = u"Fichier"_s, .port = u"file:/tmp/sortie"_s},
        {.liaison = LiaisonWindows::cups, .nom = u"TM-T20"_s, .libelle = u"TM-T20"_s, .port = u"usb://EPSON/TM-T20"_s},
    };
    // Rank comes first, not input order: the office printer opens the input and closes the result.
    // Xprinter precedes TM-T20 in the input but follows it here, as sorting by label would have
    // it.
    EXPECT_EQ(libelles(trierImprimantesWindows(liste)),
              (QStringList{u"Caisse"_s, u"TM-T20"_s, u"Xprinter"_s, u"MTP-II"_s, u"COM3"_s, u"HP LaserJet Bureau"_s}));
    // The name "Caisse" says nothing about tickets. The match comes from the driver, POS-80C.
    EXPECT_EQ(rangImprimante(installee(u"Caisse"_s, u"POS-80C"_s)), 0);
    EXPECT_EQ(rangImprimante(installee(u"HP LaserJet Bureau"_s, u"HP Universal"_s)), 3);
    // The port text that marks an installed printer as virtual has no such effect on a COM port.
    EXPECT_FALSE(estImprimanteVirtuelle({.liaison = LiaisonWindows::portCom, .nom = u"COM4"_s, .port = u"PORTPROMPT:"_s}));

    // Every heuristic word, on its own, makes a ticket printer.
    for (const char *mot : {"pos", "58", "80", "xp-", "xprinter", "tm-", "thermal", "thermique", "receipt", "ticket", "text only",
                            "texte seul", "zj-", "zjiang", "goojprt", "rongta", "rpp", "mtp", "hprt", "gprinter", "gp-", "bixolon",
                            "srp-", "tsp", "munbyn", "sewoo"})
        EXPECT_TRUE(ressembleAImprimanteTickets(installee(u"Caisse"_s, QString::fromLatin1(mot).toUpper()))) << mot;
    // This check takes a bare device name instead of a printer. It also accepts general words such
    // as "print" and "imprim", and the upper-case input shows that case does not matter.
    for (const char *mot : {"printer", "print", "imprim", "pos", "pt-", "pt2", "mtp", "mpt", "rpp", "xp-", "thermal", "thermique",
                            "zj-", "goojprt", "tm-", "58", "80"})
        EXPECT_TRUE(ressembleAImprimante(u"Appareil "_s + QString::fromLatin1(mot).toUpper())) << mot;
    EXPECT_FALSE(ressembleAImprimante(u""_s));
    EXPECT_FALSE(ressembleAImprimante(u"Galaxy Buds"_s));
}

TEST(ImprimantesTest, DescriptionsEtMemeImprimante)
{
    ImprimanteWindows horsLigne = installee(u"POS-58"_s, u"POS58"_s, u"USB001"_s);
    horsLigne.horsLigne = true;
    EXPECT_EQ(horsLigne.description(), u"Installée dans Windows · port USB001 · hors ligne"_s);
    // An empty port leaves out its whole section, separator included.
    EXPECT_EQ(installee(u"POS-58"_s).description(), u"Installée dans Windows"_s);
    EXPECT_EQ((ImprimanteWindows{.liaison = LiaisonWindows::serie, .nom = u"/dev/rfcomm0"_s, .bluetooth = true}).description(),
              u"Bluetooth · /dev/rfcomm0"_s);

    // Being the same printer depends on the link and the name without regard to case. A different
    // driver changes nothing, but the same name over another link is another printer.
    EXPECT_TRUE(installee(u"POS-58"_s).memeQue(installee(u"pos-58"_s, u"autre pilote"_s)));
    EXPECT_FALSE(installee(u"COM5"_s).memeQue(com(u"COM5"_s, u"COM5"_s)));
    // Plain equality is stricter than `memeQue`: a difference in case is enough to make two values
    // unequal.
    EXPECT_NE(installee(u"POS-58"_s), installee(u"pos-58"_s));
}

TEST(ImprimantesTest, MessagesDErreur)
{
    const auto p = installee(u"POS-58"_s);
    // The name stays POS-58 while the label becomes Caisse, so the expected texts show which of
    // the two a message uses.
    ImprimanteWindows etiquette = p;
    etiquette.libelle = u"Caisse"_s;
    const auto port = com(u"COM5"_s, u"MTP-II"_s, true);
    const ImprimanteWindows serie{.liaison = LiaisonWindows::serie, .nom = u"/dev/ttyUSB0"_s, .libelle = u"CH340"_s};
    const ImprimanteWindows cups{.liaison = LiaisonWindows::cups, .nom = u"TM20"_s, .libelle = u"Epson TM-T20"_s};
    struct Cas {
        ImprimanteWindows imprimante;
        long code;
        QString message;
    };
    // The same code can mean different things per link: 5 is a port held by other software, but a
    // refused access for an installed printer. A code without its own text is appended for
    // installed printers and CUPS queues, as in "(erreur 121)", and 0 adds nothing. Port messages
    // show the port name, never the label.
    const QList<Cas> cas{
        {port, 2, u"Le port COM5 n'existe plus. Rebranchez l'imprimante, ou appairez-la de nouveau, puis choisissez-la dans Paramètres."_s},
        {port, 3, u"Le port COM5 n'existe plus. Rebranchez l'imprimante, ou appairez-la de nouveau, puis choisissez-la dans Paramètres."_s},
        {port, 5, u"Le port COM5 est déjà ouvert par un autre logiciel. Fermez-le, puis réessayez."_s},
        {port, 121, u"L'imprimante ne répond pas sur COM5. Vérifiez qu'elle est allumée, proche de l'ordinateur, et qu'aucun autre logiciel n'utilise ce port."_s},
        {port, 0, u"L'imprimante ne répond pas sur COM5. Vérifiez qu'elle est allumée, proche de l'ordinateur, et qu'aucun autre logiciel n'utilise ce port."_s},
        {etiquette, 1801, u"L'imprimante « Caisse » n'est plus installée dans Windows. Choisissez-la de nouveau dans Paramètres, puis Imprimante."_s},
        {etiquette, 5, u"Windows refuse l'accès à l'imprimante « Caisse »."_s},
        {etiquette, 0, u"Windows n'a pas pu envoyer le ticket à « Caisse ». Vérifiez qu'elle est allumée et branchée."_s},
        {etiquette, 121, u"Windows n'a pas pu envoyer le ticket à « Caisse » (erreur 121). Vérifiez qu'elle est allumée et branchée."_s},
        {serie, 2, u"Le port /dev/ttyUSB0 n'existe plus. Rebranchez l'imprimante, ou appairez-la de nouveau, puis choisissez-la dans Paramètres."_s},
        {serie, 5, u"Le port /dev/ttyUSB0 est déjà ouvert par un autre logiciel. Fermez-le, puis réessayez."_s},
        {serie, kPortInterditLinux,
         u"Votre compte n'a pas le droit d'ouvrir le port /dev/ttyUSB0. Ajoutez-le au groupe « dialout » (sudo usermod -aG dialout VOTRE_NOM), puis rouvrez votre session."_s},
        {serie, 121, u"L'imprimante ne répond pas sur /dev/ttyUSB0. Vérifiez qu'elle est allumée, proche de l'ordinateur, et qu'aucun autre logiciel n'utilise ce port."_s},
        {cups, 1801, u"La file d'impression TM20 n'existe plus. Choisissez l'imprimante de nouveau dans Paramètres, puis Imprimante."_s},
        {cups, 121, u"L'imprimante « Epson TM-T20 » ne répond pas (erreur 121). Vérifiez qu'elle est allumée et branchée."_s},
    };
    for (const auto &c : cas) {
        // The same printer appears in several rows, so the trace needs the code as well to point
        // at one of them.
        SCOPED_TRACE(c.imprimante.texte().toStdString() + " " + std::to_string(c.code));
        EXPECT_EQ(messageErreurWindows(c.imprimante, c.code), c.message);
        // Looks at the expected text, which the line above ties to the real one. A serial or CUPS
        // user must not be told about Windows.
        if (c.imprimante.liaison == LiaisonWindows::serie || c.imprimante.liaison == LiaisonWindows::cups) {
            EXPECT_FALSE(c.message.contains(u"Windows"_s));
        }
    }
    EXPECT_EQ(messageHorsConnexion(etiquette),
              u"L'imprimante « Caisse » est réglée sur « Utiliser l'imprimante hors connexion » dans Windows. Ouvrez sa file d'attente et décochez cette option."_s);
    // The offline message has its own wording for a CUPS queue, since the option named above
    // belongs to Windows.
    EXPECT_FALSE(messageHorsConnexion(cups).contains(u"Windows"_s));
}
