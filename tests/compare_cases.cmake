# cases.inc must be exactly what make_cases writes now.
execute_process(COMMAND ${GENERATOR} OUTPUT_VARIABLE fresh RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_cases failed: ${rc}")
endif()
file(READ ${EXPECTED} committed)
if(NOT fresh STREQUAL committed)
  message(FATAL_ERROR "tests/cases.inc is stale: regenerate it with make_cases > tests/cases.inc")
endif()
