# What the Windows cross build needs beyond the toolchain file:
# - the target libraries built from Debian's source packages
#   (scripts/windows_libraries.py, cached under build/windows-libraries);
# - the build-time tools, built natively and imported from that build;
# - GoogleTest, built for the target from Debian's googletest sources;
# - the link settings that make naltokavri.exe self-contained.

set(KAVRI_WINDOWS_LIBRARIES "${CMAKE_SOURCE_DIR}/build/windows-libraries/prefix" CACHE PATH
    "Prefix of the Windows static libraries built from Debian's sources")
set(KAVRI_NATIVE_TOOLS "${CMAKE_SOURCE_DIR}/build/windows-tools/kavri-native-tools.cmake" CACHE FILEPATH
    "Export file of the native build of the build-time tools")

if(NOT EXISTS "${KAVRI_WINDOWS_LIBRARIES}/lib/libbrotlidec.a")
  message(FATAL_ERROR "Windows libraries missing in ${KAVRI_WINDOWS_LIBRARIES}: run `make windows`")
endif()
if(NOT EXISTS "${KAVRI_NATIVE_TOOLS}")
  message(FATAL_ERROR "native build-time tools missing (${KAVRI_NATIVE_TOOLS}): run `make windows`")
endif()
include("${KAVRI_NATIVE_TOOLS}")

# The same target names as the pkg-config ones of the Linux build, so the
# libraries' users need no second spelling.
function(kavri_import_static_libraries target)
  set(files "")
  foreach(name IN LISTS ARGN)
    set(file "${KAVRI_WINDOWS_LIBRARIES}/lib/lib${name}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: run `make windows`")
    endif()
    list(APPEND files "${file}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${KAVRI_WINDOWS_LIBRARIES}/include"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

kavri_import_static_libraries(PkgConfig::BROTLI brotlidec brotlienc brotlicommon)
kavri_import_static_libraries(PkgConfig::PCRE2 pcre2-8)
set_property(TARGET PkgConfig::PCRE2 APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)
# nlohmann/json is header-only; its Debian headers are linked into the prefix.
# A package file of our own lets find_package(nlohmann_json) find it there
# (Debian's would put all of /usr/include on the target's include path).
set(KAVRI_NLOHMANN_JSON_PACKAGE "${CMAKE_BINARY_DIR}/windows-packages/nlohmann_json")
file(WRITE "${KAVRI_NLOHMANN_JSON_PACKAGE}/nlohmann_jsonConfig.cmake" "\
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES \"${KAVRI_WINDOWS_LIBRARIES}/include\")
endif()
")
set(nlohmann_json_DIR "${KAVRI_NLOHMANN_JSON_PACKAGE}" CACHE PATH "nlohmann/json for the target" FORCE)

# Wide-character Win32 calls everywhere; Windows 7 declarations, newer calls
# looked up at run time.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
# The Windows build is optimised, and GCC 12's optimiser takes std::string
# members of brace-initialised tables for uninitialised (GCC bug 105562); the
# Linux debug and sanitizer builds keep that check.
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-maybe-uninitialized)
endif()
# libstdc++, libgcc and winpthread linked in: no DLL of ours beside the .exe.
add_link_options(-static)
# The PE header's time stamp (and with it the header checksum, and a DLL's
# export table stamp): GNU ld writes SOURCE_DATE_EPOCH there when it is set,
# else the clock. Every link gets the build's value on its command line, so a
# new value links again and no caller's environment is needed.
if(NOT KAVRI_SOURCE_DATE_EPOCH STREQUAL "")
  foreach(language C CXX)
    set(CMAKE_${language}_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${KAVRI_SOURCE_DATE_EPOCH}")
  endforeach()
endif()

# GoogleTest for the target from the sources that libgtest-dev installs. The
# suites run under wine; each suite is one test there, since starting wine
# per test case would cost seconds each.
macro(kavri_add_target_googletest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  include(GoogleTest)
  function(gtest_discover_tests target)
    add_test(NAME ${target} COMMAND ${target} --gtest_filter=-${KAVRI_WINDOWS_SKIPPED_TEST_CASES})
    # A wine prefix of the build's own, never the user's ~/.wine. The suites
    # share it, and the first one to start makes it: one at a time, so that
    # no two make it at once (the other checks run beside them).
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-unit-tests;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml="
      RESOURCE_LOCK wine-prefix-unit-tests
      TIMEOUT 600)
  endfunction()
endmacro()

# Test cases that run a program of the build machine: the native build-time
# tool itself, or a reference (openssl, python3) to compare with; wine cannot
# pipe through them. What they check is produced natively and is the same for
# both builds, and the native suites run them.
set(KAVRI_WINDOWS_SKIPPED_TEST_CASES
  "EmbedAssetsTool.*:RepairUtf8.AgreesWithPythonsDecoderOnShortSequences:FixtureTable.CarriesTheScriptHashAndNoPerPageHashes:EmbeddedTable.CarriesTheBundlesScriptHashAndNoPerPageHashes")
