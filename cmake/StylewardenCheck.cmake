# StylewardenCheck.cmake: the command of one stylewarden_add_check test.
#
#   cmake -DSTYLEWARDEN=<program> -DFOLDER=<folder> -P StylewardenCheck.cmake
#
# Runs `<program> -Rules <folder>`, writes its report to standard output as
# it comes, and fails when the report holds a finding (a line beginning with
# "---->") or the program's exit status is not 0. The folder reaches the
# program as one argument, blanks included.
cmake_policy(VERSION 3.16)

foreach(required STYLEWARDEN FOLDER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "StylewardenCheck: ${required} is not set")
  endif()
endforeach()

if(CMAKE_VERSION VERSION_LESS 3.18)
  execute_process(COMMAND "${STYLEWARDEN}" -Rules "${FOLDER}"
    OUTPUT_VARIABLE report
    RESULT_VARIABLE status)
  message("${report}")
else()
  execute_process(COMMAND "${STYLEWARDEN}" -Rules "${FOLDER}"
    OUTPUT_VARIABLE report
    ECHO_OUTPUT_VARIABLE
    RESULT_VARIABLE status)
endif()

# The reason goes on one line of its own (an error message would be wrapped),
# then the error makes the exit status non-zero.
if(NOT status STREQUAL "0")
  message("stylewarden -Rules ${FOLDER}: exit status ${status}")
  message(FATAL_ERROR "style check failed")
endif()
# Every report begins a line with "---->"; the program's output begins with a
# line end, and the extra one makes a match on the first line work too.
string(REGEX MATCHALL "\n---->" reports "\n${report}")
list(LENGTH reports report_count)
if(report_count GREATER 0)
  message("stylewarden -Rules ${FOLDER}: ${report_count} report(s) of findings")
  message(FATAL_ERROR "style check failed")
endif()
