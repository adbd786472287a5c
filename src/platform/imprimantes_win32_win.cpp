/*
 * Lists printers, serial devices and Bluetooth names through Win32 calls, and sends a ticket's
 * bytes to a spooler queue or a COM port. Listings copy Windows' data into plain strings and give
 * an empty list when the first call fails. Both senders follow one order: open the handle,
 * register a cancel action on the token, write, release the token, then close the handle. That
 * order matters because a stop comes from another thread and acts on the same handle. The token is
 * asked once more at the end, so a stopped send reports `arrete` rather than the error its
 * cancellation caused.
 */
#include "platform/imprimantes_win32.h"

#include <windows.h>
#include <bluetoothapis.h>
#include <setupapi.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>

namespace Kovalu::Platform::Win32 {

namespace {

constexpr DWORD kEnumerer = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS; // 6
constexpr DWORD kTravailHorsConnexion = 0x400;                            // PRINTER_ATTRIBUTE_WORK_OFFLINE
constexpr DWORD kEtatHorsLigne = 0x80;                                    // PRINTER_STATUS_OFFLINE
constexpr DWORD kPause = 400;                                             // ms before the port closes
constexpr GUID kClassePorts = {0x4d36e978, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

// Windows may leave a text field null, and building a wstring from null is undefined behaviour.
std::wstring texte(const wchar_t *t)
{
    return t ? std::wstring(t) : std::wstring();
}

// Zero-filled native bytes, at least one.
std::vector<BYTE> tampon(size_t taille)
{
    // The minimum of one byte keeps data() usable as a buffer pointer even for an empty ticket.
    return std::vector<BYTE>(std::max<size_t>(taille, 1), 0);
}

ResultatEnvoi echec(unsigned long code)
{
    return {ResultatEnvoi::Issue::echec, code};
}

// Looked up by name in setupapi.dll, opened once.
using GetInstanceId = BOOL(WINAPI *)(HDEVINFO, PSP_DEVINFO_DATA, PWSTR, DWORD, PDWORD);
// Null when the library or the function is missing; callers must test it. The static result is
// shared by later calls, so the library stays loaded for as long as the pointer may be used.
GetInstanceId getDeviceInstanceId()
{
    static HMODULE setupapi = LoadLibraryW(L"setupapi.dll");
    static auto fonction =
        setupapi ? reinterpret_cast<GetInstanceId>(reinterpret_cast<void *>(GetProcAddress(setupapi, "SetupDiGetDeviceInstanceIdW"))) : nullptr;
    return fonction;
}

// The Bluetooth functions live in bthprops.cpl, absent from computers without Bluetooth.
struct Bluetooth {
    using First = HBLUETOOTH_DEVICE_FIND(WINAPI *)(const BLUETOOTH_DEVICE_SEARCH_PARAMS *, BLUETOOTH_DEVICE_INFO *);
    using Next = BOOL(WINAPI *)(HBLUETOOTH_DEVICE_FIND, BLUETOOTH_DEVICE_INFO *);
    using Close = BOOL(WINAPI *)(HBLUETOOTH_DEVICE_FIND);
    First first = nullptr;
    Next next = nullptr;
    Close close = nullptr;

    static const Bluetooth &charger()
    {
        // Loaded once, even with several threads calling. Without the library the three pointers
        // stay null, and nomsBluetooth() then returns an empty map.
        static const Bluetooth b = [] {
            Bluetooth r;
            if (HMODULE m = LoadLibraryW(L"bthprops.cpl")) {
                r.first = reinterpret_cast<First>(reinterpret_cast<void *>(GetProcAddress(m, "BluetoothFindFirstDevice")));
                r.next = reinterpret_cast<Next>(reinterpret_cast<void *>(GetProcAddress(m, "BluetoothFindNextDevice")));
                r.close = reinterpret_cast<Close>(reinterpret_cast<void *>(GetProcAddress(m, "BluetoothFindDeviceClose")));
            }
            return r;
        }();
        return b;
    }
};

std::wstring nomDuPort(HDEVINFO ensemble, SP_DEVINFO_DATA &peripherique)
{
    HKEY cle = SetupDiOpenDevRegKey(ensemble, &peripherique, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    // This call reports failure with INVALID_HANDLE_VALUE, not null; both are tested.
    if (!cle || cle == INVALID_HANDLE_VALUE)
        return {};
    // Windows is told of 512 of the 514 zeroed bytes. The last two stay zero, so a registry value
    // stored without its terminator still ends.
    std::vector<BYTE> valeur = tampon(514);
    DWORD taille = 512;
    DWORD type = 0;
    std::wstring nom;
    if (RegQueryValueExW(cle, L"PortName", nullptr, &type, valeur.data(), &taille) == ERROR_SUCCESS)
        nom = texte(reinterpret_cast<const wchar_t *>(valeur.data()));
    RegCloseKey(cle);
    return nom;
}

class AccesWindows final : public Acces {
public:
    std::vector<ImprimanteInstallee> imprimantesInstallees() override
    {
        DWORD besoin = 0;
        DWORD nombre = 0;
        // Called with no buffer, it fails by design and only gives the size needed; zero means
        // there is nothing to list.
        EnumPrintersW(kEnumerer, nullptr, 2, nullptr, 0, &besoin, &nombre);
        if (besoin == 0)
            return {};
        std::vector<BYTE> octets = tampon(besoin);
        // If the printers changed in between and the size no longer suffices, this fails and the
        // list is empty.
        if (!EnumPrintersW(kEnumerer, nullptr, 2, octets.data(), besoin, &besoin, &nombre))
            return {};
        // The structures' string pointers point into `octets`, so every text must be copied before
        // the buffer goes away.
        const auto *infos = reinterpret_cast<const PRINTER_INFO_2W *>(octets.data());
        std::vector<ImprimanteInstallee> liste;
        for (DWORD i = 0; i < nombre; ++i) {
            const PRINTER_INFO_2W &info = infos[i];
            if (!info.pPrinterName || !*info.pPrinterName)
                continue;
            // Offline here means either the user's setting or the reported status, while the check
            // made before sending looks at the setting alone.
            liste.push_back({texte(info.pPrinterName), texte(info.pPortName), texte(info.pDriverName),
                             (info.Attributes & kTravailHorsConnexion) != 0 || (info.Status & kEtatHorsLigne) != 0});
        }
        return liste;
    }

    std::vector<PeripheriqueSerie> peripheriquesSerie() override
    {
        HDEVINFO ensemble = SetupDiGetClassDevsW(&kClassePorts, nullptr, nullptr, DIGCF_PRESENT);
        if (ensemble == INVALID_HANDLE_VALUE)
            return {};
        std::vector<PeripheriqueSerie> liste;
        for (DWORD i = 0;; ++i) {
            SP_DEVINFO_DATA peripherique{};
            // Windows rejects the structure unless its size is set beforehand.
            peripherique.cbSize = sizeof(SP_DEVINFO_DATA);
            if (!SetupDiEnumDeviceInfo(ensemble, i, &peripherique))
                break;
            // A device is listed even if some of its texts could not be read; they stay empty.
            // portDepuisPeripherique() later drops those without a COM name.
            PeripheriqueSerie p;
            p.nomPort = nomDuPort(ensemble, peripherique);
            // One wide character is held back from the size given, so the text always ends in a
            // zero.
            std::vector<BYTE> convivial = tampon(1024);
            if (SetupDiGetDeviceRegistryPropertyW(ensemble, &peripherique, SPDRP_FRIENDLYNAME, nullptr, convivial.data(),
                                                  DWORD(convivial.size() - sizeof(wchar_t)), nullptr))
                p.nomConvivial = texte(reinterpret_cast<const wchar_t *>(convivial.data()));
            if (auto instanceId = getDeviceInstanceId()) {
                std::vector<wchar_t> instance(513, L'\0');
                if (instanceId(ensemble, &peripherique, instance.data(), 512, nullptr))
                    p.instance = instance.data();
            }
            liste.push_back(std::move(p));
        }
        SetupDiDestroyDeviceInfoList(ensemble);
        return liste;
    }

    std::map<std::wstring, std::wstring> nomsBluetooth() override
    {
        const Bluetooth &bt = Bluetooth::charger();
        // All three are needed: a search that could not be closed would leak its handle.
        if (!bt.first || !bt.next || !bt.close)
            return {};
        BLUETOOTH_DEVICE_SEARCH_PARAMS recherche{};
        recherche.dwSize = sizeof(recherche);
        recherche.fReturnAuthenticated = TRUE;
        recherche.fReturnRemembered = TRUE;
        recherche.fReturnUnknown = FALSE;
        recherche.fReturnConnected = TRUE;
        recherche.fIssueInquiry = FALSE; // only what Windows already knows, no radio wait
        recherche.cTimeoutMultiplier = 0;
        recherche.hRadio = nullptr;
        BLUETOOTH_DEVICE_INFO info{};
        info.dwSize = sizeof(info);
        HBLUETOOTH_DEVICE_FIND recherches = bt.first(&recherche, &info);
        if (!recherches)
            return {};
        std::map<std::wstring, std::wstring> noms;
        do {
            wchar_t cle[13] = {};
            // Only the low 48 bits hold the address. Padding and upper case must match what
            // macBluetoothDansInstance() extracts: 0x1A2B3C4D5E becomes "001A2B3C4D5E". The
            // thirteenth character is the terminator.
            std::swprintf(cle, 13, L"%012llX", static_cast<unsigned long long>(info.Address.ullLong & 0xFFFFFFFFFFFFull));
            noms[cle] = texte(info.szName);
            // Cleared for each device so that nothing of the previous one remains; the size has to
            // be set again afterwards.
            info = BLUETOOTH_DEVICE_INFO{};
            info.dwSize = sizeof(info);
        } while (bt.next(recherches, &info));
        bt.close(recherches);
        return noms;
    }

    ResultatEnvoi envoyerSpouleur(const std::wstring &nom, const std::string &octets, Jeton &jeton) override
    {
        HANDLE imprimante = nullptr;
        // OpenPrinterW takes a non-const string, hence the copy.
        std::wstring nomModifiable = nom;
        if (!OpenPrinterW(nomModifiable.data(), &imprimante, nullptr))
            return echec(GetLastError());
        const ResultatEnvoi resultat = envoyerOuvert(imprimante, octets, jeton);
        // Must precede ClosePrinter, or a late stop could abort through a closed handle. It also
        // runs when envoyerOuvert() returned before registering anything, so a token has to accept
        // a release without a prior `surArret`.
        jeton.liberer();
        ClosePrinter(imprimante);
        // Read after the release and ahead of the result: an aborted job would otherwise look like
        // a printer failure.
        if (jeton.arrete())
            return {ResultatEnvoi::Issue::arrete, 0};
        return resultat;
    }

    ResultatEnvoi envoyerPortCom(const std::wstring &nom, const std::string &octets, Jeton &jeton) override
    {
        // The device prefix is required from COM10 upwards and works for lower numbers too:
        // "COM12" opens as \\.\COM12.
        const std::wstring chemin = L"\\\\.\\" + nom;
        // Share mode 0 makes the opening exclusive. A port held by another program fails with code
        // 5, an absent one with code 2, and messageErreurWindows() has a text for each.
        HANDLE port = CreateFileW(chemin.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (port == INVALID_HANDLE_VALUE)
            return echec(GetLastError());
        // A stop cancels the write in progress; the port is closed here, once nothing uses it.
        jeton.surArret([port] { CancelIoEx(port, nullptr); });

        DCB reglage{};
        reglage.DCBlength = sizeof(DCB);
        // The present settings are read first, so that fields not set below keep the driver's
        // values. If they can't be read, the ticket is sent with the port as it stands.
        if (GetCommState(port, &reglage)) {
            reglage.BaudRate = CBR_9600;
            reglage.ByteSize = 8;
            reglage.Parity = NOPARITY;
            reglage.StopBits = ONESTOPBIT;
            // Windows supports only binary mode, so this must be set.
            reglage.fBinary = 1;
            reglage.fDtrControl = DTR_CONTROL_ENABLE;
            reglage.fRtsControl = RTS_CONTROL_ENABLE;
            reglage.fParity = 0;
            reglage.fDsrSensitivity = 0;
            reglage.fOutX = 0;
            reglage.fInX = 0;
            reglage.fAbortOnError = 0;
            SetCommState(port, &reglage);
        }
        // The write may take 10 s plus 3 ms per byte, so 2000 bytes get 16 s. At 9600 baud a byte
        // takes about 1 ms, which leaves room for a slow printer, yet a dead link can't block the
        // print thread for good.
        COMMTIMEOUTS delais{};
        delais.WriteTotalTimeoutMultiplier = 3;
        delais.WriteTotalTimeoutConstant = 10000;
        SetCommTimeouts(port, &delais);

        std::vector<BYTE> donnees = tampon(octets.size());
        std::memcpy(donnees.data(), octets.data(), octets.size());
        DWORD ecrits = 0;
        ResultatEnvoi resultat;
        // A write that runs out of time can still return success with fewer bytes, so the count is
        // checked as well and a short one becomes failure 121.
        if (!WriteFile(port, donnees.data(), DWORD(octets.size()), &ecrits, nullptr))
            resultat = echec(GetLastError());
        else if (ecrits != octets.size())
            resultat = echec(121);
        // After a stop, neither the flush nor the pause should hold up the closing. Otherwise the
        // flush waits for bytes still queued in the driver.
        if (!jeton.arrete()) {
            FlushFileBuffers(port);
            Sleep(kPause); // the printer takes in everything before the port closes
        }
        // From here the token can no longer call CancelIoEx. Closing first could let it act on a
        // handle value that Windows has since given to something else.
        jeton.liberer();
        CloseHandle(port);
        if (jeton.arrete())
            return {ResultatEnvoi::Issue::arrete, 0};
        return resultat;
    }

private:
    static ResultatEnvoi envoyerOuvert(HANDLE imprimante, const std::string &octets, Jeton &jeton)
    {
        // Asked before a document starts, because the spooler would accept the job and merely hold
        // it in the queue.
        if (horsConnexion(imprimante))
            return {ResultatEnvoi::Issue::horsConnexion, 0};
        // Local arrays, since DOC_INFO_1W wants writable strings; they must outlive both attempts
        // to start the document.
        wchar_t nomDocument[] = L"Ticket Kovalu";
        wchar_t brut[] = L"RAW";
        wchar_t xps[] = L"XPS_PASS";
        DOC_INFO_1W document{};
        document.pDocName = nomDocument;
        document.pOutputFile = nullptr;
        document.pDatatype = brut;
        if (StartDocPrinterW(imprimante, 1, reinterpret_cast<LPBYTE>(&document)) == 0) {
            document.pDatatype = xps; // a driver that refuses RAW takes the same bytes as XPS_PASS
            if (StartDocPrinterW(imprimante, 1, reinterpret_cast<LPBYTE>(&document)) == 0)
                return echec(GetLastError());
        }
        // A stop aborts the job; the handle is closed by the caller once nothing uses it.
        jeton.surArret([imprimante] { AbortPrinter(imprimante); });
        std::vector<BYTE> donnees = tampon(octets.size());
        std::memcpy(donnees.data(), octets.data(), octets.size());
        // The error is stored at once, because AbortPrinter below may overwrite the thread's last
        // error.
        std::optional<unsigned long> code;
        DWORD ecrits = 0;
        // The steps form a chain: the first failure skips the rest. A partial write counts as a
        // failure, so half a ticket is never reported as sent.
        if (!StartPagePrinter(imprimante))
            code = GetLastError();
        else if (!WritePrinter(imprimante, donnees.data(), DWORD(octets.size()), &ecrits) || ecrits != octets.size())
            code = GetLastError();
        else if (!EndPagePrinter(imprimante))
            code = GetLastError();
        if (code) {
            // Drops the started document, so a failed ticket doesn't stay in the queue and come
            // out later beside its reprint.
            AbortPrinter(imprimante);
            return echec(*code);
        }
        EndDocPrinter(imprimante);
        return {};
    }

    // Set to "Use printer offline" in Windows; a test that fails counts as online.
    static bool horsConnexion(HANDLE imprimante)
    {
        DWORD besoin = 0;
        // Asks for the size only, as with EnumPrintersW; a printer that gives none counts as
        // online and the send goes ahead.
        GetPrinterW(imprimante, 2, nullptr, 0, &besoin);
        if (besoin == 0)
            return false;
        std::vector<BYTE> octets = tampon(besoin);
        if (!GetPrinterW(imprimante, 2, octets.data(), besoin, &besoin))
            return false;
        return (reinterpret_cast<const PRINTER_INFO_2W *>(octets.data())->Attributes & kTravailHorsConnexion) != 0;
    }
};

} // namespace

// Each call makes a new object, which costs little: AccesWindows has no fields, and the loaded
// functions are shared statics.
std::shared_ptr<Acces> accesSysteme()
{
    return std::make_shared<AccesWindows>();
}

} // namespace Kovalu::Platform::Win32
