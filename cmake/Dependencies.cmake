# Each dependency is a Debian package; scripts/setup installs the ones that are missing.
find_package(Threads REQUIRED)

macro(catsalon_require pkg debian)
  find_package(${pkg} ${ARGN} QUIET)
  if(NOT ${pkg}_FOUND)
    message(FATAL_ERROR "${pkg} not found: install the Debian package '${debian}' (scripts/setup does it)")
  endif()
endmacro()

catsalon_require(SQLite3 libsqlite3-dev)
catsalon_require(PNG libpng-dev)
catsalon_require(Freetype libfreetype-dev)
catsalon_require(glm libglm-dev)
catsalon_require(nlohmann_json nlohmann-json3-dev)
# The browser's PNG coders and font rasteriser are header-only; the native build compiles
# them too, so that its tests hold them to what libpng and FreeType do.
find_path(STB_INCLUDE_DIR stb/stb_truetype.h)
if(NOT STB_INCLUDE_DIR)
  message(FATAL_ERROR "stb not found: install the Debian package 'libstb-dev' (scripts/setup does it)")
endif()
# Only the executable's window and sound use it; the game itself never sees it.
catsalon_require(SDL2 libsdl2-dev)
# The game's SVG pictures are drawn to textures by librsvg, on Cairo surfaces.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(RSVG QUIET IMPORTED_TARGET librsvg-2.0)
  pkg_check_modules(CAIRO QUIET IMPORTED_TARGET cairo)
endif()
if(NOT RSVG_FOUND)
  message(FATAL_ERROR "librsvg not found: install the Debian package 'librsvg2-dev' (scripts/setup does it)")
endif()
if(NOT CAIRO_FOUND)
  message(FATAL_ERROR "cairo not found: install the Debian package 'libcairo2-dev' (scripts/setup does it)")
endif()
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
endif()
