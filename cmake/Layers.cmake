# Our own libraries, lowest first: the folders each one builds and publishes, and the libraries of ours it
# may use. This table is the one statement of the layering: the engine's and the game's CMake lists build
# their libraries from it, and scripts/check-layers.sh checks every #include against it.
#   cmake -P cmake/Layers.cmake   prints it, one library a line: name|base|folders|uses|flags
#
# layer(NAME BASE dir FOLDERS f... [USES lib...] [FLAGS GL|JNI|TESTKIT...])
#   BASE     the folder that #include paths are written from: "." for the engine ("engine/base/Ref.h"),
#            "Classes" for the game ("component/helper/NodeHelper.h").
#   FOLDERS  folders under BASE; every .cpp below them (subfolders included) belongs to the library, and
#            only their headers are on its include path. A folder that does not exist yet is fine.
#   USES     libraries of ours directly below it; it may include what they and theirs publish.
#   FLAGS    GL: may include the GL and EGL headers. JNI: may include jni.h. TESTKIT: test support, which
#            tests link; no shipped library may use it.

set(LAYER_NAMES "")

function(layer name)
  cmake_parse_arguments(L "" "BASE" "FOLDERS;USES;FLAGS" ${ARGN})
  set(LAYER_NAMES ${LAYER_NAMES} ${name} PARENT_SCOPE)
  set(LAYER_${name}_BASE ${L_BASE} PARENT_SCOPE)
  set(LAYER_${name}_FOLDERS ${L_FOLDERS} PARENT_SCOPE)
  set(LAYER_${name}_USES ${L_USES} PARENT_SCOPE)
  set(LAYER_${name}_FLAGS ${L_FLAGS} PARENT_SCOPE)
endfunction()

# The engine layer, one library per area.
layer(engine_base BASE . FOLDERS engine/base)
layer(engine_platform BASE . FOLDERS engine/platform USES engine_base FLAGS GL)
layer(engine_scene BASE . FOLDERS engine/scene USES engine_platform)
layer(engine_render BASE . FOLDERS engine/render USES engine_scene FLAGS GL)
layer(engine_nodes BASE . FOLDERS engine/nodes USES engine_render)
layer(engine_audio BASE . FOLDERS engine/audio USES engine_platform)
layer(engine_ui BASE . FOLDERS engine/ui USES engine_nodes engine_audio)
layer(engine_skeleton BASE . FOLDERS engine/skeleton USES engine_ui)
layer(engine_testing BASE . FOLDERS engine/testing USES engine_skeleton FLAGS TESTKIT)

# The game, one library per layer (docs/game.md says what each holds and how the calls between them go).
layer(game_core BASE Classes
  FOLDERS component/config component/helper component/extend
          depends/component/data depends/component/broadcast
          depends/znlibrary/image depends/znlibrary/screen depends/znlibrary/spine depends/znlibrary/utils
  USES engine_skeleton)
layer(game_bridges BASE Classes
  FOLDERS depends/znlibrary/jni depends/znlibrary/ads depends/znlibrary/audio depends/znlibrary/privacy
          depends/znlibrary/systemfunction depends/znlibrary/social depends/znlibrary/moregame
          depends/znlibrary/analytics depends/znlibrary/tolm
  USES game_core FLAGS JNI)
layer(game_ui BASE Classes
  FOLDERS depends/component/ui depends/component/gridview depends/component/freestore component/progress
  USES game_bridges)
layer(game_tools BASE Classes
  FOLDERS depends/component/runtimetool depends/component/smearnode depends/module component/effect
  USES game_ui)
layer(game_scenes BASE Classes FOLDERS scene USES game_tools)
layer(game_entry BASE Classes FOLDERS entry USES game_scenes FLAGS JNI)

# Test support beside the engine's test kit: one real JVM per test program, with our Java classes; the
# game's process-wide state put back before each test.
layer(test_support_jvm BASE . FOLDERS tests/support/jvm USES engine_testing FLAGS JNI TESTKIT)
layer(test_support_game BASE . FOLDERS tests/support/game USES game_scenes engine_testing FLAGS JNI TESTKIT)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(name ${LAYER_NAMES})
    string(REPLACE ";" " " _folders "${LAYER_${name}_FOLDERS}")
    string(REPLACE ";" " " _uses "${LAYER_${name}_USES}")
    string(REPLACE ";" " " _flags "${LAYER_${name}_FLAGS}")
    message("${name}|${LAYER_${name}_BASE}|${_folders}|${_uses}|${_flags}")
  endforeach()
endif()
