// A shaken camera in a real window (Mesa's software renderer on a virtual display the test starts):
// the camera follows a path of its own, as the game's follow does, and a shake moves the picture
// while it runs; once it has died away the picture is the path's again, pixel for pixel. The
// pictures stay in the build folder, to be looked at.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/gl/gl_window.h"
#include "platform/gl/scene_drawer.h"
#include "platform/gl/screenshot.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "virtual_display.h"

#ifndef CORNERLINE_SCREENSHOT_DIR
#error "the build defines CORNERLINE_SCREENSHOT_DIR as where the screenshots go"
#endif

namespace {

using Engine::Vec3;

constexpr int Width = 270, Height = 480;
constexpr float FrameTime = 1.0f / 60;
// The shake starts at this frame and is over 1.8 s later.
constexpr int ShakeFrame = 6;
constexpr int DuringShake = ShakeFrame + 30;
constexpr int AfterShake = ShakeFrame + 112;

// Glides along the zig-zag's heading at a steady pace, placed anew in every late step.
class Glide : public Engine::Component {
 public:
  void LateUpdate(float /*dt*/) override {
    const auto t = static_cast<float>(GetWorld().Time());
    GetTransform().SetPosition(Vec3{-8, 30, -8} + Vec3{1, 0, 1} * (4 * t));
  }
};

// The GL driver keeps memory it never frees; the game's own code is leak-checked elsewhere.
struct DriverLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
  DriverLeaksIgnored() { __lsan_disable(); }
  ~DriverLeaksIgnored() { __lsan_enable(); }
#endif
};

using Pixels = std::vector<std::uint8_t>;

class CameraShakeLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!display.Start(800, 800, why)) GTEST_SKIP() << "no virtual display: " << why;
    ASSERT_TRUE(window.Open({.width = Width, .height = Height, .vsync = false}, why)) << why;
    std::filesystem::create_directories(CORNERLINE_SCREENSHOT_DIR);
  }

  // The pictures at the frames asked for, of a scene whose camera glides, shaken or not.
  std::vector<Pixels> Play(bool shaken, const std::vector<int>& frames) {
    auto world = std::make_unique<Engine::World>();
    Engine::SceneDrawer drawer;
    std::string why;
    EXPECT_TRUE(drawer.Init(why)) << why;
    Engine::SceneObject& eye = world->CreateObject("Camera");
    eye.GetTransform().SetYaw(45);
    eye.AddComponent<Engine::Camera>().Pitch = 50;
    eye.AddComponent<Glide>();
    auto& shake = eye.AddComponent<Engine::CameraShake>();
    // A checkerboard of blocks of two heights under the whole view, so any move shows.
    const auto sides = Engine::MakeMaterial("Sides", {0.27f, 0.28f, 0.5f});
    const Engine::MaterialPtr tops[2] = {Engine::MakeMaterial("Ivory", {0.95f, 0.92f, 0.87f}),
                                         Engine::MakeMaterial("Ember", {0.98f, 0.45f, 0.12f})};
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        Engine::SceneObject& box = world->CreateObject("Box");
        box.GetTransform().SetPosition({float(i) * 4 - 10, float((i + j) % 2), float(j) * 4 - 10});
        box.GetTransform().SetLocalScale({4, 4, 4});
        box.AddComponent<Engine::Renderer>(Engine::MeshKind::Box,
                                           std::vector<Engine::MaterialPtr>{sides, tops[(i + j) % 2]});
      }
    std::vector<Pixels> pictures;
    for (int frame = 1; frame <= frames.back(); ++frame) {
      world->Frame(FrameTime);
      if (shaken && frame == ShakeFrame) shake.ShakeOnce(0.5f, 3, 0.4f, 1.4f);
      drawer.Draw(*world, Width, Height);
      for (int wanted : frames)
        if (wanted == frame) {
          pictures.push_back(Read());
          const std::string name = std::string(shaken ? "shaken" : "path") + "_" + std::to_string(frame) + ".png";
          Engine::SaveFramebufferPng(std::string(CORNERLINE_SCREENSHOT_DIR) + "/" + name, Width, Height, why);
        }
    }
    return pictures;
  }

  static Pixels Read() {
    Pixels pixels(std::size_t(Width) * Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  static int DifferingPixels(const Pixels& a, const Pixels& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
      if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++differing;
    return differing;
  }

  DriverLeaksIgnored driverLeaks;
  Testing::VirtualDisplay display;
  Engine::LogCapture log;
  Engine::GlWindow window;
};

TEST_F(CameraShakeLookTest, TheShakeMovesThePictureAndLeavesItExactlyOnTheCamerasPath) {
  const std::vector<int> frames = {DuringShake, AfterShake, AfterShake + 20};
  const std::vector<Pixels> path = Play(false, frames);
  const std::vector<Pixels> shaken = Play(true, frames);
  ASSERT_EQ(path.size(), 3u);
  ASSERT_EQ(shaken.size(), 3u);

  EXPECT_GT(DifferingPixels(path[0], shaken[0]), Width * Height / 50) << "the shake moved the picture";
  EXPECT_EQ(DifferingPixels(path[1], shaken[1]), 0) << "back on the path once the shake is over";
  EXPECT_EQ(DifferingPixels(path[2], shaken[2]), 0);
  EXPECT_GT(DifferingPixels(path[1], path[2]), Width * Height / 50) << "the camera was still moving";
}

}  // namespace
