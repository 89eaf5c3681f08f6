/*
 * Turns a world into a picture in two steps that meet in the members of the prepared frame.
 * Prepare copies the camera into `view`, updates the glyph atlas and builds the lists of interface
 * quads, surfaces and billboards; Submit clears the screen, streams those lists into buffers and
 * draws them. Init has to succeed before either, because Prepare hands out textures and Submit
 * uses the programs and locations found there. The draw routines bind their own program, buffer
 * and attributes, but depth and blend state carries over from one to the next, so their order
 * matters.
 */
#include "platform/gl/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/gl/gl_helpers.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/fog_plane.h"
#include "platform/render/material.h"
#include "platform/render/render_list.h"
#include "platform/render/texture_recipes.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/text/fonts.h"
#include "platform/ui/ui_system.h"

namespace Engine {

namespace {

// A glyph's field takes about a millisecond on a slow phone: four a frame leave most of a frame's
// time, and all three hundred glyphs are in within a second and a half.
constexpr std::size_t WaitingGlyphsPerFrame = 4;

// Positions and normals arrive in world space, so there is no model matrix and one buffer can hold
// many objects. With the plane at height 2, depth 4 and strength 0.5, a vertex at y = 0 gets (2 -
// 0) / 4 * 0.5 = 0.25 of the layer's colour.
const char* const VertexShader = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uLayerFog;
varying vec3 vNormal;
varying vec2 vUv;
varying float vDistance;
varying float vUnder;
void main() {
  vNormal = aNormal;
  vUv = aUv;
  vDistance = length(aPosition - uEye);
  // Under the fog plane (height, depth, strength): deeper is foggier. Worked out per vertex, as it
  // changes slowly across a face and a software renderer pays for every pixel's work.
  vUnder = clamp((uLayerFog.x - aPosition.y) / uLayerFog.y, 0.0, 1.0) * uLayerFog.z;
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
uniform vec3 uLayerFogColour;
varying vec3 vNormal;
varying vec2 vUv;
varying float vDistance;
varying float vUnder;
void main() {
  vec4 base = uColour * texture2D(uTexture, vUv * uTilingOffset.xy + uTilingOffset.zw);
  float diffuse = max(dot(normalize(vNormal), uTowardLight), 0.0);
  vec3 lit = mix(base.rgb * (uAmbient + uLightColour * diffuse), uLayerFogColour, vUnder);
  float fog = clamp((vDistance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  gl_FragColor = vec4(mix(lit, uFogColour, fog), base.a);
}
)";

// Particles and text: their own colour, not lit, only faded by the fog like every surface. The
// atlas holds distance fields: coverage rises from nothing to full across the ramp about the
// edge's value, which each vertex brings, so a letter's edge stays a pixel wide at any distance
// (GLES 2 has no screen-space derivatives to work that out here).
const char* const UnlitVertexShader = R"(
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColour;
attribute vec2 aEdge;
uniform mat4 uViewProjection;
uniform vec3 uEye;
varying vec2 vUv;
varying vec4 vColour;
varying vec2 vEdge;
varying float vDistance;
void main() {
  vUv = aUv;
  vColour = aColour;
  vEdge = aEdge;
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
varying vec2 vEdge;
varying float vDistance;
void main() {
  float field = texture2D(uTexture, vUv).a;
  float coverage = clamp((field - vEdge.x) / (2.0 * vEdge.y) + 0.5, 0.0, 1.0);
  vec4 base = vec4(vColour.rgb, vColour.a * coverage);
  float fog = clamp((vDistance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  gl_FragColor = vec4(mix(base.rgb, uFogColour, fog), base.a);
}
)";

// At the far plane, where the depth buffer is cleared to: it fills only what no surface covered.
const char* const BackdropVertexShader = R"(
attribute vec2 aPosition;
attribute vec3 aColour;
varying vec3 vColour;
void main() {
  vColour = aColour;
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

const char* const BackdropFragmentShader = R"(
precision mediump float;
varying vec3 vColour;
void main() { gl_FragColor = vec4(vColour, 1.0); }
)";

// A zero vector has no direction, and dividing by its length would put NaN into the frame; it
// becomes straight up instead. A NaN length fails the comparison too and ends the same way.
Vec3 Normalized(Vec3 v) {
  const float length = v.Length();
  return length > 1e-12f ? v / length : Vec3::Up();
}

// Leaves the new texture bound to the active unit; the caller owns it and must delete it.
GLuint Upload(const TexturePixels& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.size, pixels.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  // The minifying filter below reads mipmaps. Without a full chain the texture would be incomplete
  // in ES 2 and sample as black.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Power-of-two sides, so ES 2 lets them repeat for tiling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

}  // namespace

// Needs the context current if Init made anything. After an Init that stopped halfway, the names
// not yet made are still 0 and are passed over. Names without a recipe share whiteTexture in the
// map, so the loop skips it and it is deleted once, afterwards.
SceneDrawer::~SceneDrawer() {
  for (auto& [name, texture] : textures)
    if (texture != whiteTexture) glDeleteTextures(1, &texture);
  if (whiteTexture) glDeleteTextures(1, &whiteTexture);
  if (unlitBuffer) glDeleteBuffers(1, &unlitBuffer);
  if (unlitProgram) glDeleteProgram(unlitProgram);
  if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
  if (backdropBuffer) glDeleteBuffers(1, &backdropBuffer);
  if (program) glDeleteProgram(program);
  if (backdropProgram) glDeleteProgram(backdropProgram);
}

// Stops at the first program that does not link, with LinkProgram's message in error; what was
// made before that stays with the object until its destructor.
bool SceneDrawer::Init(std::string& error) {
  program = LinkProgram(VertexShader, FragmentShader, error);
  if (!program) return false;
  backdropProgram = LinkProgram(BackdropVertexShader, BackdropFragmentShader, error);
  if (!backdropProgram) return false;
  unlitProgram = LinkProgram(UnlitVertexShader, UnlitFragmentShader, error);
  if (!unlitProgram) return false;
  // Locations are fixed once a program is linked, so they are looked up here once and not in each
  // frame. The strings must match the names in the shader sources above.
  unlitAt.viewProjection = glGetUniformLocation(unlitProgram, "uViewProjection");
  unlitAt.eye = glGetUniformLocation(unlitProgram, "uEye");
  unlitAt.texture = glGetUniformLocation(unlitProgram, "uTexture");
  unlitAt.fogColour = glGetUniformLocation(unlitProgram, "uFogColour");
  unlitAt.fog = glGetUniformLocation(unlitProgram, "uFog");
  unlitAt.position = glGetAttribLocation(unlitProgram, "aPosition");
  unlitAt.uv = glGetAttribLocation(unlitProgram, "aUv");
  unlitAt.colour = glGetAttribLocation(unlitProgram, "aColour");
  unlitAt.edge = glGetAttribLocation(unlitProgram, "aEdge");
  glGenBuffers(1, &unlitBuffer);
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
  at.layerFog = glGetUniformLocation(program, "uLayerFog");
  at.layerFogColour = glGetUniformLocation(program, "uLayerFogColour");
  at.position = glGetAttribLocation(program, "aPosition");
  at.normal = glGetAttribLocation(program, "aNormal");
  at.uv = glGetAttribLocation(program, "aUv");
  backdropAt.position = glGetAttribLocation(backdropProgram, "aPosition");
  backdropAt.colour = glGetAttribLocation(backdropProgram, "aColour");
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &backdropBuffer);
  // One texel stands in where a surface has no texture, so plain and textured surfaces go through
  // the same program.
  whiteTexture = Upload(MakeTexture(TextureRecipe{.size = 1}));
  return interfaceDrawer.Init(error);
}

// Settles a name at its first use: later calls return the stored texture without looking at the
// recipes again. Needs the context current, as a new name may cause an upload.
GLuint SceneDrawer::TextureFor(World& world, const std::string& name) {
  if (name.empty()) return whiteTexture;
  if (auto found = textures.find(name); found != textures.end()) return found->second;
  const TextureRecipes* recipes = world.FindAppState<TextureRecipes>();
  const TextureRecipe* recipe = recipes ? recipes->Find(name) : nullptr;
  if (!recipe) Log::Warning("No texture recipe named \"" + name + "\"; drawing its surfaces plain");
  GLuint texture = recipe ? Upload(MakeTexture(*recipe)) : whiteTexture;
  // Names without a recipe are stored as well, so the warning is logged once for each name and not
  // in every frame.
  textures.emplace(name, texture);
  return texture;
}

void SceneDrawer::Prepare(World& world, int width_, int height_) {
  width = width_;
  height = height_;
  const Fonts* fonts = world.FindAppState<Fonts>();
  const FontLibrary* library = fonts ? fonts->library.get() : nullptr;
  // The glyphs no screen has shown yet are drawn a few at each frame after the first, which waits
  // only for the glyphs it shows; a screen that shows one sooner draws it then.
  if (library && library == drawAtlas.Fonts()) library->DrawWaitingGlyphs(WaitingGlyphsPerFrame);
  // Must come before the interface quads and the billboards, which are both built against this
  // atlas.
  drawAtlas.Update(library, world.FindAppState<SpriteAtlas>());
  if (!fonts && !toldOfMissingFonts && !world.System<RenderList>().Texts().empty()) {
    Log::Warning("No fonts are loaded: texts in the world are not drawn");
    toldOfMissingFonts = true;
  }
  // Built before the camera is checked, so the interface is still drawn in a world without one.
  interfaceQuads.Build(world.System<UISystem>().DrawList(), drawAtlas);
  const Camera* camera = world.System<RenderList>().MainCamera();
  // A height of zero must not get past here, as the aspect ratio below divides by it.
  if (!camera || width <= 0 || height <= 0) {
    view = View{};  // the backdrop alone, in grey
    // Emptied so that Submit does not draw the previous frame's surfaces and billboards over the
    // grey backdrop.
    surfaces.Clear();
    billboards.Clear();
    drawAtlas.TakeNewGlyphs();
    return;
  }
  // Drawn as it is now, shaken or not; the camera's own place is left to what moves it.
  const CameraPose pose = camera->DrawnPose();
  view.viewProjection = ViewProjection(pose.eye, pose.forward, camera->VerticalFov, float(width) / float(height),
                                       camera->NearPlane, camera->FarPlane);
  view.eye = pose.eye;
  view.towardLight = Normalized(camera->TowardLight);
  view.lightColour = camera->LightColour;
  view.ambient = camera->Ambient;
  view.fogColour = camera->FogColour;
  view.fogStart = camera->FogStart;
  view.fogEnd = camera->FogEnd;
  view.backdropTop = camera->BackdropTop;
  view.backdropBottom = camera->BackdropBottom;
  view.layerFog = LayerFogOf(world.System<RenderList>().ShownFogPlane());

  // Scenery past the fog's end would be drawn in the fog's colour only: it is left out.
  surfaces.SetCullingView(view.viewProjection, view.eye,
                          view.fogEnd > view.fogStart ? view.fogEnd : camera->FarPlane);
  // Comes after SetCullingView, since Build tests generated meshes against that view while
  // collecting them. The callback runs TextureFor, which is where a first upload can happen.
  surfaces.Build(world.System<RenderList>().Renderers(), view.eye,
                 [this, &world](const std::string& name) { return TextureFor(world, name); });
  BillboardView billboardView;
  billboardView.eye = view.eye;
  billboardView.forward = Normalized(pose.forward);
  ViewAxes(pose.forward, billboardView.right, billboardView.up);
  // How many pixels one world unit covers at a distance of one unit ahead; VerticalFov is in
  // degrees. For a height of 1080 and 90 degrees it is 540 / tan(45°) = 540, so a unit seen 10
  // units ahead covers 54 pixels.
  billboardView.pixelsPerUnitAhead = float(height) * 0.5f / std::tan(camera->VerticalFov * 0.5f * 3.14159265f / 180);
  billboards.Build(world, billboardView, drawAtlas);
  drawAtlas.TakeNewGlyphs();
}

// Works from what Prepare left behind, in a fixed order: surfaces with the backdrop, then
// billboards tested against their depth, then the interface over the picture.
void SceneDrawer::Submit() {
  if (width <= 0 || height <= 0) return;  // minimised: nothing to draw into
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  // glClear obeys the depth mask: with writing off, the old frame's depths would stay and hide
  // parts of this one.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Every mesh is wound anticlockwise as its front is seen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  DrawSurfaces();
  DrawBillboards();
  // The draw routines select unit 0 only when they have something to draw, so it is selected again
  // before the atlas is bound.
  glActiveTexture(GL_TEXTURE0);
  interfaceDrawer.Submit(interfaceQuads, atlasTexture.Bind(drawAtlas), width, height);
}

// Draws the whole screen as a strip of four corners given straight in clip space, each with two
// floats of position and three of colour; interpolation between the bottom and top colours makes
// the gradient. The order bottom left, bottom right, top left winds it anticlockwise, so face
// culling keeps it.
void SceneDrawer::DrawBackdrop() {
  const Color top = view.backdropTop, bottom = view.backdropBottom;
  const float quad[4 * 5] = {-1, -1, bottom.r, bottom.g, bottom.b, 1, -1, bottom.r, bottom.g, bottom.b,
                             -1, 1,  top.r,    top.g,    top.b,    1, 1,  top.r,    top.g,    top.b};
  glUseProgram(backdropProgram);
  glBindBuffer(GL_ARRAY_BUFFER, backdropBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  // The stride is in bytes, but the last argument counts floats: the colour starts after the two
  // of the position.
  EnableAttribute(backdropAt.position, 2, 5 * sizeof(float), 0);
  EnableAttribute(backdropAt.colour, 3, 5 * sizeof(float), 2);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDepthMask(GL_TRUE);
  // Another program may give its attributes other locations; an array left enabled here would
  // still be read from this buffer in its draws.
  glDisableVertexAttribArray(GLuint(backdropAt.position));
  glDisableVertexAttribArray(GLuint(backdropAt.colour));
}

// Draws the batches in two ranges around the backdrop: opaque ones from 0 to `opaque`, see-through
// ones from there to `total`. With no batches at all the backdrop is still drawn.
void SceneDrawer::DrawSurfaces() {
  const std::size_t opaque = surfaces.OpaqueBatchCount(), total = surfaces.Batches().size();
  if (total > 0) {
    // One upload serves both ranges. The uniforms set here belong to the program and survive the
    // switch to the backdrop's, so the second DrawBatches call finds them unchanged.
    StreamVertices(vertexBuffer, vertexBufferBytes, surfaces.Vertices());
    glUseProgram(program);
    glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(at.eye, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(at.towardLight, view.towardLight.x, view.towardLight.y, view.towardLight.z);
    glUniform3f(at.lightColour, view.lightColour.r, view.lightColour.g, view.lightColour.b);
    glUniform3f(at.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform3f(at.fogColour, view.fogColour.r, view.fogColour.g, view.fogColour.b);
    glUniform2f(at.fog, view.fogStart, view.fogEnd);
    // The shader divides by the depth; a depth of zero is raised to 0.001, which brings the fog to
    // its strength almost at once below the plane.
    glUniform3f(at.layerFog, view.layerFog.height, std::max(view.layerFog.depth, 0.001f), view.layerFog.strength);
    glUniform3f(at.layerFogColour, view.layerFog.colour.r, view.layerFog.colour.g, view.layerFog.colour.b);
    glUniform1i(at.texture, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  // Where a top meets a side, the pixels on the edge stay with the top, drawn first.
  glDepthFunc(GL_LESS);
  DrawBatches(0, opaque);
  // The backdrop lies at the far plane, as deep as the cleared depth.
  glDepthFunc(GL_LEQUAL);
  DrawBackdrop();
  // See-through surfaces lie over what is behind them without hiding each other.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // These batches are still in the farthest-first order Build sorted them into, which blending
  // depends on. The depth test stays on, so opaque surfaces in front still hide them.
  DrawBatches(opaque, total);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws batches from begin up to but not including end; an empty range returns before touching GL.
// Relies on DrawSurfaces having streamed the vertices and set the frame's uniforms.
void SceneDrawer::DrawBatches(std::size_t begin, std::size_t end) {
  if (begin >= end) return;
  glUseProgram(program);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  const GLsizei stride = SurfaceList::FloatsPerVertex * sizeof(float);
  // Set up anew on each call, because the backdrop's buffer and attributes are used between the
  // two ranges. Offsets follow PutVertex: position at 0, normal at 3, uv at 6.
  EnableAttribute(at.position, 3, stride, 0);
  EnableAttribute(at.normal, 3, stride, 3);
  EnableAttribute(at.uv, 2, stride, 6);
  for (std::size_t i = begin; i < end; ++i) {
    const SurfaceList::Batch& batch = surfaces.Batches()[i];
    // The batch holds a plain pointer, so the material must outlive the time between Prepare and
    // Submit. Its colour and tiling are read here, while its place among opaque or see-through
    // batches was settled in Prepare.
    const Material& material = *batch.material;
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glUniform4f(at.colour, material.color.r, material.color.g, material.color.b, material.color.a);
    // Tiling scales the uv and the offset then shifts it: with 4 and 0.5, a face's u from 0 to 1
    // reads the texture from 0.5 to 4.5, repeating it four times.
    glUniform4f(at.tilingOffset, material.baseTiling.x, material.baseTiling.y, material.baseOffset.x,
                material.baseOffset.y);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  glDisableVertexAttribArray(GLuint(at.position));
  glDisableVertexAttribArray(GLuint(at.normal));
  glDisableVertexAttribArray(GLuint(at.uv));
}

// Draws particles and texts in one call from one buffer. Face culling is still on from Submit, so
// their triangles must run anticlockwise as seen by the camera.
void SceneDrawer::DrawBillboards() {
  const int count = billboards.VertexCount();
  if (count == 0) return;
  StreamVertices(unlitBuffer, unlitBufferBytes, billboards.Vertices());
  glUseProgram(unlitProgram);
  const GLsizei stride = BillboardList::FloatsPerVertex * sizeof(float);
  // A vertex is laid out as position (3 floats), uv (2), colour (4) and edge (2), hence the
  // offsets 0, 3, 5 and 9.
  EnableAttribute(unlitAt.position, 3, stride, 0);
  EnableAttribute(unlitAt.uv, 2, stride, 3);
  EnableAttribute(unlitAt.colour, 4, stride, 5);
  EnableAttribute(unlitAt.edge, 2, stride, 9);
  glUniformMatrix4fv(unlitAt.viewProjection, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(unlitAt.eye, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(unlitAt.fogColour, view.fogColour.r, view.fogColour.g, view.fogColour.b);
  glUniform2f(unlitAt.fog, view.fogStart, view.fogEnd);
  glUniform1i(unlitAt.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  atlasTexture.Bind(drawAtlas);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // A quad's empty corners would otherwise write depth too and cut holes in the quads drawn after
  // it.
  glDepthMask(GL_FALSE);
  // Particles and letters sit among the surfaces: the runner stays in front of its own popup.
  glDrawArrays(GL_TRIANGLES, 0, count);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisableVertexAttribArray(GLuint(unlitAt.position));
  glDisableVertexAttribArray(GLuint(unlitAt.uv));
  glDisableVertexAttribArray(GLuint(unlitAt.colour));
  glDisableVertexAttribArray(GLuint(unlitAt.edge));
}

}  // namespace Engine
