# The Debian packages the build needs, shared by the play and test scripts.
# The window needs GLFW, OpenGL ES 2 and EGL, and stb to write screenshots; the sound plays through
# OpenAL (OpenAL Soft); analytics posts its events with libcurl; the screenshot checks the tests
# build read the game's dumps with nlohmann-json.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libglfw3-dev libgles-dev libegl-dev libopenal-dev libstb-dev nlohmann-json3-dev libcurl4-openssl-dev)
# The window test and benchmark run under a virtual display with Mesa's software renderer; the
# balancing report (tools/balance-report.sh) and its test draw with Debian's matplotlib.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri libegl-mesa0 python3-matplotlib)
# The web build: Debian's emscripten (its JavaScript tooling needs acorn from node-acorn, found
# through NODE_PATH=/usr/share/nodejs), node to run the game headless for the tests, terser to
# minify its JavaScript, fonttools to cut the fonts down for the download and zopfli to
# precompress the game's files.
WEB_PACKAGES=(emscripten node-acorn node-terser nodejs python3-fonttools zopfli)
# The browser tests drive Debian's Chromium (never a downloaded one) from Node.js; the site's
# assembly step draws its icons with Python. npm comes with some Node.js builds and conflicts with
# them as a package, so it is installed only where it is missing (BROWSER_TEST_NPM).
BROWSER_TEST_PACKAGES=(chromium nodejs python3)
BROWSER_TEST_NPM=npm
