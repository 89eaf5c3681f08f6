/*
 * Sends the quads of a UIQuadList to OpenGL ES 2 with one shader program, a vertex buffer refilled
 * on each submit and an index buffer that is reused. Init has to succeed before the first Submit,
 * since it fills the uniform and attribute locations that Submit reads. Submit uploads the
 * vertices, has EnsureIndices bind and grow the indices, sets the state for flat blending, then
 * draws in parts small enough for sixteen-bit indices.
 */
#include "platform/gl/ui_drawer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/gl_helpers.h"
#include "platform/gl/ui_quad_list.h"

namespace Engine {

namespace {

// Attribute and uniform names here have to match the strings Init looks up. On an 800 by 600
// screen the pixel (400, 150) becomes (0, 0.5) in clip space: the centre across, and above the
// middle because y is flipped.
const char* const VertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColour;
attribute vec3 aEdge;
attribute vec4 aClip;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vColour;
varying vec3 vEdge;
varying vec4 vInside;
void main() {
  vUv = aUv;
  vColour = aColour;
  vEdge = aEdge;
  // How far inside each edge of the clip rect the vertex lies: linear across the quad, so it
  // interpolates exactly, and near an edge, where it matters, small enough for mediump.
  vInside = vec4(aPosition.x - aClip.x, aPosition.y - aClip.y, aClip.z - aPosition.x, aClip.w - aPosition.y);
  // Screen pixels, y down, to clip space.
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Coverage rises across the ramp about the edge's value, and for a ring falls again past its
// inner edge. What lies outside the item's masks is not drawn.
const char* const FragmentShader = R"(
precision mediump float;
uniform sampler2D uAtlas;
varying vec2 vUv;
varying vec4 vColour;
varying vec3 vEdge;
varying vec4 vInside;
void main() {
  if (min(min(vInside.x, vInside.y), min(vInside.z, vInside.w)) < 0.0) discard;
  float field = texture2D(uAtlas, vUv).a;
  float outer = clamp((field - vEdge.x) / (2.0 * vEdge.y) + 0.5, 0.0, 1.0);
  float inner = clamp((field - vEdge.z) / (2.0 * vEdge.y) + 0.5, 0.0, 1.0);
  gl_FragColor = vec4(vColour.rgb, vColour.a * outer * (1.0 - inner));
}
)";

// Sixteen-bit indices reach this many quads; a longer list is drawn in parts.
constexpr int QuadsPerDraw = 65536 / UIQuadList::VerticesPerQuad;

}  // namespace

// The names stay zero until Init makes them, so a drawer whose Init failed or never ran deletes
// nothing. Otherwise the context must still be current here.
UIDrawer::~UIDrawer() {
  if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
  if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  if (program) glDeleteProgram(program);
}

bool UIDrawer::Init(std::string& error) {
  program = LinkProgram(VertexShader, FragmentShader, error);
  if (!program) return false;
  at.screen = glGetUniformLocation(program, "uScreen");
  at.atlas = glGetUniformLocation(program, "uAtlas");
  at.position = glGetAttribLocation(program, "aPosition");
  at.uv = glGetAttribLocation(program, "aUv");
  at.colour = glGetAttribLocation(program, "aColour");
  at.edge = glGetAttribLocation(program, "aEdge");
  at.clip = glGetAttribLocation(program, "aClip");
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  return true;
}

// Two triangles a quad, the same for every frame: made once for as many quads as were ever drawn.
void UIDrawer::EnsureIndices(int quads) {
  // Bound before the early return, because glDrawElements reads whichever index buffer is bound,
  // grown or not.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  if (quads <= indexedQuads) return;
  // At least doubling keeps rebuilds rare: with 100 quads indexed, a request for 120 makes 200.
  // The cap is 16384 quads, whose last index is 16383 * 4 + 3 = 65535, the largest that sixteen
  // bits hold. Submit never asks for more than the cap.
  indexedQuads = std::min(std::max(quads, 2 * indexedQuads), QuadsPerDraw);
  std::vector<std::uint16_t> indices;
  indices.reserve(std::size_t(indexedQuads) * 6);
  for (int quad = 0; quad < indexedQuads; ++quad) {
    const auto first = static_cast<std::uint16_t>(quad * UIQuadList::VerticesPerQuad);
    for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(first + corner));
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
}

void UIDrawer::Submit(const UIQuadList& quads, GLuint atlasTexture, int width, int height) {
  const int count = quads.QuadCount();
  // The vertex shader divides by the screen size, so an empty one must not get that far.
  if (count == 0 || width <= 0 || height <= 0) return;
  StreamVertices(vertexBuffer, vertexBufferBytes, quads.Vertices());
  EnsureIndices(std::min(count, QuadsPerDraw));
  glUseProgram(program);
  glUniform2f(at.screen, float(width), float(height));
  glUniform1i(at.atlas, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  // Flat over the picture, in the list's order; a mirrored element shows its back.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  constexpr GLsizei Stride = UIQuadList::FloatsPerVertex * sizeof(float);
  for (int first = 0; first < count; first += QuadsPerDraw) {
    // Counted in floats. Each part's indices start again at 0, so the attributes are moved to the
    // part's first vertex instead: 20000 quads go as 16384 and then 3616, the second part starting
    // at float 16384 * 4 * 15 = 983040.
    const int offset = first * UIQuadList::VerticesPerQuad * UIQuadList::FloatsPerVertex;
    EnableAttribute(at.position, 2, Stride, offset);
    EnableAttribute(at.uv, 2, Stride, offset + 2);
    EnableAttribute(at.colour, 4, Stride, offset + 4);
    EnableAttribute(at.edge, 3, Stride, offset + 8);
    EnableAttribute(at.clip, 4, Stride, offset + 11);
    glDrawElements(GL_TRIANGLES, std::min(count - first, QuadsPerDraw) * 6, GL_UNSIGNED_SHORT, nullptr);
  }
  // Blending and the attribute arrays are switched off again, but the depth test and face culling
  // stay off, so a later pass that needs them has to enable them.
  glDisable(GL_BLEND);
  glDisableVertexAttribArray(GLuint(at.position));
  glDisableVertexAttribArray(GLuint(at.uv));
  glDisableVertexAttribArray(GLuint(at.colour));
  glDisableVertexAttribArray(GLuint(at.edge));
  glDisableVertexAttribArray(GLuint(at.clip));
}

}  // namespace Engine
