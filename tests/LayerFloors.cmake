# Each layer compiles against its view (see vexo_layer): a one-line file that includes a header
# of a layer it does not depend on must fail to compile there, for want of the header; one that
# includes a header of a layer below must compile, so the check cannot pass for another reason.
#   cmake -DCXX=c++ -DVIEWS=build/views -DWORK_DIR=dir -P LayerFloors.cmake
set(cases
    # layer            header                          expected
    "platform_screen   platform/graphics/Color.h       fails"
    "platform_screen   platform/screen/Screen.h        compiles"
    "platform_graphics trackbar/VexoTrack.h            fails"
    "platform_graphics platform/controls/Component.h   fails"
    "platform_graphics platform/screen/Screen.h        compiles"
    "platform_controls platform/stdctrls/Button.h      fails"
    "platform_controls platform/graphics/Canvas.h      compiles"
    "platform_stdctrls platform/forms/Form.h           fails"
    "platform_stdctrls platform/access/Accessibility.h fails"
    "platform_stdctrls platform/controls/Control.h     compiles"
    "platform_access   platform/forms/Application.h    fails"
    "platform_access   platform/controls/Control.h     compiles"
    "platform_forms    trackbar/VexoTrack.h            fails"
    "platform_forms    platform/stdctrls/Button.h      compiles"
    "vexo_trackbar     demo/TrackT1.h                  fails"
    "vexo_trackbar     platform/forms/Form.h           fails"
    "vexo_trackbar     platform/controls/Control.h     compiles"
    "trackdemo_core    trackbar/VexoTrack.h            compiles")
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures "")
foreach(case IN LISTS cases)
  string(REGEX REPLACE " +" ";" fields "${case}")
  list(GET fields 0 layer)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  set(source ${WORK_DIR}/${layer}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${VIEWS}/${layer} ${source}
                  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(expected STREQUAL "compiles" AND NOT status EQUAL 0)
    string(APPEND failures "${layer} cannot include ${header}:\n${err}\n")
  elseif(expected STREQUAL "fails")
    string(FIND "${err}" "${header}" named)
    if(status EQUAL 0)
      string(APPEND failures "${layer} can include ${header}, a layer it does not depend on\n")
    elseif(named EQUAL -1 OR NOT err MATCHES "No such file|file not found")
      string(APPEND failures "${layer} failed on ${header} for another reason than its absence:\n${err}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
