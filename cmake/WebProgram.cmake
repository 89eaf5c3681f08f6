# The game as the browser loads it: cornerline.js and cornerline.wasm, the designer data and fonts
# packed into cornerline.data (fetched beside them and mounted at /data), and the page's runtime
# glue: the data folder on IndexedDB, page visibility, the sound unlock. The page itself is written
# by tools/build-web.sh; the same program runs headless under node for the bot.

# Whole, the fonts would be most of the download: the package holds them cut down to what the
# game draws (tools/subset-fonts.py). Their licences go on the site, not into the package.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_data ${CMAKE_BINARY_DIR}/web-data)
file(GLOB designer_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/*.json)
file(GLOB font_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/fonts/*.ttf ${CMAKE_CURRENT_SOURCE_DIR}/data/fonts/*.otf)
set(web_data_outputs)
foreach(file IN LISTS designer_files)
  get_filename_component(name ${file} NAME)
  list(APPEND web_data_outputs ${web_data}/${name})
  add_custom_command(OUTPUT ${web_data}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${web_data}/${name}
                     DEPENDS ${file} VERBATIM)
endforeach()
set(font_outputs)
foreach(file IN LISTS font_files)
  get_filename_component(name ${file} NAME)
  list(APPEND font_outputs ${web_data}/fonts/${name})
endforeach()
file(GLOB_RECURSE character_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
add_custom_command(OUTPUT ${font_outputs}
  COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/subset-fonts.py ${CMAKE_CURRENT_SOURCE_DIR} ${web_data}/fonts
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/subset-fonts.py ${font_files} ${designer_files} ${character_sources}
  COMMENT "Cutting the fonts down to what the game draws" VERBATIM)
add_custom_target(web_data DEPENDS ${web_data_outputs} ${font_outputs})
add_dependencies(cornerline web_data)

# Code that runs once, as the game loads or saves, is built for size: it is most of the download
# and none of the frame. The frame's code stays at -O3 (at -Os the bot plays eight times slower),
# and so do the fonts: their glyph atlas is made as the first frame draws, and at -Os that alone
# held the first picture back by about 80 ms (a third of the start-up) for 4 KB less download.
foreach(cold IN ITEMS game_data platform_storage)
  target_compile_options(${cold} PRIVATE -Os)
endforeach()

set(web_runtime ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page_runtime.js)
target_link_options(cornerline PRIVATE
  -O3
  -sMALLOC=emmalloc
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=['FS']
  -lidbfs.js
  -lnodefs.js
  "SHELL:--pre-js ${web_runtime}"
  "SHELL:--preload-file ${web_data}@/data")
set_target_properties(cornerline PROPERTIES LINK_DEPENDS "${web_runtime};${web_data_outputs};${font_outputs}")
