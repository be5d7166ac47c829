# The Windows build (cmake/mingw-w64.cmake): what Debian offers for mingw-w64 differs
# from the native build's packages.

# windows.h without its min/max macros; the rarely used headers come in only where a
# file includes them (commdlg.h, shellapi.h, mmsystem.h).
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)

# The release programs without the debug sections that the static runtime brings.
add_link_options($<$<CONFIG:Release,MinSizeRel>:-s>)

enable_language(RC)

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

# Gives every program of the directory and those below it the manifest
# (windows.manifest): UTF-8 names, the supported systems, DPI awareness, the common
# controls. Called once, when every target exists.
function(mo5_add_windows_manifest directory)
  set(resource ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows-manifest.rc)
  # The resource compiler does not tell which files the script reads.
  set_source_files_properties(${resource} DIRECTORY ${directory}
    PROPERTIES OBJECT_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows.manifest)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${resource})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    mo5_add_windows_manifest(${subdirectory})
  endforeach()
endfunction()
