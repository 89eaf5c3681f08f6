#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/sequence.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/random_stream.h"
#include "platform/routines/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

class Tile;
class EventManager;
class PiecePool;

// Lays the road ahead of the runner a sequence at a time and clears it behind one road at a time.
// A road is a corner followed by a straight tile; roads alternate between left roads (along +x)
// and right roads (along +z), the first being a left road with its corner at the origin.
//
// A sequence laid during the run is laid a road a frame, so that no frame pays for a whole
// sequence: its roads lie beyond the twelve ahead of the runner, which stay far ahead while they
// come. What it hands out of the road is finished: a road whose cut the splitter still owes it is
// cut before it is handed out, and a new cut or a revive first lays every road still to come.
//
// It also owns the road's cut state, which the pieces read to place themselves. Widths and cuts are
// 64-bit so that many small cuts add up without drift; W = BaseRoadWidth − cL − cR at all times.
class TileManager : public Engine::Behaviour, public Engine::SingleInstance<TileManager> {
 public:
  // [0] the CornerTile, [1] the straight Tile.
  using Road = std::array<Engine::Ref<Tile>, 2>;

  static constexpr float TileHeight = 5;
  static constexpr float BaseRoadWidth = 5;
  // The oldest road goes once more than this many lie behind the runner's road.
  static constexpr std::int32_t RoadsKeptBehind = 4;

  static TileManager* I() { return Instance(); }

  // Seconds a removed road's pieces stay before they go.
  float TileDisappearTime = 1;
  std::int32_t numberOfActiveRoads = 0;
  std::int32_t numberOfRemovedRoads = 0;
  // W: the width of the road at and ahead of the runner.
  double CurrentRoadWidth = BaseRoadWidth;
  // cL and cR: the total width cut from the left and the right side of the zig-zag band.
  double OverallCutLeft = 0;
  double OverallCutRight = 0;
  // (W + cR) / 2 and (W + cL) / 2: from a corner's centre to its fillers' centres.
  double CurrentLeftCornerFillersPosOffset = 0;
  double CurrentRightCornerFillersPosOffset = 0;
  // cR / W and cL / W: a corner's filler length relative to the corner's width.
  double CurrentLeftCornerFillersScaleZ = 0;
  double CurrentRightCornerFillersScaleZ = 0;
  // Starts false: the first road must be a left road, which the runner expects of its first corner.
  bool isLastSpawnedFromLeft = false;

  float DangeroadThreshold() const { return dangeroadThreshold; }
  void SetDangeroadThreshold(float threshold) { dangeroadThreshold = threshold; }

  // The index in the live roads of the road the runner is on.
  std::int32_t CurrentRoadNumber() const { return currentRoadId - numberOfRemovedRoads; }
  // The runner's road, counted from the scene's first road.
  std::int32_t CurrentRoadId() const { return currentRoadId; }
  // The runner has made a graded turn onto the next road.
  void IncreaseCurrentRoadId() { ++currentRoadId; }
  // The runner's road and every road ahead of it.
  std::vector<Road> GetFollowingRoads() const;
  // The same without a copy, for one pass that lays and removes no road meanwhile.
  std::span<const Road> FollowingRoads() const;
  // The road `ahead` roads past the runner's (0 is its own), or null past the last one; for
  // readers that look every frame and should not copy the list to do it.
  const Road* RoadAhead(int ahead) const;

  // Narrows the road by 2 × |hangover| from the side opposite the runner's new line and returns
  // that width. A positive hangover puts the runner right of its new centre line, so the left side
  // is cut. Announces a dangeroad the first time the road becomes narrower than the threshold.
  float ChangeRoadWidth(float hangover);
  // The rectangle on top of the runner's road and the next corner, for highlighting it: its extent
  // along world x and z, and its centre.
  Engine::Vec2 GetCurrentRoadShape(Engine::Vec3& center) const;
  // The oldest road starts to disappear.
  void RemoveRoad();
  // Decides on the next sequence once twelve or fewer roads remain from the runner's road onwards;
  // its roads are laid from the next frame on.
  void TrySpawnSequence();
  // Lays every road decided on and not laid yet.
  void LayPendingRoads();
  bool HasPendingRoads() const { return nextRoadToLay < roadsToLay.size(); }
  // The most roads there can be from the runner's road onwards: twelve when the next sequence is
  // laid, and the longest sequence.
  std::int32_t MostRoadsAhead() const;
  // Every live piece back to its uncut place and width, and the cut state with it.
  void RestoreRoad();

  // Where the road's pieces of that template come from and go back to once their road is gone.
  PiecePool& PiecesOf(const std::string& templateName);

  void Awake() override;
  void Start() override;
  // The next road decided on, unless a cut is still being finished.
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  // Before the first road, so that no road of the run has to make its pieces.
  void StockPools();
  // Decides on the next sequence: its lengths join the roads to lay, shuffled now if it is random.
  void SpawnNextSequence();
  void ShuffleSequenceSegments(const Sequence& sequence);
  void LayNextRoad();
  void SpawnRoad(float tileLength);
  // The splitter's cuts of the live roads up to that index, before the road is read.
  void FinishCutsThrough(std::int64_t index) const;

  // A road narrower than this is a dangeroad.
  float dangeroadThreshold = 1.2f;
  std::vector<Road> activeRoads;
  // Lengths of the roads decided on, in laying order; those before nextRoadToLay are laid. One list
  // kept for the whole run, so deciding on a sequence allocates nothing.
  // The shuffles of this scene's road, seeded from its RoadSeed.
  Engine::RandomStream roadRandom{0};
  std::vector<float> roadsToLay;
  std::size_t nextRoadToLay = 0;
  Engine::Ref<Tile> lastSpawnedTile;
  // The runner's road, counted from the scene's first road.
  std::int32_t currentRoadId = 0;
  std::int32_t nextSequenceId = 0;
  Engine::Ref<EventManager> hub;  // where RestoreRoad is subscribed
  // One per template, on this object; a handful, so a look through them beats any map.
  std::vector<PiecePool*> pools;
};
