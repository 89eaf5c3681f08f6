#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES2/gl2.h>

#include "platform/math/vec3.h"

namespace Engine {

class World;
class Renderer;
struct Material;

// Draws a world's shown renderers with OpenGL ES 2: a gradient backdrop, then every surface lit by
// the camera's directional and ambient light and faded by distance fog. Surfaces are put into
// world space on the CPU and drawn one batch per material, from buffers that keep their size from
// frame to frame, so a frame allocates nothing once the scene has settled.
class SceneDrawer {
 public:
  SceneDrawer() = default;
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Needs the context current; on failure sets error and returns false.
  bool Init(std::string& error);
  void Draw(World& world, int width, int height);

  int LastBatchCount() const { return static_cast<int>(batches.size()); }

 private:
  // One material's share of one renderer: a box's sides, its top, or a whole quad.
  struct Item {
    const Material* material = nullptr;
    const Renderer* renderer = nullptr;
    GLuint texture = 0;
    std::uint8_t part = 0;
    bool transparent = false;
  };
  struct Batch {
    const Material* material = nullptr;
    GLuint texture = 0;
    GLint first = 0;
    GLsizei count = 0;
    bool transparent = false;
  };

  void CollectItems(World& world);
  void AppendGeometry(const Item& item);
  void PutVertex(Vec3 position, Vec3 normal, float u, float v);
  GLuint TextureFor(World& world, const std::string& name);
  void DrawBackdrop(Color top, Color bottom);

  GLuint program = 0, backdropProgram = 0;
  GLuint vertexBuffer = 0, backdropBuffer = 0;
  GLsizeiptr vertexBufferBytes = 0;
  GLuint whiteTexture = 0;
  struct {
    GLint viewProjection, eye, colour, texture, tilingOffset, towardLight, lightColour, ambient, fogColour, fog;
    GLint position, normal, uv;
  } at{};
  struct {
    GLint position, colour;
  } backdropAt{};

  std::vector<Item> items;
  std::vector<Batch> batches;
  std::vector<float> vertices;
  std::unordered_map<std::string, GLuint> textures;
};

}  // namespace Engine
