/*
 * Keeps the fog plane in the world's RenderList while enabled; its height is read from the
 * transform on each call.
 */
#include "platform/render/fog_plane.h"

#include "platform/render/render_list.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Engine {

float FogPlane::Height() const { return GetTransform().Position().y; }

void FogPlane::OnEnable() { GetWorld().System<RenderList>().Add(*this); }
void FogPlane::OnDisable() { GetWorld().System<RenderList>().Remove(*this); }

}  // namespace Engine
