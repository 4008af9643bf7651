# Installation and the Debian package (`make package`), laid out as Debian
# keeps a program's parts (below the prefix, /usr for the package):
#   bin/chemterm                   the program; it finds its data in ../share/chemterm
#   share/chemterm/                the data files, the same on every architecture
#   share/man/man1/chemterm.1.gz   the manual page
#   share/doc/chemterm/            copyright (machine-readable) and changelog.gz
# On Windows the program simply stays beside its data files.

if(WIN32)
  install(TARGETS chemterm RUNTIME DESTINATION chemterm)
  install(FILES ${CHEMTERM_DATA_FILES} DESTINATION chemterm)
  return()
endif()

include(GNUInstallDirs)
# The program looks for its data in PREFIX/share/chemterm when it lies in
# PREFIX/bin (data/data_folder.cc): no launcher script, whose shell would
# have its own words to say (a removed working directory, for one).
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(WARNING "the program finds its data in ../share/chemterm from bin/: "
    "with CMAKE_INSTALL_BINDIR other than bin or CMAKE_INSTALL_DATADIR other than share, run it with --data")
endif()
set(CHEMTERM_DATA_DIR ${CMAKE_INSTALL_DATADIR}/chemterm)

install(TARGETS chemterm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped as Debian strips executables: besides the symbols, the .comment and
# .note sections, which only name the tools that built it. (CPack strips with
# CPACK_STRIP_FILES, `cmake --install` with --strip.)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_BINDIR}/chemterm\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${CHEMTERM_DATA_FILES} DESTINATION ${CHEMTERM_DATA_DIR})

# ---- Documents: the manual page, the copyright file, the changelog ----------

# The copyright notice and the licence text come from LICENSE, the contact from
# the CMake options: the copyright file in the machine-readable format.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE CHEMTERM_LICENSE)
if(NOT CHEMTERM_LICENSE MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE: no 'Copyright (c)' line followed by the licence text")
endif()
set(CHEMTERM_COPYRIGHT ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" CHEMTERM_LICENSE_TEXT)
# A licence paragraph: every line indented by one blank, empty lines as " .".
string(REPLACE "\n\n" "\n.\n" CHEMTERM_LICENSE_TEXT "${CHEMTERM_LICENSE_TEXT}")
string(REPLACE "\n" "\n " CHEMTERM_LICENSE_TEXT " ${CHEMTERM_LICENSE_TEXT}")

set(CHEMTERM_DOC_BUILD_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in
  ${CHEMTERM_DOC_BUILD_DIR}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
  ${CHEMTERM_DOC_BUILD_DIR}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/doc/chemterm.1 ${CHEMTERM_DOC_BUILD_DIR}/chemterm.1 COPYONLY)

# The latest changelog entry and the manual page name the version being built.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in CHEMTERM_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT CHEMTERM_CHANGELOG_TOP MATCHES "^chemterm \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog.in: the latest entry is not for version "
    "${PROJECT_VERSION}: ${CHEMTERM_CHANGELOG_TOP}")
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/doc/chemterm.1 CHEMTERM_MANUAL_TITLE REGEX "^\\.TH ")
if(NOT CHEMTERM_MANUAL_TITLE MATCHES "\"chemterm ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "doc/chemterm.1: the title line does not name chemterm ${PROJECT_VERSION}: "
    "${CHEMTERM_MANUAL_TITLE}")
endif()

# Compressed as Debian wants them: the most, and without the name and time of
# the file (gzip -n), so that the same sources give the same package.
find_program(CHEMTERM_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CHEMTERM_DOC_BUILD_DIR}/chemterm.1.gz ${CHEMTERM_DOC_BUILD_DIR}/changelog.gz
  COMMAND ${CHEMTERM_GZIP} -9nkf ${CHEMTERM_DOC_BUILD_DIR}/chemterm.1
  COMMAND ${CHEMTERM_GZIP} -9nkf ${CHEMTERM_DOC_BUILD_DIR}/changelog
  DEPENDS ${CHEMTERM_DOC_BUILD_DIR}/chemterm.1 ${CHEMTERM_DOC_BUILD_DIR}/changelog
  VERBATIM)
add_custom_target(chemterm_documents ALL
  DEPENDS ${CHEMTERM_DOC_BUILD_DIR}/chemterm.1.gz ${CHEMTERM_DOC_BUILD_DIR}/changelog.gz)

install(FILES ${CHEMTERM_DOC_BUILD_DIR}/chemterm.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CHEMTERM_DOC_BUILD_DIR}/copyright ${CHEMTERM_DOC_BUILD_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- The Debian package -------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chemterm)
set(CPACK_PACKAGE_VENDOR "chemterm developers")
set(CPACK_PACKAGE_CONTACT "chemterm developers <${CHEMTERM_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CHEMTERM_CONTACT_WEBSITE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "text-mode chemistry tool: molecular masses, compositions, element data")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "chemterm is a small console program for students. From a one-key menu it
gives the molecular mass of a formula typed as one word (Na2O, Al2(SO4)3,
CuSO4.5H2O), its percentage composition element by element, the list of all
118 elements with their molar masses, the properties of chosen elements
(melting and boiling point, group, period, density) and help screens.
From the shell it answers the same questions in one command, in plain text
or as JSON, for scripts and worksheets.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
# The exact library versions come from dpkg-shlibdeps (dpkg-dev), which CPack
# runs on the files that `file` says are executables.
find_program(CHEMTERM_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(CHEMTERM_FILE_UTILITY file)
if(CHEMTERM_DPKG_SHLIBDEPS AND CHEMTERM_FILE_UTILITY)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")  # the C++ runtime is linked in
endif()
include(CPack)
