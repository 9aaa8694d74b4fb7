# The program replaying its own logs: `--autoplay all` into a fresh folder, then
# `--verify-replay` of that folder finds no mismatch, and `--replay` of one of its logs prints its
# summary and writes its last frame — neither changing a byte of the folder (the game state and
# every log stay as they were, and no file is added: the debug log goes elsewhere). A file that
# cannot be replayed ends with status 2, an unreadable log under a checked folder with 1, a folder
# without logs with 2.
# Run as: cmake -DPLATEFUL=<program> -DWORK=<scratch folder> -P Replay.cmake
file(REMOVE_RECURSE "${WORK}")
set(data "${WORK}/played")
file(MAKE_DIRECTORY "${data}")

# `--autoplay all --seed 3` into `folder`; `what` names the run in a failure.
function(autoplay_all folder what)
  execute_process(COMMAND "${PLATEFUL}" --headless --autoplay all --seed 3 --data-dir "${folder}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 900)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} ended with ${status}\n${out}\n${err}")
  endif()
endfunction()
autoplay_all("${data}" "autoplay all")

# Every file of the played folder with its hash, to compare after the replays.
function(snapshot var)
  file(GLOB_RECURSE files RELATIVE "${data}" "${data}/*")
  list(SORT files)
  set(s "")
  foreach(f ${files})
    file(SHA256 "${data}/${f}" h)
    string(APPEND s "${f} ${h}\n")
  endforeach()
  set(${var} "${s}" PARENT_SCOPE)
endfunction()
snapshot(before)
if(NOT before MATCHES "data/gamestate.json" OR NOT before MATCHES "data/log/FoodSorter/")
  message(FATAL_ERROR "the autoplay left no game state or no food sorter log:\n${before}")
endif()

execute_process(COMMAND "${PLATEFUL}" --headless --verify-replay "${data}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 900)
if(NOT status EQUAL 0 OR NOT out MATCHES "verify-replay: ([0-9]+) logs, ([0-9]+) faithful, 0 with mismatches, 0 unreadable")
  message(FATAL_ERROR "--verify-replay of the autoplay's folder: status ${status}\n${out}\n${err}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR CMAKE_MATCH_1 LESS 4)
  message(FATAL_ERROR "--verify-replay checked too few logs:\n${out}")
endif()
foreach(screen StartScreen MenuMiniGame NameTheFood FoodSorter SugarRush SaltSeeker FatBuster MasterChef Activate)
  if(NOT out MATCHES "ok [^\n]*/data/log/${screen}/[0-9]+\\.log \\([0-9]+ checks\\)")
    message(FATAL_ERROR "--verify-replay has no line for a ${screen} log:\n${out}")
  endif()
endforeach()

file(GLOB sorter "${data}/data/log/FoodSorter/*.log")
list(GET sorter 0 sorter)
execute_process(COMMAND "${PLATEFUL}" --headless --replay "${sorter}" --speed 50 --screenshot "${WORK}/replayed.png"
                        --data-dir "${data}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT status EQUAL 0 OR NOT out MATCHES
   "^replayed [^\n]+: records loaded=[1-9][0-9]* applied=[1-9][0-9]* unhandled=[0-9]+ duration=[0-9]+\\.[0-9][0-9]s\n$")
  message(FATAL_ERROR "--replay of ${sorter}: status ${status}\n${out}\n${err}")
endif()
if(NOT EXISTS "${WORK}/replayed.png")
  message(FATAL_ERROR "--replay --screenshot wrote no picture")
endif()
if(NOT err MATCHES "plateful: debug log ([^\n]+)" OR CMAKE_MATCH_1 MATCHES "^${data}")
  message(FATAL_ERROR "--replay with --data-dir kept its debug log in the replayed folder:\n${err}")
endif()

snapshot(after)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "the replays changed the folder they read.\nBefore:\n${before}\nAfter:\n${after}")
endif()

# Files that cannot be replayed.
set(bad "${WORK}/bad")
file(MAKE_DIRECTORY "${bad}/data/log/FoodSorter")
file(WRITE "${bad}/data/log/FoodSorter/1700000000000.log" "logver:2\ngarbage\nmore garbage\n")
execute_process(COMMAND "${PLATEFUL}" --headless --replay "${bad}/data/log/FoodSorter/1700000000000.log"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 2 OR NOT err MATCHES "cannot replay [^\n]*1700000000000.log: [^\n]*line 2")
  message(FATAL_ERROR "--replay of a bad file: status ${status}\n${err}")
endif()
execute_process(COMMAND "${PLATEFUL}" --headless --replay "${bad}/missing.log"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "--replay of a missing file: status ${status}\n${err}")
endif()
execute_process(COMMAND "${PLATEFUL}" --headless --verify-replay "${bad}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 1 OR NOT out MATCHES "UNREADABLE [^\n]*1700000000000.log" OR NOT out MATCHES "1 unreadable")
  message(FATAL_ERROR "--verify-replay of a folder with a bad log: status ${status}\n${out}\n${err}")
endif()
execute_process(COMMAND "${PLATEFUL}" --headless --verify-replay "${WORK}/nothing-here"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 2 OR NOT err MATCHES "no event logs")
  message(FATAL_ERROR "--verify-replay of a folder without logs: status ${status}\n${err}")
endif()

# The same seed deals the same: a second `--autoplay all --seed 3` lays out the same activity
# cards (dealt when the scene's templates are built, before the first play).
function(activity_cards folder var)
  file(GLOB logs "${folder}/data/log/Activate/*.log")
  file(STRINGS "${logs}" starts REGEX "^Draggable\\+LogEvent.*\"eventName\":\"start\"")
  set(cards "")
  foreach(line ${starts})
    string(REGEX MATCH "\"src\":\"[^\"]*\",\"data\":\"\",\"pos\":{[^}]*}" card "${line}")
    string(APPEND cards "${card}\n")
  endforeach()
  set(${var} "${cards}" PARENT_SCOPE)
endfunction()
set(again "${WORK}/again")
file(MAKE_DIRECTORY "${again}")
autoplay_all("${again}" "the second autoplay all")
activity_cards("${data}" first)
activity_cards("${again}" second)
if(first STREQUAL "" OR NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed dealt other activity cards:\n${first}\n---\n${second}")
endif()
