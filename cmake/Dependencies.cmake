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
# Only the executable's window and sound use it; the game itself never sees it.
catsalon_require(SDL2 libsdl2-dev)
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
endif()
