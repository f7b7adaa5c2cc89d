# Helpers shared by every folder's CMakeLists.txt.

set(MERVEX_PCH_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtCore/QVariantMap> <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QByteArray>
    <QtCore/QDebug> <QtCore/QDateTime> <QtCore/QFile> <QtCore/QDir>)

# Warnings in the project's own code are errors (GCC, the compiler the project is built with; the clang build of
# fuzz/ keeps them warnings). Third-party headers are system includes and stay quiet.
option(MERVEX_WERROR "Treat warnings in the project's own code as errors" ON)
set(MERVEX_WARNING_FLAGS -Wall -Wextra -Wno-unused-parameter)
if(MERVEX_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND MERVEX_WARNING_FLAGS -Werror)
endif()

# mervex_warnings(<target> ...): the project's warning flags on the targets.
function(mervex_warnings)
    foreach(_t ${ARGN})
        target_compile_options(${_t} PRIVATE ${MERVEX_WARNING_FLAGS})
    endforeach()
endfunction()

# Shared subsystem libraries live in a folder of the program's own below the library folder, where the installed
# programs and the libraries themselves look for them.
if(MERVEX_SHARED_LIBS)
    set(MERVEX_LIBRARY_TYPE SHARED)
    set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}/vellichor;$ORIGIN")
else()
    set(MERVEX_LIBRARY_TYPE STATIC)
endif()

# mervex_library(<name> SOURCES ... [LINKS ...]): a static library, or a shared one with MERVEX_SHARED_LIBS.
function(mervex_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} ${MERVEX_LIBRARY_TYPE} ${ARG_SOURCES})
    if(MERVEX_SHARED_LIBS)
        install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vellichor)
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    mervex_warnings(${name})
    target_precompile_headers(${name} PRIVATE ${MERVEX_PCH_HEADERS})
endfunction()

# mervex_folder_library(<name> [LINKS ...]): one library of every source below the calling folder.
# Until the folder holds sources it is an interface library carrying the links, so dependants still configure.
function(mervex_folder_library name)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    set(_has_cpp OFF)
    foreach(_f ${_src})
        if(_f MATCHES "\\.cpp$")
            set(_has_cpp ON)
        endif()
    endforeach()
    if(_has_cpp)
        mervex_library(${name} SOURCES ${_src} LINKS ${ARG_LINKS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    endif()
endfunction()

# No test reaches the session bus of whoever runs the tests (their media players, their desktop), and none has the
# D-Bus library start a bus for its X display, which forks inside the many-threaded test and under the sanitizers
# could hang there: the session bus is an address where nobody listens. Tests that need a bus start their own.
set(MERVEX_NO_SESSION_BUS "DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/no-session-bus")
# The maker's web servers are a closed local port: no test reaches the internet (nor asks a name server) unless it
# names a server of its own.
set(MERVEX_NO_WEB
    "MERVEX_WEB_HOST=127.0.0.1:9;MERVEX_SUPPORT_DOMAIN=127.0.0.1:9;MERVEX_ACCOUNT_HOST=127.0.0.1:9;MERVEX_ACCOUNT_WEB_HOST=127.0.0.1:9")

# mervex_lean_links(): test and benchmark executables (and plug-ins) defined below the calling folder are linked
# without debugging information, unless MERVEX_TEST_DEBUG_INFO is ON or the target's MERVEX_KEEP_DEBUG_INFO is.
macro(mervex_lean_links)
    if(NOT MERVEX_TEST_DEBUG_INFO)
        add_link_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:MERVEX_KEEP_DEBUG_INFO>>>:-Wl,--strip-debug>)
    endif()
endmacro()

# mervex_timeout(<var> <seconds>): a test's time limit for this build (longer under the sanitizers).
function(mervex_timeout var seconds)
    math(EXPR _s "${seconds} * ${MERVEX_TIMEOUT_FACTOR}")
    set(${var} ${_s} PARENT_SCOPE)
endfunction()

# mervex_test(<name> SOURCES ... [LINKS ...]): a QtTest executable registered with CTest.
# Tests run offscreen with a private runtime folder (see scripts/test.sh).
function(mervex_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test mv_resources ${ARG_LINKS})
    mervex_warnings(${name})
    target_compile_definitions(${name} PRIVATE MERVEX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    mervex_timeout(_timeout 300)
    # A phone server a test opens on the program's own ports listens on the loopback address only.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;MERVEX_RECORD_POWER=1;MERVEX_RECORD_SOUND=1;MERVEX_SERVER_ADDRESS=127.0.0.1;${MERVEX_NO_WEB};${MERVEX_NO_SESSION_BUS}"
        TIMEOUT ${_timeout})
endfunction()

# mervex_full_leak_stacks(<test> ...): under the sanitizers, the tests walk every allocation's stack by the unwind
# tables (fast_unwind_on_malloc=0) rather than by frame pointers, which GLib and the toolkit are built without: a
# block allocated through g_malloc then names the frames that asked for it, so that GLib's kept blocks of its quark
# table are told from the program's own (scripts/sanitize.supp). Only for the tests that meet those blocks: the walk
# makes them two to four times slower.
function(mervex_full_leak_stacks)
    if(MERVEX_SANITIZE)
        set_property(TEST ${ARGN} PROPERTY ENVIRONMENT_MODIFICATION
            "LSAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
    endif()
endfunction()

# What every test on an X display carries in its environment. None of the program's windows draws with GL, and
# the toolkit's GL integration would load the system's GL driver (Mesa's DRI modules), whose own leaks and
# unloading differ from machine to machine. Power commands and the warning sound are only recorded, the maker's web
# servers are a closed local port and a phone server listens on the loopback address, as in every other test.
set(MERVEX_SCREEN_TEST_ENV
    "QT_XCB_GL_INTEGRATION=none;MERVEX_RECORD_POWER=1;MERVEX_RECORD_SOUND=1;MERVEX_SERVER_ADDRESS=127.0.0.1;${MERVEX_NO_WEB};${MERVEX_NO_SESSION_BUS}")

# mervex_screen_test(<name> [LANGUAGES]): the executable <name> as a test on a private X display (xvfb-run, label
# "screen"); without xvfb-run it runs offscreen and skips itself. scripts/check-tests.py holds every display test
# to this. With LANGUAGES it runs once per offered language (one per program translation source): <name> in
# English and <name>_<code> for each other, with MERVEX_SCREEN_LANGUAGE=<code> in its environment.
function(mervex_screen_test name)
    cmake_parse_arguments(ARG "LANGUAGES" "" "" ${ARGN})
    set(_codes en)
    if(ARG_LANGUAGES)
        file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/shell/translations/mervexsrv_*.ts)
        foreach(_ts ${_sources})
            string(REGEX REPLACE ".*/mervexsrv_([a-z]+)\\.ts$" "\\1" _code ${_ts})
            if(NOT _code STREQUAL "en")
                list(APPEND _codes ${_code})
            endif()
        endforeach()
    endif()
    find_program(XVFB_RUN xvfb-run)
    mervex_timeout(_timeout 120)
    foreach(_code ${_codes})
        set(_test ${name})
        if(NOT _code STREQUAL "en")
            set(_test ${name}_${_code})
        endif()
        if(XVFB_RUN)
            add_test(NAME ${_test} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
            set(_platform xcb)
        else()
            add_test(NAME ${_test} COMMAND ${name})
            set(_platform offscreen)
        endif()
        set_tests_properties(${_test} PROPERTIES LABELS screen TIMEOUT ${_timeout}
            ENVIRONMENT "QT_QPA_PLATFORM=${_platform};${MERVEX_SCREEN_TEST_ENV};MERVEX_SCREEN_LANGUAGE=${_code}")
    endforeach()
endfunction()

# mervex_bench(<name> SOURCES ... [LINKS ...]): a Google Benchmark executable; built, never run by CTest.
function(mervex_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LINKS})
    mervex_warnings(${name})
endfunction()

# mervex_test_folder([LINKS ...]): every test_*.cpp of the calling folder becomes one test executable.
function(mervex_test_folder)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    foreach(_t ${_tests})
        get_filename_component(_n ${_t} NAME_WE)
        mervex_test(${_n} SOURCES ${_t} LINKS ${ARG_LINKS})
    endforeach()
endfunction()

# mervex_bench_folder([LINKS ...]): every bench_*.cpp of the calling folder becomes one benchmark executable.
function(mervex_bench_folder)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB _benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench_*.cpp)
    foreach(_b ${_benches})
        get_filename_component(_n ${_b} NAME_WE)
        mervex_bench(${_n} SOURCES ${_b} LINKS ${ARG_LINKS})
    endforeach()
endfunction()
