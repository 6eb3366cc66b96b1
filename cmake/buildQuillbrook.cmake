# Lays out the annotated project inside the build tree and builds it:
#
#   <WORK>/Helper/        copy of the runtime headers (and Helper/stylewarden/)
#   <WORK>/stage/run/     where stylewarden -Annotate runs, once per folder;
#   <WORK>/stage/Quillbrook/  so every annotated copy lands here
#   <WORK>/Quillbrook/    the sources that are compiled (only changed files
#                         are copied, so a rebuild compiles only what changed)
#   <WORK>/Quillbrook/Debug/Quillbrook  the program
#
# Arguments (-D): STYLEWARDEN, SOURCE_DIR, FOLDERS (comma-separated), WORK,
# CXX, BUILD_TYPE, and optionally ANNOTATE_OPTIONS (comma-separated options
# put between -Annotate and the folder, such as --keep-layout).
cmake_policy(VERSION 3.16)

foreach(required STYLEWARDEN SOURCE_DIR FOLDERS WORK CXX)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "buildQuillbrook: ${required} is not set")
  endif()
endforeach()

string(REPLACE "," ";" FOLDERS "${FOLDERS}")
string(REPLACE "," ";" ANNOTATE_OPTIONS "${ANNOTATE_OPTIONS}")
set(stage "${WORK}/stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/run" "${WORK}/Helper/stylewarden" "${WORK}/Quillbrook")

foreach(folder IN LISTS FOLDERS)
  execute_process(COMMAND "${STYLEWARDEN}" -Annotate ${ANNOTATE_OPTIONS} "${SOURCE_DIR}/${folder}"
    WORKING_DIRECTORY "${stage}/run"
    OUTPUT_VARIABLE annotate_output
    RESULT_VARIABLE annotate_status)
  if(NOT annotate_status EQUAL 0)
    message(FATAL_ERROR "stylewarden -Annotate ${folder} failed (${annotate_status}):${annotate_output}")
  endif()
endforeach()

# Copies the files of one folder into another when their content differs, and
# removes the files the source folder no longer has.
function(mirror_folder from to pattern)
  file(GLOB wanted RELATIVE "${from}" "${from}/${pattern}")
  file(GLOB present RELATIVE "${to}" "${to}/${pattern}")
  foreach(name IN LISTS present)
    if(NOT name IN_LIST wanted AND NOT IS_DIRECTORY "${to}/${name}")
      file(REMOVE "${to}/${name}")
    endif()
  endforeach()
  foreach(name IN LISTS wanted)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${from}/${name}" "${to}/${name}")
  endforeach()
endfunction()

mirror_folder("${SOURCE_DIR}/Helper" "${WORK}/Helper" "*.h")
mirror_folder("${SOURCE_DIR}/Helper/stylewarden" "${WORK}/Helper/stylewarden" "*.h")
mirror_folder("${stage}/Quillbrook" "${WORK}/Quillbrook" "*")

if(NOT BUILD_TYPE)
  set(BUILD_TYPE RelWithDebInfo)
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/cmake/quillbrook" -B "${WORK}/build"
    "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "-DQUILLBROOK_SOURCE_DIR=${WORK}/Quillbrook" "-DQUILLBROOK_HELPER_DIR=${WORK}/Helper"
  RESULT_VARIABLE configure_status)
if(NOT configure_status EQUAL 0)
  message(FATAL_ERROR "configuring Quillbrook failed")
endif()
# The nested build takes its own job count, not the outer make's jobserver.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=MAKEFLAGS --unset=MFLAGS
    "${CMAKE_COMMAND}" --build "${WORK}/build" --parallel ${cores}
  RESULT_VARIABLE build_status)
if(NOT build_status EQUAL 0)
  message(FATAL_ERROR "building Quillbrook failed")
endif()
