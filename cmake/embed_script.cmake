# Turns a JavaScript source into one C++ string constant (a raw literal) that
# is compiled into the library: indentation, blank lines and whole-line
# comments are dropped; the text begins with a line break.
#   cmake -DIN=viewer.js -DOUT=viewer_js.inc -DNAME=VIEWER_JS -P embed_script.cmake
file(READ "${IN}" text)
set(text "\n${text}")
string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
string(REGEX REPLACE "\n//[^\n]*" "\n" text "${text}")
string(REGEX REPLACE "\n\n+" "\n" text "${text}")
string(REGEX REPLACE "\n$" "" text "${text}")
if(text MATCHES "\\)TWJS\"")
  message(FATAL_ERROR "${IN} holds the literal's closing delimiter")
endif()
file(WRITE "${OUT}.tmp" "constexpr std::string_view ${NAME} = R\"TWJS(${text}\n)TWJS\";\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
