# The real program under random input: `plateful --headless --monkey 4000 --seed 11` without a
# folder plays into a fresh temporary one, restarts the game when it quits, and ends with status
# 0 once its logs check out; a child's folder (a game state that no tool made) is refused before
# anything is written there.
# Run as: cmake -DPLATEFUL=<program> -DWORK=<scratch folder> -P Monkey.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${PLATEFUL}" --headless --monkey 4000 --seed 11
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the monkey ended with ${status}\n${out}\n${err}")
endif()
if(NOT out MATCHES "monkey seed=11 events=4000 starts=[0-9]+ logs=[1-9][0-9]* records=[0-9]+ problems=0")
  message(FATAL_ERROR "no summary line on standard output:\n${out}")
endif()
if(NOT err MATCHES "plateful: data folder ([^\n]*plateful-monkey-[^\n]*)")
  message(FATAL_ERROR "the monkey did not play into a fresh folder:\n${err}")
endif()
set(fresh "${CMAKE_MATCH_1}")
file(READ "${fresh}/data/autoplay.json" marker)
if(NOT marker MATCHES "\"game\": \"monkey\"")
  message(FATAL_ERROR "the monkey's folder is not marked:\n${marker}")
endif()
file(REMOVE_RECURSE "${fresh}")

set(child "${WORK}/child")
file(WRITE "${child}/data/gamestate.json" "{\"playerId\": \"LABCD\"}")
execute_process(COMMAND "${PLATEFUL}" --headless --monkey 100 --seed 1 --data-dir "${child}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 2 OR NOT err MATCHES "child")
  message(FATAL_ERROR "--monkey on a child's folder: status ${status}\n${err}")
endif()
file(GLOB_RECURSE written RELATIVE "${child}" "${child}/*")
if(NOT written STREQUAL "data/gamestate.json")
  message(FATAL_ERROR "the refused monkey wrote into the child's folder: ${written}")
endif()
