/*
 * Turns raw printer facts into what the user sees and what gets saved. Saved addresses go both
 * ways: adresse() writes a prefix and a name, and depuisAdresse() reads them back for one system,
 * refusing the other's prefixes. Serial devices found by the system pass through
 * portDepuisPeripherique(), which rejects non-candidates and picks a label. Listings then go
 * through trierImprimantesWindows(), which drops virtual printers and orders the rest by
 * rangImprimante(), itself built on word lists matched against names. The message functions choose
 * the French text for a failed send by link kind first, then by code. Nothing here keeps state
 * between calls.
 */
#include "platform/imprimantes.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>

namespace Kovalu::Platform {

namespace {

const QString kWindows = QStringLiteral("windows:");
const QString kCom = QStringLiteral("com:");
const QString kCups = QStringLiteral("cups:");
const QString kSerie = QStringLiteral("serie:");

// Plain case-sensitive substring test: callers lower the text first, so the words in the lists
// must be lower case too.
bool contientUnDe(const QString &texte, const auto &mots)
{
    return std::any_of(std::begin(mots), std::end(mots), [&](const char *mot) { return texte.contains(QLatin1String(mot)); });
}

// Reached through a print queue rather than a raw port; both the ticket test and the rank depend
// on this split.
bool installee(LiaisonWindows liaison)
{
    return liaison == LiaisonWindows::spouleur || liaison == LiaisonWindows::cups;
}

QString prefixe(LiaisonWindows liaison)
{
    // There is no default, so a new link kind needs its own prefix here and a matching branch in
    // depuisAdresse().
    switch (liaison) {
    case LiaisonWindows::spouleur:
        return kWindows;
    case LiaisonWindows::portCom:
        return kCom;
    case LiaisonWindows::cups:
        return kCups;
    case LiaisonWindows::serie:
        return kSerie;
    }
    return {};
}

} // namespace

SystemeImprimantes systemeCourant()
{
#ifdef Q_OS_WIN
    return SystemeImprimantes::windows;
#else
    return SystemeImprimantes::posix;
#endif
}

// Only the link and the name survive saving: a spooler printer named "POS-58" becomes
// "windows:POS-58". Label, driver and state must be supplied again when it is read back.
QString ImprimanteWindows::adresse() const
{
    return prefixe(liaison) + nom;
}

QString ImprimanteWindows::description() const
{
    // Serial links return early, so their friendly name in `port` and their offline flag are never
    // shown.
    if (serie())
        return (bluetooth ? QStringLiteral("Bluetooth · ") : QStringLiteral("Port série · ")) + nom;
    // Yields for instance "Installée dans Windows · port USB001 · hors ligne".
    QStringList parties{liaison == LiaisonWindows::spouleur ? QStringLiteral("Installée dans Windows")
                                                            : QStringLiteral("Installée sur cet ordinateur")};
    if (liaison == LiaisonWindows::spouleur && !port.isEmpty())
        parties << QStringLiteral("port ") + port;
    if (horsLigne)
        parties << QStringLiteral("hors ligne");
    return parties.join(QStringLiteral(" · "));
}

bool ImprimanteWindows::memeQue(const ImprimanteWindows &autre) const
{
    // Label, port, driver and offline state are left out on purpose of the comparison: a printer
    // that was switched off between two listings still matches, where operator== would not.
    return liaison == autre.liaison && nom.compare(autre.nom, Qt::CaseInsensitive) == 0;
}

QString ImprimanteWindows::texte() const
{
    return QStringLiteral("ImprimanteWindows(") + adresse() + QStringLiteral(", ") + libelle + u')';
}

std::optional<ImprimanteWindows> ImprimanteWindows::depuisAdresse(const QString &adresse,
                                                                  const std::optional<QString> &libelle,
                                                                  SystemeImprimantes systeme)
{
    // Stays empty unless a branch below accepts the address.
    std::optional<ImprimanteWindows> resultat;
    if (systeme == SystemeImprimantes::windows) {
        // A blank name is refused, but an accepted one is kept untrimmed, because it must equal
        // the queue's name exactly.
        if (adresse.startsWith(kWindows) && !adresse.mid(kWindows.size()).trimmed().isEmpty())
            resultat = ImprimanteWindows{.liaison = LiaisonWindows::spouleur, .nom = adresse.mid(kWindows.size())};
        else if (adresse.startsWith(kCom)) {
            // The port is rebuilt from its number, so "com:com05" gives the name "COM5" and its
            // adresse() is then "com:COM5".
            if (const auto port = portComDansTexte(adresse.mid(kCom.size())))
                resultat = ImprimanteWindows{.liaison = LiaisonWindows::portCom, .nom = *port};
        }
    } else {
        // Queues follow the spooler's rule. A serial path must start with /dev/ and hold no
        // "/../": "serie:/dev/ttyUSB0" is accepted, "serie:/dev/../tmp/x" is not.
        if (adresse.startsWith(kCups) && !adresse.mid(kCups.size()).trimmed().isEmpty())
            resultat = ImprimanteWindows{.liaison = LiaisonWindows::cups, .nom = adresse.mid(kCups.size())};
        else if (adresse.startsWith(kSerie + QStringLiteral("/dev/")) && !adresse.contains(QLatin1String("/../")))
            resultat = ImprimanteWindows{.liaison = LiaisonWindows::serie, .nom = adresse.mid(kSerie.size())};
    }
    if (resultat)
        resultat->libelle = libelle.value_or(resultat->nom);
    return resultat;
}

// Despite the name, this accepts CUPS and serial addresses when `systeme` is posix.
bool ImprimanteWindows::estAdresseWindows(const QString &adresse, SystemeImprimantes systeme)
{
    return depuisAdresse(adresse, std::nullopt, systeme).has_value();
}

std::optional<QString> portComDansTexte(const QString &texte)
{
    // The word boundaries matter: "USB Serial (COM12)" matches, while "TELECOM3" and "COM1234" do
    // not.
    static const QRegularExpression motif(QStringLiteral("\\bCOM(\\d{1,3})\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto trouve = motif.match(texte);
    if (!trouve.hasMatch())
        return std::nullopt;
    // Going through an integer makes "com007" and "COM7" the same port.
    return QStringLiteral("COM") + QString::number(trouve.captured(1).toInt());
}

std::optional<QString> macBluetoothDansInstance(const QString &instance)
{
    // The address is the twelve digits between the last "&" and "_": an identifier ending in
    // "&0&001a2b3c4d5e_C00000000" gives "001A2B3C4D5E".
    static const QRegularExpression motif(QStringLiteral("&([0-9A-Fa-f]{12})_[0-9A-Fa-f]+$"));
    const auto trouve = motif.match(instance);
    if (!trouve.hasMatch())
        return std::nullopt;
    // Upper case, to match the keys of the Bluetooth name map.
    const QString mac = trouve.captured(1).toUpper();
    if (mac == QString(12, u'0'))
        return std::nullopt;
    return mac;
}

std::optional<ImprimanteWindows> portDepuisPeripherique(const QString &instance, const QString &nomConvivial,
                                                        const QString &nomPortRegistre,
                                                        const QMap<QString, QString> &nomsBluetooth)
{
    // The registry name decides; a device called "LPT1" there ends here.
    const auto port = portComDansTexte(nomPortRegistre);
    if (!port)
        return std::nullopt;
    const bool bluetooth = instance.toUpper().startsWith(QLatin1String("BTHENUM"));
    // The label starts as the friendly name, or the port when that is blank; a known Bluetooth
    // name replaces it below.
    QString libelle = nomConvivial.trimmed().isEmpty() ? *port : nomConvivial.trimmed();
    if (bluetooth) {
        static const QRegularExpression adresseNulle(QStringLiteral("&0{12}_[0-9A-Fa-f]+$"));
        // An empty `mac` has two causes, which the second pattern tells apart. An all-zero address
        // names no remote device, so the port is dropped; an identifier of another shape keeps the
        // port under its friendly name.
        const auto mac = macBluetoothDansInstance(instance);
        if (!mac && adresseNulle.match(instance).hasMatch())
            return std::nullopt;
        if (mac) {
            const QString nom = nomsBluetooth.value(*mac).trimmed();
            if (!nom.isEmpty())
                libelle = nom;
        }
    }
    return ImprimanteWindows{.liaison = LiaisonWindows::portCom,
                             .nom = *port,
                             .libelle = libelle,
                             .port = nomConvivial,
                             .bluetooth = bluetooth};
}

bool estImprimanteVirtuelle(const ImprimanteWindows &p)
{
    // Serial ports are exempt, so a friendly name never hides one.
    if (p.serie())
        return false;
    // Matched in name and driver together, so a renamed queue is still caught by its driver.
    static constexpr std::array mots{"pdf", "xps", "onenote", "fax", "print to", "document writer", "snagit"};
    if (contientUnDe((p.nom + u' ' + p.pilote).toLower(), mots))
        return true;
    if (p.liaison == LiaisonWindows::cups) {
        // A queue whose back end writes a file (cups-pdf, file:) prints nothing on paper.
        const QString uri = p.port.toLower();
        return uri.startsWith(QLatin1String("file:")) || uri.startsWith(QLatin1String("cups-pdf:")) || uri.contains(QLatin1String("pdf"));
    }
    // Windows ports are compared whole, after upper-casing, so a port that merely contains one of
    // these names stays.
    const QString port = p.port.toUpper();
    return port == QLatin1String("PORTPROMPT:") || port == QLatin1String("SHRFAX:") || port == QLatin1String("XPSPORT:") ||
           port == QLatin1String("NUL:");
}

bool ressembleAImprimanteTickets(const ImprimanteWindows &p)
{
    if (installee(p.liaison)) {
        static constexpr std::array mots{"pos",      "58",       "80",    "xp-",  "xprinter",  "tm-",     "thermal",
                                         "thermique", "receipt", "ticket", "text only", "texte seul", "zj-",  "zjiang",
                                         "goojprt",  "rongta",   "rpp",   "mtp",  "hprt",      "gprinter", "gp-",
                                         "bixolon",  "srp-",     "tsp",   "munbyn", "sewoo"};
        return contientUnDe((p.nom + u' ' + p.pilote).toLower(), mots);
    }
    // A label still holding a COM number means no device name was found, so the port gets the
    // benefit of the doubt. A named device must look like a printer: "MTP-2" passes, "Casque" does
    // not.
    if (p.bluetooth && !portComDansTexte(p.libelle))
        return ressembleAImprimante(p.libelle);
    return true;
}

bool ressembleAImprimante(const QString &nom)
{
    // An unnamed device is not taken for a printer.
    if (nom.isEmpty())
        return false;
    static constexpr std::array mots{"printer", "print", "imprim", "pos", "pt-", "pt2", "mtp", "mpt", "rpp",
                                     "xp-",     "thermal", "thermique", "zj-", "goojprt", "tm-", "58", "80"};
    return contientUnDe(nom.toLower(), mots);
}

int rangImprimante(const ImprimanteWindows &p)
{
    // Tested first, so an installed office printer ranks 3, behind even an unidentified wired port
    // at 2. Rank moves a printer down the list but never removes it.
    if (!ressembleAImprimanteTickets(p))
        return 3;
    if (installee(p.liaison))
        return 0;
    return p.bluetooth ? 1 : 2;
}

QList<ImprimanteWindows> trierImprimantesWindows(const QList<ImprimanteWindows> &imprimantes)
{
    QList<ImprimanteWindows> reelles;
    for (const auto &p : imprimantes)
        if (!estImprimanteVirtuelle(p))
            reelles << p;
    // Rank outweighs label: an installed "POS-58" (0) precedes a Bluetooth "MTP-2" (1), then a
    // wired "COM3" (2). Entries equal in both keep their listing order, because the sort is
    // stable.
    std::stable_sort(reelles.begin(), reelles.end(), [](const ImprimanteWindows &a, const ImprimanteWindows &b) {
        const int ra = rangImprimante(a);
        const int rb = rangImprimante(b);
        if (ra != rb)
            return ra < rb;
        return a.libelle.toLower() < b.libelle.toLower();
    });
    return reelles;
}

QString messageErreurWindows(const ImprimanteWindows &p, long code)
{
    const QString &L = p.libelle;
    const QString &P = p.nom;
    // The link comes first because one code means different things: 5 is a port held by other
    // software, an access refusal from the spooler, or a queue that rejects jobs.
    switch (p.liaison) {
    case LiaisonWindows::portCom:
    case LiaisonWindows::serie:
        if (code == 2 || code == 3)
            return QStringLiteral("Le port ") + P +
                   QStringLiteral(" n'existe plus. Rebranchez l'imprimante, ou appairez-la de nouveau, puis choisissez-la dans Paramètres.");
        if (code == 5)
            return QStringLiteral("Le port ") + P + QStringLiteral(" est déjà ouvert par un autre logiciel. Fermez-le, puis réessayez.");
        if (code == kPortInterditLinux)
            return QStringLiteral("Votre compte n'a pas le droit d'ouvrir le port ") + P +
                   QStringLiteral(". Ajoutez-le au groupe « dialout » (sudo usermod -aG dialout VOTRE_NOM), puis rouvrez votre session.");
        // Catches every other code, such as the 121 that a partial COM write reports.
        return QStringLiteral("L'imprimante ne répond pas sur ") + P +
               QStringLiteral(". Vérifiez qu'elle est allumée, proche de l'ordinateur, et qu'aucun autre logiciel n'utilise ce port.");
    case LiaisonWindows::spouleur:
        if (code == 1801)
            return QStringLiteral("L'imprimante « ") + L +
                   QStringLiteral(" » n'est plus installée dans Windows. Choisissez-la de nouveau dans Paramètres, puis Imprimante.");
        if (code == 5)
            return QStringLiteral("Windows refuse l'accès à l'imprimante « ") + L + QStringLiteral(" ».");
        // Code 0 means no error number is known, so the parenthesis is left out. The number is
        // filled in before the pieces are joined, so a "%1" inside a label is left alone.
        return QStringLiteral("Windows n'a pas pu envoyer le ticket à « ") + L + QStringLiteral(" »") +
               (code != 0 ? QStringLiteral(" (erreur %1)").arg(code) : QString()) +
               QStringLiteral(". Vérifiez qu'elle est allumée et branchée.");
    case LiaisonWindows::cups:
        // Both codes mean a vanished queue here, whereas the spooler branch gives its own text
        // only to 1801.
        if (code == 2 || code == 1801)
            return QStringLiteral("La file d'impression ") + P +
                   QStringLiteral(" n'existe plus. Choisissez l'imprimante de nouveau dans Paramètres, puis Imprimante.");
        if (code == 5)
            return QStringLiteral("La file d'impression ") + P +
                   QStringLiteral(" refuse le ticket. Vérifiez qu'elle accepte les travaux, puis réessayez.");
        return QStringLiteral("L'imprimante « ") + L + QStringLiteral(" » ne répond pas") +
               (code != 0 ? QStringLiteral(" (erreur %1)").arg(code) : QString()) +
               QStringLiteral(". Vérifiez qu'elle est allumée et branchée.");
    }
    return {};
}

// Any link but CUPS gets the Windows wording, which fits the spooler, the only sender that reports
// this outcome.
QString messageHorsConnexion(const ImprimanteWindows &p)
{
    if (p.liaison == LiaisonWindows::cups)
        return QStringLiteral("L'imprimante « ") + p.libelle +
               QStringLiteral(" » est arrêtée sur cet ordinateur. Relancez-la dans les réglages des imprimantes, puis réessayez.");
    return QStringLiteral("L'imprimante « ") + p.libelle +
           QStringLiteral(" » est réglée sur « Utiliser l'imprimante hors connexion » dans Windows. Ouvrez sa file d'attente et "
                          "décochez cette option.");
}

} // namespace Kovalu::Platform
