# Compile options every Kestrel target shares, set per target so that a
# project embedding these files keeps its own.
option(KESTREL_SANITIZE "Build with the address and undefined sanitizers" OFF)
option(KESTREL_DEV_WARNINGS "Warn about shadowing, old casts and more" OFF)
option(KESTREL_WERROR "Treat warnings as errors" OFF)
option(KESTREL_FUZZ "Build the fuzz targets (clang): every target gets
  the fuzzer's coverage and the address and undefined sanitizers" OFF)
option(
  KESTREL_HARDEN
  "Build the program as Debian hardens its own on amd64
  (fortified functions, stack protector, stack clash and control-flow
  protection, PIE, full RELRO), with reproducible file names; not with the
  sanitizers nor the fuzzers, which have their own runtime"
  ON)

# The hardened build: native and without sanitizers. Fortified functions
# need the optimiser, so a Debug build goes without them.
set(KESTREL_HARDENED OFF)
if(KESTREL_HARDEN
   AND NOT EMSCRIPTEN
   AND NOT KESTREL_SANITIZE
   AND NOT KESTREL_FUZZ)
  set(KESTREL_HARDENED ON)
  include(CheckPIESupported)
  check_pie_supported()
  # Control-flow protection is x86's (CET); a compiler for another target
  # refuses the flag, and the build goes on without it.
  include(CheckCXXCompilerFlag)
  set(KESTREL_HARDEN_FLAGS -fstack-protector-strong)
  foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "KESTREL_HAVE${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
      list(APPEND KESTREL_HARDEN_FLAGS ${flag})
    endif()
  endforeach()
endif()

function(kestrel_set_options target)
  # The sources' folders are Kestrel's own: not on the include path of a
  # project that links a Kestrel library.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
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
  if(KESTREL_HARDENED)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(
      ${target}
      PRIVATE
        ${KESTREL_HARDEN_FLAGS}
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    )
    target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now)
    # The same object code whatever the folders: the build folder's map
    # last, as it may lie inside the sources and the last match wins.
    target_compile_options(
      ${target} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  endif()
  if(KESTREL_SANITIZE)
    target_compile_options(
      ${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(KESTREL_FUZZ)
    target_compile_options(
      ${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                        -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
