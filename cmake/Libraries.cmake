# Builds our libraries from the layer table (cmake/Layers.cmake).
#
# Each library publishes only its own folders: its include root is a folder in the build tree that holds
# one link per folder of the library (build/include/engine_scene/engine/scene -> engine/scene), so a file
# can include a header only from its own library and from the ones it uses. An include from a lower
# library into a higher one fails to compile; scripts/check-layers.sh says which line broke which rule.

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The folder a library's include paths are written from.
function(layer_base name out)
  if(LAYER_${name}_BASE STREQUAL ".")
    set(${out} ${PROJECT_SOURCE_DIR} PARENT_SCOPE)
  else()
    set(${out} ${PROJECT_SOURCE_DIR}/${LAYER_${name}_BASE} PARENT_SCOPE)
  endif()
endfunction()

# The sources of a library: every .cpp below its folders.
function(layer_sources name out)
  layer_base(${name} _base)
  set(_patterns "")
  foreach(folder ${LAYER_${name}_FOLDERS})
    list(APPEND _patterns ${_base}/${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${_patterns})
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()

# The library's include root: links to its folders, made whether or not a folder exists yet.
function(layer_include_root name out)
  set(_root ${CMAKE_BINARY_DIR}/include/${name})
  layer_base(${name} _base)
  foreach(folder ${LAYER_${name}_FOLDERS})
    get_filename_component(_parent ${_root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    if(NOT IS_SYMLINK ${_root}/${folder})
      file(CREATE_LINK ${_base}/${folder} ${_root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${_root} PARENT_SCOPE)
endfunction()

# add_layer_library(name [PUBLIC external...] [PRIVATE external...]): a static library of the table's
# folders, linking the libraries of ours it uses publicly and the given third-party ones as asked.
function(add_layer_library name)
  cmake_parse_arguments(A "" "" "PUBLIC;PRIVATE" ${ARGN})
  if(NOT DEFINED LAYER_${name}_BASE)
    message(FATAL_ERROR "${name} is not in cmake/Layers.cmake")
  endif()
  layer_sources(${name} _sources)
  if(NOT _sources)
    # A layer whose folders hold no sources yet still stands, so the ones above it link unchanged.
    set(_sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_sources} "// This library has no sources yet.\n")
  endif()
  layer_include_root(${name} _root)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${_root})
  target_link_libraries(${name} PUBLIC ${LAYER_${name}_USES} ${A_PUBLIC} PRIVATE ${A_PRIVATE} project_warnings)
  # Assertion lines name a header by its include path, not by the link folder it was reached through.
  target_compile_options(${name} PUBLIC -fmacro-prefix-map=${_root}/=)
endfunction()

# Every C++ file under engine/ and Classes/ belongs to one library of the table; a file in a folder that no
# library lists would silently not be built, so the configuration stops and says where to add its folder.
function(check_every_source_has_a_layer)
  file(GLOB_RECURSE _all RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
       ${PROJECT_SOURCE_DIR}/Classes/*.cpp ${PROJECT_SOURCE_DIR}/Classes/*.h)
  foreach(name ${LAYER_NAMES})
    set(_base ${LAYER_${name}_BASE})
    foreach(folder ${LAYER_${name}_FOLDERS})
      if(_base STREQUAL ".")
        set(_prefix "${folder}/")
      else()
        set(_prefix "${_base}/${folder}/")
      endif()
      string(LENGTH "${_prefix}" _length)
      set(_left "")
      foreach(file ${_all})
        string(SUBSTRING "${file}" 0 ${_length} _start)
        if(NOT _start STREQUAL _prefix)
          list(APPEND _left ${file})
        endif()
      endforeach()
      set(_all ${_left})
    endforeach()
  endforeach()
  if(_all)
    string(REPLACE ";" "\n  " _list "${_all}")
    message(FATAL_ERROR "These files are in no library's folders:\n  ${_list}\n"
                        "Add their folder to a library in cmake/Layers.cmake (docs/game.md says which).")
  endif()
endfunction()
