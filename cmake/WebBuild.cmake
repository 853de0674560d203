# The web edition: the same engine, game and app sources compiled by emscripten into one program
# (seagull.js + seagull.wasm) with the content packed beside it (seagull.data), written with the page into
# <build>/site/. Configured by tools/web/build.sh (emcmake) against the libraries tools/web/setup.sh built
# into <build>/deps/. No tests or tools here: those are the desktop build's.
set(WEB_DEPS ${CMAKE_BINARY_DIR}/deps CACHE PATH "The web libraries of tools/web/setup.sh")
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)

file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS
  engine/base/*.cpp engine/core/*.cpp engine/math/*.cpp engine/input/*.cpp engine/services/*.cpp engine/scene_io/*.cpp
  engine/physics/*.cpp engine/animation/*.cpp engine/ui/*.cpp engine/graphics/*.cpp engine/render/*.cpp
  game/*.cpp app/*.cpp web/*.cpp)
# The desktop's own: libcurl and its module, the run-time module loader, and the desktop's main.
list(REMOVE_ITEM WEB_GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/engine/services/CurlWebFetch.cpp ${CMAKE_SOURCE_DIR}/engine/services/WebFetchModuleEntry.cpp
  ${CMAKE_SOURCE_DIR}/app/LazyWebFetch.cpp ${CMAKE_SOURCE_DIR}/app/RunTimeModule.cpp ${CMAKE_SOURCE_DIR}/app/main.cpp)

# Debian's emscripten finds its JavaScript optimiser's modules only through NODE_PATH: the link always has it.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# NOTE: every object is linked straight into the program (no archives), so components that register
# themselves from static initialisers are all kept.
add_executable(seagull ${WEB_GAME_SOURCES})
set_target_properties(seagull PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR} SUFFIX ".js")
target_include_directories(seagull PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(seagull SYSTEM PRIVATE ${WEB_DEPS}/include ${WEB_DEPS}/include/bullet ${WEB_DEPS}/include/SDL2)
target_compile_definitions(seagull PRIVATE SEAGULL_CONTENT_DIR="/content" SEAGULL_FONT_FILE="/fonts/DejaVuSans.ttf")
# Scene files report their errors as exceptions caught at the loader: WebAssembly's own exceptions.
target_compile_options(seagull PRIVATE -fwasm-exceptions)
# NOTE: by their paths: emscripten reads -lSDL2 and the like as asking for its own ports, downloaded.
foreach(lib BulletDynamics BulletCollision LinearMath sqlite3 SDL2_mixer SDL2)
  target_link_libraries(seagull PRIVATE ${WEB_DEPS}/lib/lib${lib}.a)
endforeach()

set(SEAGULL_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(seagull PRIVATE
  -fwasm-exceptions
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  # SDL's audio calls these from its inline JavaScript, which the linker cannot see (a file: their names
  # start with a '$', which no build tool passes on unharmed).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_audio_functions.json
  # NOTE: SHELL: keeps each flag with its value; CMake would drop a repeated flag as a duplicate.
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${SEAGULL_FONT}@/fonts/DejaVuSans.ttf")
# The content is packed at the link: a changed scene, prefab, texture or sound links again.
file(GLOB_RECURSE CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET seagull APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/storage.js ${CONTENT_FILES})

# The page and its files beside the program, each with a gzip twin the server sends to browsers that take it.
file(GLOB PAGE_FILES CONFIGURE_DEPENDS web/*.html web/*.css web/page.js web/manifest.webmanifest)
file(GLOB APP_ICONS CONFIGURE_DEPENDS web/icons/*.png)
set(SITE_FILES)
set(CACHED_FILES seagull.js seagull.wasm seagull.data)
foreach(file ${PAGE_FILES} ${APP_ICONS})
  file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/web ${file})
  add_custom_command(OUTPUT ${SITE_DIR}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${SITE_DIR}/${name}
                     DEPENDS ${file} VERBATIM)
  list(APPEND SITE_FILES ${SITE_DIR}/${name})
  list(APPEND CACHED_FILES ${name})
endforeach()
# The offline worker lists every file above and carries the hash of them all: a new build, a new cache.
list(JOIN CACHED_FILES "|" cached_files_arg)
add_custom_command(OUTPUT ${SITE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${SITE_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
          "-DFILES=${cached_files_arg}" -P ${CMAKE_SOURCE_DIR}/cmake/ServiceWorker.cmake
  DEPENDS ${SITE_FILES} $<TARGET_FILE:seagull> ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/cmake/ServiceWorker.cmake
  VERBATIM)
list(APPEND SITE_FILES ${SITE_DIR}/sw.js)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site-compressed.stamp
  COMMAND ${CMAKE_SOURCE_DIR}/tools/web/compress.sh ${SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site-compressed.stamp
  DEPENDS ${SITE_FILES} $<TARGET_FILE:seagull> ${CMAKE_SOURCE_DIR}/tools/web/compress.sh VERBATIM)
add_custom_target(site ALL DEPENDS ${CMAKE_BINARY_DIR}/site-compressed.stamp)
