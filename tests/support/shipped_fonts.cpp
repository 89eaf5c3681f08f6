/*
 * Gives tests the fonts folder that the build fixed at compile time.
 */
#include "support/shipped_fonts.h"

#ifndef CORNERLINE_SOURCE_FONTS_DIR
#error "the build defines CORNERLINE_SOURCE_FONTS_DIR as the source tree's fonts folder"
#endif

namespace Testing {

std::string ShippedFontsFolder() { return CORNERLINE_SOURCE_FONTS_DIR; }

}  // namespace Testing
