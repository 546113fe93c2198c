# Writes the page with Kestrel's version in its footer, the scripts of
# its first paint written into it and the tags of the scripts it loads,
# in order (FIRST and SCRIPTS: lists separated by "|").
# Usage: cmake -DPAGE=index.html -DOUTPUT=site/index.html -DVERSION=1.0.0
# -DFIRST=first.js -DSCRIPTS="xterm.js|kestrel.js" -P page.cmake
foreach(var IN ITEMS PAGE OUTPUT VERSION FIRST SCRIPTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "page.cmake: ${var} is not set")
  endif()
endforeach()
set(PROJECT_VERSION ${VERSION})
set(KESTREL_FIRST_PAINT "")
string(REPLACE "|" ";" first "${FIRST}")
foreach(file IN LISTS first)
  file(READ ${file} text)
  string(APPEND KESTREL_FIRST_PAINT "${text}")
endforeach()
set(KESTREL_SCRIPTS "")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script IN LISTS scripts)
  string(APPEND KESTREL_SCRIPTS "<script src=\"${script}\"></script>\n")
endforeach()
configure_file(${PAGE} ${OUTPUT} @ONLY)
