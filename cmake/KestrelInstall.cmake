# What `cmake --install` puts in place, and the Debian package that
# `cpack -G DEB` makes of it in the build folder.
include(GNUInstallDirs)

install(TARGETS kestrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/kestrel.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(KESTREL_MAINTAINER
    "Kestrel maintainers <maintainers@users.noreply.c-seed-b4903eeb.example>"
    CACHE STRING "The maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR "Kestrel")
set(CPACK_PACKAGE_CONTACT "${KESTREL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "terminal tutor: multiply without the multiplication tables")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # kestrel_<version>_<arch>.deb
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

include(CPack)
