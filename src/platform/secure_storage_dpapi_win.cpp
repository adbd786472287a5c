/*
 * Seals and opens byte strings with the current user's data-protection key: each call lends its
 * input to Windows without copying it, then copies the result out before Windows' own buffer is
 * freed.
 */
#include "platform/secure_storage_dpapi.h"

#include <stdexcept>

#include <windows.h>
#include <dpapi.h>

namespace Kovalu::Platform::Dpapi {

namespace {

// LocalFree accepts null, so the destructor also serves a refused call that left no buffer.
struct LocalBlob {
    DATA_BLOB blob{0, nullptr};
    ~LocalBlob() { LocalFree(blob.pbData); }
};

// Borrows the string's memory: `bytes` must outlive the blob.
DATA_BLOB input(const std::string &bytes)
{
    return DATA_BLOB{static_cast<DWORD>(bytes.size()),
                     reinterpret_cast<BYTE *>(const_cast<char *>(bytes.data()))};
}

std::string output(const DATA_BLOB &blob)
{
    return std::string(reinterpret_cast<const char *>(blob.pbData), blob.cbData);
}

} // namespace

std::string protect(const std::string &plain)
{
    DATA_BLOB in = input(plain);
    LocalBlob out;
    if (!CryptProtectData(&in, L"Kovalu", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob))
        throw std::runtime_error("CryptProtectData failed");
    return output(out.blob);
}

std::string unprotect(const std::string &sealed)
{
    DATA_BLOB in = input(sealed);
    LocalBlob out;
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob))
        throw std::runtime_error("CryptUnprotectData failed");
    return output(out.blob);
}

} // namespace Kovalu::Platform::Dpapi
