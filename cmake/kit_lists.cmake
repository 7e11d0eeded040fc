# Writes the lists of the page scripts that make up the picture kit and of
# those that take from it, as read from the scripts themselves, so that no
# list of them is kept by hand:
#  - TEXTS (kit_texts.inc): every script holding a section of the kit (a line
#    `/*tw-picture-kit:NAME*/`), as `KIT_TEXTS`; apply/kit_sections.h reads
#    the sections, what each hands out and takes and the order they run in
#    out of these texts;
#  - TAKERS (kit_takers.inc): every other script that reads the kit
#    (`__twKit__`), as `KIT_TAKERS`; one file of the library checks that
#    each section is taken by one of them (or by a section so taken).
# SCRIPTS names a file of lines `source|embedded include|constant`, one for
# each page script (CMakeLists.txt writes it).
#   cmake -DSCRIPTS=kit_scripts.txt -DTEXTS=kit_texts.inc -DTAKERS=kit_takers.inc -P kit_lists.cmake
file(STRINGS "${SCRIPTS}" lines)
set(texts_includes "")
set(texts_names "")
set(takers_includes "")
set(takers_names "")
set(seen_names "")
foreach(line IN LISTS lines)
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 js)
  list(GET fields 1 inc)
  list(GET fields 2 name)
  file(READ "${js}" text)
  if(js MATCHES "/kit/[a-z0-9]+\\.js$" OR text MATCHES "(^|\n)/\\*tw-picture-kit:[a-z0-9]+\\*/[ \t]*\r?\n")
    string(APPEND texts_includes "#include \"${inc}\"\n")
    string(APPEND texts_names "    ${name},\n")
  elseif(text MATCHES "__twKit__" OR text MATCHES "from[ \t\n]*[\"'][^\"'\n]*kit/[a-z0-9]+\\.js[\"']")
    string(APPEND takers_includes "#include \"${inc}\"\n")
    string(APPEND takers_names "    ${name},\n")
  else()
    continue()
  endif()
  if(name IN_LIST seen_names)
    message(FATAL_ERROR "two page scripts of the picture kit are embedded as ${name}: rename one")
  endif()
  list(APPEND seen_names ${name})
endforeach()
if(texts_names STREQUAL "")
  message(FATAL_ERROR "no page script holds a section of the picture kit")
endif()
set(head "// Written by cmake/kit_lists.cmake from the page scripts; do not edit.\n")
file(WRITE "${TEXTS}.tmp"
     "${head}${texts_includes}inline constexpr std::string_view KIT_TEXTS[] = {\n${texts_names}};\n")
file(COPY_FILE "${TEXTS}.tmp" "${TEXTS}" ONLY_IF_DIFFERENT)
file(REMOVE "${TEXTS}.tmp")
file(WRITE "${TAKERS}.tmp"
     "${head}${takers_includes}inline constexpr std::string_view KIT_TAKERS[] = {\n${takers_names}};\n")
file(COPY_FILE "${TAKERS}.tmp" "${TAKERS}" ONLY_IF_DIFFERENT)
file(REMOVE "${TAKERS}.tmp")
