# The layer check run over a small tree (fixture/) whose includes break the rule in each way it knows,
# beside includes it allows: it must fail, name every broken include by file and line, and none of the
# allowed ones.
#   cmake -DSOURCE_DIR=<source tree> -P tests/layer_check/CatchesBackEdges.cmake
set(fixture "${SOURCE_DIR}/tests/layer_check/fixture")
execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${fixture} -P "${SOURCE_DIR}/cmake/LayerCheck.cmake"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(problems "")
if(status EQUAL 0)
  string(APPEND problems "the check passed a tree with back edges\n")
endif()
set(expected
  "game/people/Sight.h:5: includes game/missions/drink/DrinkGame.h: game/missions/drink is a layer above game/people"
  "game/missions/boat/Boat.h:5: includes game/missions/fly/FlyGame.h: game/missions/fly and game/missions/boat are folders of one layer"
  "engine/services/Store.cpp:3: includes engine/core/Engine.h: engine/core is a layer above engine/services"
  "engine/render/Entry.cpp:2: includes app/AppWindow.h: app is a layer above engine/render"
  "game/extras/Thing.h:4: includes engine/core/Engine.h: game/extras has no layer")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND problems "not reported: ${line}\n")
  endif()
endforeach()
foreach(allowed "Boat.h:4:" "Cannon.h" "Drink.cpp" "Store.cpp:2:" "Sight.h:4:")
  string(FIND "${out}" "${allowed}" at)
  if(NOT at EQUAL -1)
    string(APPEND problems "an allowed include is reported: ${allowed}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}the check said:\n${out}")
endif()
