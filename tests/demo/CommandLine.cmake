# trackdemo's command line and its start-up messages, run as a user would.
#   cmake -DTRACKDEMO=... -DVERSION=... -DWORK_DIR=... -P CommandLine.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures "")

# expect(<status> <stdout regex> <stderr regex> <env assignments...> -- <arguments...>)
# The regexes must match the whole output.
function(expect status out_regex err_regex)
  set(env "")
  set(args "")
  set(in_args FALSE)
  foreach(item IN LISTS ARGN)
    if(item STREQUAL "--")
      set(in_args TRUE)
    elseif(in_args)
      list(APPEND args ${item})
    else()
      list(APPEND env ${item})
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=VEXO_SCREEN --unset=SDL_VIDEODRIVER --unset=XDG_RUNTIME_DIR
                          ${env} ${TRACKDEMO} ${args}
                  WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 60
                  RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got STREQUAL status OR NOT out MATCHES "^${out_regex}$" OR NOT err MATCHES "^${err_regex}$")
    set(failures "${failures}\n[${env} trackdemo ${args}] gave status ${got}\nstdout: ${out}\nstderr: ${err}" PARENT_SCOPE)
  endif()
endfunction()

set(line "[^\n]*\n")
expect(0 "trackdemo ${VERSION}\n" "" -- --version)
expect(0 "usage: trackdemo .*VEXO_SCREEN.*DISPLAY.*VEXO_SCALE.*VEXO_FONT_DIR.*VEXO_REPORT_FIRST_FRAME.*NO_AT_BRIDGE.*VEXO_ACCESS_MODULE.*" "" -- --help)
expect(2 "" "usage: trackdemo ${line}" -- --frobnicate)
expect(1 "" "trackdemo: VEXO_SCREEN is \"x12\"; it must be \"headless\", \"sdl\", \"x11\" or \"wayland\"\n" VEXO_SCREEN=x12 --)
# Headless by choice, with a display at hand: the line says so and does not blame DISPLAY.
expect(0 "" "trackdemo: VEXO_SCREEN is \"headless\"; writing the headless pictures to trackdemo-pictures/main.png and trackdemo-pictures/about.png\n(trackdemo: [^\n]*fall[^\n]*\n)?"
       VEXO_SCREEN=headless DISPLAY=:0 --)
expect(0 "" "trackdemo: no display to open \\(neither DISPLAY nor WAYLAND_DISPLAY is set\\); writing ${line}(trackdemo: [^\n]*fall[^\n]*\n)?" --)
# A display that is not there: one line naming it, whatever SDL and libwayland print.
expect(1 "" "trackdemo: cannot open the X display \":987\" named by DISPLAY\n" DISPLAY=:987 --)
expect(1 "" "trackdemo: cannot open the Wayland display \"vexo-nowhere\" named by WAYLAND_DISPLAY\n"
       WAYLAND_DISPLAY=vexo-nowhere SDL_VIDEODRIVER=wayland --)
expect(1 "" "trackdemo: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n" VEXO_SCREEN=sdl --)
expect(1 "" "trackdemo: cannot open a display: DISPLAY is not set\n" VEXO_SCREEN=x11 --)
expect(1 "" "trackdemo: cannot open a display: WAYLAND_DISPLAY is not set\n" VEXO_SCREEN=wayland --)
# No face at all, neither in the folder named nor through fontconfig: one line, before any window.
file(WRITE ${WORK_DIR}/no-fonts.conf "<fontconfig/>\n")
expect(1 "" "trackdemo: no usable font: ${WORK_DIR}/no-fonts/ms_sans_serif.ttf cannot be opened; ${WORK_DIR}/no-fonts/DejaVuSans.ttf cannot be opened\n"
       VEXO_FONT_DIR=${WORK_DIR}/no-fonts FONTCONFIG_FILE=${WORK_DIR}/no-fonts.conf -- --screenshot pictures)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
