# zr_glob_library(<target> <dir> [EXCLUDE <subdir>...]): a static library of
# every .cpp/.c under <dir>, leaving out the named sub-folders of <dir> (each
# is a library of its own). Files added later are picked up at the next build
# (CONFIGURE_DEPENDS).
function(zr_glob_library target dir)
  cmake_parse_arguments(PARSE_ARGV 2 _zr "" "" "EXCLUDE")
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  foreach(_sub ${_zr_EXCLUDE})
    list(FILTER _srcs EXCLUDE REGEX "^${dir}/${_sub}/")
  endforeach()
  if(NOT _srcs)
    set(_stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    if(NOT EXISTS "${_stub}")
      file(WRITE "${_stub}" "// placeholder for a library without sources yet\n")
    endif()
    set(_srcs "${_stub}")
  endif()
  add_library(${target} STATIC ${_srcs})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# zr_precompile(<target> <header>...): precompiled headers for a target's sources, when
# ZR_PCH is on. The headers are the engine's and the game's that most sources include.
option(ZR_PCH "Precompile the headers most sources include" ON)
function(zr_precompile target)
  if(ZR_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# zr_precompile_shared(<target> <owner variable> <header>...): like zr_precompile, but
# targets of one kind share one precompiled header: the first one makes it and names
# itself in <owner variable> (in the caller's scope), the others reuse it. Their
# compile flags must be the same (-Winvalid-pch tells when they are not).
macro(zr_precompile_shared target owner_var)
  if(ZR_PCH)
    if(${owner_var})
      target_precompile_headers(${target} REUSE_FROM ${${owner_var}})
    else()
      zr_precompile(${target} ${ARGN})
      set(${owner_var} ${target})
    endif()
  endif()
endmacro()

# zr_unity(<target>...): the engine's libraries compile as unity builds (eight sources
# to a unit), when ZR_UNITY is on: they change seldom and are built twice a test run.
# The game is not: its sources share names of constants and helpers file to file.
option(ZR_UNITY "Compile the engine libraries and the test suites as unity builds" ON)
function(zr_unity)
  if(ZR_UNITY)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()
