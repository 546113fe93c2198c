# The Debian package that `cpack -G DEB` makes in the build folder, and
# the source tarball of `--target package_source`. On top of the install
# (KestrelInstall.cmake): the package installs the `kestrel` component
# and its own, `debian`, which a plain install leaves out.
include(${CMAKE_CURRENT_LIST_DIR}/KestrelSourceDate.cmake)

set(KESTREL_DEBIAN_REVISION 1
    CACHE STRING "The Debian revision of the package, after the version")
set(KESTREL_DEBIAN_VERSION ${PROJECT_VERSION}-${KESTREL_DEBIAN_REVISION})
string(TIMESTAMP KESTREL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# The package's own files: the changelog, gzipped as Debian wants it, the
# copyright in Debian's machine-readable form with LICENSE's text, and
# the lintian override of the one tag that concerns only uploads to
# Debian's archive.
set(data ${KESTREL_DATA_DIR})
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.Debian.in
               ${data}/changelog.Debian @ONLY)
kestrel_gzip(${data}/changelog.Debian changelog.Debian)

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

install(
  FILES ${data}/copyright ${data}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT debian
  EXCLUDE_FROM_ALL)
install(
  FILES ${PROJECT_SOURCE_DIR}/data/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME kestrel
  COMPONENT debian
  EXCLUDE_FROM_ALL)
kestrel_install_dirs(${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# cpack builds only what it packages, itself and on every core (see
# KestrelCPack.cmake.in), so neither it nor `--target package` waits for
# the tests.
set(CMAKE_SKIP_PACKAGE_ALL_DEPENDENCY ON)
configure_file(${PROJECT_SOURCE_DIR}/cmake/KestrelCPack.cmake.in
               ${PROJECT_BINARY_DIR}/KestrelCPack.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/KestrelCPack.cmake)
# The package's components: every install's and its own.
set(CPACK_INSTALL_CMAKE_PROJECTS
    ${PROJECT_BINARY_DIR}
    kestrel
    kestrel
    /
    ${PROJECT_BINARY_DIR}
    kestrel
    debian
    /)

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

# CPack's own source package would pack the working tree as it stands;
# its configuration goes out of the way of `package_source` below.
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE
    ${PROJECT_BINARY_DIR}/CMakeFiles/CPackSourceConfig.cmake)
include(CPack)

# The source tarball, kestrel-VERSION.tar.gz: the commit checked out,
# by git archive, with the commit's time on every file; refused while
# the tracked files differ from that commit.
add_custom_target(
  package_source
  COMMAND
    ${CMAKE_COMMAND} -DGIT=${GIT_EXECUTABLE} -DGZIP=${KESTREL_GZIP}
    -DSOURCE=${PROJECT_SOURCE_DIR} -DNAME=kestrel-${PROJECT_VERSION}
    -DOUTPUT=${PROJECT_BINARY_DIR}/kestrel-${PROJECT_VERSION}.tar.gz -P
    ${PROJECT_SOURCE_DIR}/cmake/KestrelSourceTarball.cmake
  VERBATIM)
