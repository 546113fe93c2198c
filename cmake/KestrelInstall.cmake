# What `cmake --install` puts in place, the Debian package that
# `cpack -G DEB` makes of it in the build folder, the source tarball of
# `--target package_source`, and the `uninstall` target.
include(GNUInstallDirs)

# The name of the desktop entry, the metainfo and the icon; it stays the
# same from release to release, as software centres know a program by it.
set(KESTREL_ID example.c_seed_b4903eeb.kestrel)
set(KESTREL_MAINTAINER "The Kestrel authors <kestrel@c-seed-b4903eeb.example>"
    CACHE STRING "The maintainer named in the Debian package and its changelog")
set(KESTREL_HOMEPAGE "https://c-seed-b4903eeb.example/kestrel"
    CACHE STRING "The project's home page, in the package and the metainfo")
set(KESTREL_SCREENSHOTS_URL
    "${KESTREL_HOMEPAGE}/docs"
    CACHE
      STRING
      "Where the metainfo's screenshots, the README's pictures, are published")
set(KESTREL_DEBIAN_REVISION 1
    CACHE STRING "The Debian revision of the package, after the version")
set(KESTREL_DEBIAN_VERSION ${PROJECT_VERSION}-${KESTREL_DEBIAN_REVISION})

# The time of the build, for the changelog, the release and every file
# of the packages: SOURCE_DATE_EPOCH if set, else the last commit, else
# (an unpacked source tarball, whose files all bear that time) the time
# of CMakeLists.txt.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KESTREL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(KESTREL_SOURCE_DATE_EPOCH "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(
      COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE KESTREL_SOURCE_DATE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT KESTREL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt
         KESTREL_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${KESTREL_SOURCE_DATE_EPOCH})
endif()
string(TIMESTAMP KESTREL_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP KESTREL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# The files made for the install: the man page, the changelog gzipped as
# Debian wants them (-n: no name, no time), the copyright in Debian's
# machine-readable form with LICENSE's text, the desktop entry and the
# metainfo.
set(data ${PROJECT_BINARY_DIR}/data)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.Debian.in
               ${data}/changelog.Debian @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/kestrel.desktop.in
               ${data}/${KESTREL_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/kestrel.metainfo.xml.in
               ${data}/${KESTREL_ID}.metainfo.xml @ONLY)

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
set(license_text "")
set(past_copyright OFF)
foreach(line IN LISTS license_lines)
  if(past_copyright)
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND license_text "\n ${line}")
  elseif(line MATCHES "^Copyright ")
    set(past_copyright ON)
  endif()
endforeach()
string(REGEX REPLACE "^\n \\." "" license_text "${license_text}")
file(
  WRITE ${data}/copyright.new
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kestrel
Upstream-Contact: ${KESTREL_MAINTAINER}
Source: ${KESTREL_HOMEPAGE}

Files: *
Copyright: ${KESTREL_COPYRIGHT}
License: Expat${license_text}
")
# Rewritten only when it changes, so that an unchanged one rebuilds nothing.
file(COPY_FILE ${data}/copyright.new ${data}/copyright ONLY_IF_DIFFERENT)

find_program(GZIP gzip REQUIRED)
set(gzipped)
foreach(pair IN ITEMS ${PROJECT_SOURCE_DIR}/man/kestrel.1:kestrel.1
                      ${data}/changelog.Debian:changelog.Debian)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(
    OUTPUT ${data}/${to}.gz
    COMMAND ${GZIP} -9n -c ${from} > ${data}/${to}.gz
    DEPENDS ${from}
    COMMENT "Compressing ${to}")
  list(APPEND gzipped ${data}/${to}.gz)
endforeach()
# Built with the program, so that building `kestrel` alone, as the
# README does, leaves everything the install needs.
add_custom_target(kestrel_data ALL DEPENDS ${gzipped})
add_dependencies(kestrel kestrel_data)

# Directories made by the install are given 0755 whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ
    OWNER_WRITE
    OWNER_EXECUTE
    GROUP_READ
    GROUP_EXECUTE
    WORLD_READ
    WORLD_EXECUTE)
set(kestrel_dirs
    ${CMAKE_INSTALL_BINDIR}
    ${CMAKE_INSTALL_MANDIR}/man1
    ${CMAKE_INSTALL_DOCDIR}/docs
    ${CMAKE_INSTALL_DATADIR}/applications
    ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(lang IN LISTS KESTREL_LINGUAS)
  list(APPEND kestrel_dirs ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()

# What this install puts in place, for `uninstall`: the directories it
# is about to make, first, and once all is installed, the files.
configure_file(${PROJECT_SOURCE_DIR}/cmake/KestrelRecord.cmake.in
               ${PROJECT_BINARY_DIR}/KestrelRecord.cmake @ONLY)
install(CODE "set(kestrel_install_step before)")
install(SCRIPT ${PROJECT_BINARY_DIR}/KestrelRecord.cmake)

install(TARGETS kestrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack, `cmake --install --strip`) also drops the
# compiler's notes, as Debian's own packages do.
install(
  CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kestrel\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${data}/kestrel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${data}/copyright
              ${data}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, where it points to them.
install(
  FILES ${PROJECT_SOURCE_DIR}/docs/terminal.png
        ${PROJECT_SOURCE_DIR}/docs/page.png ${PROJECT_SOURCE_DIR}/docs/phone.png
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/data/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kestrel)
install(FILES ${data}/${KESTREL_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/${KESTREL_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/kestrel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KESTREL_ID}.svg)
kestrel_install_catalogues()

# Last, the record of what was installed. `cmake --build BUILD --target
# uninstall` takes it back.
install(CODE "set(kestrel_install_step after)")
install(SCRIPT ${PROJECT_BINARY_DIR}/KestrelRecord.cmake)
configure_file(${PROJECT_SOURCE_DIR}/cmake/KestrelUninstall.cmake.in
               ${PROJECT_BINARY_DIR}/KestrelUninstall.cmake @ONLY)
add_custom_target(
  uninstall COMMAND ${CMAKE_COMMAND} -P
                    ${PROJECT_BINARY_DIR}/KestrelUninstall.cmake)

# cpack builds only what it packages, itself and on every core (see
# KestrelCPack.cmake.in), so neither it nor `--target package` waits for
# the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_SKIP_PACKAGE_ALL_DEPENDENCY ON)
configure_file(${PROJECT_SOURCE_DIR}/cmake/KestrelCPack.cmake.in
               ${PROJECT_BINARY_DIR}/KestrelCPack.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/KestrelCPack.cmake)

# A plain `cpack` or `--target package` makes the Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR "The Kestrel authors")
set(CPACK_PACKAGE_CONTACT "${KESTREL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "terminal tutor: multiply without the multiplication tables")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KESTREL_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT
)# kestrel_<version>-<revision>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KESTREL_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTREL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description; CPack puts the summary above it and indents it
# as the control file wants.
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrel teaches you to multiply a number of up to six digits by 11, 12,
6, 7, 5, 9, 8, 4 or 3 without knowing the multiplication tables. Each
multiplier has one rule that builds the product digit by digit from the
right. After an introduction you drill a rule on a 40x25 text screen:
you type a number, then the value the rule gives for every position,
helped by hint marks, until you have done it twice in a row without a
mistake. It runs in any terminal that can place the cursor, with or
without colours.")

# The source tarball, kestrel-VERSION.tar.gz: the sources as they stand,
# without the version control, the build folders, the npm packages and
# editors' backups.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME kestrel-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\\\\\1" source_re
                     "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
    "^${source_re}/(\\\\.git|build[^/]*|web/node_modules|\\\\.cache)(/|$)"
    "\\\\.swp$" "~$")

include(CPack)
