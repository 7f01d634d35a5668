# Parsing Qt's and GoogleTest's headers is most of the compile time of a
# widget source or a test. Under Clang they are parsed once into a
# precompiled header per kind of target and shared (REUSE_FROM): one for the
# widget libraries, one for widget tests, one for plain tests, one for code
# that uses QtCore (with or without another Qt module beside it) and one
# with the standard library's headers for plain C++. The donors are
# empty libraries with the same flags as the targets that reuse their header;
# -Winvalid-pch turns a header the compiler would silently ignore into an
# error. GCC's precompiled headers of these are some 200 MB each and made the
# whole build slower, so GCC builds parse the headers as before.
#
# A source still includes what it uses: a build with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON checks that.

set(TINTORELLO_QT_HEADERS
    <QAction> <QApplication> <QComboBox> <QDir> <QFile> <QFileInfo> <QFrame>
    <QImage> <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QObject> <QPainter>
    <QPixmap> <QPointer> <QPushButton> <QScreen> <QString> <QTimer> <QToolButton>
    <QWidget> <QWindow>)
set(TINTORELLO_GTEST_HEADERS <gmock/gmock.h> <gtest/gtest.h>)
set(TINTORELLO_QT_TEST_HEADERS <QSignalSpy> <QTemporaryDir> <QTest>)
set(TINTORELLO_QT_CORE_HEADERS <QByteArray> <QCoreApplication> <QObject> <QString> <QStringList> <QTimer> <QVariant>)
set(TINTORELLO_STD_HEADERS <algorithm> <array> <cstdint> <optional> <string> <string_view> <vector>)

# A header is compiled either for a library or for a program, and Qt asks for
# position-independent code in both: every user of a shared header gets -fPIC.
set(TINTORELLO_PCH_OPTIONS -fPIC -Winvalid-pch)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(TINTORELLO_SHARED_HEADERS ON)
else()
    set(TINTORELLO_SHARED_HEADERS OFF)
endif()

function(tintorello_pch_donor name)
    cmake_parse_arguments(D "" "" "HEADERS;LIBS" ${ARGN})
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/pch_donor.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${name} PRIVATE ${D_LIBS} tintorello_warnings)
    target_compile_options(${name} PRIVATE ${TINTORELLO_PCH_OPTIONS})
    target_precompile_headers(${name} PRIVATE ${D_HEADERS})
endfunction()

if(TINTORELLO_SHARED_HEADERS)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch_donor.cpp CONTENT "// The precompiled headers' anchor.\n")
    tintorello_pch_donor(tintorello_pch_widgets HEADERS ${TINTORELLO_QT_HEADERS} LIBS Qt6::Widgets)
    # A header made with QtCore's definitions serves a target that also uses
    # QtGui, QtNetwork or QtDBus: Clang accepts definitions the header lacks.
    tintorello_pch_donor(tintorello_pch_qt_core HEADERS ${TINTORELLO_QT_CORE_HEADERS} LIBS Qt6::Core)
    tintorello_pch_donor(tintorello_pch_plain HEADERS ${TINTORELLO_STD_HEADERS})
    if(TINTORELLO_TESTS)
        find_package(GTest REQUIRED)
        tintorello_pch_donor(tintorello_pch_widget_tests
            HEADERS ${TINTORELLO_QT_HEADERS} ${TINTORELLO_QT_TEST_HEADERS} ${TINTORELLO_GTEST_HEADERS}
            LIBS Qt6::Widgets GTest::gtest GTest::gmock)
        # QtTest's headers without its definitions, which name each test's
        # own folder and would make the header differ from every test.
        target_include_directories(tintorello_pch_widget_tests PRIVATE
            $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
        tintorello_pch_donor(tintorello_pch_tests HEADERS ${TINTORELLO_GTEST_HEADERS} LIBS GTest::gtest GTest::gmock)
    endif()
endif()

# tintorello_reuse_headers(DONOR TARGET...): TARGETs compile with DONOR's
# precompiled header, where headers are shared.
function(tintorello_reuse_headers donor)
    if(NOT TINTORELLO_SHARED_HEADERS)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        target_precompile_headers(${target} REUSE_FROM ${donor})
        target_compile_options(${target} PRIVATE ${TINTORELLO_PCH_OPTIONS})
    endforeach()
endfunction()
