# What `cmake --install` puts where, and the packages CPack makes of it (make package):
# on Linux a .deb, on Windows mo5-windows.zip.

if(WIN32)
  # One folder, as a Windows user unpacks it: the programs, the demo and the examples
  # beside mo5.exe (its File dialog opens in the program's own folder), mo5.inc beside
  # mo5-asm.exe (which looks for it there) and a README with Windows line ends.
  set(windows_readme ${CMAKE_BINARY_DIR}/README.txt)
  configure_file(${PROJECT_SOURCE_DIR}/docs/README-windows.txt ${windows_readme} @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS mo5 mo5-run mo5-asm mo5-dis RUNTIME DESTINATION .)
  install(FILES ${DEMO_SNAPSHOT} ${EXAMPLE_SNAPSHOTS} ${PROJECT_SOURCE_DIR}/tools/mo5-asm/mo5.inc ${windows_readme}
          DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME mo5-windows)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  include(GNUInstallDirs)
  # The desktop program opens its File dialog in its own directory, so it lives in a
  # directory of its own, with the demo there beside it; bin/mo5 is a link to it.
  set(program_dir ${CMAKE_INSTALL_LIBEXECDIR}/mo5)
  set(data_dir ${CMAKE_INSTALL_DATADIR}/mo5)
  set(links_dir ${CMAKE_BINARY_DIR}/install-links)
  file(MAKE_DIRECTORY ${links_dir})
  file(RELATIVE_PATH program_from_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${program_dir}/mo5)
  file(RELATIVE_PATH demo_from_program /prefix/${program_dir} /prefix/${data_dir}/demo.mr5)
  file(CREATE_LINK ${program_from_bin} ${links_dir}/mo5 SYMBOLIC)
  file(CREATE_LINK ${demo_from_program} ${links_dir}/demo.mr5 SYMBOLIC)
  # The examples beside the demo, and so in the File dialog too.
  set(example_links)
  foreach(example ${EXAMPLE_SNAPSHOTS})
    get_filename_component(example_name ${example} NAME)
    file(RELATIVE_PATH example_from_program /prefix/${program_dir} /prefix/${data_dir}/${example_name})
    file(CREATE_LINK ${example_from_program} ${links_dir}/${example_name} SYMBOLIC)
    list(APPEND example_links ${links_dir}/${example_name})
  endforeach()

  install(TARGETS mo5 RUNTIME DESTINATION ${program_dir})
  install(FILES ${links_dir}/demo.mr5 ${example_links} DESTINATION ${program_dir})
  install(FILES ${links_dir}/mo5 DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS mo5-run mo5-asm mo5-dis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # mo5-asm finds mo5.inc in ../share/mo5 from its own directory.
  install(FILES ${DEMO_SNAPSHOT} ${EXAMPLE_SNAPSHOTS} ${PROJECT_SOURCE_DIR}/tools/mo5-asm/mo5.inc
          DESTINATION ${data_dir})
  set(gtk_data ${PROJECT_SOURCE_DIR}/src/host/gtk/data)
  install(FILES ${gtk_data}/mo5.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${gtk_data}/mo5.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
  install(FILES ${gtk_data}/mo5-snapshot.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME mo5.xml)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Depends: from the libraries the programs link (dpkg-shlibdeps): GTK3, SDL2, the C
  # and C++ runtimes. The desktop entry, the icon and the MIME type are registered by
  # the triggers of the packages that own those caches.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
  set(MO5_PACKAGE_MAINTAINER "mo5 developers <mo5@localhost>" CACHE STRING "Maintainer of the .deb")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MO5_PACKAGE_MAINTAINER})
endif()

set(CPACK_PACKAGE_NAME mo5)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "emulator of the MO5, the French 6809 home computer")
set(CPACK_PACKAGE_DESCRIPTION "mo5 runs an MO5 restored from an MR5 snapshot, in real time: its
16-colour screen, its sound, its keyboard by key position, the game extension's
two joysticks and the light pen. mo5-run runs snapshots without a display
(screenshots, sound capture, scripted input); mo5-asm is a 6809 assembler that
writes MR5 snapshots. A demo snapshot is included.")
set(CPACK_STRIP_FILES ON)
include(CPack)
