# Writes OUT, a C++ source holding the bytes of DIR/<name>.bmp for every name in NAMES (commas
# between them).
string(REPLACE "," ";" NAMES "${NAMES}")
set(body "// Generated from src/dragdrop/pictures by embed.cmake; do not edit.\n#include \"dragdrop/Pictures.h\"\n\nnamespace {\n")
set(table "")
foreach(name ${NAMES})
  file(READ "${DIR}/${name}.bmp" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char Picture_${name}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", Picture_${name}, sizeof Picture_${name}},\n")
endforeach()
string(APPEND body "} // namespace\n\nconst TPictureData PictureData[] = {\n${table}    {nullptr, nullptr, 0},\n};\n")
file(WRITE "${OUT}.tmp" "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
