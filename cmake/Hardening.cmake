# Debian's hardening for Release builds, as a Debian package build gets it: the flags of
# `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` (stack protector, _FORTIFY_SOURCE,
# format checks, relro and immediate binding; GCC makes position-independent programs by default).
# Their -g, -O2 and -ffile-prefix-map are left out: the build type chooses the optimisation, the
# package is stripped anyway, and tests find their data through their source paths.
option(VELMOR_HARDENING "Harden Release builds with dpkg-buildflags (hardening=+all)" ON)

if(NOT VELMOR_HARDENING OR NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR VELMOR_SANITIZE OR VELMOR_FUZZ)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: the Release build is not hardened")
  return()
endif()

function(velmor_hardening_flags out name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${name}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(words UNIX_COMMAND "${value}")
  list(FILTER words EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*)$")
  list(JOIN words " " value)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

velmor_hardening_flags(cppflags CPPFLAGS)
velmor_hardening_flags(cflags CFLAGS)
velmor_hardening_flags(cxxflags CXXFLAGS)
velmor_hardening_flags(ldflags LDFLAGS)
string(APPEND CMAKE_C_FLAGS_RELEASE " ${cppflags} ${cflags}")
string(APPEND CMAKE_CXX_FLAGS_RELEASE " ${cppflags} ${cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS_RELEASE " ${ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_RELEASE " ${ldflags}")
message(STATUS "Hardened Release build: ${cppflags} ${cxxflags} ${ldflags}")
