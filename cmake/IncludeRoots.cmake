# Sources include by their path from the project folder ("engine/core/Scene.h"). Instead of that
# folder, which holds every layer, a target's include root is a folder of the build holding one
# link, <folder> -> the source's <folder>. A target sees the roots of the targets it links and
# nothing else, so a path into a layer it does not build on does not resolve: engine/ cannot
# include game/, and the engine's tests cannot include the game.
function(plateful_include_root target scope folder)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${folder}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  target_include_directories(${target} ${scope} "${root}")
endfunction()
