/*
 * Tests for Media Foundation by loading its library, then releases the reference it took.
 */
#include "media_win32.h"

#include <windows.h>

namespace Kovalu::Host::Win32 {

bool mediaFoundationSeCharge()
{
    HMODULE bibliotheque = LoadLibraryW(L"mfplat.dll");
    if (!bibliotheque)
        return false;
    FreeLibrary(bibliotheque);
    return true;
}

} // namespace Kovalu::Host::Win32
