# Each library exports its own headers and nothing else. Its headers are linked into
# include/<target>/<prefix>/ in the build tree, and that folder is the target's include path, so
# a source keeps writing "layer/header.h" while an include from a layer it does not link fails
# to build.
#
#   zorbles_export_headers(<target> [PREFIX <folder>] [HEADERS <file>...])
#
# PREFIX is the folder name in the include line, by default the current folder's path from the
# source root; HEADERS picks the headers when two targets share a folder, by default every *.h
# of the current folder. An executable gets the path privately, a header-only library as its
# interface.
function(zorbles_export_headers target)
  cmake_parse_arguments(ARG "" "PREFIX" "HEADERS" ${ARGN})
  if(NOT ARG_PREFIX)
    file(RELATIVE_PATH ARG_PREFIX ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT ARG_HEADERS)
    file(GLOB ARG_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.h)
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${ARG_PREFIX})
  foreach(header IN LISTS ARG_HEADERS)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${ARG_PREFIX}/${header} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
