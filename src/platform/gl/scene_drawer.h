#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include <GLES2/gl2.h>

#include "platform/gl/atlas_texture.h"
#include "platform/gl/billboard_list.h"
#include "platform/gl/draw_atlas.h"
#include "platform/gl/layer_fog.h"
#include "platform/gl/surface_list.h"
#include "platform/gl/ui_drawer.h"
#include "platform/gl/ui_quad_list.h"
#include "platform/math/vec3.h"
#include "platform/render/view_math.h"

namespace Engine {

class World;

// Draws a world's shown renderers with OpenGL ES 2: every surface lit by the camera's directional
// and ambient light, faded by distance fog and under the fog plane, over a gradient backdrop; and
// over that picture its interface. A frame is worked out on the CPU first (Prepare: the lists of
// surfaces and billboards in world space, the interface's quads on the screen), then handed to GL
// (Submit), so the two can be timed apart.
//
// Opaque surfaces go first, nearest first and back faces culled; the backdrop then lies at the far
// plane and fills only the pixels no surface covered; see-through surfaces, particles and texts
// come last and blend over both. Buffers keep their size from frame to frame, so a frame
// allocates nothing once the scene has settled.
class SceneDrawer {
 public:
  SceneDrawer() = default;
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Needs the context current; on failure sets error and returns false.
  bool Init(std::string& error);
  // No GL call but the upload of a texture the first time a surface uses it.
  void Prepare(World& world, int width, int height);
  void Submit();
  void Draw(World& world, int width, int height) {
    Prepare(world, width, height);
    Submit();
  }

  int LastBatchCount() const { return static_cast<int>(surfaces.Batches().size()); }
  // Vertices of the last frame's particles and of its texts.
  int LastParticleVertices() const { return billboards.ParticleVertices(); }
  int LastTextVertices() const { return billboards.TextVertices(); }
  int LastInterfaceQuads() const { return interfaceQuads.QuadCount(); }

 private:
  // What a frame takes from its camera, so Submit reads nothing of the world.
  struct View {
    Mat4 viewProjection;
    Vec3 eye, towardLight;
    Color lightColour, ambient, fogColour;
    float fogStart = 0, fogEnd = 0;
    LayerFog layerFog;
    Color backdropTop{0.85f, 0.85f, 0.85f}, backdropBottom{0.6f, 0.6f, 0.6f};
  };

  GLuint TextureFor(World& world, const std::string& name);
  void DrawBackdrop();
  void DrawSurfaces();
  void DrawBatches(std::size_t begin, std::size_t end);
  void DrawBillboards();

  GLuint program = 0, backdropProgram = 0;
  GLuint vertexBuffer = 0, backdropBuffer = 0;
  GLsizeiptr vertexBufferBytes = 0;
  GLuint whiteTexture = 0;
  GLuint unlitProgram = 0, unlitBuffer = 0;
  GLsizeiptr unlitBufferBytes = 0;
  struct {
    GLint viewProjection, eye, colour, texture, tilingOffset, towardLight, lightColour, ambient, fogColour, fog;
    GLint layerFog, layerFogColour;
    GLint position, normal, uv;
  } at{};
  struct {
    GLint position, colour;
  } backdropAt{};
  struct {
    GLint viewProjection, eye, texture, fogColour, fog;
    GLint position, uv, colour, edge;
  } unlitAt{};

  // The prepared frame.
  int width = 0, height = 0;
  View view;
  SurfaceList surfaces;
  BillboardList billboards;
  UIQuadList interfaceQuads;
  DrawAtlas drawAtlas;
  AtlasTexture atlasTexture;
  UIDrawer interfaceDrawer;
  bool toldOfMissingFonts = false;

  std::unordered_map<std::string, GLuint> textures;
};

}  // namespace Engine
