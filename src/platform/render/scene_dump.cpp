/*
 * Projects the top face of each listed box through the main camera and writes its screen
 * rectangle, middle and material as JSON. The render list supplies both camera and renderers,
 * ViewProjection the matrix, and Rounded trims the numbers. A box with a corner outside the depth
 * range is skipped, though one off to the side of the screen still counts.
 */
#include "platform/render/scene_dump.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "platform/render/view_math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/storage/json.h"

namespace Engine {

namespace {

// Hundredths: float noise would only get in a reader's way.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100) / 100; }

}  // namespace

std::string DumpSceneJson(World& world, int width, int height) {
  Json::Value::Array boxes;
  const Camera* camera = world.System<RenderList>().MainCamera();
  // Leaving here also keeps a zero height out of the aspect division below.
  if (!camera || width <= 0 || height <= 0) return "[]";
  const Mat4 view = ViewProjection(*camera, float(width) / float(height));
  for (const Renderer* renderer : world.System<RenderList>().Renderers()) {
    if (renderer->Mesh() != MeshKind::Box) continue;
    const Affine& placed = renderer->GetTransform().World();
    // Starts inside out, so the first corner sets all four sides.
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    bool ahead = true;
    for (const Vec3 corner : {Vec3{-0.5f, 0.5f, -0.5f}, Vec3{0.5f, 0.5f, -0.5f}, Vec3{0.5f, 0.5f, 0.5f},
                              Vec3{-0.5f, 0.5f, 0.5f}}) {
      const Vec3 ndc = view.ProjectPoint(placed.ApplyToPoint(corner));
      // A point behind the eye comes out with z above 1, and one level with it gets -2 from
      // ProjectPoint, so both fail this test.
      ahead = ahead && std::isfinite(ndc.x) && std::isfinite(ndc.y) && ndc.z > -1 && ndc.z < 1;
      // y is flipped because pixels count down from the top: on a 200 by 100 screen, (0.5, 0.5)
      // lands at (150, 25).
      const float x = (ndc.x + 1) * 0.5f * float(width), y = (1 - ndc.y) * 0.5f * float(height);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    if (!ahead) continue;
    // Projected on its own, since under perspective the face's middle is not generally the
    // rectangle's centre.
    const Vec3 middle = view.ProjectPoint(placed.ApplyToPoint({0, 0.5f, 0}));
    Json::Value box = Json::Value::MakeObject();
    box.Set("name", renderer->Object().Name());
    box.Set("top", Json::Value::Array{Rounded(left), Rounded(top), Rounded(right - left), Rounded(bottom - top)});
    box.Set("middle", Json::Value::Array{Rounded((middle.x + 1) * 0.5f * float(width)), Rounded((1 - middle.y) * 0.5f * float(height))});
    // A box's top is drawn with its second material, or its only one.
    if (const MaterialPtr& floor = renderer->SharedMaterial(renderer->MaterialCount() > 1 ? 1 : 0)) {
      box.Set("material", floor->name);
      box.Set("texture", floor->baseTexture);
      box.Set("tiling", Json::Value::Array{Rounded(floor->baseTiling.x), Rounded(floor->baseTiling.y)});
      box.Set("offset", Json::Value::Array{Rounded(floor->baseOffset.x), Rounded(floor->baseOffset.y)});
    }
    boxes.push_back(std::move(box));
  }
  return Json::Serialize(Json::Value(std::move(boxes)));
}

}  // namespace Engine
