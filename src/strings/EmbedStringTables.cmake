# Writes a C++ source that holds the string table files as byte arrays.
#   cmake -DFOLDER=<res/strings> -DIDS=<id,id,...> -DOUTPUT=<file.cpp> -P EmbedStringTables.cmake
# Each table is the file <FOLDER>/<id>.txt, stored under language identifier <id>.
string(REPLACE "," ";" ids "${IDS}")
set(arrays "")
set(rows "")
foreach(id IN LISTS ids)
  file(READ "${FOLDER}/${id}.txt" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char table${id}[] = {${bytes}0};\n")
  string(APPEND rows "    {${id}, table${id}, ${size}},\n")
endforeach()
file(WRITE "${OUTPUT}" "// Generated from the files of res/strings; edit those instead.
#include \"strings/EmbeddedStringTables.h\"

#include <iterator>

namespace {
${arrays}} // namespace

const EmbeddedStringTable kEmbeddedStringTables[] = {
${rows}};
const std::size_t kEmbeddedStringTableCount = std::size(kEmbeddedStringTables);
")
