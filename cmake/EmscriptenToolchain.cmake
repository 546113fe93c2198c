# The Emscripten toolchain for the web preset: from EMSCRIPTEN (the
# folder that holds emcc) or EMSDK (an emsdk checkout) when either is
# set, else from where Debian's emscripten package installs it.
if(DEFINED ENV{EMSCRIPTEN})
  set(kestrel_emscripten_root "$ENV{EMSCRIPTEN}")
elseif(DEFINED ENV{EMSDK})
  set(kestrel_emscripten_root "$ENV{EMSDK}/upstream/emscripten")
else()
  set(kestrel_emscripten_root /usr/share/emscripten)
endif()
include("${kestrel_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
