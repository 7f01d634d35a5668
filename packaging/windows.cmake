# What a Windows user installs: one folder with the three programs, the Qt
# DLLs and plugins they load, MinGW's runtime, Qt's Chinese translations and
# the readme. CPack packs it as a portable zip and as an installer (NSIS)
# with a Start-menu entry and an uninstaller.
install(TARGETS tintorello tintorello-cli tintorello-fetch RUNTIME DESTINATION .)

# The program's icon as Explorer, the Start menu and the installer show it:
# a .ico made from the pictures the logo's code draws (scripts/windows-check
# makes it with the Linux build's icon_files).
set(TINTORELLO_WINDOWS_ICON "" CACHE FILEPATH "The program's icon (.ico) for the executable and the installer")
if(TINTORELLO_WINDOWS_ICON)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/tintorello_icon.rc "1 ICON \"${TINTORELLO_WINDOWS_ICON}\"\n")
    target_sources(tintorello PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tintorello_icon.rc)
    set(CPACK_NSIS_MUI_ICON ${TINTORELLO_WINDOWS_ICON})
    set(CPACK_NSIS_MUI_UNIICON ${TINTORELLO_WINDOWS_ICON})
endif()

foreach(library IN ITEMS Core Gui Widgets Network)
    install(FILES $<TARGET_FILE:Qt6::${library}> DESTINATION .)
endforeach()
foreach(plugin IN ITEMS platforms:QWindowsIntegrationPlugin styles:QWindowsVistaStylePlugin
                        tls:QSchannelBackendPlugin)
    string(REPLACE ":" ";" plugin ${plugin})
    list(GET plugin 0 folder)
    list(GET plugin 1 target)
    install(FILES $<TARGET_FILE:Qt6::${target}> DESTINATION ${folder})
endforeach()
foreach(runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        find_file(path ${runtime} PATHS /usr/x86_64-w64-mingw32/lib NO_CACHE REQUIRED)
    endif()
    install(FILES ${path} DESTINATION .)
endforeach()
# The DLLs come with their debugging information, three times their size:
# the copies installed lose it, as the programs do.
install(CODE "set(strip \"${CMAKE_STRIP}\")")
install(CODE [[
    file(GLOB_RECURSE dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
    execute_process(COMMAND "${strip}" --strip-unneeded ${dlls} COMMAND_ERROR_IS_FATAL ANY)
]])
# Qt's own dialogs and buttons in Chinese; the files are the same on every system.
find_file(TINTORELLO_QT_ZH_CN qtbase_zh_CN.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${TINTORELLO_QT_ZH_CN} DESTINATION translations)
# Qt finds its plugins and translations beside the program, wherever the folder is.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n")
configure_file(${PROJECT_SOURCE_DIR}/src/update/readme.txt ${CMAKE_CURRENT_BINARY_DIR}/readme.txt NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf ${CMAKE_CURRENT_BINARY_DIR}/readme.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Tintorello)
set(CPACK_PACKAGE_VENDOR Dawnmoth)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tintorello colour picker")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TINTORELLO_MAKER_SITE})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGE_FILE_NAME tintorello-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tintorello)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tintorello)
set(CPACK_PACKAGE_EXECUTABLES tintorello Tintorello)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/packaging/copyright)
# A 64-bit installer for a 64-bit program (and for 64-bit Windows without
# its 32-bit part, as on a Wine without it).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME Tintorello)
set(CPACK_NSIS_PACKAGE_NAME Tintorello)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_INSTALLED_ICON_NAME tintorello.exe)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN tintorello.exe)
set(CPACK_STRIP_FILES ON)
# The installer's own name; the zip keeps the plain one.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows_cpack.cmake)
include(CPack)
