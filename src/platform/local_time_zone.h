#pragma once

// Reading the local time zone once. Without TZ, the C library checks the system's zone file again
// for every local time Qt works out (a file status each time, a third of reading a live list of
// orders with their instants). Called at the start of the program, before any other thread:
// when TZ is not set, it names the system's zone file in it, which the C library then reads once
// and Qt still reads as the system's zone. A TZ already set is kept. Nothing to do on Windows.
//   Platform::readLocalTimeZoneOnce();   // first thing in main()
namespace Kovalu::Platform {

void readLocalTimeZoneOnce();

} // namespace Kovalu::Platform
