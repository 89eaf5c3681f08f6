#pragma once

#include <typeinfo>

#include "core/tile.h"

class TileManager;
namespace Engine {
class SceneObject;
}
class PerfectZone;

// The square where the runner turns, at the start of every road. A cut narrows and shifts it, which
// opens a gap towards each neighbouring straight tile; its two fillers close those gaps.
class CornerTile final : public Tile {
 public:
  // The piece as a corner, or null. By its exact type, which a final class allows: the runner asks
  // at every tap and the splitter at every cut, and a cast through the class tree costs more.
  static CornerTile* Of(RoadPiece* piece) {
    return piece && typeid(*piece) == typeid(CornerTile) ? static_cast<CornerTile*>(piece) : nullptr;
  }

  // A copy of the left or right corner template, placed and sized for the current cut state: one
  // that a removed road left in the road's pool, or a new one.
  static CornerTile* Create(bool isLeft, Engine::Vec3 initialPos);
  // Gaps narrower than this are not worth a filler of their own.
  static constexpr double SmallestFillerGap = 0.1;
  // The world length of the back filler of a corner ahead of the runner, 0 while it is hidden,
  // once Create or Split has placed the corner for the road's cut state (which also makes the
  // corner a square of the road's width): it follows from that state alone, so it is known before
  // a waiting cut reaches the corner.
  static float BackFillerLengthOnceCut(const TileManager& road, bool isLeft);

  // Between the corner and the straight tile the runner arrives from; its local x runs along the gap.
  Engine::SceneObject* BackFiller = nullptr;
  // Between the corner and the straight tile of its own road; its local z runs along the gap.
  Engine::SceneObject* ForwardFiller = nullptr;
  ::PerfectZone* PerfectZone = nullptr;

  // A corner ahead of the runner: moves with the new centre line and becomes a square of the new width.
  void Split(float hangover) override;
  // The corner the runner stands on as the cut is made. The fallen strip's width is 2 × |hangover|.
  void SplitAsCurrent(float hangover, float fallingWidth);
  void Restore() override;

  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  void SplitAsNormal(float hangover, float fallingWidth);
  void TryScaleForwardFiller(float hangover, float fallingWidth);
  void UpdateFillers(bool isLeft);
  void DeactivateFillers();

  Engine::Renderer* tileRenderer = nullptr;
  Engine::Renderer* backFillerRenderer = nullptr;
  Engine::Renderer* forwardFillerRenderer = nullptr;
  // A cut under the runner already gave this corner its own floor materials.
  bool isMaterialInstanced = false;
};
