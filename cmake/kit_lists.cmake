# Writes the lists of the picture kit's modules and of the page scripts that
# import from them, as read from the scripts themselves, so that no list of
# them is kept by hand:
#  - TEXTS (kit_texts.inc): every module of the kit (a file of a folder
#    `kit`), its embedded section and the modules it imports, as
#    `KIT_MODULES`; apply/kit_sections.h orders the sections by them;
#  - TAKERS (kit_takers.inc): what every other script that imports from the
#    kit imports (`import {...} from ".../kit/NAME.js"`), as `KIT_TAKERS`;
#    one file of the library checks that each section is imported by one of
#    them (or by a module so imported).
# The embed step (embed_script.cmake) writes what a script imports beside its
# text, as `<NAME>_KIT`.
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
  if(js MATCHES "/kit/[^/]+\\.js$")
    if(NOT js MATCHES "/kit/[a-z0-9]+\\.js$")
      message(FATAL_ERROR "${js}: a module of the picture kit is named in small letters and digits only")
    endif()
    string(APPEND texts_includes "#include \"${inc}\"\n")
    string(APPEND texts_names "    {${name}, ${name}_KIT},\n")
  else()
    file(READ "${js}" text)
    if(NOT text MATCHES "(^|\n)[ \t]*import[ \t\n]*{[^}]*}[ \t\n]*from[ \t\n]*[\"'][^\"'\n]*kit/[a-z0-9]+\\.js[\"']")
      continue()
    endif()
    string(APPEND takers_includes "#include \"${inc}\"\n")
    string(APPEND takers_names "    ${name}_KIT,\n")
  endif()
  if(name IN_LIST seen_names)
    message(FATAL_ERROR "two page scripts of the picture kit are embedded as ${name}: rename one")
  endif()
  list(APPEND seen_names ${name})
endforeach()
if(texts_names STREQUAL "")
  message(FATAL_ERROR "the picture kit has no module (a file of a folder scripts/kit)")
endif()
set(head "// Written by cmake/kit_lists.cmake from the page scripts; do not edit.\n")
file(WRITE "${TEXTS}.tmp"
     "${head}${texts_includes}inline constexpr KitModule KIT_MODULES[] = {\n${texts_names}};\n")
file(COPY_FILE "${TEXTS}.tmp" "${TEXTS}" ONLY_IF_DIFFERENT)
file(REMOVE "${TEXTS}.tmp")
file(WRITE "${TAKERS}.tmp"
     "${head}${takers_includes}inline constexpr std::string_view KIT_TAKERS[] = {\n${takers_names}};\n")
file(COPY_FILE "${TAKERS}.tmp" "${TAKERS}" ONLY_IF_DIFFERENT)
file(REMOVE "${TAKERS}.tmp")
