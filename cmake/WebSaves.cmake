# The saves of the page: SQLite compiled for it, and the page of the saves' browser check.

# Debian ships SQLite only built for this machine, so the page compiles the amalgamation that
# scripts/setup --web installs from the npm registry (npm/, pinned by its lock). The settings
# store's own source then builds unchanged.
set(catsalon_sqlite_dir ${CMAKE_SOURCE_DIR}/npm/node_modules/better-sqlite3/deps/sqlite3)
if(NOT EXISTS ${catsalon_sqlite_dir}/sqlite3.c)
  message(FATAL_ERROR "${catsalon_sqlite_dir}/sqlite3.c not found: scripts/setup --web installs the browser build's npm packages")
endif()

add_library(catsalon_web_sqlite STATIC ${catsalon_sqlite_dir}/sqlite3.c)
target_include_directories(catsalon_web_sqlite SYSTEM PUBLIC ${catsalon_sqlite_dir})
target_compile_definitions(catsalon_web_sqlite PRIVATE
  # The page runs the game on one thread and loads no code at run time.
  SQLITE_THREADSAFE=0
  SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_OMIT_DEPRECATED
  SQLITE_OMIT_SHARED_CACHE
  SQLITE_DQS=0
  # The page's files are memory already; mapping them again only copies.
  SQLITE_MAX_MMAP_SIZE=0
  # A wait for a lock sleeps in milliseconds rather than whole seconds.
  HAVE_USLEEP=1
  # After each write the page copies the whole journal to the browser's storage: small pages
  # keep that journal, at its longest, near a megabyte.
  SQLITE_DEFAULT_PAGE_SIZE=1024)
# Its own source, not ours: the project's warnings are for our code.
target_compile_options(catsalon_web_sqlite PRIVATE -w)

# The saves' browser check (tests/web/saves_test.mjs) opens this page: the saves' own sources alone.
add_executable(catsalon_saves_check EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/web/saves_page.cpp
               ${CMAKE_SOURCE_DIR}/engine/browser_storage_web.cpp ${CMAKE_SOURCE_DIR}/engine/settings_store.cpp
               ${CMAKE_SOURCE_DIR}/engine/settings_store_file.cpp ${CMAKE_SOURCE_DIR}/engine/debug_log.cpp)
set_target_properties(catsalon_saves_check PROPERTIES SUFFIX ".html")
target_include_directories(catsalon_saves_check PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(catsalon_saves_check PRIVATE catsalon_web_sqlite)
target_link_options(catsalon_saves_check PRIVATE -lidbfs.js)
catsalon_web_page(catsalon_saves_check)
