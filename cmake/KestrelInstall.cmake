# What `cmake --install` puts in place, and the `uninstall` target that
# takes it back. The Debian package adds its own files to these
# (KestrelPackage.cmake).
#
# Install components: `kestrel`, the default, is the program and its
# data, in every install and in the package; `license` only a plain
# install's, as the package carries the licence in its copyright file;
# `debian` only the package's (KestrelPackage.cmake). Install rules added
# later land in `kestrel` by themselves; a directory they may make goes
# to kestrel_install_dirs() for `uninstall`.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/KestrelSourceDate.cmake)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME kestrel)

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
string(TIMESTAMP KESTREL_RELEASE_DATE "%Y-%m-%d" UTC)

# The files made for the install: the man page gzipped as Debian wants
# it (-n: no name, no time), the desktop entry and the metainfo.
set(KESTREL_DATA_DIR ${PROJECT_BINARY_DIR}/data)
set(data ${KESTREL_DATA_DIR})
configure_file(${PROJECT_SOURCE_DIR}/data/kestrel.desktop.in
               ${data}/${KESTREL_ID}.desktop.in @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/kestrel.metainfo.xml.in
               ${data}/${KESTREL_ID}.metainfo.xml.in @ONLY)
# Their texts in every language of po/, merged in as GNOME programs do.
list(TRANSFORM KESTREL_LINGUAS PREPEND ${PROJECT_SOURCE_DIR}/po/ OUTPUT_VARIABLE
                                                                 data_pos)
list(TRANSFORM data_pos APPEND .po)
add_custom_command(
  OUTPUT ${data}/${KESTREL_ID}.desktop
  COMMAND ${KESTREL_MSGFMT} --desktop -d ${PROJECT_SOURCE_DIR}/po --template
          ${data}/${KESTREL_ID}.desktop.in -o ${data}/${KESTREL_ID}.desktop
  DEPENDS ${data}/${KESTREL_ID}.desktop.in ${data_pos}
          ${PROJECT_SOURCE_DIR}/po/LINGUAS
  COMMENT "Translating the desktop entry"
  VERBATIM)
add_custom_command(
  OUTPUT ${data}/${KESTREL_ID}.metainfo.xml
  COMMAND
    ${KESTREL_MSGFMT} --xml -d ${PROJECT_SOURCE_DIR}/po --template
    ${data}/${KESTREL_ID}.metainfo.xml.in -o ${data}/${KESTREL_ID}.metainfo.xml
  DEPENDS ${data}/${KESTREL_ID}.metainfo.xml.in ${data_pos}
          ${PROJECT_SOURCE_DIR}/po/LINGUAS
  COMMENT "Translating the metainfo"
  VERBATIM)
add_custom_target(
  kestrel_data_translated ALL DEPENDS ${data}/${KESTREL_ID}.desktop
                                      ${data}/${KESTREL_ID}.metainfo.xml)
add_dependencies(kestrel kestrel_data_translated)

find_program(KESTREL_GZIP gzip REQUIRED)
# Gzips FROM into the data folder as TO.gz, built with the program, so
# that building `kestrel` alone, as the README does, leaves everything
# the install needs.
function(kestrel_gzip from to)
  add_custom_command(
    OUTPUT ${KESTREL_DATA_DIR}/${to}.gz
    COMMAND ${KESTREL_GZIP} -9n -c ${from} > ${KESTREL_DATA_DIR}/${to}.gz
    DEPENDS ${from}
    COMMENT "Compressing ${to}")
  string(MAKE_C_IDENTIFIER "kestrel_data_${to}" target)
  add_custom_target(${target} ALL DEPENDS ${KESTREL_DATA_DIR}/${to}.gz)
  add_dependencies(kestrel ${target})
endfunction()
kestrel_gzip(${PROJECT_SOURCE_DIR}/man/kestrel.1 kestrel.1)

# Directories made by the install are given 0755 whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ
    OWNER_WRITE
    OWNER_EXECUTE
    GROUP_READ
    GROUP_EXECUTE
    WORLD_READ
    WORLD_EXECUTE)

# The directories the install may make, relative to the prefix: the
# ones `uninstall` removes again once empty, if the install made them.
function(kestrel_install_dirs)
  set_property(GLOBAL APPEND PROPERTY KESTREL_INSTALL_DIRS ${ARGN})
endfunction()
kestrel_install_dirs(
  ${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_MANDIR}/man1
  ${CMAKE_INSTALL_DOCDIR}/docs
  ${CMAKE_INSTALL_DATADIR}/applications
  ${CMAKE_INSTALL_DATADIR}/metainfo
  ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(lang IN LISTS KESTREL_LINGUAS)
  kestrel_install_dirs(
    ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES
    ${CMAKE_INSTALL_LOCALEDIR}/${lang} ${CMAKE_INSTALL_LOCALEDIR})
endforeach()

# What this install puts in place, for `uninstall`: the directories it
# is about to make, first, and once all is installed (at the end of this
# folder, after every install rule), the files. Whichever components are
# installed.
set(kestrel_record ${PROJECT_BINARY_DIR}/KestrelRecord.cmake)
install(CODE "set(kestrel_install_step before)" ALL_COMPONENTS)
install(SCRIPT ${kestrel_record} ALL_COMPONENTS)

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
install(FILES ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT license)
# The README's pictures, where it points to them.
install(
  FILES ${PROJECT_SOURCE_DIR}/docs/terminal.png
        ${PROJECT_SOURCE_DIR}/docs/page.png
        ${PROJECT_SOURCE_DIR}/docs/phone.png
        ${PROJECT_SOURCE_DIR}/docs/phone-de.png
        ${PROJECT_SOURCE_DIR}/docs/phone-uk.png
        ${PROJECT_SOURCE_DIR}/docs/phone-zh_CN.png
        ${PROJECT_SOURCE_DIR}/docs/phone-ru.png
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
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
function(kestrel_install_record)
  get_property(kestrel_dirs GLOBAL PROPERTY KESTREL_INSTALL_DIRS)
  list(REMOVE_DUPLICATES kestrel_dirs)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/KestrelRecord.cmake.in
                 ${kestrel_record} @ONLY)
  install(CODE "set(kestrel_install_step after)" ALL_COMPONENTS)
  install(SCRIPT ${kestrel_record} ALL_COMPONENTS)
endfunction()
cmake_language(DEFER CALL kestrel_install_record)
configure_file(${PROJECT_SOURCE_DIR}/cmake/KestrelUninstall.cmake.in
               ${PROJECT_BINARY_DIR}/KestrelUninstall.cmake @ONLY)
add_custom_target(
  uninstall COMMAND ${CMAKE_COMMAND} -P
                    ${PROJECT_BINARY_DIR}/KestrelUninstall.cmake)

# The install builds nothing first, tests and all: build before
# `cmake --install`, as the README does.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
