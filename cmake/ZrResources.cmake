# zr_publish_resources(<target> <source folder> <published folder>): a target that publishes
# a resource folder as the table in resources/README.md says. Files added or removed are
# picked up at the next build (CONFIGURE_DEPENDS); outputs of removed files stay behind until
# the build folder is cleaned.
#
# With ZR_PUBLISHED_FROM set to another build folder of this project, nothing is published:
# the targets are empty and the folders are that build's (see zr_published_root).
set(ZR_PUBLISHED_FROM "" CACHE PATH "A build folder of this project whose published resources this build uses")

# zr_published_root(<var>): the build folder the published resources are in.
function(zr_published_root var)
  if(ZR_PUBLISHED_FROM)
    set(${var} "${ZR_PUBLISHED_FROM}" PARENT_SCOPE)
  else()
    set(${var} "${CMAKE_BINARY_DIR}" PARENT_SCOPE)
  endif()
endfunction()

function(zr_publish_resources target source out)
  if(ZR_PUBLISHED_FROM)
    add_custom_target(${target})
    return()
  endif()
  file(GLOB_RECURSE _zr_res_files CONFIGURE_DEPENDS RELATIVE "${source}" "${source}/*")
  list(SORT _zr_res_files)

  set(_zr_res_outputs)
  set(_zr_res_texts)
  foreach(_rel ${_zr_res_files})
    set(_in "${source}/${_rel}")
    get_filename_component(_name "${_rel}" NAME)
    get_filename_component(_dir "${_rel}" DIRECTORY)
    set(_outdir "${out}")
    if(_dir)
      set(_outdir "${out}/${_dir}")
    endif()

    if(_rel STREQUAL "README.md" OR _name MATCHES "^\\.")
      # not published: the folder's documentation, hidden files
    elseif(_name MATCHES "\\.ccb\\.json$")
      string(REGEX REPLACE "\\.ccb\\.json$" ".ccbi" _outname "${_name}")
      add_custom_command(OUTPUT "${_outdir}/${_outname}"
        COMMAND zr_layout "${_in}" "${_outdir}/${_outname}"
        DEPENDS "${_in}" zr_layout
        COMMENT "Compiling layout ${_rel}" VERBATIM)
      list(APPEND _zr_res_outputs "${_outdir}/${_outname}")
    elseif(_rel MATCHES "^xml/.*\\.xml$")
      string(REGEX REPLACE "\\.xml$" ".xb" _outname "${_name}")
      add_custom_command(OUTPUT "${_outdir}/${_outname}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${_outdir}"
        COMMAND zr_scramble scramble "${_in}" -o "${_outdir}/${_outname}"
        DEPENDS "${_in}" zr_scramble
        COMMENT "Scrambling ${_rel}" VERBATIM)
      list(APPEND _zr_res_outputs "${_outdir}/${_outname}")
    elseif(_rel MATCHES "^language/zh/[^/]*\\.ini$")
      list(APPEND _zr_res_texts "${_in}")
    elseif(_rel MATCHES "^images/[^/]*\\.images\\.json$")
      string(REGEX REPLACE "\\.images\\.json$" "" _base "${_name}")
      set(_stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}-stamps/${_base}.images.stamp")
      add_custom_command(OUTPUT "${_stamp}"
        COMMAND zr_images "${_in}" "${out}" --stamp "${_stamp}"
        DEPENDS "${_in}" zr_images
        COMMENT "Drawing images of ${_rel}" VERBATIM)
      list(APPEND _zr_res_outputs "${_stamp}")
    else()
      add_custom_command(OUTPUT "${_outdir}/${_name}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${_outdir}"
        COMMAND ${CMAKE_COMMAND} -E copy "${_in}" "${_outdir}/${_name}"
        DEPENDS "${_in}"
        COMMENT "Copying ${_rel}" VERBATIM)
      list(APPEND _zr_res_outputs "${_outdir}/${_name}")
    endif()
  endforeach()

  if(_zr_res_texts)
    set(_out "${out}/language/language_zh.ini")
    # The list of parts, rewritten only when it changes, so that removing a part rebuilds.
    set(_list "${CMAKE_CURRENT_BINARY_DIR}/${target}-stamps/language_zh.parts")
    string(REPLACE ";" "\n" _content "${_zr_res_texts}")
    set(_old "")
    if(EXISTS "${_list}")
      file(READ "${_list}" _old)
    endif()
    if(NOT _old STREQUAL _content)
      file(WRITE "${_list}" "${_content}")
    endif()
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${CMAKE_COMMAND} "-DOUT=${_out}" -P "${PROJECT_SOURCE_DIR}/cmake/ZrJoinTexts.cmake" ${_zr_res_texts}
      DEPENDS ${_zr_res_texts} "${_list}" "${PROJECT_SOURCE_DIR}/cmake/ZrJoinTexts.cmake"
      COMMENT "Joining language/zh/*.ini into language/language_zh.ini" VERBATIM)
    list(APPEND _zr_res_outputs "${_out}")
  endif()

  add_custom_target(${target} ALL DEPENDS ${_zr_res_outputs})
endfunction()

# zr_resources: the client's resources, published into
# ${CMAKE_BINARY_DIR}/resources/resources-iphonehd/.
zr_published_root(_zr_published)
set(ZR_RESOURCES_DIR "${_zr_published}/resources/resources-iphonehd")
zr_publish_resources(zr_resources "${PROJECT_SOURCE_DIR}/resources" "${ZR_RESOURCES_DIR}")
