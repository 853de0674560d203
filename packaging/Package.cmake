# The installed game, laid out after the Filesystem Hierarchy Standard and Debian's games policy, and its
# Debian package (CPack): `cmake --build build --target package` writes build/seagull-days_<version>_amd64.deb.
#
#   <prefix>/games/seagull-days                     the launcher (packaging/seagull-days): date service + game
#   <prefix>/lib/seagull-days/bin/                  seagull, date_service
#   <prefix>/lib/seagull-days/lib/                  the game's libraries and run-time modules
#   <prefix>/lib/seagull-days/content               a link to ../../share/games/seagull-days
#   <prefix>/share/games/seagull-days/              the content
#   <prefix>/share/applications, metainfo, icons/hicolor, man/man6, doc/seagull-days
#
# The program's folder keeps the build tree's shape (bin/, lib/, content beside them), so the executable
# finds its modules (app/RunTimeModule.h) and its content (engine/scene_io/ContentDir.h) the same way in
# both, and a package unpacked anywhere runs from where it lies.
set(SEAGULL_PACKAGE seagull-days)
set(SEAGULL_PROGRAM_DIR lib/${SEAGULL_PACKAGE})
set(SEAGULL_DATA_DIR share/games/${SEAGULL_PACKAGE})
set(SEAGULL_DOC_DIR share/doc/${SEAGULL_PACKAGE})
set(SEAGULL_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${SEAGULL_PACKAGING_OUT})
set(SEAGULL_PACKAGE_MAINTAINER "Seagull Days developers <developers@seagull-days.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set_target_properties(seagull engine game engine_render engine_web PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
install(TARGETS seagull date_service RUNTIME DESTINATION ${SEAGULL_PROGRAM_DIR}/bin)
install(TARGETS engine game engine_render engine_web LIBRARY DESTINATION ${SEAGULL_PROGRAM_DIR}/lib)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${SEAGULL_DATA_DIR})
file(RELATIVE_PATH SEAGULL_PROGRAM_TO_DATA /${SEAGULL_PROGRAM_DIR} /${SEAGULL_DATA_DIR})
file(CREATE_LINK ${SEAGULL_PROGRAM_TO_DATA} ${SEAGULL_PACKAGING_OUT}/content SYMBOLIC)
install(FILES ${SEAGULL_PACKAGING_OUT}/content DESTINATION ${SEAGULL_PROGRAM_DIR})
install(PROGRAMS packaging/seagull-days DESTINATION games)
set(SEAGULL_APP_ID org.seagulldays.SeagullDays)  # the desktop entry's and AppStream's name for the game
install(FILES packaging/${SEAGULL_APP_ID}.desktop DESTINATION share/applications)
install(FILES packaging/${SEAGULL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES packaging/copyright DESTINATION ${SEAGULL_DOC_DIR})

# Debian wants the man page and the changelog compressed, without a time stamp (gzip -n). The changelog's
# date is the build's (SOURCE_DATE_EPOCH when set, so a rebuild can repeat it).
string(TIMESTAMP SEAGULL_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/changelog.in ${SEAGULL_PACKAGING_OUT}/changelog @ONLY)
set(SEAGULL_PACKAGE_DOCS ${SEAGULL_PACKAGING_OUT}/seagull-days.6.gz ${SEAGULL_PACKAGING_OUT}/changelog.gz)
add_custom_command(OUTPUT ${SEAGULL_PACKAGING_OUT}/seagull-days.6.gz
                   COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/seagull-days.6 > seagull-days.6.gz
                   DEPENDS packaging/seagull-days.6 WORKING_DIRECTORY ${SEAGULL_PACKAGING_OUT} VERBATIM)
add_custom_command(OUTPUT ${SEAGULL_PACKAGING_OUT}/changelog.gz
                   COMMAND gzip -9n -c changelog > changelog.gz
                   DEPENDS ${SEAGULL_PACKAGING_OUT}/changelog WORKING_DIRECTORY ${SEAGULL_PACKAGING_OUT} VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${SEAGULL_PACKAGE_DOCS})
install(FILES ${SEAGULL_PACKAGING_OUT}/seagull-days.6.gz DESTINATION share/man/man6)
install(FILES ${SEAGULL_PACKAGING_OUT}/changelog.gz DESTINATION ${SEAGULL_DOC_DIR})

# The menu's icon, drawn by tools/make_icons at the icon theme's sizes into ${SEAGULL_ICON_DIR}
# (<N>x<N>/apps/seagull-days.png), installed as share/icons/hicolor.
set(SEAGULL_ICON_SIZES 16 24 32 48 64 128 256 512)
set(SEAGULL_ICON_DIR ${SEAGULL_PACKAGING_OUT}/icons)
set(SEAGULL_ICON_FILES)
foreach(size ${SEAGULL_ICON_SIZES})
  list(APPEND SEAGULL_ICON_FILES ${SEAGULL_ICON_DIR}/${size}x${size}/apps/seagull-days.png)
endforeach()
add_custom_command(OUTPUT ${SEAGULL_ICON_FILES}
                   COMMAND make_icons --hicolor-icons ${SEAGULL_ICON_DIR} DEPENDS make_icons VERBATIM)
add_custom_target(package_icons ALL DEPENDS ${SEAGULL_ICON_FILES})
install(DIRECTORY ${SEAGULL_ICON_DIR}/ DESTINATION share/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SEAGULL_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SEAGULL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D game: a seagull's days in a seaside town")
set(CPACK_PACKAGE_DESCRIPTION "You are a seagull in a seaside town. Every day brings one of sixteen
missions: poop on a passer-by, steal food unseen, chase a crow, fly
through rings, fire a cannon and more. Won days pay coins and
credibility; coins buy upgrades for the town, credibility unlocks hats,
and the weeks bring baby seagulls and two more towns, Egypt and a beach
by night.")
# The libraries' packages are what dpkg-shlibdeps finds the installed files need; our own libraries are
# private to the package. The font is read from its file, so no library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
