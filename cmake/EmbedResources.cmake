# vexo_embed_resources(<target> <dir> [MATCHING <regex>] [EXCLUDING <regex>]): an object library
# holding the files of <dir> (those whose name matches MATCHING and not EXCLUDING) as named
# resources. The name is the file name without its extension, in upper case; the kind follows
# the extension (.bmp bitmap, stored without its 14-byte file header; .ico icon; anything else
# raw data). The table registers itself at start-up. It also defines the function
# platform::embedded::<target>() (the number of entries): code that calls it makes the linker
# take the table out of a static library, which it would otherwise leave behind.
function(vexo_embed_resources target dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "MATCHING;EXCLUDING" "")
  set(generator ${PROJECT_SOURCE_DIR}/cmake/GenerateResources.cmake)
  set(DIR "${dir}")
  set(MATCH "${arg_MATCHING}")
  set(UNMATCH "${arg_EXCLUDING}")
  include(${PROJECT_SOURCE_DIR}/cmake/ResourceFiles.cmake)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIR=${dir} -DTABLE=${target}
            -DMATCH=${arg_MATCHING} -DUNMATCH=${arg_EXCLUDING} -P ${generator}
    DEPENDS ${FILES} ${generator} ${PROJECT_SOURCE_DIR}/cmake/ResourceFiles.cmake
    COMMENT "Embedding resources from ${dir}")
  add_library(${target} OBJECT ${out})
  target_link_libraries(${target} PUBLIC platform_graphics)
endfunction()
