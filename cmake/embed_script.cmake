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
# A piece that begins with a mark of the picture kit's sections
# (`/*tw-picture-kit:NAME*/`, the kit's variable named `K`) is completed
# here, so that nothing of it is kept by hand: every name it declares at its
# top level (`function twX`, `var twX =` at the start of a line) is handed
# out on the kit (`Object.assign(K, {twX: twX, ...})` before the section's
# closing `})();`), save those it takes from the kit itself (`var twX =
# K.twX, ...`); and its edition, the 0 in its guard (`if (K.NAME === (K.NAME
# = 0)) return;`), becomes the start of a hash of the section as embedded
# (a text), so a page holding another edition of the section runs this one
# too and one holding this edition does not. (A placeholder of one digit
# moves the short names esbuild picks for the locals as little as can be: it
# picks them by how often each letter stands in the text.)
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
  execute_process(COMMAND "${ESBUILD}" --minify --charset=ascii --log-level=warning "--sourcefile=${IN}"
                  INPUT_FILE "${tmp}" OUTPUT_VARIABLE minified ERROR_VARIABLE errors RESULT_VARIABLE rc)
  file(REMOVE "${tmp}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "esbuild could not minify ${IN}:\n${errors}")
  endif()
  string(REGEX REPLACE "\n$" "" minified "${minified}")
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

# The section named `name` of the picture kit in `piece` (its source, from
# its mark to the next) with its hand-outs written before its closing
# `})();`.
function(tarn_kit_handouts name piece out_var)
  string(REGEX MATCH "\nif \\(K\\.${name} === \\(K\\.${name} = 0\\)\\) return;" guard "\n${piece}")
  if(guard STREQUAL "" OR NOT piece MATCHES "\nvar K = window\\.__twKit__")
    message(FATAL_ERROR "${IN}: the kit's section ${name} does not begin `var K = window.__twKit__ ...` and "
                        "`if (K.${name} === (K.${name} = 0)) return;`")
  endif()
  string(REGEX MATCHALL "\n(function|var|let|const) tw[A-Z][A-Za-z0-9_$]*( = K\\.)?" declared "\n${piece}")
  set(handouts "")
  foreach(declaration IN LISTS declared)
    if(declaration MATCHES " = K\\.$")
      continue()
    endif()
    string(REGEX REPLACE "^\n[a-z]+ " "" declared_name "${declaration}")
    if(NOT handouts STREQUAL "")
      string(APPEND handouts ", ")
    endif()
    string(APPEND handouts "${declared_name}: ${declared_name}")
  endforeach()
  if(handouts STREQUAL "")
    message(FATAL_ERROR "${IN}: the kit's section ${name} declares no `tw*` name to hand out")
  endif()
  string(FIND "${piece}" "})();" close REVERSE)
  if(close LESS 0)
    message(FATAL_ERROR "${IN}: the kit's section ${name} does not end with `})();`")
  endif()
  string(SUBSTRING "${piece}" ${close} -1 tail)
  if(NOT tail MATCHES "^}\\)\\(\\);[ \t\r\n]*$")
    message(FATAL_ERROR "${IN}: the kit's section ${name} does not end with `})();`")
  endif()
  string(SUBSTRING "${piece}" 0 ${close} head)
  set(${out_var} "${head}Object.assign(K, {${handouts}});\n${tail}" PARENT_SCOPE)
endfunction()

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
      tarn_kit_handouts(${kit_section} "${piece}" piece)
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
if(SOURCE AND NOT VERBATIM)
  string(APPEND body "constexpr std::string_view ${NAME}_SOURCE = R\"TWJS(${source})TWJS\";\n")
endif()
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
