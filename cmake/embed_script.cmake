# Turns a JavaScript source into one C++ string constant (a raw literal) that
# is compiled into the library: indentation, blank lines and whole-line
# comments are dropped; the text begins with a line break.
# With -DVERBATIM=ON the text is kept byte for byte instead (a script whose
# exact bytes are part of a protocol).
#   cmake -DIN=viewer.js -DOUT=viewer_js.inc -DNAME=VIEWER_JS -P embed_script.cmake
file(READ "${IN}" text)
if(NOT VERBATIM)
  set(text "\n${text}")
  string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
  string(REGEX REPLACE "\n//[^\n]*" "\n" text "${text}")
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(text "${text}\n")
endif()
if(text MATCHES "\\)TWJS\"")
  message(FATAL_ERROR "${IN} holds the literal's closing delimiter")
endif()
file(WRITE "${OUT}.tmp" "constexpr std::string_view ${NAME} = R\"TWJS(${text})TWJS\";\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
