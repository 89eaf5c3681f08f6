# The Debian packages the build needs, shared by the play and test scripts.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev)
