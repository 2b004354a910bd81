# vexo_layer(<target> <folder> <deps...>): a static library of every .cpp in <folder>.
# Headers are included by their path from the repository root ("platform/graphics/Canvas.h");
# installed, the same paths stand under include/vexo. A layer's headers in its detail/ folder
# are internal: used by its own sources, never installed.
function(vexo_layer target folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  vexo_view(${target} ${folder} ${ARGN})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${view}>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vexo>)
  target_link_libraries(${target} PUBLIC ${ARGN})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# vexo_view(<target> <folder> <deps...>): the include root of a target, in `view` and in the
# target's VEXO_VIEW property. It is a folder of the build tree holding links to <folder> and to
# the folders the target's layer dependencies see, and to nothing else, so that including a
# higher layer's header does not compile while the spelling "platform/graphics/Canvas.h" stays.
function(vexo_view target folder)
  set(folders ${folder})
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      get_property(seen TARGET ${dep} PROPERTY VEXO_VIEW_FOLDERS)
      list(APPEND folders ${seen})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(view ${PROJECT_BINARY_DIR}/views/${target})
  # Links left from an earlier configuration with other dependencies go (only the links).
  file(GLOB_RECURSE old LIST_DIRECTORIES true ${view}/*)
  foreach(entry IN LISTS old)
    file(RELATIVE_PATH name ${view} ${entry})
    if(IS_SYMLINK ${entry} AND NOT name IN_LIST folders)
      file(REMOVE ${entry})
    endif()
  endforeach()
  foreach(f IN LISTS folders)
    get_filename_component(parent ${view}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${f} ${view}/${f} SYMBOLIC)
  endforeach()
  set_target_properties(${target} PROPERTIES VEXO_VIEW_FOLDERS "${folders}" VEXO_VIEW ${view})
  set(view ${view} PARENT_SCOPE)
endfunction()

# vexo_test(<name> <folder> <libs...>): one GoogleTest program of every .cpp in tests/<folder>.
# It sees what the layers it links see, and the tests' own folder.
function(vexo_test name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VEXO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
endfunction()
