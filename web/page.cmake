# Writes the page with Kestrel's version in its footer.
# Usage: cmake -DPAGE=index.html -DOUTPUT=site/index.html -DVERSION=1.0.0 -P
# page.cmake
foreach(var IN ITEMS PAGE OUTPUT VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "page.cmake: ${var} is not set")
  endif()
endforeach()
set(PROJECT_VERSION ${VERSION})
configure_file(${PAGE} ${OUTPUT} @ONLY)
