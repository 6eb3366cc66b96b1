# Installation, the CMake package and the Debian package.
#
#   bin/stylewarden
#   share/stylewarden/Helper/tracer.h, OverloadNewAndDelete.h, and the
#     runtime itself in share/stylewarden/Helper/stylewarden/*.h (what
#     --keep-layout copies include, through -I <that Helper folder>)
#   share/man/man1/stylewarden.1.gz
#   share/doc/stylewarden/copyright, changelog.gz
#   lib/cmake/Stylewarden/StylewardenConfig.cmake, ...ConfigVersion.cmake,
#     StylewardenCheck.cmake (the script each check test runs),
#     StylewardenTrace.cmake (stylewarden_add_traced_executable)
#
# `cmake --install <build> --prefix <dir>` lays this out under <dir>;
# `cpack -G DEB` (run in the build directory, or with --config
# <build>/CPackConfig.cmake) packs the same files under /usr.
include(CMakePackageConfigHelpers)

set(STYLEWARDEN_INSTALL_BINDIR "bin")
set(STYLEWARDEN_INSTALL_HELPERDIR "share/stylewarden/Helper")
set(STYLEWARDEN_INSTALL_MANDIR "share/man/man1")
set(STYLEWARDEN_INSTALL_DOCDIR "share/doc/stylewarden")
set(STYLEWARDEN_INSTALL_CMAKEDIR "lib/cmake/Stylewarden")

install(TARGETS stylewarden RUNTIME DESTINATION "${STYLEWARDEN_INSTALL_BINDIR}")
install(FILES
    "${PROJECT_SOURCE_DIR}/Helper/tracer.h"
    "${PROJECT_SOURCE_DIR}/Helper/OverloadNewAndDelete.h"
  DESTINATION "${STYLEWARDEN_INSTALL_HELPERDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/Helper/stylewarden" DESTINATION "${STYLEWARDEN_INSTALL_HELPERDIR}"
  FILES_MATCHING PATTERN "*.h")

# The manual page and the changelog go out compressed, as Debian has them:
# gzip -9n stores no name and no time, so the same text packs to the same
# bytes. Without gzip (not on Debian) they are installed as they are.
find_program(STYLEWARDEN_GZIP gzip)
mark_as_advanced(STYLEWARDEN_GZIP)
set(installed_docs "${PROJECT_BINARY_DIR}/installed-docs")
set(compressed_docs "")
foreach(doc IN ITEMS stylewarden.1 changelog)
  if(STYLEWARDEN_GZIP)
    add_custom_command(OUTPUT "${installed_docs}/${doc}.gz"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${installed_docs}"
      COMMAND sh -c "\"$0\" -9n <\"$1\" >\"$2\"" "${STYLEWARDEN_GZIP}" "${PROJECT_SOURCE_DIR}/doc/${doc}"
        "${installed_docs}/${doc}.gz"
      DEPENDS "${PROJECT_SOURCE_DIR}/doc/${doc}"
      COMMENT "Compressing doc/${doc}"
      VERBATIM)
    list(APPEND compressed_docs "${installed_docs}/${doc}.gz")
  else()
    list(APPEND compressed_docs "${PROJECT_SOURCE_DIR}/doc/${doc}")
  endif()
endforeach()
add_custom_target(stylewarden_docs ALL DEPENDS ${compressed_docs})
list(GET compressed_docs 0 installed_page)
list(GET compressed_docs 1 installed_changelog)
install(FILES "${installed_page}" DESTINATION "${STYLEWARDEN_INSTALL_MANDIR}")
install(FILES "${installed_changelog}" "${PROJECT_SOURCE_DIR}/doc/copyright"
  DESTINATION "${STYLEWARDEN_INSTALL_DOCDIR}")

# The package files: paths in the config are relative to its own location,
# so an installed tree (or the unpacked .deb) can be moved as a whole.
set(package_build_dir "${PROJECT_BINARY_DIR}/package-config")
configure_package_config_file(
  "${PROJECT_SOURCE_DIR}/cmake/StylewardenConfig.cmake.in"
  "${package_build_dir}/StylewardenConfig.cmake"
  INSTALL_DESTINATION "${STYLEWARDEN_INSTALL_CMAKEDIR}"
  PATH_VARS STYLEWARDEN_INSTALL_BINDIR STYLEWARDEN_INSTALL_HELPERDIR)
# The package is a program and two headers, usable from a project of any
# architecture; a 0.x release may break its users, so the minor version counts.
write_basic_package_version_file(
  "${package_build_dir}/StylewardenConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}"
  COMPATIBILITY SameMinorVersion
  ARCH_INDEPENDENT)
install(FILES
    "${package_build_dir}/StylewardenConfig.cmake"
    "${package_build_dir}/StylewardenConfigVersion.cmake"
    "${PROJECT_SOURCE_DIR}/cmake/StylewardenCheck.cmake"
    "${PROJECT_SOURCE_DIR}/cmake/StylewardenTrace.cmake"
  DESTINATION "${STYLEWARDEN_INSTALL_CMAKEDIR}")

# Debian package.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "stylewarden")
set(CPACK_PACKAGE_VENDOR "Stylewarden")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Stylewarden maintainers <maintainers@users.noreply.c-seed-56c20827.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_NAME "stylewarden")
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake")
# The summary is the package's synopsis, this text its extended description.
set(CPACK_PACKAGE_DESCRIPTION "Stylewarden checks the C++ sources of a folder against seven coding-standard
rules (manual page comment, include guard, test stub, no non-constant global
data, constructor initialization lists, virtual destructors, no overloaded
virtual functions). It reads the sources only as tokens, so it needs no
compiler and no build of the code it checks. It can also write annotated
copies of the sources that trace every function call and count allocations,
with the header-only runtime in /usr/share/stylewarden/Helper.
A CMake package adds the checks to a project's CTest suite:
find_package(Stylewarden) and stylewarden_add_check(<name> <folder>...).")
# The library dependencies come from dpkg-shlibdeps (package dpkg-dev) when
# it is there; without it, the C library, and the C++ runtime unless the
# program has it built in.
find_program(STYLEWARDEN_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(STYLEWARDEN_DPKG_SHLIBDEPS)
if(STYLEWARDEN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  if(STYLEWARDEN_CXX_RUNTIME_BUILT_IN)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
  endif()
endif()

# Source package: the tree without version control and build directories.
set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-[^/]*/")

include(CPack)
