# zr_glob_library(<target> <dir>): a static library of every .cpp/.c under <dir>.
# Files added later are picked up at the next build (CONFIGURE_DEPENDS).
function(zr_glob_library target dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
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
