# One monkey play run on a data folder of its own, made afresh: the seed alone decides the run.
# -DBINARY=limbrush -DSEED=n -DMINUTES=m -DDATA_DIR=folder
foreach(var BINARY SEED MINUTES DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MonkeyRun.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(
  COMMAND "${BINARY}" --headless --monkey --seed "${SEED}" --minutes "${MINUTES}" --data-dir "${DATA_DIR}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "monkey play, seed ${SEED}, ended with status ${status}:\n${err}")
endif()
# A passing run leaves nothing behind.
file(REMOVE_RECURSE "${DATA_DIR}")
