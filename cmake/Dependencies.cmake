# Every dependency comes from the system (scripts/setup installs them); nothing is fetched.
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Widgets Network Svg SvgWidgets SerialPort PrintSupport Multimedia Concurrent Test)
find_package(QCoro6 REQUIRED COMPONENTS Core Network)
find_package(Qt6Keychain REQUIRED)
find_package(ZXing REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

# Linux prints to CUPS queues (a USB thermal printer behind a raw queue).
if(NOT WIN32)
  find_package(Cups 2.2 REQUIRED)
endif()

find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY zint REQUIRED)
add_library(Zint::Zint UNKNOWN IMPORTED)
set_target_properties(Zint::Zint PROPERTIES
  IMPORTED_LOCATION "${ZINT_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${ZINT_INCLUDE_DIR}")

if(KOVALU_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KOVALU_BUILD_TESTS OR KOVALU_BUILD_DEMO_SERVER)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(KOVALU_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

qcoro_enable_coroutines()
