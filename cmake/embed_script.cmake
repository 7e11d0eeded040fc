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
  while(TRUE)
    string(REGEX MATCH "\n/\\*tw-[a-z0-9:-]+\\*/[ \t]*\r?\n" mark "${rest}")
    if(mark STREQUAL "")
      set(piece "${rest}")
    else()
      string(FIND "${rest}" "${mark}" at)
      string(SUBSTRING "${rest}" 0 ${at} piece)
    endif()
    tarn_minify("${piece}" minified)
    if(NOT minified STREQUAL "")
      string(APPEND text "\n${minified}")
    endif()
    if(mark STREQUAL "")
      break()
    endif()
    string(STRIP "${mark}" mark_text)
    string(APPEND text "\n${mark_text}")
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
