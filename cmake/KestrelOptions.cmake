# Compile options every Kestrel target shares, set per target so that a
# project embedding these files keeps its own.
option(KESTREL_SANITIZE "Build with the address and undefined sanitizers" OFF)
option(KESTREL_DEV_WARNINGS "Warn about shadowing, old casts and more" OFF)
option(KESTREL_WERROR "Treat warnings as errors" OFF)
option(KESTREL_FUZZ "Build the fuzz targets (clang): every target gets
  the fuzzer's coverage and the address and undefined sanitizers" OFF)

function(kestrel_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KESTREL_DEV_WARNINGS)
    target_compile_options(${target} PRIVATE -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Wpedantic)
  endif()
  if(KESTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(KESTREL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                           -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(KESTREL_FUZZ)
    target_compile_options(${target} PRIVATE
      -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
