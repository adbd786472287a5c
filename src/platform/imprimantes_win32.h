#pragma once

// What Windows says of its printers and how a ticket's bytes reach one, in plain C++ (no Qt), so
// that the Win32 side builds on its own. The printer transport turns these into its printers and
// its French messages.
//   auto acces = Win32::accesSysteme();
//   const auto resultat = acces->envoyerPortCom(L"COM5", octets, jeton);   // on the print thread
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kovalu::Platform::Win32 {

struct ImprimanteInstallee {
    std::wstring nom;
    std::wstring port;
    std::wstring pilote;
    bool horsLigne = false; // work offline (Attributes 0x400) or reported offline (Status 0x80)
};

// One present device of the Ports class, as the device set-up interface gives it.
struct PeripheriqueSerie {
    std::wstring instance;
    std::wstring nomConvivial;
    std::wstring nomPort; // the registry's "PortName"
};

struct ResultatEnvoi {
    enum class Issue { envoye, echec, horsConnexion, arrete };
    Issue issue = Issue::envoye;
    unsigned long code = 0; // the system error code of a failure (0 when Windows gave none)
};

// Shared by the sending thread and the one that stops the send.
class Jeton {
public:
    virtual ~Jeton() = default;
    // `annuler` cancels the device work in progress: run at once when the stop came already,
    // else when it comes, until `liberer`.
    virtual void surArret(std::function<void()> annuler) = 0;
    // After it returns `annuler` is never called again: the handle may be closed.
    virtual void liberer() = 0;
    virtual bool arrete() const = 0;
};

class Acces {
public:
    virtual ~Acces() = default;
    // Each gives an empty list when Windows fails.
    virtual std::vector<ImprimanteInstallee> imprimantesInstallees() = 0;
    virtual std::vector<PeripheriqueSerie> peripheriquesSerie() = 0;
    // Paired and remembered devices, by the low 48 bits of their address in 12 upper-case digits.
    virtual std::map<std::wstring, std::wstring> nomsBluetooth() = 0;
    virtual ResultatEnvoi envoyerSpouleur(const std::wstring &nom, const std::string &octets, Jeton &jeton) = 0;
    // `nom` is "COM" + number.
    virtual ResultatEnvoi envoyerPortCom(const std::wstring &nom, const std::string &octets, Jeton &jeton) = 0;
};

// The real one (Windows builds only).
std::shared_ptr<Acces> accesSysteme();

} // namespace Kovalu::Platform::Win32
