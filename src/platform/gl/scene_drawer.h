#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES2/gl2.h>

#include "platform/math/vec3.h"
#include "platform/render/bitmap_font.h"
#include "platform/render/view_math.h"

namespace Engine {

class World;
class Renderer;
class Camera;
struct Material;

// Draws a world's shown renderers with OpenGL ES 2: a gradient backdrop, then every surface lit by
// the camera's directional and ambient light and faded by distance fog. Surfaces are put into
// world space on the CPU and drawn one batch per material, from buffers that keep their size from
// frame to frame, so a frame allocates nothing once the scene has settled. Particles and texts
// come last, unlit, as quads facing the view, from one texture holding the font and a dot.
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
  // Vertices of the last frame's particles and of its texts.
  int LastParticleVertices() const { return lastUnlitCounts[0]; }
  int LastTextVertices() const { return lastUnlitCounts[1]; }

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
  void DrawSurfaces(World& world, const Camera& camera, const Mat4& viewProjection, Vec3 eye);
  void DrawUnlit(World& world, const Camera& camera, const Mat4& viewProjection, Vec3 eye);
  void AppendParticles(World& world, Vec3 right, Vec3 up);
  void AppendTexts(World& world, Vec3 right, Vec3 up);
  void PutUnlitQuad(Vec3 centre, Vec3 right, Vec3 up, const BitmapFont::AtlasRect& uv, Color colour);

  GLuint program = 0, backdropProgram = 0;
  GLuint vertexBuffer = 0, backdropBuffer = 0;
  GLsizeiptr vertexBufferBytes = 0;
  GLuint whiteTexture = 0;
  GLuint unlitProgram = 0, unlitBuffer = 0, atlasTexture = 0;
  GLsizeiptr unlitBufferBytes = 0;
  int lastUnlitCounts[2] = {0, 0};
  struct {
    GLint viewProjection, eye, colour, texture, tilingOffset, towardLight, lightColour, ambient, fogColour, fog;
    GLint position, normal, uv;
  } at{};
  struct {
    GLint position, colour;
  } backdropAt{};
  struct {
    GLint viewProjection, eye, texture, fogColour, fog;
    GLint position, uv, colour;
  } unlitAt{};

  std::vector<Item> items;
  std::vector<Batch> batches;
  std::vector<float> vertices;
  std::vector<float> unlitVertices;
  std::unordered_map<std::string, GLuint> textures;
};

}  // namespace Engine
