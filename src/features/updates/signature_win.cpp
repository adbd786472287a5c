/*
 * Asks Windows to verify a file's Authenticode signature, without any dialog and with revocation
 * checked along the whole certificate chain.
 */
#include "features/updates/updates.h"

#include <windows.h>
#include <softpub.h>
#include <wintrust.h>

namespace Kovalu::Updates {

bool signatureValide(const QString &chemin)
{
    // Must outlive both WinVerifyTrust calls, since info keeps only a pointer to its characters.
    const std::wstring fichier = chemin.toStdWString();
    WINTRUST_FILE_INFO info{};
    info.cbStruct = sizeof(info);
    info.pcwszFilePath = fichier.c_str();
    WINTRUST_DATA donnees{};
    donnees.cbStruct = sizeof(donnees);
    donnees.dwUIChoice = WTD_UI_NONE;
    donnees.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    donnees.dwUnionChoice = WTD_CHOICE_FILE;
    donnees.pFile = &info;
    donnees.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG resultat = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &donnees);
    // The verify call keeps state data that this second call releases through the same structure;
    // the verdict is already saved in resultat.
    donnees.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &donnees);
    return resultat == ERROR_SUCCESS;
}

} // namespace Kovalu::Updates
