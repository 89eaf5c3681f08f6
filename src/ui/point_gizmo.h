#pragma once

#include "platform/scene/component.h"

// Marks a point while the scene is being authored, as a small green sphere in an editor's view.
// The running game has no editor, so it does nothing.
class PointGizmo : public Engine::Component {};
