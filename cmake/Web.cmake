# The browser build of the program (scripts/web.sh builds it with Emscripten): PLATEFUL_WEB_OUTPUT
# (build/web/) holds index.html, the page's script, plateful.js, plateful.wasm and plateful.data
# (the resource folder of a native build and the Andika typefaces, preloaded into the page's
# memory).
#   PLATEFUL_WEB_RESOURCES  the Resources folder of a native build of the same sources.
# The food pictures come pre-rendered in the resource folder, so the emoji font stays out of the
# download. Both art sets' pictures go in, as natively: the game state can name either set.

set(PLATEFUL_WEB_RESOURCES "" CACHE PATH "The Resources folder of a native build")
set(PLATEFUL_WEB_OUTPUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the page and the program go")
if(NOT IS_DIRECTORY "${PLATEFUL_WEB_RESOURCES}")
  message(FATAL_ERROR "PLATEFUL_WEB_RESOURCES must name the Resources folder of a native build, not '${PLATEFUL_WEB_RESOURCES}'")
endif()
set(PLATEFUL_WEB_FONTS /usr/share/fonts/truetype/andika/Andika-Regular.ttf
                       /usr/share/fonts/truetype/andika/Andika-Bold.ttf)

# SHELL: keeps each option with its value (CMake merges repeated link options otherwise).
set(_web_preload "SHELL:--preload-file ${PLATEFUL_WEB_RESOURCES}@/Resources")
foreach(_font IN LISTS PLATEFUL_WEB_FONTS)
  list(APPEND _web_preload "SHELL:--preload-file ${_font}@${_font}")
endforeach()

set(_web_library_functions "${CMAKE_BINARY_DIR}/generated/web-library-functions.json")
file(WRITE "${_web_library_functions}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# Exceptions: Emscripten's catching (done in JavaScript) slows every call of the code compiled
# for it, so only the files that catch are (a study's bad id pattern, a failing report sink,
# JSON the parser refuses); a throw from elsewhere still reaches their catch, as natively.
foreach(_web_dir IN ITEMS engine game app)
  file(GLOB_RECURSE _web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${_web_dir}/*.cpp")
  foreach(_web_source IN LISTS _web_sources)
    file(STRINGS "${_web_source}" _web_catches REGEX "catch \\(")
    if(_web_catches)
      set_source_files_properties("${_web_source}" DIRECTORY "${CMAKE_SOURCE_DIR}/${_web_dir}" PROPERTIES COMPILE_OPTIONS -fexceptions)
    endif()
  endforeach()
endforeach()
target_link_options(plateful PRIVATE -fexceptions)

set_target_properties(plateful PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PLATEFUL_WEB_OUTPUT}")
target_link_options(plateful PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']
  -sEXPORTED_FUNCTIONS=['_main','_malloc','_free']
  # SDL 2.26's audio resumes the page's audio context at the first tap through these; the
  # names start with "$", which no shell quoting brings through, so they come from a file.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web_library_functions}"
  ${_web_preload})
set_property(TARGET plateful APPEND PROPERTY LINK_DEPENDS ${PLATEFUL_WEB_FONTS})

# The page and its script beside the program.
foreach(_page_file IN ITEMS index.html plateful-page.js)
  configure_file("${CMAKE_SOURCE_DIR}/web/${_page_file}" "${PLATEFUL_WEB_OUTPUT}/${_page_file}" COPYONLY)
endforeach()
