# StylewardenCheck.cmake: the command of one stylewarden_add_check test.
#
#   cmake -DSTYLEWARDEN=<program> -DFOLDER=<folder> -P StylewardenCheck.cmake
#
# Runs `<program> -Rules --fail-on-findings --format=gcc <folder>`, writes its
# diagnostic lines (path:line:column: warning: message [rule id]) to standard
# output as they come, and fails when the program's exit status is not 0:
# 1 for findings, 2 for a failure (its message is on standard error). The
# folder reaches the program as one argument, blanks included.
cmake_policy(VERSION 3.16)

foreach(required STYLEWARDEN FOLDER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "StylewardenCheck: ${required} is not set")
  endif()
endforeach()

set(check_command "${STYLEWARDEN}" -Rules --fail-on-findings --format=gcc -- "${FOLDER}")
if(CMAKE_VERSION VERSION_LESS 3.18)
  execute_process(COMMAND ${check_command}
    OUTPUT_VARIABLE diagnostics
    RESULT_VARIABLE status)
  message("${diagnostics}")
else()
  execute_process(COMMAND ${check_command}
    OUTPUT_VARIABLE diagnostics
    ECHO_OUTPUT_VARIABLE
    RESULT_VARIABLE status)
endif()

# The reason goes on one line of its own (an error message would be wrapped),
# then the error makes the exit status non-zero.
if(status STREQUAL "1")
  string(REGEX MATCHALL "\n" line_ends "${diagnostics}")
  list(LENGTH line_ends finding_count)
  message("stylewarden -Rules ${FOLDER}: ${finding_count} finding(s)")
  message(FATAL_ERROR "style check failed")
elseif(NOT status STREQUAL "0")
  message("stylewarden -Rules ${FOLDER}: exit status ${status}")
  message(FATAL_ERROR "style check failed")
endif()
