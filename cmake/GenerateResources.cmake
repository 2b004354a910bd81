# Writes OUT, a C++ file registering the resource files of DIR (filtered by MATCH and UNMATCH,
# see ResourceFiles.cmake) as named resources; TABLE names the function that links the table.
include(${CMAKE_CURRENT_LIST_DIR}/ResourceFiles.cmake)
set(body "")
set(table "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(stem ${path} NAME_WLE)
  get_filename_component(ext ${path} LAST_EXT)
  string(TOUPPER "${stem}" name)
  string(TOLOWER "${ext}" ext)
  set(offset 0)
  if(ext STREQUAL ".bmp")
    set(kind Bitmap)
    set(offset 14)
  elseif(ext STREQUAL ".ico")
    set(kind Icon)
  else()
    set(kind RawData)
  endif()
  file(READ ${path} hex OFFSET ${offset} HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "alignas(4) const unsigned char data${index}[] = {${bytes} 0};\n")
  string(APPEND table "    {\"${name}\", ResourceKind::${kind}, data${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(count ${index})
if(index EQUAL 0)
  set(table "    {\"\", ResourceKind::RawData, nullptr, 0},\n")
endif()
file(WRITE ${OUT}.tmp
"// Generated from resources/ at build time. Do not edit.
#include \"platform/graphics/Resources.h\"
#include <cstddef>
namespace {
using platform::ResourceKind;
${body}
const platform::ResourceEntry entries[] = {
${table}};
const bool registered = (platform::RegisterResources(entries), true);
} // namespace
namespace platform::embedded {
std::size_t ${TABLE}() { return ${count}; }
} // namespace platform::embedded
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
