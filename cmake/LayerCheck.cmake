# The layer rule, checked over the #include lines of engine/, game/ and app/ (ctest LayerIncludes):
#   cmake -DROOT=<tree> -P cmake/LayerCheck.cmake
# Every folder has a place in LAYERS, top first. A file may include its own folder and the folders of the
# layers below its own, never one above it nor another folder of its own layer: so the folders depend one
# way and no cycle of includes can form. A folder that matches no layer fails too, so that a new folder
# is given its place. Exit 1 with one line per include that breaks the rule.
#
# A layer is a folder or a pattern whose `*` stands for one folder name (each mission is its own folder,
# and the missions do not include one another, save the cannon, which fires the poop mission's
# projectile). Subfolders belong to their folder's layer.
# NOTE: only quoted includes that start with engine/, game/ or app/ are read; the tests, tools and
# benchmarks may include any layer.
set(LAYERS
  app
  app/autoplay
  game/scenes
  game/menus
  game/missions/cannon
  game/missions/*
  game/missions/aim_launch
  game/missions/common
  game/seagull
  game/people
  game/game_flow
  game/props
  game/common
  engine/render
  engine/scene_io
  engine/ui
  engine/physics
  engine/animation
  engine/graphics
  engine/core
  engine/input
  engine/services
  engine/math
  engine/base)

# The layer of a folder: its index in LAYERS (-1: none) and the folder it counts as (the match, without
# subfolders). A named folder wins over a pattern that also matches it (game/missions/common).
function(layer_of folder out_rank out_unit)
  foreach(kind named pattern)
    set(rank 0)
    foreach(layer IN LISTS LAYERS)
      if(layer MATCHES "\\*")
        set(layer_kind pattern)
      else()
        set(layer_kind named)
      endif()
      if(layer_kind STREQUAL kind)
        string(REPLACE "*" "[^/]+" regex "${layer}")
        if(folder MATCHES "^(${regex})(/.*)?$")
          set(${out_rank} ${rank} PARENT_SCOPE)
          set(${out_unit} "${CMAKE_MATCH_1}" PARENT_SCOPE)
          return()
        endif()
      endif()
      math(EXPR rank "${rank} + 1")
    endforeach()
  endforeach()
  set(${out_rank} -1 PARENT_SCOPE)
  set(${out_unit} "" PARENT_SCOPE)
endfunction()

# Appends to `failures` what is wrong with one include of `file` (both paths from the root).
function(check_include file line included)
  get_filename_component(from "${file}" DIRECTORY)
  get_filename_component(to "${included}" DIRECTORY)
  layer_of("${from}" from_rank from_unit)
  layer_of("${to}" to_rank to_unit)
  if(from_rank EQUAL -1)
    set(why "${from} has no layer")
  elseif(to_rank EQUAL -1)
    set(why "${to} has no layer")
  elseif(to_rank LESS from_rank)
    set(why "${to} is a layer above ${from}")
  elseif(to_rank EQUAL from_rank AND NOT to_unit STREQUAL from_unit)
    set(why "${to} and ${from} are folders of one layer")
  else()
    return()
  endif()
  set(failures "${failures}${file}:${line}: includes ${included}: ${why}\n" PARENT_SCOPE)
endfunction()

if(NOT ROOT)
  message(FATAL_ERROR "LayerCheck: give the tree to check with -DROOT=<folder>")
endif()
file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/engine/*" "${ROOT}/game/*" "${ROOT}/app/*")
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
set(failures "")
set(checked 0)
foreach(file IN LISTS sources)
  # NOTE: ";" and brackets would split or join CMake list items, and so shift the line numbers.
  file(READ "${ROOT}/${file}" text)
  string(REGEX REPLACE "[][;]" "_" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(text IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(text MATCHES "^[ \t]*#[ \t]*include[ \t]*\"((engine|game|app)/[^\"]+)\"")
      check_include("${file}" ${number} "${CMAKE_MATCH_1}")
      math(EXPR checked "${checked} + 1")
    endif()
  endforeach()
endforeach()
if(failures)
  message("${failures}")
  message(FATAL_ERROR "LayerCheck: includes against the layers above (cmake/LayerCheck.cmake lists them)")
endif()
message(STATUS "LayerCheck: ${checked} includes of ${ROOT} keep to the layers")
