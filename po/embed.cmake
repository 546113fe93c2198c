# Writes OUTPUT, a C++ source that holds the compiled catalogues of
# LANGS (read from LOCALE_DIR) for the page, which reads no files: the
# English ids once, shared, and each language's translations by the
# index of their id. Run as cmake -P.

# The 32-bit little-endian word at byte `at` of the hex dump `hex`.
function(mo_word hex at out)
  math(EXPR pos "${at} * 2")
  string(SUBSTRING "${hex}" ${pos} 8 w)
  string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" w "${w}")
  math(EXPR value "0x${w}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# The string of table entry `i` of the table at byte `table`, as C++
# hex escapes.
function(mo_string hex table i out)
  math(EXPR at "${table} + ${i} * 8")
  mo_word("${hex}" ${at} length)
  math(EXPR at "${at} + 4")
  mo_word("${hex}" ${at} offset)
  math(EXPR pos "${offset} * 2")
  math(EXPR size "${length} * 2")
  string(SUBSTRING "${hex}" ${pos} ${size} bytes)
  string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

set(ids)
set(body "")
set(table "")
foreach(lang IN LISTS LANGS)
  file(READ ${LOCALE_DIR}/${lang}/LC_MESSAGES/kestrel.mo hex HEX)
  mo_word("${hex}" 0 magic)
  if(NOT magic EQUAL 2500072158) # 0x950412de
    message(FATAL_ERROR "${lang}: not a little-endian compiled catalogue")
  endif()
  mo_word("${hex}" 8 count)
  mo_word("${hex}" 12 originals)
  mo_word("${hex}" 16 translations)
  set(entries "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      mo_string("${hex}" ${originals} ${i} id)
      if(id STREQUAL "")
        continue() # the header
      endif()
      mo_string("${hex}" ${translations} ${i} text)
      list(FIND ids "${id}" index)
      if(index LESS 0)
        list(LENGTH ids index)
        list(APPEND ids "${id}")
      endif()
      string(APPEND entries "    {${index}, \"${text}\"},\n")
    endforeach()
  endif()
  string(APPEND body
         "constexpr EmbeddedText k_${lang}[] = {\n${entries}    {-1, {}}};\n")
  string(APPEND table "    {\"${lang}\", k_${lang}},\n")
endforeach()
set(idTable "")
foreach(id IN LISTS ids)
  string(APPEND idTable "    \"${id}\",\n")
endforeach()
file(
  WRITE ${OUTPUT}
  "// Made by po/embed.cmake from the build's catalogues.\n"
  "#include \"web/catalogues.h\"\n\nnamespace kestrel {\nnamespace {\n"
  "${body}}  // namespace\n\n"
  "extern const std::string_view kEmbeddedIds[] = {\n${idTable}    {}};\n"
  "extern const EmbeddedCatalogue kEmbeddedCatalogues[] = {\n${table}"
  "    {nullptr, nullptr}};\n"
  "}  // namespace kestrel\n")
