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
