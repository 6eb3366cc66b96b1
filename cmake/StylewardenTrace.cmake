# StylewardenTrace.cmake: a traced twin of an executable target.
#
#   stylewarden_add_traced_executable(<new target> <existing target>)
#
# Annotates every folder that holds a source of <existing target> with
# `stylewarden -Annotate --keep-layout --output <folder copy>` into the build
# tree, whenever a source of that folder changes, and builds <new target>
# from the copies of its implementation files (every extension of the
# program's default list, cpp, cc, cxx, c++ and cp, without regard to case;
# its other sources as they are) with the
# existing target's compile options, definitions, features, include
# directories, language standard and libraries, plus the runtime headers
# (the copies include <stylewarden/tracer.h>: the Helper folder is an
# include directory of the twin).
# The twin prints what the original prints, then its allocation counts and
# leak verdict (and its trace; STYLEWARDEN_TRACE and STYLEWARDEN_TRACE_DEPTH
# steer it). Call it after the existing target's sources are all added.
#
# Needs STYLEWARDEN_EXECUTABLE and STYLEWARDEN_HELPER_DIR in the global
# properties of the same names (StylewardenConfig.cmake sets them).

# Sets <out> to the lower-case extension of <path> without its dot.
function(stylewarden_extension_of path out)
  get_filename_component(extension "${path}" LAST_EXT)
  string(TOLOWER "${extension}" extension)
  string(REGEX REPLACE "^[.]" "" extension "${extension}")
  set(${out} "${extension}" PARENT_SCOPE)
endfunction()

function(stylewarden_add_traced_executable new_target existing_target)
  if(NOT TARGET "${existing_target}")
    message(FATAL_ERROR "stylewarden_add_traced_executable(${new_target}): no target ${existing_target}")
  endif()
  get_property(executable GLOBAL PROPERTY STYLEWARDEN_EXECUTABLE)
  get_property(helper_dir GLOBAL PROPERTY STYLEWARDEN_HELPER_DIR)
  get_target_property(sources "${existing_target}" SOURCES)
  get_target_property(source_dir "${existing_target}" SOURCE_DIR)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${new_target}-traced")
  # The kinds of source the annotation copies, by extension, as the
  # program's --extensions and --headers lists have them by default: the
  # copies of implementation files are built, those of headers included.
  set(implementation_extensions cpp cc cxx c++ cp)
  set(header_extensions h hh hpp hxx h++ inl ipp tpp)

  # One copy folder per source folder, numbered in the order first met.
  set(folders "")
  set(traced_sources "")
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    get_filename_component(folder "${path}" DIRECTORY)
    stylewarden_extension_of("${path}" extension)
    if(NOT folder IN_LIST folders)
      list(APPEND folders "${folder}")
    endif()
    list(FIND folders "${folder}" index)
    if(extension IN_LIST implementation_extensions)
      get_filename_component(name "${path}" NAME)
      list(APPEND traced_sources "${work}/${index}/${name}")
    else()
      list(APPEND traced_sources "${path}")
    endif()
  endforeach()

  # The lists are given to the annotation too, so the copies made and the
  # copies expected are the same ones whatever the program's defaults.
  string(REPLACE ";" "," extensions_option "${implementation_extensions}")
  string(REPLACE ";" "," headers_option "${header_extensions}")
  set(index 0)
  foreach(folder IN LISTS folders)
    set(copies "${work}/${index}")
    # Every file of the folder, its extension compared without regard to
    # case, as the program compares it.
    file(GLOB listed LIST_DIRECTORIES false "${folder}/*")
    set(originals "")
    set(outputs "${copies}/compile.bat" "${copies}/run.bat")
    foreach(original IN LISTS listed)
      stylewarden_extension_of("${original}" extension)
      if(extension IN_LIST implementation_extensions OR extension IN_LIST header_extensions)
        get_filename_component(name "${original}" NAME)
        list(APPEND originals "${original}")
        list(APPEND outputs "${copies}/${name}")
      endif()
    endforeach()
    # The annotation run writes ../Quillbrook when it has no --output; it
    # runs inside the work folder so that nothing lands beside the sources.
    add_custom_command(OUTPUT ${outputs}
      COMMAND "${executable}" -Annotate --keep-layout "--extensions=${extensions_option}"
        "--headers=${headers_option}" --output "${copies}" "${folder}"
      WORKING_DIRECTORY "${work}"
      DEPENDS ${originals} "${executable}"
      COMMENT "Annotating ${folder} for ${new_target}"
      VERBATIM)
    math(EXPR index "${index} + 1")
  endforeach()
  file(MAKE_DIRECTORY "${work}")

  add_executable("${new_target}" ${traced_sources})
  foreach(property IN ITEMS CXX_STANDARD CXX_STANDARD_REQUIRED CXX_EXTENSIONS)
    get_target_property(value "${existing_target}" ${property})
    if(NOT value STREQUAL "value-NOTFOUND")
      set_target_properties("${new_target}" PROPERTIES ${property} "${value}")
    endif()
  endforeach()
  target_compile_options("${new_target}" PRIVATE "$<TARGET_PROPERTY:${existing_target},COMPILE_OPTIONS>")
  target_compile_definitions("${new_target}" PRIVATE "$<TARGET_PROPERTY:${existing_target},COMPILE_DEFINITIONS>")
  target_compile_features("${new_target}" PRIVATE "$<TARGET_PROPERTY:${existing_target},COMPILE_FEATURES>")
  target_link_options("${new_target}" PRIVATE "$<TARGET_PROPERTY:${existing_target},LINK_OPTIONS>")
  # A header folder that is also an include directory is searched in its
  # copy first, so that one translation unit never sees both versions.
  get_target_property(include_dirs "${existing_target}" INCLUDE_DIRECTORIES)
  set(position 0)
  foreach(folder IN LISTS folders)
    if(include_dirs AND folder IN_LIST include_dirs)
      target_include_directories("${new_target}" BEFORE PRIVATE "${work}/${position}")
    endif()
    math(EXPR position "${position} + 1")
  endforeach()
  target_include_directories("${new_target}" PRIVATE "$<TARGET_PROPERTY:${existing_target},INCLUDE_DIRECTORIES>")
  # The copies include <stylewarden/tracer.h>, found in the Helper folder.
  target_include_directories("${new_target}" PRIVATE "${helper_dir}")
  get_target_property(libraries "${existing_target}" LINK_LIBRARIES)
  if(libraries)
    target_link_libraries("${new_target}" PRIVATE ${libraries})
  endif()
endfunction()
