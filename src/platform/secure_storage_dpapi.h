#pragma once

// The Windows data-protection key of the current user (DPAPI), kept free of Qt so it builds alone.
// Both throw std::runtime_error when Windows refuses (another user's data, a damaged blob).
#include <string>

namespace Kovalu::Platform::Dpapi {

std::string protect(const std::string &plain);
std::string unprotect(const std::string &sealed);

} // namespace Kovalu::Platform::Dpapi
