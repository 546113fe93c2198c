# The time of the build, for the changelog, the release and every file
# of the packages: SOURCE_DATE_EPOCH if set, else the last commit, else
# (an unpacked source tarball, whose files all bear that time) the time
# of CMakeLists.txt. Kept in KESTREL_SOURCE_DATE_EPOCH, in the environment
# for string(TIMESTAMP), and in source-date-epoch.txt in the build folder
# for cpack, which reads it after it has built.
include_guard(GLOBAL)

find_package(Git QUIET)
set(kestrel_git OFF)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  set(kestrel_git ON)
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KESTREL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(KESTREL_SOURCE_DATE_EPOCH "")
  if(kestrel_git)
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
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/source-date-epoch.txt CONTENT
     "${KESTREL_SOURCE_DATE_EPOCH}\n")

# A commit, a checkout or a reset moves HEAD: the next build configures
# again, so that the time follows the commit built. HEAD names the
# branch, the branch's own file (or packed-refs) its commit, and the log
# of HEAD grows at every move; only the files there are can be watched.
if(kestrel_git)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE branch
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(watched HEAD logs/HEAD packed-refs ${branch})
  set(args)
  foreach(path IN LISTS watched)
    list(APPEND args --git-path ${path})
  endforeach()
  execute_process(
    COMMAND ${GIT_EXECUTABLE} rev-parse ${args}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE paths
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REPLACE "\n" ";" paths "${paths}")
  foreach(path IN LISTS paths)
    get_filename_component(path "${path}" ABSOLUTE BASE_DIR
                           ${PROJECT_SOURCE_DIR})
    if(EXISTS "${path}")
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND
                   PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    endif()
  endforeach()
endif()
