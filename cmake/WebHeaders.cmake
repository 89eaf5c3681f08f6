# Emscripten's sysroot hides the system's include folder, and with it every header it would pull
# in by accident. The header-only Debian libraries the game uses are linked one by one into a
# folder of their own, so only they become visible.
set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(library IN ITEMS stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: install the packages in tools/packages.sh")
  endif()
  file(CREATE_LINK /usr/include/${library} ${web_headers}/${library} SYMBOLIC)
endforeach()
set(STB_INCLUDE_DIR ${web_headers}/stb CACHE PATH "stb's headers, seen by the web build")
