#include "platform/gl/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/render/bitmap_font.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/quad_geometry.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/render/texture_recipes.h"
#include "platform/render/view_math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {

constexpr int FloatsPerVertex = 8;  // position, normal, uv
constexpr int FloatsPerUnlitVertex = 9;  // position, uv, colour

const char* const VertexShader = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uViewProjection;
uniform vec3 uEye;
varying vec3 vNormal;
varying vec2 vUv;
varying float vDistance;
void main() {
  vNormal = aNormal;
  vUv = aUv;
  vDistance = length(aPosition - uEye);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const FragmentShader = R"(
precision mediump float;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform vec4 uTilingOffset;
uniform vec3 uTowardLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform vec2 uFog;
varying vec3 vNormal;
varying vec2 vUv;
varying float vDistance;
void main() {
  vec4 base = uColour * texture2D(uTexture, vUv * uTilingOffset.xy + uTilingOffset.zw);
  float diffuse = max(dot(normalize(vNormal), uTowardLight), 0.0);
  vec3 lit = base.rgb * (uAmbient + uLightColour * diffuse);
  float fog = clamp((vDistance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  gl_FragColor = vec4(mix(lit, uFogColour, fog), base.a);
}
)";

// Particles and text: their own colour, not lit, only faded by the fog like every surface.
const char* const UnlitVertexShader = R"(
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uEye;
varying vec2 vUv;
varying vec4 vColour;
varying float vDistance;
void main() {
  vUv = aUv;
  vColour = aColour;
  vDistance = length(aPosition - uEye);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const UnlitFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec3 uFogColour;
uniform vec2 uFog;
varying vec2 vUv;
varying vec4 vColour;
varying float vDistance;
void main() {
  vec4 base = vColour * texture2D(uTexture, vUv);
  float fog = clamp((vDistance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  gl_FragColor = vec4(mix(base.rgb, uFogColour, fog), base.a);
}
)";

const char* const BackdropVertexShader = R"(
attribute vec2 aPosition;
attribute vec3 aColour;
varying vec3 vColour;
void main() {
  vColour = aColour;
  gl_Position = vec4(aPosition, 0.999, 1.0);
}
)";

const char* const BackdropFragmentShader = R"(
precision mediump float;
varying vec3 vColour;
void main() { gl_FragColor = vec4(vColour, 1.0); }
)";

// The unit box's faces: normal, then the corners in order around it with their uv.
struct Face {
  Vec3 normal;
  Vec3 corners[4];
};
constexpr Face BoxFaces[6] = {
    {{1, 0, 0}, {{0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}}},
    {{-1, 0, 0}, {{-0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}}},
    {{0, 0, 1}, {{0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}},
    {{0, 0, -1}, {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}}},
    {{0, -1, 0}, {{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}},
    {{0, 1, 0}, {{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}}},
};
constexpr int TopFace = 5;
constexpr float CornerUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr int QuadOrder[6] = {0, 1, 2, 0, 2, 3};

Vec3 Normalized(Vec3 v) {
  const float length = v.Length();
  return length > 1e-12f ? v / length : Vec3::Up();
}

bool Degenerate(Vec3 axis) { return !(axis.Length() > 1e-6f) || !std::isfinite(axis.Length()); }

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader did not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shaders did not link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

GLuint Upload(const TexturePixels& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.size, pixels.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Power-of-two sides, so ES 2 lets them repeat for tiling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

// The atlas is read cell by cell, never repeated; no mipmaps, which would blend neighbouring
// letters together once the text is small.
GLuint UploadAtlas(const TexturePixels& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.size, pixels.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

SceneDrawer::~SceneDrawer() {
  for (auto& [name, texture] : textures)
    if (texture != whiteTexture) glDeleteTextures(1, &texture);
  if (whiteTexture) glDeleteTextures(1, &whiteTexture);
  if (atlasTexture) glDeleteTextures(1, &atlasTexture);
  if (unlitBuffer) glDeleteBuffers(1, &unlitBuffer);
  if (unlitProgram) glDeleteProgram(unlitProgram);
  if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
  if (backdropBuffer) glDeleteBuffers(1, &backdropBuffer);
  if (program) glDeleteProgram(program);
  if (backdropProgram) glDeleteProgram(backdropProgram);
}

bool SceneDrawer::Init(std::string& error) {
  program = Link(VertexShader, FragmentShader, error);
  if (!program) return false;
  backdropProgram = Link(BackdropVertexShader, BackdropFragmentShader, error);
  if (!backdropProgram) return false;
  unlitProgram = Link(UnlitVertexShader, UnlitFragmentShader, error);
  if (!unlitProgram) return false;
  unlitAt.viewProjection = glGetUniformLocation(unlitProgram, "uViewProjection");
  unlitAt.eye = glGetUniformLocation(unlitProgram, "uEye");
  unlitAt.texture = glGetUniformLocation(unlitProgram, "uTexture");
  unlitAt.fogColour = glGetUniformLocation(unlitProgram, "uFogColour");
  unlitAt.fog = glGetUniformLocation(unlitProgram, "uFog");
  unlitAt.position = glGetAttribLocation(unlitProgram, "aPosition");
  unlitAt.uv = glGetAttribLocation(unlitProgram, "aUv");
  unlitAt.colour = glGetAttribLocation(unlitProgram, "aColour");
  glGenBuffers(1, &unlitBuffer);
  atlasTexture = UploadAtlas(BitmapFont::MakeAtlas());
  at.viewProjection = glGetUniformLocation(program, "uViewProjection");
  at.eye = glGetUniformLocation(program, "uEye");
  at.colour = glGetUniformLocation(program, "uColour");
  at.texture = glGetUniformLocation(program, "uTexture");
  at.tilingOffset = glGetUniformLocation(program, "uTilingOffset");
  at.towardLight = glGetUniformLocation(program, "uTowardLight");
  at.lightColour = glGetUniformLocation(program, "uLightColour");
  at.ambient = glGetUniformLocation(program, "uAmbient");
  at.fogColour = glGetUniformLocation(program, "uFogColour");
  at.fog = glGetUniformLocation(program, "uFog");
  at.position = glGetAttribLocation(program, "aPosition");
  at.normal = glGetAttribLocation(program, "aNormal");
  at.uv = glGetAttribLocation(program, "aUv");
  backdropAt.position = glGetAttribLocation(backdropProgram, "aPosition");
  backdropAt.colour = glGetAttribLocation(backdropProgram, "aColour");
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &backdropBuffer);
  whiteTexture = Upload(MakeTexture(TextureRecipe{.size = 1}));
  return true;
}

GLuint SceneDrawer::TextureFor(World& world, const std::string& name) {
  if (name.empty()) return whiteTexture;
  if (auto found = textures.find(name); found != textures.end()) return found->second;
  const TextureRecipes* recipes = world.FindAppState<TextureRecipes>();
  const TextureRecipe* recipe = recipes ? recipes->Find(name) : nullptr;
  if (!recipe) Log::Warning("No texture recipe named \"" + name + "\"; drawing its surfaces plain");
  GLuint texture = recipe ? Upload(MakeTexture(*recipe)) : whiteTexture;
  textures.emplace(name, texture);
  return texture;
}

void SceneDrawer::CollectItems(World& world) {
  items.clear();
  for (const Renderer* renderer : world.System<RenderList>().Renderers()) {
    auto add = [&](std::size_t index, std::uint8_t part) {
      const MaterialPtr& material = renderer->SharedMaterial(index);
      if (!material) return;  // an empty slot draws nothing
      items.push_back(Item{material.get(), renderer, TextureFor(world, material->baseTexture), part,
                           material->color.a < 0.999f});
    };
    if (renderer->Mesh() == MeshKind::Box) {
      add(0, 0);
      add(renderer->MaterialCount() > 1 ? 1 : 0, 1);
    } else {
      add(0, 0);
    }
  }
  // Opaque before see-through; then by texture and material, so each run is one batch.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.material < b.material;
  });
}

void SceneDrawer::PutVertex(Vec3 p, Vec3 n, float u, float v) {
  const float vertex[FloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, u, v};
  vertices.insert(vertices.end(), vertex, vertex + FloatsPerVertex);
}

void SceneDrawer::AppendGeometry(const Item& item) {
  const Affine& world = item.renderer->GetTransform().World();
  switch (item.renderer->Mesh()) {
    case MeshKind::Box: {
      if (Degenerate(world.axisX) || Degenerate(world.axisY) || Degenerate(world.axisZ)) return;
      const int first = item.part == 1 ? TopFace : 0;
      const int last = item.part == 1 ? TopFace + 1 : TopFace;
      for (int f = first; f < last; ++f) {
        // A box's scale is along its own axes, so its face normals only turn with it.
        const Vec3 normal = Normalized(world.ApplyToVector(BoxFaces[f].normal));
        for (int k : QuadOrder)
          PutVertex(world.ApplyToPoint(BoxFaces[f].corners[k]), normal, CornerUv[k][0], CornerUv[k][1]);
      }
      return;
    }
    case MeshKind::Quad:
    case MeshKind::FlatQuad: {
      QuadCorners quad;
      if (!WorldQuadCorners(*item.renderer, quad)) return;
      for (int k : QuadOrder) PutVertex(quad.corner[k], quad.normal, CornerUv[k][0], CornerUv[k][1]);
      return;
    }
  }
}

void SceneDrawer::DrawBackdrop(Color top, Color bottom) {
  const float quad[4 * 5] = {-1, -1, bottom.r, bottom.g, bottom.b, 1, -1, bottom.r, bottom.g, bottom.b,
                             -1, 1,  top.r,    top.g,    top.b,    1, 1,  top.r,    top.g,    top.b};
  glUseProgram(backdropProgram);
  glBindBuffer(GL_ARRAY_BUFFER, backdropBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glEnableVertexAttribArray(GLuint(backdropAt.position));
  glEnableVertexAttribArray(GLuint(backdropAt.colour));
  glVertexAttribPointer(GLuint(backdropAt.position), 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glVertexAttribPointer(GLuint(backdropAt.colour), 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(GLuint(backdropAt.position));
  glDisableVertexAttribArray(GLuint(backdropAt.colour));
}

void SceneDrawer::Draw(World& world, int width, int height) {
  if (width <= 0 || height <= 0) return;  // minimised: nothing to draw into
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const Camera* camera = world.System<RenderList>().MainCamera();
  batches.clear();
  if (!camera) {
    DrawBackdrop({0.85f, 0.85f, 0.85f}, {0.6f, 0.6f, 0.6f});
    return;
  }
  DrawBackdrop(camera->BackdropTop, camera->BackdropBottom);

  const Mat4 viewProjection = ViewProjection(*camera, float(width) / float(height));
  const Vec3 eye = camera->GetTransform().Position();
  DrawSurfaces(world, *camera, viewProjection, eye);
  DrawUnlit(world, *camera, viewProjection, eye);
}

void SceneDrawer::DrawSurfaces(World& world, const Camera& camera, const Mat4& viewProjection, Vec3 eye) {
  CollectItems(world);
  vertices.clear();
  for (const Item& item : items) {
    const auto first = static_cast<GLint>(vertices.size() / FloatsPerVertex);
    AppendGeometry(item);
    const auto count = static_cast<GLsizei>(vertices.size() / FloatsPerVertex - std::size_t(first));
    if (count == 0) continue;
    if (!batches.empty() && batches.back().material == item.material && batches.back().texture == item.texture)
      batches.back().count += count;
    else
      batches.push_back(Batch{item.material, item.texture, first, count, item.transparent});
  }
  if (batches.empty()) return;

  glUseProgram(program);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(float));
  if (bytes > vertexBufferBytes) {
    vertexBufferBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, vertexBufferBytes, nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
  const GLsizei stride = FloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(GLuint(at.position));
  glEnableVertexAttribArray(GLuint(at.normal));
  glEnableVertexAttribArray(GLuint(at.uv));
  glVertexAttribPointer(GLuint(at.position), 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(GLuint(at.normal), 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(GLuint(at.uv), 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));

  const Vec3 light = Normalized(camera.TowardLight);
  glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, viewProjection.m);
  glUniform3f(at.eye, eye.x, eye.y, eye.z);
  glUniform3f(at.towardLight, light.x, light.y, light.z);
  glUniform3f(at.lightColour, camera.LightColour.r, camera.LightColour.g, camera.LightColour.b);
  glUniform3f(at.ambient, camera.Ambient.r, camera.Ambient.g, camera.Ambient.b);
  glUniform3f(at.fogColour, camera.FogColour.r, camera.FogColour.g, camera.FogColour.b);
  glUniform2f(at.fog, camera.FogStart, camera.FogEnd);
  glUniform1i(at.texture, 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  bool blending = false;
  for (const Batch& batch : batches) {
    if (batch.transparent && !blending) {
      // See-through surfaces lie over what is behind them without hiding each other.
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    const Material& material = *batch.material;
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glUniform4f(at.colour, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform4f(at.tilingOffset, material.baseTiling.x, material.baseTiling.y, material.baseOffset.x,
                material.baseOffset.y);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  glDepthMask(GL_TRUE);
  glDisableVertexAttribArray(GLuint(at.position));
  glDisableVertexAttribArray(GLuint(at.normal));
  glDisableVertexAttribArray(GLuint(at.uv));
}

void SceneDrawer::PutUnlitQuad(Vec3 centre, Vec3 right, Vec3 up, const BitmapFont::AtlasRect& uv, Color colour) {
  // Corners from the bottom left, anticlockwise; v runs down the atlas, so the top takes v0.
  const Vec3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
  const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
  const float vs[4] = {uv.v1, uv.v1, uv.v0, uv.v0};
  for (int k : QuadOrder) {
    const Vec3& p = corners[k];
    const float vertex[FloatsPerUnlitVertex] = {p.x, p.y, p.z, us[k], vs[k], colour.r, colour.g, colour.b, colour.a};
    unlitVertices.insert(unlitVertices.end(), vertex, vertex + FloatsPerUnlitVertex);
  }
}

void SceneDrawer::AppendParticles(World& world, Vec3 right, Vec3 up) {
  const BitmapFont::AtlasRect dot = BitmapFont::DotRect();
  for (const ParticleSystem* system : world.System<ParticleSimulation>().Systems())
    for (const ParticleSystem::Particle& p : system->Particles()) {
      const float half = system->SizeOf(p) * 0.5f;
      const Color colour = system->ColorOf(p);
      if (half <= 0 || colour.a <= 0) continue;
      PutUnlitQuad(p.position, right * half, up * half, dot, colour);
    }
}

void SceneDrawer::AppendTexts(World& world, Vec3 right, Vec3 up) {
  for (const TextRenderer* text : world.System<RenderList>().Texts()) {
    const Color colour = text->GetColor();
    if (text->Text().empty() || !(colour.a > 0)) continue;
    const Transform& transform = text->GetTransform();
    // One glyph pixel in world units: the capital height over the glyph's rows, grown with the
    // object as the popup grows.
    const float pixel = text->Size() * transform.LossyScale().y / BitmapFont::GlyphHeight;
    if (!(pixel > 0) || !std::isfinite(pixel)) continue;
    const Vec3 origin = transform.Position();
    // The rimmed glyph spans one pixel more on every side than the letter.
    const Vec3 halfAcross = right * (pixel * (BitmapFont::GlyphWidth + 2) * 0.5f);
    const Vec3 halfUp = up * (pixel * (BitmapFont::GlyphHeight + 2) * 0.5f);
    float x = -float(BitmapFont::LineWidth(text->Text())) * 0.5f + BitmapFont::GlyphWidth * 0.5f;
    for (char c : text->Text()) {
      if (c != ' ') PutUnlitQuad(origin + right * (x * pixel), halfAcross, halfUp, BitmapFont::GlyphRect(c), colour);
      x += BitmapFont::Advance;
    }
  }
}

void SceneDrawer::DrawUnlit(World& world, const Camera& camera, const Mat4& viewProjection, Vec3 eye) {
  Vec3 right, up;
  ViewAxes(camera.Forward(), right, up);
  unlitVertices.clear();
  AppendParticles(world, right, up);
  const auto particleCount = static_cast<GLsizei>(unlitVertices.size() / FloatsPerUnlitVertex);
  AppendTexts(world, right, up);
  const auto total = static_cast<GLsizei>(unlitVertices.size() / FloatsPerUnlitVertex);
  lastUnlitCounts[0] = particleCount;
  lastUnlitCounts[1] = total - particleCount;
  if (total == 0) return;

  glUseProgram(unlitProgram);
  glBindBuffer(GL_ARRAY_BUFFER, unlitBuffer);
  const auto bytes = static_cast<GLsizeiptr>(unlitVertices.size() * sizeof(float));
  if (bytes > unlitBufferBytes) {
    unlitBufferBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, unlitBufferBytes, nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, unlitVertices.data());
  const GLsizei stride = FloatsPerUnlitVertex * sizeof(float);
  glEnableVertexAttribArray(GLuint(unlitAt.position));
  glEnableVertexAttribArray(GLuint(unlitAt.uv));
  glEnableVertexAttribArray(GLuint(unlitAt.colour));
  glVertexAttribPointer(GLuint(unlitAt.position), 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(GLuint(unlitAt.uv), 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(GLuint(unlitAt.colour), 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(5 * sizeof(float)));
  glUniformMatrix4fv(unlitAt.viewProjection, 1, GL_FALSE, viewProjection.m);
  glUniform3f(unlitAt.eye, eye.x, eye.y, eye.z);
  glUniform3f(unlitAt.fogColour, camera.FogColour.r, camera.FogColour.g, camera.FogColour.b);
  glUniform2f(unlitAt.fog, camera.FogStart, camera.FogEnd);
  glUniform1i(unlitAt.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Particles and letters sit among the surfaces: the runner stays in front of its own popup.
  glEnable(GL_DEPTH_TEST);
  glDrawArrays(GL_TRIANGLES, 0, total);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisableVertexAttribArray(GLuint(unlitAt.position));
  glDisableVertexAttribArray(GLuint(unlitAt.uv));
  glDisableVertexAttribArray(GLuint(unlitAt.colour));
}

}  // namespace Engine
