/*
 * Makes the Windows calls for the console, COM and the title bar's colour. The colour goes from
 * the registry through `barreTitreSombre` to the window manager, at start and again when a message
 * tells of a change.
 */
#include "systeme_win32.h"

#include "theme_barre_titre.h"

#include <cstdio>
#include <cwchar>
#include <iostream>

#include <windows.h>
#include <dwmapi.h>
#include <io.h>

namespace Kovalu::Host::Win32 {

namespace {

// Older SDK headers lack the name; the value is Windows 10 20H1's and later.
constexpr DWORD kImmersiveDarkMode = 20;

void rouvrirSurConsole(FILE *flux, int descripteur)
{
    FILE *rouvert = nullptr;
    // When the console cannot be reopened, the descriptor is made to share stdout's, which is why
    // the caller treats stdout before stderr.
    if (freopen_s(&rouvert, "CONOUT$", "w", flux) != 0)
        _dup2(_fileno(stdout), descripteur);
}

std::optional<std::uint32_t> lireAppsUseLightTheme()
{
    DWORD valeur = 0;
    DWORD taille = sizeof(valeur);
    // The type flag makes a value that is not a DWORD fail like a missing one, so both give
    // nothing.
    const LSTATUS lu = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                    L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &valeur, &taille);
    if (lu != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<std::uint32_t>(valeur);
}

} // namespace

void attacherConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent())
        return;
    if (!AllocConsole())
        return;
    rouvrirSurConsole(stdout, 1);
    rouvrirSurConsole(stderr, 2);
    std::ios::sync_with_stdio();
}

bool initialiserCom()
{
    // S_FALSE, for COM already entered in this mode, counts as success and needs its own
    // CoUninitialize. A thread already in another mode fails, and must not be undone.
    return SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void terminerCom()
{
    CoUninitialize();
}

void appliquerThemeSysteme(void *fenetre)
{
    // A value of 0 gives a dark bar and 1 a light one; an unreadable value gives nothing and
    // leaves the bar alone.
    const std::optional<bool> sombre = barreTitreSombre(lireAppsUseLightTheme());
    if (!sombre || !fenetre)
        return;
    // The attribute is read as a four-byte BOOL, so a C++ `bool` would have the wrong size.
    const BOOL valeur = *sombre ? TRUE : FALSE;
    DwmSetWindowAttribute(static_cast<HWND>(fenetre), kImmersiveDarkMode, &valeur, sizeof(valeur));
}

void suivreThemeSysteme(const void *message, void *fenetre)
{
    const auto *msg = static_cast<const MSG *>(message);
    // The filter sees the messages of the thread's other windows too; those are dropped here.
    if (!msg || msg->hwnd != static_cast<HWND>(fenetre))
        return;
    const bool couleurs = msg->message == WM_DWMCOLORIZATIONCOLORCHANGED;
    const auto *zone = reinterpret_cast<const wchar_t *>(msg->lParam);
    // `lParam` is a string only for WM_SETTINGCHANGE, and may be null even then, so both tests
    // must come before the comparison.
    const bool reglage = msg->message == WM_SETTINGCHANGE && zone && std::wcscmp(zone, L"ImmersiveColorSet") == 0;
    if (couleurs || reglage)
        appliquerThemeSysteme(fenetre);
}

} // namespace Kovalu::Host::Win32
