#pragma once

#include "app/ui_finger.h"

namespace Engine {
class World;
}

// The bot's way to the day's road: from the post-game screen home to the start screen, and there
// the offer of the day's road, as a player who races only the day's road goes.
namespace BotDaily {

// The control to press next on the way to a run on the day's road; when neither can be pressed,
// the offer's aim, whose problem names what keeps the bot from it.
UiFinger::Aim NextControl(Engine::World& world);

}  // namespace BotDaily
