# The real program playing itself: `plateful --headless --autoplay NameTheFood --seed 3` in a
# fresh data folder ends with status 0, one line for its play, and a NameTheFood log holding the
# play's "result" record; `--autoplay all` then refuses that folder, which now holds a state.
# Run as: cmake -DPLATEFUL=<program> -DWORK=<scratch folder> -P Autoplay.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${PLATEFUL}" --headless --autoplay NameTheFood --seed 3 --data-dir "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "autoplay of NameTheFood ended with ${status}\n${out}\n${err}")
endif()
if(NOT out MATCHES "^NameTheFood stars=[1-5] accuracy=[0-9.]+ items=[0-9]+ duration=")
  message(FATAL_ERROR "no play line on standard output:\n${out}")
endif()
file(GLOB logs "${WORK}/data/log/NameTheFood/*.log")
list(LENGTH logs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one NameTheFood log, found ${count}: ${logs}")
endif()
file(STRINGS "${logs}" results REGEX "\"eventName\":\"result\"")
if(NOT results)
  message(FATAL_ERROR "the NameTheFood log has no result record")
endif()

execute_process(COMMAND "${PLATEFUL}" --headless --autoplay all --data-dir "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 2 OR NOT err MATCHES "fresh state")
  message(FATAL_ERROR "--autoplay all on a folder with a game state: status ${status}\n${err}")
endif()
file(GLOB logs "${WORK}/data/log/NameTheFood/*.log")
list(LENGTH logs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the refused run wrote a log")
endif()

# The bot marks the folder it played into, and a second single-game run may play there again.
file(READ "${WORK}/data/autoplay.json" marker)
if(NOT marker MATCHES "\"madeBy\": \"autoplay\"" OR NOT marker MATCHES "\"game\": \"NameTheFood\""
   OR NOT marker MATCHES "\"seed\": \"3\"" OR NOT marker MATCHES "\"buildVersion\": ")
  message(FATAL_ERROR "data/autoplay.json does not name the run:\n${marker}")
endif()
execute_process(COMMAND "${PLATEFUL}" --headless --autoplay NameTheFood --seed 4 --accuracy 1 --data-dir "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a second autoplay into the bot's own folder ended with ${status}\n${err}")
endif()
file(READ "${WORK}/data/autoplay.json" marker)
string(REGEX MATCHALL "\"game\": \"NameTheFood\"" runs "${marker}")
list(LENGTH runs count)
if(NOT count EQUAL 2 OR NOT marker MATCHES "\"seed\": \"4\"")
  message(FATAL_ERROR "the marker does not list both runs:\n${marker}")
endif()

# A child's folder: a game state that no autoplay made. Refused before anything is written there.
set(child "${WORK}/child")
file(MAKE_DIRECTORY "${child}/data")
set(state "{\n  \"playerId\": \"L2345\",\n  \"gameStats\": []\n}\n")
file(WRITE "${child}/data/gamestate.json" "${state}")
execute_process(COMMAND "${PLATEFUL}" --headless --autoplay FoodSorter --data-dir "${child}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 2 OR NOT err MATCHES "no autoplay made")
  message(FATAL_ERROR "autoplay into a child's folder: status ${status}\n${err}")
endif()
file(READ "${child}/data/gamestate.json" after)
file(GLOB_RECURSE written RELATIVE "${child}" "${child}/*")
if(NOT after STREQUAL state OR NOT written STREQUAL "data/gamestate.json")
  message(FATAL_ERROR "the refused run changed the child's folder: ${written}")
endif()

# Without --data-dir, tool runs use a fresh temporary folder, say where, and never touch the
# per-user folder.
set(home "${WORK}/home")
set(tmp "${WORK}/tmp")
file(MAKE_DIRECTORY "${home}" "${tmp}")
set(env ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/xdg TMPDIR=${tmp})
foreach(run "autoplay" "headless")
  if(run STREQUAL "autoplay")
    set(args --headless --autoplay NameTheFood --seed 5)
  else()
    set(args --headless --frames 3)
  endif()
  execute_process(COMMAND ${env} "${PLATEFUL}" ${args}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT status EQUAL 0 OR NOT err MATCHES "plateful: data folder ([^\n]+)")
    message(FATAL_ERROR "${run} without --data-dir: status ${status}, no folder named\n${err}")
  endif()
  set(folder "${CMAKE_MATCH_1}")
  if(NOT folder MATCHES "^${tmp}/plateful-${run}-" OR NOT EXISTS "${folder}/debug.log")
    message(FATAL_ERROR "${run} without --data-dir played into '${folder}', not a fresh folder below ${tmp}")
  endif()
  if(run STREQUAL "autoplay" AND NOT EXISTS "${folder}/data/autoplay.json")
    message(FATAL_ERROR "the autoplay folder ${folder} has no marker")
  endif()
endforeach()
file(GLOB_RECURSE in_home "${home}/*")
if(in_home)
  message(FATAL_ERROR "a tool run wrote into the per-user folder: ${in_home}")
endif()
