# The layer rules, checked on the sources' #include lines:
#   - nothing under engine/ includes game/ (the game builds on the engine, never the reverse);
#   - the engine core (plateful_engine_core) includes neither SDL, SDL_image, SDL_mixer,
#     SDL_ttf, FreeType, curl, libzip or cpp-httplib nor a header of plateful_engine_sdl;
#   - every .cpp and .h of the C++ folders is in the source list of exactly one target, so a
#     file left out of a list (a test that would never run) is named instead of passed over.
# Included at the end of the configuration, after the targets are defined: a broken rule fails
# it, naming the file and line. The build runs this file again as a script whenever an engine
# source changes (-DPLATEFUL_LAYERS=<the lists the configuration wrote>), so a new include is
# caught without configuring again.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
set(_plateful_layer_check_script "${CMAKE_CURRENT_LIST_FILE}")

# The #include lines of `file`, as "<line number>|<what is included>|<the line>": what lies
# between <> or "", or the macro name (#include FT_FREETYPE_H).
function(_plateful_includes file out)
  file(READ "${file}" text)
  set(text "\n${text}")
  string(REGEX MATCHALL "\n[ \t]*#[ \t]*include[ \t]*([<\"][^>\"\n]*[>\"]|[A-Za-z_][A-Za-z0-9_]*)" lines "${text}")
  set(includes "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n[ \t]*#[ \t]*include[ \t]*[<\"]?([^>\"]*)[>\"]?$" "\\1" included "${line}")
    string(FIND "${text}" "${line}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks number)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" line)
    list(APPEND includes "${number}|${included}|${line}")
  endforeach()
  set(${out} "${includes}" PARENT_SCOPE)
endfunction()

# Appends "<file>:<line>: <the #include line>: <why>" to the caller's `problems`.
function(_plateful_include_problem file entry why)
  string(REGEX REPLACE "^([0-9]+)\\|[^|]*\\|(.*)$" "\\1: \\2" where "${entry}")
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${PLATEFUL_LAYER_SOURCE_DIR}" OUTPUT_VARIABLE shown)
  set(problems "${problems}  ${shown}:${where}: ${why}\n" PARENT_SCOPE)
endfunction()

# Checks the rules on the lists in PLATEFUL_LAYER_SOURCE_DIR, PLATEFUL_LAYER_FOLDERS (the
# folders added to the build), PLATEFUL_LAYER_ENGINE_CORE, PLATEFUL_LAYER_ENGINE_SDL (absolute
# paths) and PLATEFUL_LAYER_LISTED ("<path>|<target>").
# `glob_flags` is CONFIGURE_DEPENDS at configuration, so that adding a file configures again.
function(_plateful_check_layer_rules glob_flags)
  set(root "${PLATEFUL_LAYER_SOURCE_DIR}")
  set(problems "")

  file(GLOB_RECURSE engine_files ${glob_flags} "${root}/engine/*.cpp" "${root}/engine/*.h")
  foreach(file IN LISTS engine_files)
    _plateful_includes("${file}" includes)
    foreach(entry IN LISTS includes)
      if(entry MATCHES "^[0-9]+\\|game/")
        _plateful_include_problem("${file}" "${entry}" "the engine must not include the game")
      endif()
    endforeach()
  endforeach()

  # The SDL layer's headers by their include path ("engine/render/Texture.h").
  set(sdl_headers "")
  foreach(file IN LISTS PLATEFUL_LAYER_ENGINE_SDL)
    if(file MATCHES "\\.h$")
      cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${root}")
      list(APPEND sdl_headers "${file}")
    endif()
  endforeach()
  foreach(file IN LISTS PLATEFUL_LAYER_ENGINE_CORE)
    _plateful_includes("${file}" includes)
    foreach(entry IN LISTS includes)
      string(REGEX REPLACE "^[0-9]+\\|([^|]*)\\|.*$" "\\1" included "${entry}")
      if(included MATCHES "^(SDL|SDL2/|ft2build\\.h$|freetype/|FT_|curl/|zip\\.h$|zipconf\\.h$|httplib\\.h$)")
        _plateful_include_problem("${file}" "${entry}" "the engine core is built without SDL and FreeType (the file belongs in plateful_engine_sdl, or the include out of it)")
      elseif(included IN_LIST sdl_headers)
        _plateful_include_problem("${file}" "${entry}" "a header of plateful_engine_sdl, which builds on the engine core, not under it")
      endif()
    endforeach()
  endforeach()

  set(listed_files "")
  set(listed_targets "")
  foreach(entry IN LISTS PLATEFUL_LAYER_LISTED)
    string(REGEX REPLACE "\\|[^|]*$" "" file "${entry}")
    string(REGEX REPLACE "^.*\\|" "" target "${entry}")
    list(FIND listed_files "${file}" at)
    if(at GREATER_EQUAL 0)
      list(GET listed_targets ${at} other)
      cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${root}" OUTPUT_VARIABLE shown)
      string(APPEND problems "  ${shown}: in the source lists of both ${other} and ${target}\n")
    else()
      list(APPEND listed_files "${file}")
      list(APPEND listed_targets "${target}")
    endif()
  endforeach()
  # The folders the configuration builds (no tests/ without PLATEFUL_TESTS); the art tools' npm
  # packages are no sources of ours.
  set(globs "")
  foreach(folder IN LISTS PLATEFUL_LAYER_FOLDERS)
    list(APPEND globs "${folder}/*.cpp" "${folder}/*.h")
  endforeach()
  file(GLOB_RECURSE cpp_files ${glob_flags} ${globs})
  list(FILTER cpp_files EXCLUDE REGEX "/node_modules/")
  foreach(file IN LISTS cpp_files)
    if(NOT file IN_LIST listed_files)
      cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${root}" OUTPUT_VARIABLE shown)
      string(APPEND problems "  ${shown}: in no target's source list (add it to the CMakeLists.txt of its folder)\n")
    endif()
  endforeach()

  if(problems)
    message(FATAL_ERROR "The sources break the layer rules (cmake/LayerCheck.cmake):\n${problems}")
  endif()
  set(engine_files "${engine_files}" PARENT_SCOPE)
endfunction()

# The absolute paths of the sources of `targets`, in `out`.
function(_plateful_target_sources out)
  set(files "")
  foreach(target IN LISTS ARGN)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE)
      list(APPEND files "${source}")
    endforeach()
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# The targets defined in `dir` and below it, in `out`.
function(_plateful_targets_below out dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _plateful_targets_below(more "${subdir}")
    list(APPEND targets ${more})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# At configuration: collects the lists, writes them for the build's run, checks, and adds that run.
function(_plateful_configure_layer_check)
  set(PLATEFUL_LAYER_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
  _plateful_target_sources(PLATEFUL_LAYER_ENGINE_CORE plateful_engine_core)
  _plateful_target_sources(PLATEFUL_LAYER_ENGINE_SDL plateful_engine_sdl)
  get_property(PLATEFUL_LAYER_FOLDERS DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
  _plateful_targets_below(targets "${CMAKE_SOURCE_DIR}")
  set(PLATEFUL_LAYER_LISTED "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      _plateful_target_sources(files ${target})
      foreach(file IN LISTS files)
        list(APPEND PLATEFUL_LAYER_LISTED "${file}|${target}")
      endforeach()
    endif()
  endforeach()

  set(layers "${CMAKE_BINARY_DIR}/layer-check/Layers.cmake")
  set(text "# Written by the configuration, read by cmake/LayerCheck.cmake when the build runs it.\n")
  foreach(var IN ITEMS PLATEFUL_LAYER_SOURCE_DIR PLATEFUL_LAYER_FOLDERS PLATEFUL_LAYER_ENGINE_CORE
                       PLATEFUL_LAYER_ENGINE_SDL PLATEFUL_LAYER_LISTED)
    string(APPEND text "set(${var} [==[${${var}}]==])\n")
  endforeach()
  file(CONFIGURE OUTPUT "${layers}" CONTENT "${text}" @ONLY)

  _plateful_check_layer_rules(CONFIGURE_DEPENDS)

  # The engine core's compilation waits for the build's run.
  set(stamp "${CMAKE_BINARY_DIR}/layer-check/checked.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} "-DPLATEFUL_LAYERS=${layers}" -P "${_plateful_layer_check_script}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS "${_plateful_layer_check_script}" "${layers}" ${engine_files}
    COMMENT "Checking the layer rules"
    VERBATIM)
  add_custom_target(plateful_layer_check DEPENDS "${stamp}")
  add_dependencies(plateful_engine_core plateful_layer_check)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  include("${PLATEFUL_LAYERS}")
  _plateful_check_layer_rules("")
else()
  _plateful_configure_layer_check()
endif()
