# The program that leaks on purpose must fail with a leak report that names its own source.
# Run as: cmake -DPROBE=<leak_probe> -P LeakProbe.cmake
set(ENV{ASAN_OPTIONS} "detect_leaks=1")
execute_process(COMMAND "${PROBE}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(status EQUAL 0 OR NOT err MATCHES "detected memory leaks" OR NOT err MATCHES "LeakProbe.cpp")
  message(FATAL_ERROR "the leak of our own was not reported (status ${status}):\n${err}")
endif()
