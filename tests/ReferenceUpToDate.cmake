# Fails when docs/reference.md differs from what tools/make_reference writes from the registry.
#   cmake -DTOOL=make_reference -DCOMMITTED=docs/reference.md -DOUT=fresh.md -P ReferenceUpToDate.cmake
execute_process(COMMAND ${TOOL} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_reference failed (status ${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${OUT} RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${COMMITTED} ${OUT})
  message(FATAL_ERROR "${COMMITTED} is out of date: run `cmake --build build --target reference` and commit it")
endif()
