# The page's fonts. The outline fonts engine/font.h names go into the page's file system at
# the same paths, for stb_truetype to read; the colour emoji font, which stb cannot draw, is
# replaced by pictures of the emoji the game writes, drawn at build time by the desktop's
# FreeType (tools/emoji_pictures.cpp) into the folder engine/emoji_pictures.h looks in.

# The tool is a native program, built by a native configuration of this same source tree.
include(ExternalProject)
set(catsalon_native_tools ${CMAKE_BINARY_DIR}/native-tools)
set(catsalon_emoji_tool ${catsalon_native_tools}/catsalon_emoji_pictures)
ExternalProject_Add(catsalon_native_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${catsalon_native_tools}
  # Unoptimised: it draws a few dozen pictures, and compiling it for speed would take longer.
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCATSALON_TESTS=OFF -DCMAKE_C_COMPILER=cc
             -DCMAKE_CXX_COMPILER=c++
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${catsalon_native_tools} --target catsalon_emoji_pictures
  BUILD_BYPRODUCTS ${catsalon_emoji_tool}
  INSTALL_COMMAND ""
  # Its sources are the engine's own: ninja decides what is out of date.
  BUILD_ALWAYS ON)

file(GLOB_RECURSE catsalon_emoji_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h)
set(catsalon_emoji_pictures ${CMAKE_BINARY_DIR}/emoji-pictures)
set(catsalon_emoji_stamp ${CMAKE_BINARY_DIR}/emoji-pictures.stamp)
add_custom_command(OUTPUT ${catsalon_emoji_stamp}
  COMMAND ${catsalon_emoji_tool} ${catsalon_emoji_pictures} ${catsalon_emoji_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${catsalon_emoji_stamp}
  DEPENDS ${catsalon_emoji_tool} ${catsalon_emoji_sources}
  COMMENT "Drawing the game's emoji for the page")
add_custom_target(catsalon_web_emoji DEPENDS ${catsalon_emoji_stamp})
add_dependencies(catsalon_web_emoji catsalon_native_tools)

# The font files, read from engine/font.h so there is one list of them.
file(STRINGS ${CMAKE_SOURCE_DIR}/engine/font.h catsalon_font_lines REGEX "\"/usr/share/fonts/[^\"]+\"")
set(catsalon_web_font_files)
foreach(line ${catsalon_font_lines})
  string(REGEX MATCH "/usr/share/fonts/[^\"]+" font ${line})
  if(font MATCHES "NotoColorEmoji")
    get_filename_component(folder ${font} DIRECTORY)
    get_filename_component(name ${font} NAME_WE)
    list(APPEND catsalon_web_font_files "SHELL:--preload-file ${catsalon_emoji_pictures}@${folder}/${name}-pictures")
  elseif(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} not found: scripts/setup installs the game's fonts")
  else()
    list(APPEND catsalon_web_font_files "SHELL:--preload-file ${font}@${font}")
  endif()
endforeach()
add_library(catsalon_web_fonts INTERFACE)
target_link_options(catsalon_web_fonts INTERFACE ${catsalon_web_font_files})
add_dependencies(catsalon_web_fonts catsalon_web_emoji)
