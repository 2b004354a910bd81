# Writes OUT, a C++ file registering each file of DIR as a named resource.
file(GLOB FILES LIST_DIRECTORIES false ${DIR}/*)
# Notes, editor backups and hidden files are not resources (the same filter as EmbedResources).
list(FILTER FILES EXCLUDE REGEX "(/README[^/]*|~|/\\.[^/]*)$")
list(SORT FILES)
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
if(index EQUAL 0)
  set(table "    {\"\", ResourceKind::RawData, nullptr, 0},\n")
endif()
file(WRITE ${OUT}.tmp
"// Generated from resources/ at build time. Do not edit.
#include \"platform/graphics/Resources.h\"
namespace {
using platform::ResourceKind;
${body}
const platform::ResourceEntry entries[] = {
${table}};
const bool registered = (platform::RegisterResources(entries), true);
} // namespace
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
