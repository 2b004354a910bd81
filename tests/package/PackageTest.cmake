# Installs the library into a fresh prefix and builds and runs the examples against it, as a
# project elsewhere would: once with find_package alone, once with pkg-config, and once with the
# source tree added through add_subdirectory. Everything runs on the headless screen.
#
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DWORK_DIR=... -DCXX=... -DLIBDIR=lib [-DLAUNCHER=ccache]
#         -P PackageTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(here ${SOURCE_DIR}/tests/package)
set(headless ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY VEXO_SCREEN=headless)
set(configure_options -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
if(LAUNCHER)
  list(APPEND configure_options -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
endfunction()

# Runs an example of ${dir}: a picture of the program made in code, the demonstration's main
# form, a form of pointer thumbs (their pictures must come with the trackbar's library), the
# form class with its description beside it (its picture through VEXO_SCREENSHOT), and a
# broken description, which must give one line naming the file and line, and status 1.
function(check_examples dir)
  run(${headless} ${dir}/hello_trackbar --screenshot ${dir}/hello.png)
  run(${headless} ${dir}/form_viewer ${SOURCE_DIR}/resources/TForm1.dfm --screenshot ${dir}/tform1.png)
  run(${headless} ${dir}/form_viewer ${here}/PointerForm.dfm --screenshot ${dir}/pointers.png)
  run(${headless} VEXO_SCREENSHOT=${dir}/mixer ${dir}/color_mixer)
  file(RENAME ${dir}/mixer/MixerForm.png ${dir}/mixer.png)
  foreach(picture hello tform1 pointers mixer)
    file(READ ${dir}/${picture}.png signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${dir}/${picture}.png is not a PNG picture")
    endif()
  endforeach()
  # The viewer shows any root as a plain form and stops at the bad value; the mixer is a form
  # class and stops at the root, which is of another class.
  foreach(program_line form_viewer:3 color_mixer:1)
    string(REPLACE ":" ";" program_line ${program_line})
    list(GET program_line 0 program)
    list(GET program_line 1 line)
    execute_process(COMMAND ${headless} ${dir}/${program} ${here}/BrokenForm.dfm
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(expected "${program}: Error reading ${here}/BrokenForm.dfm line ${line}: ")
    string(FIND "${err}" "${expected}" at)
    string(REGEX MATCHALL "\n" newlines "${err}")
    list(LENGTH newlines lines)
    if(NOT status EQUAL 1 OR NOT at EQUAL 0 OR NOT lines EQUAL 1 OR NOT out STREQUAL "")
      message(FATAL_ERROR "a broken description gave ${program} status ${status} and:\n${out}${err}"
                          "expected status 1 and one line beginning: ${expected}")
    endif()
  endforeach()
endfunction()

# 1. The installed package: public headers only, static libraries, config, version, pkg-config.
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
file(GLOB_RECURSE installed RELATIVE ${prefix}/include/vexo ${prefix}/include/vexo/*)
file(STRINGS ${BUILD_DIR}/public_headers.txt expected)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed headers:\n${installed}\nexpected:\n${expected}")
endif()
foreach(internal IN ITEMS platform/graphics/detail/CanvasPainter.h trackbar/detail/TrackAxis.h
                         platform/access/atk/AtkPeer.h)
  if(internal IN_LIST installed)
    message(FATAL_ERROR "the internal header ${internal} was installed")
  endif()
endforeach()
set(bridge_module ${prefix}/${LIBDIR}/vexo/libvexo_access_atk.so)
if(NOT EXISTS ${bridge_module})
  message(FATAL_ERROR "the accessibility bridge module was not installed as ${bridge_module}")
endif()
foreach(header IN LISTS installed)
  string(APPEND all_headers "#include \"${header}\"\n")
endforeach()

# 2. find_package alone, from a project outside the source tree. Every installed header is
# compiled too: one that includes a header left out of the installation fails here.
set(consumer ${WORK_DIR}/consumer)
file(MAKE_DIRECTORY ${consumer})
file(WRITE ${consumer}/all_headers.cpp "${all_headers}")
file(WRITE ${consumer}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Consumer LANGUAGES CXX)
find_package(VexoTrackBar 1.0 CONFIG REQUIRED)
add_subdirectory(${SOURCE_DIR}/examples examples)
add_library(all_headers OBJECT all_headers.cpp)
target_link_libraries(all_headers PRIVATE Vexo::TrackBar Vexo::Platform)
")
run(${CMAKE_COMMAND} -S ${consumer} -B ${consumer}/build ${configure_options} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${consumer}/build)
check_examples(${consumer}/build/examples)

# An installed program finds the accessibility bridge in ../lib/vexo beside its folder, wherever
# the prefix is. A session bus address that leads nowhere is enough to make it load the module
# (it then finds no bus and goes on without one); the dynamic loader's log shows the load.
file(COPY ${consumer}/build/examples/hello_trackbar DESTINATION ${prefix}/bin)
execute_process(COMMAND ${headless} DBUS_SESSION_BUS_ADDRESS=unix:path=${WORK_DIR}/no-bus LD_DEBUG=files
                        ${prefix}/bin/hello_trackbar --screenshot ${WORK_DIR}/hello_installed.png
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(FIND "${out}" "file=${bridge_module} " at)
if(NOT status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the installed hello_trackbar (status ${status}) did not load ${bridge_module}")
endif()

# 3. The version file accepts the same major version only.
file(MAKE_DIRECTORY ${WORK_DIR}/major2)
file(WRITE ${WORK_DIR}/major2/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Major2 LANGUAGES NONE)
find_package(VexoTrackBar 2 CONFIG REQUIRED)
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/major2 -B ${WORK_DIR}/major2/build
                        -DCMAKE_PREFIX_PATH=${prefix}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0 OR NOT out MATCHES "compatible with requested version \"2\"")
  message(FATAL_ERROR "find_package(VexoTrackBar 2) against version 1 gave status ${status}:\n${out}")
endif()

# 4. pkg-config: one compiler command line.
find_program(PKG_CONFIG pkg-config REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig
                        ${PKG_CONFIG} --cflags --libs vexotrackbar
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${LAUNCHER} ${CXX} -std=c++20 -O1 ${SOURCE_DIR}/examples/hello_trackbar.cpp ${flags}
    -o ${WORK_DIR}/hello_pkgconfig)
run(${headless} ${WORK_DIR}/hello_pkgconfig --screenshot ${WORK_DIR}/hello_pkgconfig.png)

# 5. add_subdirectory of the source tree: the library alone, without tests, benchmarks or the
# demonstration program.
set(embedding ${WORK_DIR}/embedding)
file(MAKE_DIRECTORY ${embedding})
file(WRITE ${embedding}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Embedding LANGUAGES CXX)
add_subdirectory(${SOURCE_DIR} vexo)
add_subdirectory(${SOURCE_DIR}/examples examples)
foreach(target trackdemo graphics_tests thumb_move)
  if(TARGET \${target})
    message(FATAL_ERROR \"\${target} is built in a project that only uses the library\")
  endif()
endforeach()
")
run(${CMAKE_COMMAND} -S ${embedding} -B ${embedding}/build ${configure_options})
run(${CMAKE_COMMAND} --build ${embedding}/build)
check_examples(${embedding}/build/examples)
message(STATUS "package test passed")
