#pragma once

// A printer of this computer as the print service sees it, the address under which a chosen one is
// saved, and the rules that hide virtual printers and put ticket printers first. Pure logic on texts.
//   const auto p = ImprimanteWindows::depuisAdresse(u"windows:POS-58"_s, u"POS-58"_s, SystemeImprimantes::windows);
//   const auto liste = trierImprimantesWindows(co_await transport->lister());
// On Windows a printer is an installed spooler printer or a COM port; on Linux a CUPS queue or a
// serial device. The addresses of one system are not printers of the other.
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <stdexcept>

namespace Kovalu::Platform {

// posix: Linux (CUPS queues and serial devices).
enum class SystemeImprimantes { windows, posix };

// The system this build prints on.
SystemeImprimantes systemeCourant();

// How a printer is reached: spooler printer and COM port on Windows, CUPS queue and serial device
// (USB-serial, Bluetooth rfcomm) on Linux.
enum class LiaisonWindows { spouleur, portCom, cups, serie };

struct ImprimanteWindows {
    LiaisonWindows liaison = LiaisonWindows::spouleur;
    QString nom{};     // spooler or CUPS queue name, "COM" + number, or a device path
    QString libelle{}; // shown to the user
    QString port{};    // Windows port / CUPS device URI; a serial device's friendly name
    QString pilote{};  // driver (make and model); empty for a serial port
    bool horsLigne = false;
    bool bluetooth = false;

    bool operator==(const ImprimanteWindows &) const = default;

    QString adresse() const;
    QString description() const;
    // The same printer in two listings: same link kind, name equal ignoring case.
    bool memeQue(const ImprimanteWindows &autre) const;
    bool serie() const { return liaison == LiaisonWindows::portCom || liaison == LiaisonWindows::serie; }
    QString texte() const; // "ImprimanteWindows(" + address + ", " + label + ")"

    static std::optional<ImprimanteWindows> depuisAdresse(const QString &adresse,
                                                          const std::optional<QString> &libelle = std::nullopt,
                                                          SystemeImprimantes systeme = systemeCourant());
    static bool estAdresseWindows(const QString &adresse, SystemeImprimantes systeme = systemeCourant());
};

// "COM" + the number of the first \bCOM(\d{1,3})\b, case ignored, leading zeros dropped.
std::optional<QString> portComDansTexte(const QString &texte);
// The twelve upper-case hexadecimal digits of a Bluetooth address in a device instance identifier;
// nothing for the all-zero address.
std::optional<QString> macBluetoothDansInstance(const QString &instance);
// One present serial device, or nothing when it is not a printer candidate.
std::optional<ImprimanteWindows> portDepuisPeripherique(const QString &instance, const QString &nomConvivial,
                                                        const QString &nomPortRegistre,
                                                        const QMap<QString, QString> &nomsBluetooth);

bool estImprimanteVirtuelle(const ImprimanteWindows &imprimante);
bool ressembleAImprimanteTickets(const ImprimanteWindows &imprimante);
bool ressembleAImprimante(const QString &nom);
// 0 ticket-like installed printer, 1 ticket-like Bluetooth port, 2 other ticket-like port, 3 the rest.
int rangImprimante(const ImprimanteWindows &imprimante);
// Virtual printers removed, the rest by rank then label ignoring case.
QList<ImprimanteWindows> trierImprimantesWindows(const QList<ImprimanteWindows> &imprimantes);

// The French message of a transport failure with its system error code (Windows codes; the Linux
// transports give 2 for a missing device or queue, 5 for a busy or refused one, 1801 for a queue
// no longer installed, `kPortInterditLinux` for a serial device this user may not open, anything
// else for a printer that does not answer).
QString messageErreurWindows(const ImprimanteWindows &imprimante, long code);
// Outside the Windows codes: the device file's permissions refuse this user (not in "dialout").
inline constexpr long kPortInterditLinux = -13;
QString messageHorsConnexion(const ImprimanteWindows &imprimante);

// A transport failure; its message is for the user.
class ErreurImprimanteWindows : public std::runtime_error {
public:
    explicit ErreurImprimanteWindows(QString message)
        : std::runtime_error(message.toStdString()), _message(std::move(message))
    {
    }
    const QString &message() const { return _message; }

private:
    QString _message;
};

} // namespace Kovalu::Platform
