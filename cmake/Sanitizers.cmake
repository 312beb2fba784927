# Sanitizer builds: address + undefined behaviour, or thread (not both at once).
if(ENABLE_SANITIZERS AND ENABLE_TSAN)
  message(FATAL_ERROR "ENABLE_SANITIZERS and ENABLE_TSAN cannot be combined")
endif()
if(ENABLE_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ENABLE_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The sanitizers find the thread-local block of a library loaded after start (which glibc takes from the heap)
# by guessing glibc's layout: a block that lands 16 bytes past a page boundary is taken for one behind a glibc
# 2.19 header, so the allocator's own chunk header in front of it is read as the block's start and size. At
# exit the leak checker then scans from a nonsense address and crashes in its own pass ("Tracer caught signal
# 11"), in about one process of 256 that has the block; the thread sanitizer resets the same nonsense range.
# The only such block in our programs is that of the LLVM that Mesa's software rasteriser loads. Linked into a
# program, that LLVM loads at start, its thread-locals sit in the static block, and the guess is never made.
# sanitized_program(<target>) does that for a program of a sanitizer or fuzzing build.
if(ENABLE_SANITIZERS OR ENABLE_TSAN OR BUILD_FUZZERS)
  set(_lib_dirs /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib64 /usr/lib)
  set(_drivers "")
  foreach(dir ${_lib_dirs})
    file(GLOB _found ${dir}/dri/swrast_dri.so ${dir}/libgallium*.so)
    list(APPEND _drivers ${_found})
  endforeach()
  set(_driver_llvm "")
  foreach(driver ${_drivers})
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${driver} OUTPUT_VARIABLE _headers ERROR_QUIET)
    if(_headers MATCHES "NEEDED +(libLLVM[^ \n]*)")
      set(_driver_llvm ${CMAKE_MATCH_1})
      break()
    endif()
  endforeach()
  if(_driver_llvm)
    find_library(GL_DRIVER_LLVM NAMES ${_driver_llvm} PATHS ${_lib_dirs} NO_DEFAULT_PATH)
  endif()
  if(GL_DRIVER_LLVM)
    message(STATUS "Sanitized programs load the GL driver's LLVM at start: ${GL_DRIVER_LLVM}")
  else()
    message(STATUS "No GL driver that loads LLVM found: sanitized programs link none")
  endif()
endif()

function(sanitized_program target)
  if(GL_DRIVER_LLVM)
    # Kept although the program calls none of it.
    target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed" ${GL_DRIVER_LLVM} "-Wl,--pop-state")
  endif()
endfunction()
