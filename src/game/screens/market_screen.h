#pragma once

namespace Engine {
class World;
}

// The market's templates: a character's place, the closing coming-soon place and the purchase
// confirmation popup, by name in the world's template registry.
namespace Game::Screens {

inline constexpr const char* MarketPlaceTemplate = "MarketPlace";
inline constexpr const char* ComingSoonTemplate = "ComingSoonPlace";
inline constexpr const char* PurchaseConfirmationTemplate = "PurchaseConfirmationPopup";

void RegisterMarketTemplates(Engine::World& world);

}  // namespace Game::Screens
