# The game as the browser loads it: cornerline.js and cornerline.wasm, the designer data and fonts
# packed into cornerline.data (fetched beside them and unpacked at /data), and the page's runtime
# glue: the data folder on IndexedDB, page visibility, the sound unlock. The page itself is written
# by tools/build-web.sh; the same program runs headless under node for the bot.

# Whole, the fonts would be most of the download: the package holds them cut down to what the
# game draws and the tables it reads (tools/subset-fonts.py). Their licences go on the site, not
# into the package.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_data ${CMAKE_BINARY_DIR}/web-data)
file(GLOB designer_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/*.json)
file(GLOB font_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/fonts/*.ttf ${CMAKE_CURRENT_SOURCE_DIR}/data/fonts/*.otf)
# A replay carries a hash of these files' bytes (LoadDesignerData), and one made on the desktop
# must play on the web and back: they go into the package as they are (cli.web_replay plays a
# desktop replay on the web, so a file missing here fails it). The others lose the whitespace
# between their tokens (tools/minify-json.py), which the game reads past.
set(replayed_designer_files road.json character_stats.json runner.json characters.json scoring.json)
set(web_data_outputs)
foreach(file IN LISTS designer_files)
  get_filename_component(name ${file} NAME)
  list(APPEND web_data_outputs ${web_data}/${name})
  if(name IN_LIST replayed_designer_files)
    add_custom_command(OUTPUT ${web_data}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${web_data}/${name}
                       DEPENDS ${file} VERBATIM)
  else()
    add_custom_command(OUTPUT ${web_data}/${name}
                       COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/minify-json.py ${file} ${web_data}/${name}
                       DEPENDS ${file} ${CMAKE_CURRENT_SOURCE_DIR}/tools/minify-json.py VERBATIM)
  endif()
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
set(web_data_package ${CMAKE_BINARY_DIR}/cornerline.data)
add_custom_command(OUTPUT ${web_data_package}
  COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/pack-web-data.py ${web_data_package} ${web_data}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/pack-web-data.py ${web_data_outputs} ${font_outputs}
  COMMENT "Packing the designer data and fonts" VERBATIM)
add_custom_target(web_data DEPENDS ${web_data_package})
add_dependencies(cornerline web_data)

# Everything is built for size but the fonts, the sound and the scene: the fonts' glyph atlas is
# made as the first frame draws and held the first picture back by 80 to 170 ms at -Oz, the
# synthesiser renders every clip at start-up (50 ms more on the slow line), and the scene's objects,
# components and transforms are under everything a frame does: at -Oz the bot plays 40% slower, for
# 4 KB less to download. The other per-frame layers (routines, tweens, physics, interface, drawing)
# were at -O3 too; built for size they make the download 18 KB smaller, for a played frame in the
# browser of 0.6 ms of work instead of 0.5 (of its 16 ms) and a bot under node a sixth slower. Every
# library is linked as one (-flto), which is both smaller and faster than linking them apart; the
# link stays at -O3, since at -Oz it stops inlining even std::min into the engine's loops and the
# bot plays at little more than half its speed. The browsers the game's exceptions need (see
# CORNERLINE_WEB_EXCEPTIONS) all convert floats without traps, extend signs and copy memory in one
# instruction, which makes smaller and faster code than the fallbacks.
set(web_code_options -flto)
set(web_browser_options)
if(CORNERLINE_WEB_EXCEPTIONS STREQUAL "wasm")
  list(APPEND web_code_options -mnontrapping-fptoint -msign-ext -mbulk-memory)
  set(web_browser_options -sMIN_CHROME_VERSION=95 -sMIN_SAFARI_VERSION=150200 -sMIN_FIREFOX_VERSION=100)
endif()
set(web_fast_targets platform_scene platform_text platform_audio)
get_property(web_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
foreach(target IN LISTS web_targets)
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
    if(target IN_LIST web_fast_targets)
      target_compile_options(${target} PRIVATE ${web_code_options})
    else()
      target_compile_options(${target} PRIVATE ${web_code_options} -Oz)
    endif()
  endif()
endforeach()

set(web_runtime ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page_runtime.js)
set(web_files ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page_files.js)
# The JavaScript: only the browser and node (the bot, the tests) load it, browsers no older than
# those the exceptions need, and none of the html5 calls that wait for a user's gesture is used.
# The link's optimiser runs its passes until they stop shrinking the code: 2 KB less to download,
# the same code to run. It copies a small function into every caller, which is where -O3 makes
# its speed over -Oz: up to 20 of its instructions by default, which made the download 12 KB
# larger than up to 10 for a bot only a tenth faster; the first picture and a played frame's work
# measured the same within the shared machine's noise. The game's files go through its own few
# calls (page_files.js), so none of emscripten's file system is linked: its printing is the plain
# one that hands lines to the page (Module.print and printErr) or to node's console.
target_link_options(cornerline PRIVATE
  -O3
  -sBINARYEN_EXTRA_PASSES=--converge,--flexible-inline-max-function-size=10
  ${web_code_options}
  -sENVIRONMENT=web,node
  ${web_browser_options}
  -sTEXTDECODER=2
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  -sSUPPORT_LONGJMP=0
  -sMALLOC=emmalloc
  -sALLOW_MEMORY_GROWTH=1
  -sFILESYSTEM=0
  "SHELL:--js-library ${web_files}"
  "SHELL:--pre-js ${web_runtime}")
set_target_properties(cornerline PROPERTIES LINK_DEPENDS "${web_runtime};${web_files}")
