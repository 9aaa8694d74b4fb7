# Builds the resource folder the game loads from, ${CMAKE_BINARY_DIR}/Resources:
#   Graphics/FoodItems/{AltA,AltB}/<Key>.png and Graphics/FoodItems/Default.png (from
#   assets/foods.json, when it exists; a food's drawing assets/art/FoodItems/<Alt>/<Key>.svg
#   wins over its emoji in that set, and one without an emoji may have one drawing
#   assets/art/FoodItems/<Key>.svg for both sets), Audio/{Sfx,Music}/*.wav (synthesised),
#   FoodDatas/{foods,food_names_sv}.json and Languages/{en,sv}.json (copied),
#   Graphics/FoodItems/{AltA,AltB}/<Key>_Mask.png and FoodDatas/fill_lookups.json (masks and
#   fill lookups, made by plateful_foodmasks), and Graphics/Interface/<Folder>/{AltA,AltB}/
#   <Name>.png with Graphics/Interface/slices.json (from the drawings and manifest in
#   assets/art/interface), and Graphics/Activities/{AltA,AltB}/<Name>.png with
#   Graphics/Activities/clock_<minutes>.png (from assets/art/Activities).
# Each part re-runs only when its inputs change: the tool itself (so its recipes), the food data,
# the default picture and the food drawings, the emoji font and the installed SVG package.

set(PLATEFUL_RESOURCES_DIR "${CMAKE_BINARY_DIR}/Resources")
set(PLATEFUL_EMOJI_FONT "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf" CACHE FILEPATH
    "Colour emoji font of art set A")
set(PLATEFUL_SVG_EMOJI_DIR "${CMAKE_SOURCE_DIR}/tools/art/node_modules/@twemoji/svg")
set(PLATEFUL_FOODS_JSON "${CMAKE_SOURCE_DIR}/assets/foods.json")
set(PLATEFUL_FOOD_DRAWINGS_DIR "${CMAKE_SOURCE_DIR}/assets/art/FoodItems")
set(PLATEFUL_DEFAULT_FOOD_PICTURE "${PLATEFUL_FOOD_DRAWINGS_DIR}/Default.svg")
set(_stamps "${CMAKE_BINARY_DIR}/stamps")
# A sanitizer build of the tool must not fail the build over leaks inside the libraries it uses.
set(_run_tool ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:plateful_assets>)

# Adding foods.json later re-runs the configuration, which then adds the food pictures.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets")

add_custom_command(
  OUTPUT "${_stamps}/sounds.stamp"
  COMMAND ${_run_tool} sounds --out "${PLATEFUL_RESOURCES_DIR}/Audio"
  COMMAND ${CMAKE_COMMAND} -E touch "${_stamps}/sounds.stamp"
  DEPENDS plateful_assets
  COMMENT "Synthesising the game's sounds"
  VERBATIM)
set(_resource_stamps "${_stamps}/sounds.stamp")

# The food data, the foods' Swedish display names (read by name the food in Swedish) and the
# language tables (the build's own is compiled in; the others are read when a run shows them),
# copied.
set(_food_data_copy "${PLATEFUL_RESOURCES_DIR}/FoodDatas/foods.json")
foreach(_data_file IN ITEMS foods.json food_names_sv.json lang/en.json lang/sv.json)
  set(_data_source "${CMAKE_SOURCE_DIR}/assets/${_data_file}")
  if(_data_file MATCHES "^lang/(.*)$")
    set(_data_copy "${PLATEFUL_RESOURCES_DIR}/Languages/${CMAKE_MATCH_1}")
  else()
    set(_data_copy "${PLATEFUL_RESOURCES_DIR}/FoodDatas/${_data_file}")
  endif()
  if(EXISTS "${_data_source}")
    add_custom_command(
      OUTPUT "${_data_copy}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_data_source}" "${_data_copy}"
      DEPENDS "${_data_source}"
      COMMENT "Copying ${_data_file} into the resource folder"
      VERBATIM)
    list(APPEND _resource_stamps "${_data_copy}")
  endif()
endforeach()

set(PLATEFUL_INTERFACE_MANIFEST "${CMAKE_SOURCE_DIR}/assets/art/interface/manifest.json")
file(GLOB_RECURSE _interface_drawings CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/art/interface/*.svg")
add_custom_command(
  OUTPUT "${_stamps}/interface.stamp"
  COMMAND ${_run_tool} interface --manifest "${PLATEFUL_INTERFACE_MANIFEST}" --out "${PLATEFUL_RESOURCES_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch "${_stamps}/interface.stamp"
  DEPENDS plateful_assets "${PLATEFUL_INTERFACE_MANIFEST}" ${_interface_drawings}
  COMMENT "Rasterising the interface art of both art sets"
  VERBATIM)
list(APPEND _resource_stamps "${_stamps}/interface.stamp")
# The activity cards' pictures of both sets and the duration clocks, from assets/art/Activities.
set(PLATEFUL_ACTIVITY_DRAWINGS_DIR "${CMAKE_SOURCE_DIR}/assets/art/Activities")
file(GLOB_RECURSE _activity_drawings CONFIGURE_DEPENDS "${PLATEFUL_ACTIVITY_DRAWINGS_DIR}/*.svg")
add_custom_command(
  OUTPUT "${_stamps}/activities.stamp"
  COMMAND ${_run_tool} activities --drawings "${PLATEFUL_ACTIVITY_DRAWINGS_DIR}" --out "${PLATEFUL_RESOURCES_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch "${_stamps}/activities.stamp"
  DEPENDS plateful_assets ${_activity_drawings}
  COMMENT "Rasterising the activity pictures of both art sets"
  VERBATIM)
list(APPEND _resource_stamps "${_stamps}/activities.stamp")
# Not part of ALL: every activity picture on its card in both sets, for a person to judge.
add_custom_target(plateful_activity_sheet
  COMMAND ${_run_tool} activity-sheet --drawings "${PLATEFUL_ACTIVITY_DRAWINGS_DIR}" --resources "${PLATEFUL_RESOURCES_DIR}"
          --out "${CMAKE_BINARY_DIR}/activity_contact_sheet.png"
  DEPENDS "${_stamps}/activities.stamp"
  COMMENT "Writing ${CMAKE_BINARY_DIR}/activity_contact_sheet.png"
  VERBATIM)
# Not part of ALL: every interface picture of both sets on one sheet, for a person to judge.
add_custom_target(plateful_interface_sheet
  COMMAND ${_run_tool} interface-sheet --manifest "${PLATEFUL_INTERFACE_MANIFEST}" --resources "${PLATEFUL_RESOURCES_DIR}"
          --out "${CMAKE_BINARY_DIR}/interface_sheet.png"
  DEPENDS "${_stamps}/interface.stamp"
  COMMENT "Writing ${CMAKE_BINARY_DIR}/interface_sheet.png"
  VERBATIM)

if(EXISTS "${PLATEFUL_FOODS_JSON}" AND IS_DIRECTORY "${PLATEFUL_SVG_EMOJI_DIR}")
  file(GLOB_RECURSE _food_drawings CONFIGURE_DEPENDS "${PLATEFUL_FOOD_DRAWINGS_DIR}/*.svg")
  set(_food_args --data "${PLATEFUL_FOODS_JSON}" --noto "${PLATEFUL_EMOJI_FONT}" --twemoji "${PLATEFUL_SVG_EMOJI_DIR}"
      --default-picture "${PLATEFUL_DEFAULT_FOOD_PICTURE}" --drawings "${PLATEFUL_FOOD_DRAWINGS_DIR}" --size 256
      --out "${PLATEFUL_RESOURCES_DIR}")
  add_custom_command(
    OUTPUT "${_stamps}/foods.stamp"
    COMMAND ${_run_tool} foods ${_food_args}
    COMMAND ${CMAKE_COMMAND} -E touch "${_stamps}/foods.stamp"
    DEPENDS plateful_assets "${PLATEFUL_FOODS_JSON}" "${PLATEFUL_DEFAULT_FOOD_PICTURE}" ${_food_drawings}
            "${PLATEFUL_EMOJI_FONT}" "${CMAKE_SOURCE_DIR}/tools/art/package-lock.json"
    COMMENT "Drawing the food pictures of both art sets"
    VERBATIM)
  list(APPEND _resource_stamps "${_stamps}/foods.stamp")
  set(_foodmasks_catalog "${PLATEFUL_RESOURCES_DIR}/FoodDatas/fill_lookups.json")
  add_custom_command(
    OUTPUT "${_stamps}/foodmasks.stamp"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:plateful_foodmasks>
            --data "${_food_data_copy}" --resources "${PLATEFUL_RESOURCES_DIR}" --out "${_foodmasks_catalog}"
    COMMAND ${CMAKE_COMMAND} -E touch "${_stamps}/foodmasks.stamp"
    DEPENDS plateful_foodmasks "${_stamps}/foods.stamp" "${_food_data_copy}"
    COMMENT "Computing the food pictures' masks and fill lookups"
    VERBATIM)
  list(APPEND _resource_stamps "${_stamps}/foodmasks.stamp")
  # Not part of ALL: a picture for a person to check that every food's pictures fit it.
  add_custom_target(plateful_contact_sheet
    COMMAND ${_run_tool} contact-sheet --data "${PLATEFUL_FOODS_JSON}" --resources "${PLATEFUL_RESOURCES_DIR}"
            --drawings "${PLATEFUL_FOOD_DRAWINGS_DIR}" --out "${CMAKE_BINARY_DIR}/food_contact_sheet.png"
    DEPENDS "${_stamps}/foods.stamp"
    COMMENT "Writing ${CMAKE_BINARY_DIR}/food_contact_sheet.png"
    VERBATIM)
elseif(NOT EXISTS "${PLATEFUL_FOODS_JSON}")
  message(STATUS "No assets/foods.json yet: the food pictures are not built")
else()
  message(STATUS "No ${PLATEFUL_SVG_EMOJI_DIR} (run scripts/setup.sh): the food pictures are not built")
endif()

add_custom_target(plateful_resources ALL DEPENDS ${_resource_stamps})
add_dependencies(plateful plateful_resources)
