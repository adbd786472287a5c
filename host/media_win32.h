#pragma once

// Whether Windows can play media, behind plain C++ so that the implementation (media_win32_win.cpp)
// compiles without Qt: Qt Multimedia plays through Media Foundation, which editions without the
// media pack ("N" editions) lack.
namespace Kovalu::Host::Win32 {

// True when "mfplat.dll" loads by name; the library is freed again at once.
bool mediaFoundationSeCharge();

} // namespace Kovalu::Host::Win32
