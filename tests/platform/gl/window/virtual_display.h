#pragma once

#include <sys/types.h>

#include <string>

namespace Testing {

// A virtual X display (Xvfb) of this test's own, started and waited for without sleeping: Xvfb
// writes its display number to a pipe once it takes connections. DISPLAY points at it, and Mesa
// is told to draw in software, until the display is stopped with the helper.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // A screen of that size; false, with why, when there is no Xvfb or it does not come up.
  bool Start(int width, int height, std::string& why);

 private:
  pid_t server = -1;
};

}  // namespace Testing
