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
