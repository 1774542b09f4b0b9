# Script mode: IN, OUT, SYMBOL. Writes the bytes of IN as a char array so any
# content (quotes, backslashes, non-ASCII) survives unchanged.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR len "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}" "// generated from ${IN}\n#include <string_view>\nnamespace corvane::embedded {\nstatic const char data_${SYMBOL}[] = {${bytes} 0};\nextern const std::string_view ${SYMBOL}(data_${SYMBOL}, ${len});\n}\n")
