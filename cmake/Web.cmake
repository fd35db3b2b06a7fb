# The browser build (emscripten). Only header-only libraries and sources that need nothing
# else go in: emscripten's own ports would download at build time, which this build never
# does. A source whose library has no browser form here is left out and named, and the page
# is made only once nothing is left out.

# The browser toolchain's C++ library lags behind the compiler: the few missing names are
# supplied here (coroutines, bit_cast), and the compiler's notice that it still reads the old
# coroutine names is expected. A coroutine handing over to the next one is a tail call, which
# WebAssembly has as an extension that current browsers support.
# The page's calls into JavaScript name their arguments $0, $1, ..., which the pedantic
# warnings would flag at every call.
# The engine catches what escapes a hook and goes on, so exceptions must be caught in the
# browser too; the toolchain's default only aborts on a throw.
add_compile_options("SHELL:-isystem ${CMAKE_SOURCE_DIR}/cmake/web/compat" -Wno-deprecated-experimental-coroutine
                    -mtail-call -Wno-dollar-in-identifier-extension -fexceptions)
add_link_options(-mtail-call -fexceptions)

# Debian's header-only libraries, seen on their own: the whole of /usr/include would bring
# the machine's C library headers in over the browser's.
set(catsalon_web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${catsalon_web_headers})
foreach(library glm nlohmann stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} not found: scripts/setup --web installs the browser build's packages")
  endif()
  file(CREATE_LINK /usr/include/${library} ${catsalon_web_headers}/${library} SYMBOLIC)
endforeach()
add_library(catsalon_web_header_libraries INTERFACE)
target_include_directories(catsalon_web_header_libraries SYSTEM INTERFACE ${catsalon_web_headers})

# Each source of the game that needs a library without a browser form here, and that library:
# until this list is empty the page cannot be linked.
set(catsalon_web_missing)
# The desktop's own platform layer (SDL2's window, the command line): the page has its own in
# app/web. And the desktop's PNG encoder, on zlib: the page writes its pictures with stb's.
set(catsalon_web_desktop_only
    app/main.cpp app/window/game_window.cpp app/window/message_window.cpp app/window/play_session.cpp
    app/options.cpp engine/png_encoder.cpp)
set(catsalon_web_left_out)
foreach(entry ${catsalon_web_missing})
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 file)
  list(APPEND catsalon_web_left_out ${CMAKE_SOURCE_DIR}/${file})
endforeach()
foreach(file ${catsalon_web_desktop_only})
  list(APPEND catsalon_web_left_out ${CMAKE_SOURCE_DIR}/${file})
endforeach()

# The game's records join their catalogue from static objects nothing names, so the game
# library goes in whole here as in the native build; CMake knows no such option for this
# toolchain, and its linker takes the usual one.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

function(catsalon_web_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(REMOVE_ITEM sources ${catsalon_web_left_out} ${CMAKE_SOURCE_DIR}/app/web/web_main.cpp)
  # A file named name_web.cpp is the browser's form of name.cpp beside it, which it replaces.
  foreach(source ${sources})
    if(source MATCHES "^(.*)_web\\.cpp$")
      list(REMOVE_ITEM sources ${CMAKE_MATCH_1}.cpp)
    endif()
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  catsalon_precompile(${name})
endfunction()

# What every page this toolchain links needs: its page minifier is broken (and the pages are
# small), and the linker's JavaScript optimiser needs Debian's acorn, which a node from
# elsewhere does not look for.
function(catsalon_web_page target)
  target_link_options(${target} PRIVATE "SHELL:-s MINIFY_HTML=0")
  set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
endfunction()

include(cmake/WebSaves.cmake)
catsalon_web_layer(catsalon_engine engine catsalon_web_header_libraries catsalon_web_sqlite)
# The saved-progress folder lives in the browser's storage (engine/browser_storage_web.cpp).
target_link_options(catsalon_engine INTERFACE -lidbfs.js)
include(cmake/WebFonts.cmake)
target_link_libraries(catsalon_engine PUBLIC catsalon_web_fonts)
catsalon_web_layer(catsalon_kits kits catsalon_engine)
catsalon_web_layer(catsalon_sdk sdk catsalon_engine)
catsalon_web_layer(catsalon_game game catsalon_kits catsalon_sdk)
include(cmake/EmbedArt.cmake)
catsalon_embed_art(catsalon_game ${CMAKE_SOURCE_DIR}/game/scenes/art/svg)
catsalon_web_layer(catsalon_app app "$<LINK_LIBRARY:WHOLE_ARCHIVE,catsalon_game>")
add_custom_target(catsalon_web_parts DEPENDS catsalon_engine catsalon_kits catsalon_sdk catsalon_game catsalon_app
                                            catsalon_web_emoji)

if(catsalon_web_missing)
  # scripts/web reads the list back to say what the page still waits for.
  message(STATUS "The browser page needs browser forms of these first (each source is left out):")
  file(WRITE ${CMAKE_BINARY_DIR}/missing-for-the-page.txt "")
  foreach(entry ${catsalon_web_missing})
    string(REPLACE "=" ": " line ${entry})
    message(STATUS "  ${line}")
    file(APPEND ${CMAKE_BINARY_DIR}/missing-for-the-page.txt "${line}\n")
  endforeach()
else()
  file(REMOVE ${CMAKE_BINARY_DIR}/missing-for-the-page.txt)
  add_executable(catsalon ${CMAKE_SOURCE_DIR}/app/web/web_main.cpp)
  set_target_properties(catsalon PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  target_link_libraries(catsalon PRIVATE catsalon_app)
  # The page's loading card is the game's title card: the cat's head in the card's colours
  # (the fur, muzzle and iris of art::FurTone(0) and the palette) and the title's font.
  set(title_cat ${CMAKE_SOURCE_DIR}/game/scenes/art/svg/cat/closeup-head.svg)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${title_cat})
  file(READ ${title_cat} drawing)
  string(REPLACE "{{fur}}" "#F2A65A" drawing "${drawing}")
  string(REPLACE "{{muzzle}}" "#FFF4E8" drawing "${drawing}")
  string(REPLACE "{{iris}}" "#6FB8FF" drawing "${drawing}")
  file(WRITE ${CMAKE_BINARY_DIR}/title-cat.svg "${drawing}")
  configure_file(/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf ${CMAKE_BINARY_DIR}/title-font.ttf COPYONLY)
  catsalon_web_page(catsalon)
  target_link_options(catsalon PRIVATE "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/app/web/page/index.html"
                      "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
                      "SHELL:-s EXPORTED_RUNTIME_METHODS=[HEAPU8,UTF8ToString,ccall]")
  set_property(TARGET catsalon APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/page/index.html)
  include(cmake/WebSvgRenderer.cmake)
  catsalon_web_svg_renderer(catsalon)
endif()
