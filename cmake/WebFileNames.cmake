# Puts the linked game into the site under names that carry a hash of their contents, and writes the
# page with the list of those names and their sizes. A browser may then keep each file for good: a
# changed file has a new name, so a repeat visit fetches only the page and what changed.
# The page's own files (SHELL, a list joined by "|") and its manifest (MANIFEST, which names the icons
# among them) are named so too; the page refers to each as @SUMFALL_NAME_<its name, "_" for each
# "." or "-">@. Only the page and its service worker keep their names: they are how a browser finds
# the rest.
#   cmake -DLINKED=DIR -DPAGE=index.html -DSHELL="A|B" -DMANIFEST=FILE -DSITE=DIR -P WebFileNames.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS LINKED PAGE SHELL MANIFEST SITE)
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

# FILE into the site as STEM.HASH.EXT, listed and named for the page.
set(earlier "")
function(name_by_contents file)
  cmake_path(GET file FILENAME plain)
  cmake_path(GET file STEM LAST_ONLY stem)
  cmake_path(GET file EXTENSION LAST_ONLY ext)
  file(SHA256 ${file} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  set(name ${stem}.${hash}${ext})
  file(SIZE ${file} bytes)
  if(NOT EXISTS ${SITE}/${name})
    file(COPY_FILE ${file} ${SITE}/${name})
  endif()
  string(MAKE_C_IDENTIFIER ${plain} id)
  set(SUMFALL_NAME_${id} ${name} PARENT_SCOPE)
  set(kept ${kept} ${SITE}/${name} PARENT_SCOPE)
  set(earlier ${earlier} ${SITE}/${stem}.*${ext} PARENT_SCOPE)
  set(entries ${entries} "\"${plain}\": {\"name\": \"${name}\", \"bytes\": ${bytes}}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" SHELL "${SHELL}")
foreach(file IN LISTS SHELL)
  name_by_contents(${file})
endforeach()
cmake_path(GET MANIFEST FILENAME manifest)
configure_file(${MANIFEST} ${LINKED}/${manifest} @ONLY)
name_by_contents(${LINKED}/${manifest})

# The names of earlier builds go, so that the site holds one game.
file(GLOB old ${SITE}/sumfall.js ${SITE}/sumfall.wasm ${SITE}/sumfall.data ${SITE}/sumfall.*.js ${SITE}/sumfall.*.wasm
  ${SITE}/sumfall.*.data ${earlier})
foreach(file IN LISTS old)
  if(NOT file IN_LIST kept)
    file(REMOVE ${file})
  endif()
endforeach()

list(JOIN entries ",\n  " SUMFALL_FILES)
set(SUMFALL_FILES "{\n  ${SUMFALL_FILES}\n}")
configure_file(${PAGE} ${SITE}/index.html @ONLY)
