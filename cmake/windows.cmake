# The Windows build (cmake/mingw-w64.cmake): what Debian offers for mingw-w64 differs
# from the native build's packages.

# windows.h without its min/max macros; the rarely used headers come in only where a
# file includes them (commdlg.h, shellapi.h, mmsystem.h).
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)

# GoogleTest has no mingw build in Debian: built from the source in /usr/src/googletest
# (package googletest).
set(MO5_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${MO5_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# (it defines GTest::gtest and GTest::gtest_main itself)

# The screenshot tests' PNG decoder: zlib linked in, as everything else is.
set(ZLIB_USE_STATIC_LIBS ON)

# A test of the Windows build: the whole program in one Wine process (one start instead
# of one per test case).
function(mo5_windows_test name target)
  add_test(NAME ${name} COMMAND ${target} ${ARGN})
endfunction()
