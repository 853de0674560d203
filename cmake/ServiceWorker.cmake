# Writes the site's offline worker (web/sw.js) with the build's id and its file list filled in:
#   cmake -DSITE_DIR=<site> -DTEMPLATE=web/sw.js -DFILES=<name;name;...> -P cmake/ServiceWorker.cmake
# The id is a hash over every listed file's name and contents, so any changed file is another build and
# an unchanged rebuild keeps its id (the installed worker then stays as it is).
foreach(var SITE_DIR TEMPLATE FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ServiceWorker.cmake: ${var} is not set")
  endif()
endforeach()

# NOTE: the list arrives joined by '|': a ';' would split the -D argument on its way here.
string(REPLACE "|" ";" FILES "${FILES}")
set(digests "")
set(quoted "")
foreach(name ${FILES})
  if(NOT EXISTS ${SITE_DIR}/${name})
    message(FATAL_ERROR "ServiceWorker.cmake: ${SITE_DIR}/${name} is missing")
  endif()
  file(SHA256 ${SITE_DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 build_id "${digests}")
string(SUBSTRING ${build_id} 0 16 SEAGULL_BUILD_ID)
list(JOIN quoted ", " SEAGULL_BUILD_FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
