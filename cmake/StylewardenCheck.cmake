# StylewardenCheck.cmake: the style gate of a CMake project.
#
#   stylewarden_add_check(<name> <path>... [RECURSIVE] [DISABLE <id>...]
#                         [EXCLUDE <glob>...] [CONFIG <file>] [BASELINE <file>])
#
# adds one CTest test per path (a folder or a source file), named
# <name>.<path> (the path as given, characters other than letters, digits
# and _ . + - / replaced by _), that runs
#
#   stylewarden -Rules --fail-on-findings --format=gcc [--recursive]
#     [--disable=<id>,...] [--exclude=<glob>]... [--config=<file>]
#     [--baseline=<file>] -- <path>
#
# itself, so the test's output is the program's: one clickable
# path:line:column: line per finding and the summary line. The test fails
# when anything is found (status 1) or the check fails (2, its message on
# standard error). Relative paths, CONFIG and BASELINE are taken from the
# current source directory. stylewarden_add_check(<name> <folder>...), the
# first form, is the same without options.
#
# Needs STYLEWARDEN_EXECUTABLE in the global property of that name
# (StylewardenConfig.cmake sets it).

# The tests of a build tree configured with an older package ran this file
# as a script; they would pass without checking anything now.
if(CMAKE_SCRIPT_MODE_FILE)
  message(FATAL_ERROR "StylewardenCheck.cmake: the project's style checks run stylewarden itself now: configure the project again")
endif()

function(stylewarden_add_check name)
  cmake_parse_arguments(PARSE_ARGV 1 check "RECURSIVE" "CONFIG;BASELINE" "DISABLE;EXCLUDE")
  if(check_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "stylewarden_add_check(${name}): ${check_KEYWORDS_MISSING_VALUES} needs a value")
  endif()
  set(paths ${check_UNPARSED_ARGUMENTS})
  if(NOT paths)
    message(FATAL_ERROR "stylewarden_add_check(${name}): no folder or file given")
  endif()
  get_property(executable GLOBAL PROPERTY STYLEWARDEN_EXECUTABLE)

  set(options -Rules --fail-on-findings --format=gcc)
  if(check_RECURSIVE)
    list(APPEND options --recursive)
  endif()
  if(check_DISABLE)
    string(REPLACE ";" "," ids "${check_DISABLE}")
    list(APPEND options "--disable=${ids}")
  endif()
  foreach(glob IN LISTS check_EXCLUDE)
    list(APPEND options "--exclude=${glob}")
  endforeach()
  foreach(setting IN ITEMS CONFIG BASELINE)
    if(check_${setting})
      get_filename_component(file "${check_${setting}}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      string(TOLOWER "${setting}" option)
      list(APPEND options "--${option}=${file}")
    endif()
  endforeach()

  foreach(path IN LISTS paths)
    string(REGEX REPLACE "[^A-Za-z0-9_.+/-]" "_" test_suffix "${path}")
    get_filename_component(full_path "${path}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    add_test(NAME "${name}.${test_suffix}" COMMAND "${executable}" ${options} -- "${full_path}")
    set_tests_properties("${name}.${test_suffix}" PROPERTIES LABELS stylewarden)
  endforeach()
endfunction()
