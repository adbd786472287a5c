# The Windows program and its installer, "Kovalu-Setup-<version>.exe", the file the update
# checker downloads and starts with Inno Setup's switches (/SILENT, /SUPPRESSMSGBOXES,
# /NORESTART, /CLOSEAPPLICATIONS, /LOG). Built by the "windows" workflow preset on a Windows
# machine with Qt for Windows (MinGW 64-bit), the other libraries built with the same compiler,
# Inno Setup 6 and CMake 3.27 or later:
#   cmake --workflow --preset windows
# The installation holds kovalu.exe and app.dll, the Qt libraries and plug-ins windeployqt gathers,
# and the DLLs of the other libraries the program links.
if(NOT WIN32)
  return()
endif()

install(TARGETS kovalu app RUNTIME DESTINATION . LIBRARY DESTINATION . ARCHIVE DESTINATION lib)
install(FILES $<TARGET_RUNTIME_DLLS:kovalu> DESTINATION .)

# windeployqt stands beside qmake in Qt's kit.
get_target_property(_qmake Qt6::qmake LOCATION)
get_filename_component(_qt_bin "${_qmake}" DIRECTORY)
find_program(KOVALU_WINDEPLOYQT windeployqt HINTS "${_qt_bin}" "${QT6_INSTALL_PREFIX}/bin" REQUIRED)
install(CODE "
  execute_process(
    COMMAND \"${KOVALU_WINDEPLOYQT}\" --release --no-translations --no-system-d3d-compiler --no-opengl-sw
            --dir \"\${CMAKE_INSTALL_PREFIX}\" \"\${CMAKE_INSTALL_PREFIX}/kovalu.exe\"
    COMMAND_ERROR_IS_FATAL ANY)
")

set(CPACK_GENERATOR INNOSETUP)
set(CPACK_PACKAGE_NAME "Kovalu")
set(CPACK_PACKAGE_VENDOR "Kovalu")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "Kovalu-Setup-${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kovalu")
set(CPACK_PACKAGE_EXECUTABLES "kovalu" "Kovalu")
set(CPACK_INNOSETUP_ICON_FILE "${PROJECT_SOURCE_DIR}/host/kovalu.ico")
set(CPACK_INNOSETUP_USE_MODERN_WIZARD ON)
set(CPACK_INNOSETUP_ARCHITECTURE x64)
set(CPACK_INNOSETUP_LANGUAGES french)
set(CPACK_INNOSETUP_CREATE_UNINSTALL_LINK ON)
include(CPack)
