# Turns a JavaScript source into one C++ string constant (a raw literal) that
# is compiled into the library, minified by esbuild (ESBUILD, the program):
# comments and blanks go and local names are shortened, while the names a
# script leaves at its top level, the properties and the texts stay. A mark
# that stands alone on a line (`/*tw-name*/`, which the library looks for in
# the text and in pages) is kept on a line of its own, and each piece between
# two marks is minified alone, so the text from one mark to the next is still
# a whole script. The text begins with a line break.
# With -DSOURCE=ON the same source with only its indentation, blank lines and
# whole-line comments dropped is written as NAME_SOURCE as well: what the
# library reads out of a script's own wording (a list of names that minifying
# turns into shortened ones) it reads there. Only the scripts read that way
# ask for it; the others carry one text.
# With -DBODY=ON the script is the body of a function the library writes
# around it, and its own top-level names are shortened too. With
# -DEXPRESSION=ON it is one expression (a function the library calls or hands
# to the browser), written in parentheses.
# A module of the picture kit (a file of a folder `kit`) becomes the kit's
# section named by its file (see below), so that nothing of it is kept by
# hand: its mark `/*tw-picture-kit:NAME*/`, the names it exports handed out on
# the kit (`Object.assign(K, {twX: twX, ...})`), and its edition, the 0 in its
# guard (`if (K.NAME === (K.NAME = 0)) return;`), which becomes the start of
# a hash of the section as embedded (a text), so a page holding another
# edition of the section runs this one too and one holding this edition does
# not. (A placeholder of one digit moves the short names esbuild picks for the
# locals as little as can be: it picks them by how often each letter stands
# in the text.)
# With -DMINIFY=OFF the text is that source form (a script whose statements
# page edits find and rewrite in place); with -DVERBATIM=ON it is kept byte for
# byte (a script whose exact bytes are part of a protocol), and no NAME_SOURCE
# is written whatever SOURCE says.
#   cmake -DIN=viewer.js -DOUT=viewer_js.inc -DNAME=VIEWER_JS -DESBUILD=/usr/bin/esbuild -P embed_script.cmake
file(READ "${IN}" text)

# A body is minified inside a function, an expression as the argument of a
# call (alone, it would be dropped as doing nothing); the wrapping is cut off
# again.
if(BODY)
  set(body_open "(function(){")
  set(body_close "})();")
elseif(EXPRESSION)
  set(body_open "__twEmbedded(")
  set(body_close ");")
endif()
function(tarn_minify piece out_var)
  string(RANDOM LENGTH 12 tag)
  set(tmp "${OUT}.${tag}.piece.js")
  if(BODY OR EXPRESSION)
    set(piece "${body_open}${piece}\n${body_close}")
  endif()
  file(WRITE "${tmp}" "${piece}")
  execute_process(COMMAND "${ESBUILD}" --minify --charset=ascii --log-level=warning "--sourcefile=${IN}" ${kit_defines}
                  INPUT_FILE "${tmp}" OUTPUT_VARIABLE minified ERROR_VARIABLE errors RESULT_VARIABLE rc)
  file(REMOVE "${tmp}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "esbuild could not minify ${IN}:\n${errors}")
  endif()
  string(REGEX REPLACE "\n$" "" minified "${minified}")
  # A name read off the kit where it is called is called as the kit's own
  # (`(0,K.twX)(...)` as esbuild writes it, which keeps `this` unbound).
  if(NOT kit_defines STREQUAL "")
    set(kit_call "\\(0,([A-Za-z_$][A-Za-z0-9_$.]*\\.tw[A-Z][A-Za-z0-9_$]*)\\)")
    string(REGEX REPLACE "([A-Za-z0-9_$])${kit_call}" "\\1 \\2" minified "${minified}")
    string(REGEX REPLACE "${kit_call}" "\\1" minified "${minified}")
  endif()
  # A piece of a body that holds only comments (the words before its first
  # mark) leaves a function doing nothing, which esbuild drops whole.
  if(BODY AND minified STREQUAL "")
    set(${out_var} "" PARENT_SCOPE)
    return()
  endif()
  if(BODY OR EXPRESSION)
    string(LENGTH "${body_open}" open_length)
    string(LENGTH "${body_close}" close_length)
    string(LENGTH "${minified}" length)
    math(EXPR inner_length "${length} - ${open_length} - ${close_length}")
    if(inner_length LESS 0)
      message(FATAL_ERROR "esbuild did not keep the function around ${IN}")
    endif()
    string(SUBSTRING "${minified}" 0 ${open_length} head)
    math(EXPR tail_at "${length} - ${close_length}")
    string(SUBSTRING "${minified}" ${tail_at} -1 tail)
    if(NOT head STREQUAL body_open OR NOT tail STREQUAL body_close)
      message(FATAL_ERROR "esbuild did not keep the function around ${IN}")
    endif()
    string(SUBSTRING "${minified}" ${open_length} ${inner_length} minified)
    if(EXPRESSION)
      set(minified "(${minified})")
    endif()
  endif()
  set(${out_var} "${minified}" PARENT_SCOPE)
endfunction()


# The kit's modules a script imports (`import {twX, twY as y} from
# "./kit/NAME.js";`, each on lines of its own before the script's code, the
# path relative to the script and naming a file of a folder `kit`): the
# imports are cut out, and what they name is read off the kit as the script
# starts, as a module binds its imports before its code runs:
# `var {twX, twY: y} = window.__twKit__;` where the script's code begins (in
# the function it opens with, `(function (...) {`, where it does: a script
# keeps no name at the top level of the page). KIT_IMPORTS lists the
# modules imported, in the order first imported; `NAME_KIT` in the embedded
# file names them, one blank between two (the library sends those sections
# before the script, apply/kit_sections.h).
# A script in a folder `kit` is itself a module of the kit, a section of
# the picture kit named by its file: its imports are read off the kit's own
# variable `K`, the names it `export`s (`export function twX`, `export var
# twX =`, at the start of a line) are handed out on the kit, and the section
# is written around its text (its mark, the function it runs in, its
# edition's guard and its hand-outs; the build writes a hash of the section
# as its edition).
set(KIT_IMPORTS "")
set(kit_pairs "")
set(kit_reads "")
set(kit_defines "")
get_filename_component(in_dir "${IN}" DIRECTORY)
get_filename_component(in_folder "${in_dir}" NAME)
get_filename_component(in_stem "${IN}" NAME_WE)
set(kit_module OFF)
if(in_folder STREQUAL "kit" AND NOT VERBATIM)
  set(kit_module ON)
endif()
set(import_re "(^|\n)[ \t]*import[ \t\n]*{([^}]*)}[ \t\n]*from[ \t\n]*[\"']([^\"'\n]*)[\"'][ \t]*;?[ \t]*")
while(NOT VERBATIM AND text MATCHES "${import_re}")
  set(import_text "${CMAKE_MATCH_0}")
  set(import_names "${CMAKE_MATCH_2}")
  set(import_path "${CMAKE_MATCH_3}")
  get_filename_component(import_file "${import_path}" ABSOLUTE BASE_DIR "${in_dir}")
  get_filename_component(import_dir "${import_file}" DIRECTORY)
  get_filename_component(import_folder "${import_dir}" NAME)
  get_filename_component(import_module "${import_file}" NAME_WE)
  if(NOT import_path MATCHES "^\\.\\.?/.*\\.js$" OR NOT import_folder STREQUAL "kit"
     OR NOT import_module MATCHES "^[a-z0-9]+$")
    message(FATAL_ERROR "${IN} imports ${import_path}: a page script imports only modules of the kit "
                        "(a relative path to kit/NAME.js)")
  endif()
  if(NOT EXISTS "${import_file}")
    message(FATAL_ERROR "${IN} imports ${import_path}, which is no file")
  endif()
  if(kit_module AND import_module STREQUAL in_stem)
    message(FATAL_ERROR "${IN} imports itself")
  endif()
  if(NOT import_module IN_LIST KIT_IMPORTS)
    list(APPEND KIT_IMPORTS "${import_module}")
  endif()
  string(REPLACE "," ";" import_list "${import_names}")
  foreach(import_name IN LISTS import_list)
    string(STRIP "${import_name}" import_name)
    string(REGEX REPLACE "[ \t\n]+" " " import_name "${import_name}")
    if(import_name STREQUAL "")
      continue()
    endif()
    if(import_name MATCHES "^(tw[A-Z][A-Za-z0-9_$]*)( as ([A-Za-z_$][A-Za-z0-9_$]*))?$")
      if(CMAKE_MATCH_3 STREQUAL "")
        list(APPEND kit_pairs "${CMAKE_MATCH_1}|${CMAKE_MATCH_1}")
      else()
        list(APPEND kit_pairs "${CMAKE_MATCH_1}|${CMAKE_MATCH_3}")
      endif()
    else()
      message(FATAL_ERROR "${IN} imports `${import_name}` from ${import_path}: the kit hands out `tw*` names only")
    endif()
  endforeach()
  string(FIND "${text}" "${import_text}" import_at)
  string(LENGTH "${import_text}" import_length)
  string(SUBSTRING "${text}" 0 ${import_at} before)
  math(EXPR import_end "${import_at} + ${import_length}")
  string(SUBSTRING "${text}" ${import_end} -1 after)
  if(import_text MATCHES "^\n")
    set(before "${before}\n")
  endif()
  set(text "${before}${after}")
endwhile()
# With -DKIT_LIVE=ON (a script that may run before the sections it imports,
# and calls what it imports only later) every name is read off the kit where
# it is used (`window.__twKit__.twX`), as a module's imports are live.
# Otherwise a name the script uses once (or a short one twice) is read off the kit
# where it is used (`K.twX`, esbuild's define), one it uses more often once
# as the script starts (a name of its own, `var {twX} = K`): whichever is
# the shorter as minified.
# Both read the kit as the script runs, after the sections it imports.
set(kit_var "K")
if(NOT kit_pairs STREQUAL "" AND NOT kit_module
   AND text MATCHES "(var|let|const|,)[ \t\n]*K[ \t\n]*=[ \t\n]*([^w= \t\n]|w[^i]|$)")
  message(FATAL_ERROR "${IN} names something other than the kit `K`, the name its imports are read by")
endif()
string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "\\1" counted "${text}")
foreach(pair IN LISTS kit_pairs)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 kit_name)
  list(GET pair 1 kit_local)
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_$.])${kit_local}([^A-Za-z0-9_$:]|$)" uses "${counted}")
  list(LENGTH uses use_count)
  string(LENGTH "${kit_name}" name_length)
  if(KIT_LIVE)
    list(APPEND kit_defines "--define:${kit_local}=window.__twKit__.${kit_name}")
  elseif(kit_local STREQUAL kit_name AND (use_count LESS_EQUAL 1 OR (use_count EQUAL 2 AND name_length LESS 7)))
    list(APPEND kit_defines "--define:${kit_name}=${kit_var}.${kit_name}")
  else()
    if(NOT kit_reads STREQUAL "")
      string(APPEND kit_reads ", ")
    endif()
    if(kit_local STREQUAL kit_name)
      string(APPEND kit_reads "${kit_name}")
    else()
      string(APPEND kit_reads "${kit_name}: ${kit_local}")
    endif()
  endif()
endforeach()

if(NOT kit_module AND text MATCHES "(^|\n)/\\*tw-picture-kit:")
  message(FATAL_ERROR "${IN}: a section of the picture kit is a module of the kit (a file scripts/kit/NAME.js)")
endif()
if(kit_module)
  set(handouts "")
  string(REGEX MATCHALL "(^|\n)export (function|var|let|const) [A-Za-z_$][A-Za-z0-9_$]*" exported "${text}")
  foreach(export IN LISTS exported)
    string(REGEX REPLACE "^\n?export [a-z]+ " "" exported_name "${export}")
    if(NOT exported_name MATCHES "^tw[A-Z]")
      message(FATAL_ERROR "${IN} exports ${exported_name}: the kit hands out `tw*` names only")
    endif()
    if(NOT handouts STREQUAL "")
      string(APPEND handouts ", ")
    endif()
    string(APPEND handouts "${exported_name}: ${exported_name}")
  endforeach()
  string(REGEX REPLACE "(^|\n)export (function|var|let|const) " "\\1\\2 " text "${text}")
  if(text MATCHES "(^|\n)[ \t]*export[ \t{]")
    message(FATAL_ERROR "${IN}: a module of the kit exports by `export function twX` or `export var twX =` only")
  endif()
  if(handouts STREQUAL "")
    message(FATAL_ERROR "${IN}: the kit's section ${in_stem} exports no `tw*` name")
  endif()
  if(text MATCHES "/\\*tw-[a-z0-9:-]+\\*/")
    message(FATAL_ERROR "${IN}: a module of the kit holds no mark of its own")
  endif()
  set(reads "")
  if(NOT kit_reads STREQUAL "")
    set(reads "var {${kit_reads}} = K;\n")
  endif()
  set(text "/*tw-picture-kit:${in_stem}*/\n(function () {\nvar K = window.__twKit__ ||= {};\n"
           "if (K.${in_stem} === (K.${in_stem} = 0)) return;\n${reads}${text}\n"
           "Object.assign(K, {${handouts}});\n})();\n")
elseif(NOT kit_pairs STREQUAL "" AND NOT KIT_LIVE)
  # Where the code begins: past the comments, blank lines and marks that
  # lead it, and into the function it opens with.
  string(REGEX MATCH "^(([ \t]*(//[^\n]*)?|[ \t]*/\\*tw-[a-z0-9:-]+\\*/[ \t]*)\r?\n)*" lead "${text}")
  string(LENGTH "${lead}" code_at)
  string(SUBSTRING "${text}" ${code_at} -1 code)
  if(code MATCHES "^\\(function[ \t]*\\([^)]*\\)[ \t]*{")
    string(LENGTH "${CMAKE_MATCH_0}" opening)
    math(EXPR code_at "${code_at} + ${opening}")
  endif()
  # Past the guard that runs a script once per document
  # (`if (window.__twX__) return; window.__twX__ = 1;`): a script stopped
  # there reads nothing.
  string(SUBSTRING "${text}" ${code_at} -1 code)
  if(code MATCHES "^([ \t\r\n]*(if ?\\(window\\.__tw[A-Za-z0-9_]*__\\) ?return;|window\\.__tw[A-Za-z0-9_]*__ ?= ?1;))+")
    string(LENGTH "${CMAKE_MATCH_0}" guard)
    math(EXPR code_at "${code_at} + ${guard}")
  endif()
  string(SUBSTRING "${text}" 0 ${code_at} before)
  string(SUBSTRING "${text}" ${code_at} -1 after)
  if(kit_defines STREQUAL "")
    set(reads "var {${kit_reads}} = window.__twKit__;")
  elseif(kit_reads STREQUAL "")
    set(reads "var ${kit_var} = window.__twKit__;")
  else()
    set(reads "var ${kit_var} = window.__twKit__, {${kit_reads}} = ${kit_var};")
  endif()
  set(text "${before}\n${reads}\n${after}")
endif()

set(source "")
if(NOT DEFINED MINIFY)
  set(MINIFY ON)
endif()
if(NOT VERBATIM)
  if(MINIFY AND NOT ESBUILD)
    message(FATAL_ERROR "embed_script.cmake needs -DESBUILD=<path of esbuild>")
  endif()
  set(source "\n${text}")
  string(REGEX REPLACE "\n[ \t]+" "\n" source "${source}")
  string(REGEX REPLACE "\n//[^\n]*" "\n" source "${source}")
  string(REGEX REPLACE "\n\n+" "\n" source "${source}")
  string(REGEX REPLACE "\n$" "" source "${source}")
  set(source "${source}\n")
endif()
if(NOT VERBATIM AND NOT MINIFY)
  set(text "${source}")
elseif(NOT VERBATIM)
  set(rest "\n${text}")
  set(text "")
  set(kit_section "")
  while(TRUE)
    string(REGEX MATCH "\n/\\*tw-[a-z0-9:-]+\\*/[ \t]*\r?\n" mark "${rest}")
    if(mark STREQUAL "")
      set(piece "${rest}")
    else()
      string(FIND "${rest}" "${mark}" at)
      string(SUBSTRING "${rest}" 0 ${at} piece)
    endif()
    if(kit_section STREQUAL "")
      tarn_minify("${piece}" minified)
    else()
      tarn_minify("${piece}" minified)
      # The guard as minified: `if(k.NAME===(k.NAME=0))` or, where the
      # section's body became the guard's block, `if(k.NAME!==(k.NAME=0))`.
      set(placeholder ".${kit_section}=0)")
      string(SHA256 edition "${minified}")
      string(SUBSTRING "${edition}" 0 6 edition)
      string(REPLACE "${placeholder}" ".${kit_section}=\"${edition}\")" edited "${minified}")
      string(LENGTH "${minified}" minified_length)
      string(LENGTH "${edited}" edited_length)
      math(EXPR grown "${edited_length} - ${minified_length}")
      if(NOT grown EQUAL 7)
        message(FATAL_ERROR "${IN}: the kit's section ${kit_section} holds its edition's place other than once")
      endif()
      set(minified "${edited}")
    endif()
    if(NOT minified STREQUAL "")
      string(APPEND text "\n${minified}")
    endif()
    if(mark STREQUAL "")
      break()
    endif()
    string(STRIP "${mark}" mark_text)
    string(APPEND text "\n${mark_text}")
    set(kit_section "")
    if(mark_text MATCHES "^/\\*tw-picture-kit:([a-z0-9]+)\\*/$")
      set(kit_section "${CMAKE_MATCH_1}")
    endif()
    string(LENGTH "${mark}" mark_length)
    math(EXPR after "${at} + ${mark_length} - 1")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endwhile()
  if(text STREQUAL "" AND NOT source STREQUAL "\n")
    message(FATAL_ERROR "esbuild left nothing of ${IN}: an expression alone does nothing as a script")
  endif()
  set(text "${text}\n")
endif()
if(text MATCHES "\\)TWJS\"" OR source MATCHES "\\)TWJS\"")
  message(FATAL_ERROR "${IN} holds the literal's closing delimiter")
endif()
set(body "constexpr std::string_view ${NAME} = R\"TWJS(${text})TWJS\";\n")
if(kit_module OR NOT KIT_IMPORTS STREQUAL "")
  string(REPLACE ";" " " kit_names "${KIT_IMPORTS}")
  string(APPEND body "constexpr std::string_view ${NAME}_KIT = \"${kit_names}\";\n")
endif()
if(SOURCE AND NOT VERBATIM)
  string(APPEND body "constexpr std::string_view ${NAME}_SOURCE = R\"TWJS(${source})TWJS\";\n")
endif()
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
