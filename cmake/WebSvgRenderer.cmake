# The page draws the game's SVG pictures with resvg compiled to WebAssembly, from the npm
# package pinned in npm/ (scripts/setup --web installs it; nothing is fetched here). Its
# script and its wasm go beside the page, and a few lines in front of the page's loader
# (game/scenes/art/SvgRenderer_web.js) have the game wait for them before its main runs.
function(catsalon_web_svg_renderer page)
  set(package ${CMAKE_SOURCE_DIR}/npm/node_modules/@resvg/resvg-wasm)
  if(NOT EXISTS ${package}/index_bg.wasm)
    message(FATAL_ERROR "${package} not found: scripts/setup --web installs the browser build's npm packages")
  endif()
  set(outputs ${CMAKE_BINARY_DIR}/resvg.js ${CMAKE_BINARY_DIR}/resvg.wasm)
  add_custom_command(OUTPUT ${outputs}
                     COMMAND ${CMAKE_COMMAND} -E copy ${package}/index.min.js ${CMAKE_BINARY_DIR}/resvg.js
                     COMMAND ${CMAKE_COMMAND} -E copy ${package}/index_bg.wasm ${CMAKE_BINARY_DIR}/resvg.wasm
                     DEPENDS ${package}/index.min.js ${package}/index_bg.wasm
                     COMMENT "The page's SVG renderer")
  add_custom_target(catsalon_web_svg_renderer_files DEPENDS ${outputs})
  add_dependencies(${page} catsalon_web_svg_renderer_files)
  set(loader ${CMAKE_SOURCE_DIR}/game/scenes/art/SvgRenderer_web.js)
  target_link_options(${page} PRIVATE "SHELL:--pre-js ${loader}")
  set_property(TARGET ${page} APPEND PROPERTY LINK_DEPENDS ${loader})
endfunction()
