/*
 * Lists a text with its world's render list while it is enabled, and unlists it when disabled.
 */
#include "platform/render/text_renderer.h"

#include "platform/render/render_list.h"
#include "platform/scene/world.h"

namespace Engine {

void TextRenderer::OnEnable() { GetWorld().System<RenderList>().Add(*this); }
void TextRenderer::OnDisable() { GetWorld().System<RenderList>().Remove(*this); }

}  // namespace Engine
