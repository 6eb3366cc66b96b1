# StylewardenTrace.cmake: traced builds of the targets of a CMake project.
#
#   stylewarden_trace_target(<target>)
#
# Traces an executable, a static, shared or module library, or an object
# library in place: the target itself is built from copies annotated with
# `stylewarden -Annotate --keep-layout`, so a traced library is traced in
# every program that links it. What is copied: the target's own C++ sources
# (implementation files and headers, by extension without regard to case:
# cpp cc cxx c++ cp, h hh hpp hxx h++ inl ipp tpp, the program's default
# lists), with the other sources of their folders, and the headers under
# its include directories and under the PUBLIC and INTERFACE include
# directories of the targets it links, where these lie in the project:
# under the top source folder or the target's own project folder, and not in
# a build folder (system and outside folders are left alone). The copies go
# to <target's build folder>/<target>-traced, which mirrors the folders that
# hold them as -Annotate does for several folders (their paths below the
# deepest folder that holds them all), and are made again at build time
# whenever one of the originals changes; a copy whose text stays the same
# keeps its time stamp, so nothing is compiled again for it.
#
# The target keeps its compile options, definitions, features, language
# standard and libraries, and the properties set on its sources; each include
# directory that was copied is searched in its copy first, by the target and
# by the targets that use a traced library (a system directory stays one); a
# quoted include beside a copied source finds the copy beside it; the
# original folders are searched last (-idirafter, with GCC and Clang) for
# what was not copied; and the runtime's include directory is added, as a
# system one, so that no warning flag of the project judges the runtime.
# Generator expressions are read at configure time with BUILD_INTERFACE
# taken and every condition counted as true; a source or include directory
# they name is copied, and the entry keeps its expression where it names its
# paths literally. Generated sources, sources of other languages and
# $<TARGET_OBJECTS:...> are compiled as they are. A target with nothing to
# trace (an INTERFACE or imported target, or one with no C++ source and no
# project header) is a configure error that names it. Call it after the
# target's sources and links are all added; from another folder than the one
# that defines the target it needs CMake 3.18.
#
#   stylewarden_add_traced_executable(<new target> <existing target>)
#
# A twin of an executable: annotates every folder that holds a source of
# <existing target> with `stylewarden -Annotate --keep-layout --output
# <folder copy>` into the build tree, whenever a source of that folder
# changes, and builds <new target> from the copies of its implementation
# files (its other sources as they are) with the existing target's compile
# options, definitions, features, include directories, language standard
# and libraries, plus the runtime headers (the copies include
# <stylewarden/tracer.h>: the Helper folder is an include directory of the
# twin).
#
# A traced program prints what the original prints, then its allocation
# counts and leak verdict (and its trace; STYLEWARDEN_TRACE and
# STYLEWARDEN_TRACE_DEPTH steer it).
#
# Needs STYLEWARDEN_EXECUTABLE and STYLEWARDEN_HELPER_DIR in the global
# properties of the same names (StylewardenConfig.cmake sets them).

# The kinds of source the annotation copies, by extension, as the program's
# --extensions and --headers lists have them by default; both are given to
# the annotation, so the copies made and the copies expected are the same
# ones whatever the program's defaults.
macro(_stylewarden_source_kinds)
  set(_stylewarden_implementation_extensions cpp cc cxx c++ cp)
  set(_stylewarden_header_extensions h hh hpp hxx h++ inl ipp tpp)
endmacro()

# Sets <out> to the lower-case extension of <path> without its dot.
function(stylewarden_extension_of path out)
  get_filename_component(extension "${path}" LAST_EXT)
  string(TOLOWER "${extension}" extension)
  string(REGEX REPLACE "^[.]" "" extension "${extension}")
  set(${out} "${extension}" PARENT_SCOPE)
endfunction()

# <out>: "implementation", "header" or "" for a path, by its extension.
function(_stylewarden_kind_of path out)
  _stylewarden_source_kinds()
  stylewarden_extension_of("${path}" extension)
  set(kind "")
  if(extension IN_LIST _stylewarden_implementation_extensions)
    set(kind implementation)
  elseif(extension IN_LIST _stylewarden_header_extensions)
    set(kind header)
  endif()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# <out>: a list property of a target, empty where it is not set.
function(_stylewarden_target_list out target property)
  get_target_property(value "${target}" ${property})
  if(NOT value)
    set(value "")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# <out>: TRUE when <path> is <folder> or lies below it.
function(_stylewarden_is_within path folder out)
  string(FIND "${path}" "${folder}/" at)
  if(path STREQUAL folder OR folder STREQUAL "/" OR at EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# <out>: TRUE when <path> lies under one of the project folders and under
# none of the build folders.
function(_stylewarden_in_project path project_folders build_folders out)
  set(inside FALSE)
  foreach(folder IN LISTS project_folders)
    _stylewarden_is_within("${path}" "${folder}" within)
    if(within)
      set(inside TRUE)
    endif()
  endforeach()
  foreach(folder IN LISTS build_folders)
    _stylewarden_is_within("${path}" "${folder}" within)
    if(within)
      set(inside FALSE)
    endif()
  endforeach()
  set(${out} ${inside} PARENT_SCOPE)
endfunction()

# <out>: what a property entry stands for, as far as it can be read at
# configure time: BUILD_INTERFACE and BUILD_LOCAL_INTERFACE give what they
# hold, INSTALL_INTERFACE nothing, $<TARGET_PROPERTY:t,p> the property's
# value, a condition counts as true; what can't be read is left out.
function(_stylewarden_expand entry out)
  set(text "${entry}")
  set(rounds 0)
  while(text MATCHES "\\$<([^$<>]*)>" AND rounds LESS 200)
    set(whole "${CMAKE_MATCH_0}")
    set(inner "${CMAKE_MATCH_1}")
    if(inner MATCHES "^(BUILD_INTERFACE|BUILD_LOCAL_INTERFACE|0|1):(.*)$")
      set(value "${CMAKE_MATCH_2}")
    elseif(inner STREQUAL "SEMICOLON")
      set(value ";")
    elseif(inner MATCHES "^TARGET_PROPERTY:([^,]+),(.+)$")
      set(value "")
      if(TARGET "${CMAKE_MATCH_1}")
        get_target_property(value "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
        if(NOT value)
          set(value "")
        endif()
      endif()
    elseif(inner MATCHES "^INSTALL_INTERFACE:" OR NOT inner MATCHES ":")
      set(value "")
    else()
      set(value 1)
    endif()
    string(REPLACE "${whole}" "${value}" text "${text}")
    math(EXPR rounds "${rounds} + 1")
  endwhile()
  set(items "")
  foreach(item IN LISTS text)
    if(NOT item MATCHES "\\$<" AND NOT item STREQUAL "")
      list(APPEND items "${item}")
    endif()
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# <out>: the targets whose usage requirements <target> takes, through its
# own links and theirs, ALIAS targets resolved, links for linking only left out.
function(_stylewarden_linked_targets target out)
  _stylewarden_target_list(pending "${target}" LINK_LIBRARIES)
  set(found "")
  while(pending)
    list(POP_FRONT pending entry)
    if(entry MATCHES "^\\$<LINK_ONLY:" OR entry MATCHES "^::@")
      continue()
    endif()
    _stylewarden_expand("${entry}" names)
    foreach(name IN LISTS names)
      if(NOT TARGET "${name}")
        continue()
      endif()
      get_target_property(aliased "${name}" ALIASED_TARGET)
      if(aliased)
        set(name "${aliased}")
      endif()
      if(name STREQUAL target OR name IN_LIST found)
        continue()
      endif()
      list(APPEND found "${name}")
      _stylewarden_target_list(more "${name}" INTERFACE_LINK_LIBRARIES)
      list(APPEND pending ${more})
    endforeach()
  endwhile()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# <out>: the deepest folder that holds every one of <folders>, as the
# annotation run takes it.
function(_stylewarden_common_folder folders out)
  list(GET folders 0 common)
  foreach(folder IN LISTS folders)
    _stylewarden_is_within("${folder}" "${common}" within)
    while(NOT within)
      get_filename_component(common "${common}" DIRECTORY)
      _stylewarden_is_within("${folder}" "${common}" within)
    endwhile()
  endforeach()
  set(${out} "${common}" PARENT_SCOPE)
endfunction()

# <out>: the copy of <path> (a source or a folder under <common>) under <copies>.
function(_stylewarden_copy_of path common copies out)
  file(RELATIVE_PATH relative "${common}" "${path}")
  if(relative STREQUAL "")
    set(${out} "${copies}" PARENT_SCOPE)
  else()
    set(${out} "${copies}/${relative}" PARENT_SCOPE)
  endif()
endfunction()

# <out>: <text> with each of <literals> replaced by the item of
# <replacements> at the same place, the longest first and through
# placeholders, so that none is replaced inside another or inside a
# replacement; "" when a literal is not in the text.
function(_stylewarden_replace_literals text literals replacements out)
  set(remaining "${literals}")
  set(index 0)
  set(placeholders "")
  while(remaining)
    set(longest "")
    foreach(literal IN LISTS remaining)
      string(LENGTH "${literal}" length)
      string(LENGTH "${longest}" longest_length)
      if(length GREATER longest_length)
        set(longest "${literal}")
      endif()
    endforeach()
    list(REMOVE_ITEM remaining "${longest}")
    string(FIND "${text}" "${longest}" at)
    if(at LESS 0)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    string(REPLACE "${longest}" "@STYLEWARDEN_COPY_${index}@" text "${text}")
    list(FIND literals "${longest}" position)
    list(GET replacements ${position} replacement)
    list(APPEND placeholders "@STYLEWARDEN_COPY_${index}@=${replacement}")
    math(EXPR index "${index} + 1")
  endwhile()
  foreach(pair IN LISTS placeholders)
    string(REGEX MATCH "^[^=]*" placeholder "${pair}")
    string(REGEX REPLACE "^[^=]*=" "" replacement "${pair}")
    string(REPLACE "${placeholder}" "${replacement}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# <out>: an include-directory entry for the copies of <folders>, those of
# the folders an entry stands for (<named>) that were copied: the entry
# itself with each folder replaced by its copy where it names only copied
# folders, all of them literally (so that its conditions hold for the copies
# too), else the copies themselves.
function(_stylewarden_copy_entry entry named folders common copies out)
  set(copied "")
  foreach(folder IN LISTS folders)
    _stylewarden_copy_of("${folder}" "${common}" "${copies}" copy)
    list(APPEND copied "${copy}")
  endforeach()
  list(LENGTH named named_count)
  list(LENGTH folders folder_count)
  set(text "")
  if(entry MATCHES "\\$<" AND named_count EQUAL folder_count)
    _stylewarden_replace_literals("${entry}" "${folders}" "${copied}" text)
  endif()
  if(text STREQUAL "")
    set(text "${copied}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# <literals_out>: the sources a SOURCES entry stands for, as written, when
# every one is a source to copy (<paths_out>: their absolute paths); both
# empty otherwise, and for $<TARGET_OBJECTS:...>.
function(_stylewarden_source_entry entry source_dir build_folders literals_out paths_out)
  set(literals "")
  set(paths "")
  if(NOT entry MATCHES "^\\$<TARGET_OBJECTS:")
    _stylewarden_expand("${entry}" literals)
  endif()
  foreach(literal IN LISTS literals)
    get_filename_component(path "${literal}" ABSOLUTE BASE_DIR "${source_dir}")
    _stylewarden_kind_of("${path}" kind)
    _stylewarden_get_source_property(generated "${path}" "${source_dir}" GENERATED)
    _stylewarden_in_project("${path}" "/" "${build_folders}" outside_builds)
    if(NOT kind OR generated OR NOT outside_builds OR NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
      set(literals "")
      set(paths "")
      break()
    endif()
    list(APPEND paths "${path}")
  endforeach()
  set(${literals_out} "${literals}" PARENT_SCOPE)
  set(${paths_out} "${paths}" PARENT_SCOPE)
endfunction()

# Reads or sets a source file property in the scope of <folder>, where the
# target that compiles the source is defined.
function(_stylewarden_get_source_property out path folder property)
  if(CMAKE_VERSION VERSION_LESS 3.18)
    get_source_file_property(value "${path}" ${property})
  else()
    get_source_file_property(value "${path}" DIRECTORY "${folder}" ${property})
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(_stylewarden_set_source_property paths folder property value)
  if(CMAKE_VERSION VERSION_LESS 3.18)
    set_source_files_properties(${paths} PROPERTIES ${property} "${value}")
  else()
    set_source_files_properties(${paths} DIRECTORY "${folder}" PROPERTIES ${property} "${value}")
  endif()
endfunction()

# <named_out>: the absolute paths an include-directory entry stands for;
# <copied_out>: those that are folders of the project to copy.
function(_stylewarden_entry_folders entry base project_folders build_folders named_out copied_out)
  _stylewarden_expand("${entry}" items)
  set(named "")
  set(copied "")
  foreach(item IN LISTS items)
    get_filename_component(path "${item}" ABSOLUTE BASE_DIR "${base}")
    list(APPEND named "${path}")
    _stylewarden_in_project("${path}" "${project_folders}" "${build_folders}" inside)
    if(inside AND IS_DIRECTORY "${path}" AND NOT path IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
      list(APPEND copied "${path}")
    endif()
  endforeach()
  set(${named_out} "${named}" PARENT_SCOPE)
  set(${copied_out} "${copied}" PARENT_SCOPE)
endfunction()

# <out>: a regular expression for names with one of <extensions>, without
# regard to case.
function(_stylewarden_extension_pattern extensions out)
  set(alternatives "")
  foreach(extension IN LISTS extensions)
    set(alternative "")
    string(LENGTH "${extension}" length)
    math(EXPR last "${length} - 1")
    foreach(at RANGE ${last})
      string(SUBSTRING "${extension}" ${at} 1 character)
      string(TOUPPER "${character}" upper)
      if(character STREQUAL upper)
        string(APPEND alternative "[${character}]")
      else()
        string(APPEND alternative "[${character}${upper}]")
      endif()
    endforeach()
    list(APPEND alternatives "${alternative}")
  endforeach()
  string(JOIN "|" joined ${alternatives})
  set(${out} "[.](${joined})$" PARENT_SCOPE)
endfunction()

# <out>: the folders below <folder> (itself included) that hold headers,
# leaving out names that begin with "." and the build folders.
function(_stylewarden_header_folders folder build_folders out)
  _stylewarden_source_kinds()
  _stylewarden_extension_pattern("${_stylewarden_header_extensions}" pattern)
  file(GLOB_RECURSE headers LIST_DIRECTORIES false CONFIGURE_DEPENDS "${folder}/*")
  list(FILTER headers INCLUDE REGEX "${pattern}")
  set(folders "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative "${folder}" "${header}")
    get_filename_component(header_folder "${header}" DIRECTORY)
    _stylewarden_in_project("${header_folder}" "${folder}" "${build_folders}" inside)
    if(inside AND NOT relative MATCHES "(^|/)[.]" AND NOT header_folder IN_LIST folders)
      list(APPEND folders "${header_folder}")
    endif()
  endforeach()
  set(${out} "${folders}" PARENT_SCOPE)
endfunction()

# <out>: the sources of the kinds the annotation copies in <folder> itself.
function(_stylewarden_sources_in folder out)
  _stylewarden_source_kinds()
  _stylewarden_extension_pattern("${_stylewarden_implementation_extensions};${_stylewarden_header_extensions}" pattern)
  file(GLOB listed LIST_DIRECTORIES false CONFIGURE_DEPENDS "${folder}/*")
  list(FILTER listed INCLUDE REGEX "${pattern}")
  set(${out} "${listed}" PARENT_SCOPE)
endfunction()

# The source file properties a copy takes over from its original.
macro(_stylewarden_copied_source_properties)
  set(_stylewarden_source_properties COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
    LANGUAGE HEADER_FILE_ONLY OBJECT_DEPENDS SKIP_PRECOMPILE_HEADERS SKIP_UNITY_BUILD_INCLUSION)
endmacro()

# <out>: the target to trace for <target> (an ALIAS resolved); a target
# that compiles nothing of its own is a configure error.
function(_stylewarden_traceable who target out)
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "${who}: there is no target ${target}")
  endif()
  get_target_property(aliased "${target}" ALIASED_TARGET)
  if(aliased)
    set(target "${aliased}")
  endif()
  get_target_property(type "${target}" TYPE)
  get_target_property(imported "${target}" IMPORTED)
  set(compiled_types EXECUTABLE STATIC_LIBRARY SHARED_LIBRARY MODULE_LIBRARY OBJECT_LIBRARY)
  if(imported OR NOT type IN_LIST compiled_types)
    message(FATAL_ERROR "${who}: nothing to trace: ${target} compiles no source of its own; "
      "trace the targets that use it")
  endif()
  get_target_property(source_dir "${target}" SOURCE_DIR)
  if(CMAKE_VERSION VERSION_LESS 3.18 AND NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL source_dir)
    message(FATAL_ERROR "${who}: call it in ${source_dir}, where ${target} is defined, or use CMake 3.18 or later")
  endif()
  set(${out} "${target}" PARENT_SCOPE)
endfunction()

# <project_out>: the top source folder and the target's project folder;
# <build_out>: the build folders, none of the project, unless the build is
# made in the sources, and the copies' folder.
function(_stylewarden_project_of target copies project_out build_out)
  get_target_property(source_dir "${target}" SOURCE_DIR)
  get_target_property(binary_dir "${target}" BINARY_DIR)
  get_directory_property(project_dir DIRECTORY "${source_dir}" DEFINITION PROJECT_SOURCE_DIR)
  set(project_folders "${CMAKE_SOURCE_DIR}" "${project_dir}")
  set(build_folders "${copies}")
  foreach(folder IN ITEMS "${CMAKE_BINARY_DIR}" "${binary_dir}")
    if(NOT folder IN_LIST project_folders AND NOT folder STREQUAL source_dir)
      list(APPEND build_folders "${folder}")
    endif()
  endforeach()
  set(${project_out} "${project_folders}" PARENT_SCOPE)
  set(${build_out} "${build_folders}" PARENT_SCOPE)
endfunction()

# <out>: the folders of the sources of <target> that are copied.
function(_stylewarden_source_folders target build_folders out)
  get_target_property(source_dir "${target}" SOURCE_DIR)
  _stylewarden_target_list(sources "${target}" SOURCES)
  set(folders "")
  foreach(entry IN LISTS sources)
    _stylewarden_source_entry("${entry}" "${source_dir}" "${build_folders}" literals paths)
    foreach(path IN LISTS paths)
      get_filename_component(folder "${path}" DIRECTORY)
      list(APPEND folders "${folder}")
    endforeach()
  endforeach()
  set(${out} "${folders}" PARENT_SCOPE)
endfunction()

# <out>: the project's include directories that the compile of <target> and
# of its users search: its own, those its links bring, the current folder.
function(_stylewarden_header_roots target linked project_folders build_folders out)
  set(roots "")
  set(owners "")
  foreach(property IN ITEMS INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
    list(APPEND owners "${target}:${property}")
  endforeach()
  foreach(dependency IN LISTS linked)
    list(APPEND owners "${dependency}:INTERFACE_INCLUDE_DIRECTORIES")
  endforeach()
  foreach(owner IN LISTS owners)
    string(REGEX REPLACE ":[^:]*$" "" owner_target "${owner}")
    string(REGEX REPLACE "^.*:" "" property "${owner}")
    _stylewarden_target_list(entries "${owner_target}" ${property})
    get_target_property(base "${owner_target}" SOURCE_DIR)
    foreach(entry IN LISTS entries)
      _stylewarden_entry_folders("${entry}" "${base}" "${project_folders}" "${build_folders}" named copied)
      list(APPEND roots ${copied})
    endforeach()
  endforeach()
  get_target_property(source_dir "${target}" SOURCE_DIR)
  get_directory_property(current_dir_included DIRECTORY "${source_dir}" DEFINITION CMAKE_INCLUDE_CURRENT_DIR)
  if(current_dir_included)
    list(APPEND roots "${source_dir}")
  endif()
  list(REMOVE_DUPLICATES roots)
  set(${out} "${roots}" PARENT_SCOPE)
endfunction()

# The build step that writes the copies of the sources of <folders>, whenever
# an original changes, before <target> compiles.
function(_stylewarden_annotation_step target folders common copies)
  set(originals "")
  set(copied_files "")
  foreach(folder IN LISTS folders)
    _stylewarden_sources_in("${folder}" listed)
    foreach(original IN LISTS listed)
      _stylewarden_copy_of("${original}" "${common}" "${copies}" copy)
      list(APPEND originals "${original}")
      list(APPEND copied_files "${copy}")
    endforeach()
  endforeach()
  get_property(executable GLOBAL PROPERTY STYLEWARDEN_EXECUTABLE)
  _stylewarden_source_kinds()
  string(REPLACE ";" "," extensions_option "${_stylewarden_implementation_extensions}")
  string(REPLACE ";" "," headers_option "${_stylewarden_header_extensions}")
  # The stamp is the step's output and the copies its by-products: a copy
  # that keeps its text keeps its time, so nothing is compiled again for it.
  set(stamp "${copies}/stylewarden-annotated.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${executable}" -Annotate --keep-layout "--extensions=${extensions_option}" "--headers=${headers_option}"
      --output "${copies}" ${folders}
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    BYPRODUCTS ${copied_files} "${copies}/compile.bat" "${copies}/run.bat"
    DEPENDS ${originals} "${executable}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    COMMENT "Annotating the sources of ${target}"
    VERBATIM)
  add_custom_target(${target}_stylewarden_copies DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_stylewarden_copies)
  if(copied_files)
    get_target_property(source_dir "${target}" SOURCE_DIR)
    _stylewarden_set_source_property("${copied_files}" "${source_dir}" GENERATED ON)
  endif()
endfunction()

# <target> compiles the copies of its sources, with what was set on each
# original.
function(_stylewarden_compile_copies target build_folders common copies)
  get_target_property(source_dir "${target}" SOURCE_DIR)
  _stylewarden_target_list(sources "${target}" SOURCES)
  _stylewarden_copied_source_properties()
  set(new_sources "")
  foreach(entry IN LISTS sources)
    _stylewarden_source_entry("${entry}" "${source_dir}" "${build_folders}" literals paths)
    set(source_copies "")
    foreach(path IN LISTS paths)
      _stylewarden_copy_of("${path}" "${common}" "${copies}" copy)
      list(APPEND source_copies "${copy}")
      foreach(property IN LISTS _stylewarden_source_properties)
        _stylewarden_get_source_property(value "${path}" "${source_dir}" ${property})
        if(NOT value STREQUAL "NOTFOUND")
          _stylewarden_set_source_property("${copy}" "${source_dir}" ${property} "${value}")
        endif()
      endforeach()
    endforeach()
    set(replaced "")
    if(source_copies)
      _stylewarden_replace_literals("${entry}" "${literals}" "${source_copies}" replaced)
    endif()
    if(replaced STREQUAL "")
      set(replaced "${entry}")
    endif()
    list(APPEND new_sources "${replaced}")
  endforeach()
  set_property(TARGET "${target}" PROPERTY SOURCES "${new_sources}")
endfunction()

# <plain_out>, <system_out>: the entries for the copies of the include
# directories <owner>'s <property> names, system ones where <owner> makes
# them so (<whole_system>: all of them).
function(_stylewarden_include_copies owner property whole_system project_folders build_folders common copies
    plain_out system_out)
  _stylewarden_target_list(entries "${owner}" ${property})
  _stylewarden_target_list(system_entries "${owner}" INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
  get_target_property(base "${owner}" SOURCE_DIR)
  set(plain "")
  set(system "")
  foreach(entry IN LISTS entries)
    _stylewarden_entry_folders("${entry}" "${base}" "${project_folders}" "${build_folders}" named copied)
    if(NOT copied)
      continue()
    endif()
    _stylewarden_copy_entry("${entry}" "${named}" "${copied}" "${common}" "${copies}" copy_entry)
    if(whole_system OR entry IN_LIST system_entries)
      list(APPEND system ${copy_entry})
    else()
      list(APPEND plain ${copy_entry})
    endif()
  endforeach()
  set(${plain_out} "${plain}" PARENT_SCOPE)
  set(${system_out} "${system}" PARENT_SCOPE)
endfunction()

# Every copied include directory is searched in its copy first, by <target>
# and by those that use it; system folders stay system folders.
function(_stylewarden_search_copies_first target linked project_folders build_folders common copies)
  _stylewarden_include_copies("${target}" INCLUDE_DIRECTORIES FALSE "${project_folders}" "${build_folders}"
    "${common}" "${copies}" private_plain private_system)
  _stylewarden_include_copies("${target}" INTERFACE_INCLUDE_DIRECTORIES FALSE "${project_folders}" "${build_folders}"
    "${common}" "${copies}" own_plain own_system)
  set(interface_plain "")
  set(interface_system "")
  foreach(kind IN ITEMS plain system)
    foreach(copy IN LISTS own_${kind})
      list(APPEND interface_${kind} "$<BUILD_INTERFACE:${copy}>")
    endforeach()
  endforeach()
  get_target_property(no_system_from_imported "${target}" NO_SYSTEM_FROM_IMPORTED)
  foreach(dependency IN LISTS linked)
    get_target_property(imported "${dependency}" IMPORTED)
    get_target_property(whole_system "${dependency}" SYSTEM)
    if(imported AND NOT no_system_from_imported)
      set(whole_system TRUE)
    endif()
    _stylewarden_include_copies("${dependency}" INTERFACE_INCLUDE_DIRECTORIES "${whole_system}" "${project_folders}"
      "${build_folders}" "${common}" "${copies}" plain system)
    list(APPEND private_plain ${plain})
    list(APPEND private_system ${system})
  endforeach()
  get_target_property(source_dir "${target}" SOURCE_DIR)
  get_directory_property(current_dir_included DIRECTORY "${source_dir}" DEFINITION CMAKE_INCLUDE_CURRENT_DIR)
  get_directory_property(in_interface DIRECTORY "${source_dir}" DEFINITION CMAKE_INCLUDE_CURRENT_DIR_IN_INTERFACE)
  _stylewarden_copy_of("${source_dir}" "${common}" "${copies}" copy)
  if(current_dir_included)
    list(APPEND private_plain "${copy}")
  endif()
  if(current_dir_included AND in_interface)
    list(APPEND interface_plain "$<BUILD_INTERFACE:${copy}>")
  endif()
  foreach(scope IN ITEMS private interface)
    string(TOUPPER "${scope}" keyword)
    list(REMOVE_DUPLICATES ${scope}_plain)
    list(REMOVE_DUPLICATES ${scope}_system)
    if(${scope}_plain)
      target_include_directories("${target}" BEFORE ${keyword} ${${scope}_plain})
    endif()
    if(${scope}_system)
      target_include_directories("${target}" SYSTEM BEFORE ${keyword} ${${scope}_system})
    endif()
  endforeach()
endfunction()

function(stylewarden_trace_target target)
  set(who "stylewarden_trace_target(${target})")
  _stylewarden_traceable("${who}" "${target}" target)
  get_target_property(traced_already "${target}" STYLEWARDEN_TRACED)
  if(traced_already)
    return()
  endif()
  get_target_property(binary_dir "${target}" BINARY_DIR)
  set(copies "${binary_dir}/${target}-traced")
  _stylewarden_project_of("${target}" "${copies}" project_folders build_folders)
  _stylewarden_source_folders("${target}" "${build_folders}" source_folders)
  _stylewarden_linked_targets("${target}" linked)
  _stylewarden_header_roots("${target}" "${linked}" "${project_folders}" "${build_folders}" header_roots)
  set(header_folders "")
  foreach(root IN LISTS header_roots)
    _stylewarden_header_folders("${root}" "${build_folders}" found)
    list(APPEND header_folders ${found})
  endforeach()
  if(NOT source_folders AND NOT header_folders)
    message(FATAL_ERROR "${who}: nothing to trace: ${target} has no C++ source and no project header "
      "that can be annotated")
  endif()
  set(folders ${source_folders} ${header_roots} ${header_folders})
  list(REMOVE_DUPLICATES folders)
  _stylewarden_common_folder("${folders}" common)

  _stylewarden_annotation_step("${target}" "${folders}" "${common}" "${copies}")
  _stylewarden_compile_copies("${target}" "${build_folders}" "${common}" "${copies}")
  _stylewarden_search_copies_first("${target}" "${linked}" "${project_folders}" "${build_folders}" "${common}"
    "${copies}")
  # What was not copied (a file of another kind beside a copy, a path
  # through "..") is still found in the original folders, searched last.
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    foreach(folder IN LISTS folders)
      target_compile_options("${target}" PRIVATE "-idirafter${folder}")
    endforeach()
  endif()
  # The copies include <stylewarden/tracer.h>: the runtime's include
  # directory, a system one, so that no warning flag of the project judges it.
  get_property(helper_dir GLOBAL PROPERTY STYLEWARDEN_HELPER_DIR)
  target_include_directories("${target}" SYSTEM PRIVATE "${helper_dir}")
  get_target_property(type "${target}" TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    target_include_directories("${target}" SYSTEM INTERFACE "$<BUILD_INTERFACE:${helper_dir}>")
  endif()
  set_property(TARGET "${target}" PROPERTY STYLEWARDEN_TRACED TRUE)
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
  # The copies of implementation files are built, those of headers included.
  _stylewarden_source_kinds()
  set(implementation_extensions ${_stylewarden_implementation_extensions})
  set(header_extensions ${_stylewarden_header_extensions})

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
