# Puts the linked game into the site under names that carry a hash of their contents, and writes the
# page with the list of those names and their sizes. A browser may then keep each file for good: a
# changed file has a new name, so a repeat visit fetches only the page and what changed.
#   cmake -DLINKED=DIR -DPAGE=index.html -DSITE=DIR -P WebFileNames.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS LINKED PAGE SITE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WebFileNames.cmake needs -D${variable}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY ${SITE})
set(entries "")
set(kept "")
foreach(ext IN ITEMS data wasm js)
  set(linked ${LINKED}/sumfall.${ext})
  if(NOT EXISTS ${linked})
    message(FATAL_ERROR "no ${linked}: the game was not linked")
  endif()
  if(ext STREQUAL "js")
    # The data's loader carries a random number made at each link (for a cache the page does not
    # use): the data's own hash in its place keeps an unchanged build's code under the same name.
    file(READ ${linked} code)
    string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${data_hash}\"" code "${code}")
    set(linked ${LINKED}/sumfall.named.js)
    file(WRITE ${linked} "${code}")
  endif()
  file(SHA256 ${linked} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  set(${ext}_hash ${hash})
  set(name sumfall.${hash}.${ext})
  file(SIZE ${linked} bytes)
  if(NOT EXISTS ${SITE}/${name})
    file(COPY_FILE ${linked} ${SITE}/${name})
  endif()
  list(APPEND kept ${SITE}/${name})
  list(APPEND entries "\"sumfall.${ext}\": {\"name\": \"${name}\", \"bytes\": ${bytes}}")
endforeach()

# The names of earlier builds go, so that the site holds one game.
file(GLOB old ${SITE}/sumfall.js ${SITE}/sumfall.wasm ${SITE}/sumfall.data ${SITE}/sumfall.*.js ${SITE}/sumfall.*.wasm
  ${SITE}/sumfall.*.data)
foreach(file IN LISTS old)
  if(NOT file IN_LIST kept)
    file(REMOVE ${file})
  endif()
endforeach()

list(JOIN entries ",\n  " SUMFALL_FILES)
set(SUMFALL_FILES "{\n  ${SUMFALL_FILES}\n}")
configure_file(${PAGE} ${SITE}/index.html @ONLY)
