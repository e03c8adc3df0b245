# Sources are found by folder, so adding a file needs no edit here.
function(kelvo_sources out_var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# kelvo_library(NAME STATIC|SHARED DIRS d1 d2 ... LINKS l1 l2 ...)
# Creates the library only once it has sources: a target appears with its first code.
function(kelvo_library name kind)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  kelvo_sources(srcs ${ARG_DIRS})
  if(NOT srcs)
    return()
  endif()
  add_library(${name} ${kind} ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dep IN LISTS ARG_LINKS)
    if(TARGET ${dep})
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# kelvo_interface(NAME DIRS p1 p2 ... LINKS l1 l2 ...)
# A header-only target: the folders or headers it owns (for the layering check,
# tests/tools/layering.sh) and the targets their includes need.
function(kelvo_interface name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  foreach(dep IN LISTS ARG_LINKS)
    if(TARGET ${dep})
      target_link_libraries(${name} INTERFACE ${dep})
    endif()
  endforeach()
endfunction()

# Links every named target that exists.
function(kelvo_link_existing target)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      target_link_libraries(${target} PRIVATE ${dep})
    endif()
  endforeach()
endfunction()

# kelvo_export_only(TARGET MAP_FILE): the shared library's dynamic symbol table holds only
# the names that the version script lists; everything else, the C++ library's template
# code that it instantiates included, stays inside it.
function(kelvo_export_only target map_file)
  target_link_options(${target} PRIVATE
    "LINKER:--version-script=${map_file}" "LINKER:--no-undefined")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map_file})
endfunction()
