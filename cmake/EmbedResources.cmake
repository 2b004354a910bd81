# vexo_embed_resources(<target> <dir>): an object library holding every file of <dir> as a
# named resource. The name is the file name without its extension, in upper case; the kind
# follows the extension (.bmp bitmap, stored without its 14-byte file header; .ico icon;
# anything else raw data). Object libraries are linked whole, so the registration runs.
function(vexo_embed_resources target dir)
  file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${dir}/*)
  # Notes, editor backups and hidden files are not resources.
  list(FILTER files EXCLUDE REGEX "(/README[^/]*|~|/\\.[^/]*)$")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIR=${dir} -P ${CMAKE_SOURCE_DIR}/cmake/GenerateResources.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/GenerateResources.cmake
    COMMENT "Embedding resources from ${dir}")
  add_library(${target} OBJECT ${out})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC platform_graphics)
endfunction()
