# What every window test script starts with: a virtual display to open the window on (or a skip,
# a line starting "SKIPPED: " that ctest reads, saying why there is none), a fresh work folder, and
# Mesa's software renderer.
find_program(XVFB_RUN xvfb-run)
find_program(XVFB Xvfb)
if(NOT XVFB_RUN OR NOT XVFB)
  message(FATAL_ERROR "SKIPPED: no virtual display (install xvfb and xauth; tools/packages.sh lists them)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
# Mesa's drivers keep memory they never free and are unloaded before the leak check, which then
# cannot even name them; the game's own code is leak-checked by the unit tests.
if(DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
else()
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")  # a sanitizer build made by hand, without the preset
endif()
