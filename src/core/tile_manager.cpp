#include "core/tile_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/corner_tile.h"
#include "core/event_manager.h"
#include "core/game_assets.h"
#include "core/perfect_zone.h"
#include "core/road_seed.h"
#include "core/road_splitter.h"
#include "core/piece_pool.h"
#include "core/game_manager.h"
#include "core/tile.h"
#include "platform/scene/scene_object.h"
#include "core/road_looks.h"
#include "core/road_scenery.h"
#include "core/run_score.h"

namespace {
// The road is built at least this far ahead before the first tap.
constexpr std::int32_t RoadsBeforeFirstTap = 13;
// A new sequence is laid once this few roads remain from the runner's road onwards.
constexpr std::int32_t RoadsLeftToSpawnMore = 12;
// Removed roads still on their way out: one goes at every corner and stays for the disappear
// time, in which a runner takes a corner or two.
constexpr std::int32_t RoadsStillDisappearing = 2;
}  // namespace

void TileManager::Awake() {
  if (!ClaimInstance()) return;
  roadRandom = Engine::RandomStream(RoadSeed::TakeForNewRoad());
  hub = EventManager::Instance();
  if (hub) hub->Revive.Subscribe(this, &TileManager::RestoreRoad);
}

void TileManager::OnDestroy() {
  if (hub) hub->Revive.Unsubscribe(this, &TileManager::RestoreRoad);
  hub.Reset();
}

// The scene's first road is laid at once: its first frame is a loading moment anyway.
void TileManager::Start() {
  StockPools();
  do {
    SpawnNextSequence();
    LayPendingRoads();
  } while (numberOfActiveRoads < RoadsBeforeFirstTap);
}

void TileManager::Update(float /*dt*/) {
  if (!HasPendingRoads()) return;
  // A cut still being finished has this frame's share of road work.
  if (const RoadSplitter* splitter = RoadSplitter::Instance(); splitter && splitter->HasPendingCuts()) return;
  LayNextRoad();
}

// --- spawning ------------------------------------------------------------------------------

std::int32_t TileManager::MostRoadsAhead() const {
  std::size_t longest = 0;
  for (const std::shared_ptr<const Sequence>& sequence : GameManager::Instance()->Sequences())
    if (sequence) longest = std::max(longest, sequence->Segments.size());
  return RoadsLeftToSpawnMore + static_cast<std::int32_t>(longest);
}

// For the most roads that stand at once: those ahead, the runner's, those kept behind it and
// those still disappearing. Roads alternate, so each kind of corner serves half of them.
void TileManager::StockPools() {
  const GameAssets& assets = *GameAssets::I();
  const std::int32_t roads = MostRoadsAhead() + RoadsKeptBehind + 1 + RoadsStillDisappearing;
  PiecesOf(assets.tileTemplates.at(0)).Stock(roads);
  PiecesOf(assets.LeftCornerTileTemplate).Stock((roads + 1) / 2);
  PiecesOf(assets.RightCornerTileTemplate).Stock((roads + 1) / 2);
  roadsToLay.reserve(static_cast<std::size_t>(MostRoadsAhead()));
}

void TileManager::SpawnNextSequence() {
  const SequenceList& list = GameManager::Instance()->Sequences();
  const std::shared_ptr<const Sequence>& sequence = list.at(static_cast<std::size_t>(nextSequenceId));
  if (!sequence) throw std::runtime_error("Sequence is null");

  if (sequence->IsRandom)
    ShuffleSequenceSegments(*sequence);
  else
    roadsToLay.insert(roadsToLay.end(), sequence->Segments.begin(), sequence->Segments.end());

  ++nextSequenceId;
  if (nextSequenceId == static_cast<std::int32_t>(list.size())) nextSequenceId = 0;
}

// Shuffled from the road's own stream, so the road is the same for its seed whatever else the
// game draws.
void TileManager::ShuffleSequenceSegments(const Sequence& sequence) {
  const std::size_t first = roadsToLay.size();
  roadsToLay.insert(roadsToLay.end(), sequence.Segments.begin(), sequence.Segments.end());
  float* lengths = roadsToLay.data() + first;
  const int count = static_cast<int>(sequence.Segments.size());
  for (int i = 0; i < count - 1; ++i) {
    const int j = roadRandom.RangeInt(i, count);
    std::swap(lengths[i], lengths[j]);
  }
}

void TileManager::LayNextRoad() {
  const float length = roadsToLay[nextRoadToLay++];
  if (!HasPendingRoads()) {
    roadsToLay.clear();
    nextRoadToLay = 0;
  }
  SpawnRoad(length);
}

void TileManager::LayPendingRoads() {
  while (HasPendingRoads()) LayNextRoad();
}

void TileManager::SpawnRoad(float tileLength) {
  if (!activeRoads.empty()) FinishCutsThrough(static_cast<std::int64_t>(activeRoads.size()) - 1);
  const bool lastWasLeft = isLastSpawnedFromLeft;
  const Engine::Vec3 previousDirection = lastWasLeft ? Engine::Vec3::Right() : Engine::Vec3::Forward();
  const Engine::Vec3 direction = lastWasLeft ? Engine::Vec3::Forward() : Engine::Vec3::Right();
  const bool isLeft = !lastWasLeft;

  // Right after the end of the previous straight tile. Nominal places only: the pieces shift
  // themselves for the current cut state.
  Engine::Vec3 cornerPosition;
  if (lastSpawnedTile)
    cornerPosition = lastSpawnedTile->InitialPos() +
                     previousDirection * ((lastSpawnedTile->GetLength() + BaseRoadWidth) * 0.5f);

  Road road;
  CornerTile* corner = CornerTile::Create(isLeft, cornerPosition);
  road[0] = corner;
  lastSpawnedTile = corner;

  const Engine::Vec3 tilePosition = corner->InitialPos() + direction * ((tileLength + BaseRoadWidth) * 0.5f);
  Tile* tile = Tile::Create(isLeft, tilePosition, tileLength);
  road[1] = tile;
  lastSpawnedTile = tile;

  activeRoads.push_back(road);
  ++numberOfActiveRoads;

  // The scenery zone covers the corner and the straight tile, from the corner's outer back edge.
  if (RoadScenery* background = RoadScenery::Instance()) {
    const float k = lastWasLeft ? BaseRoadWidth * 0.5f : -BaseRoadWidth * 0.5f;
    background->SpawnObjects(corner->InitialPos() + Engine::Vec3(k, 0, -k), lastWasLeft,
                             tileLength + BaseRoadWidth);
  }

  isLastSpawnedFromLeft = !lastWasLeft;
}

void TileManager::TrySpawnSequence() {
  const auto decided = static_cast<std::int32_t>(roadsToLay.size() - nextRoadToLay);
  if (numberOfActiveRoads + decided + numberOfRemovedRoads - currentRoadId <= RoadsLeftToSpawnMore)
    SpawnNextSequence();
}

void TileManager::RemoveRoad() {
  if (activeRoads.empty()) throw std::out_of_range("RemoveRoad: no road is left to remove");
  for (const Engine::Ref<Tile>& piece : activeRoads.front())
    if (piece) piece->StartRoutine(piece->Disappear(), "Disappear");
  activeRoads.erase(activeRoads.begin());
  --numberOfActiveRoads;
  ++numberOfRemovedRoads;
}

PiecePool& TileManager::PiecesOf(const std::string& templateName) {
  for (PiecePool* pool : pools)
    if (pool->TemplateName() == templateName) return *pool;
  return *pools.emplace_back(&PiecePool::On(Object(), templateName));
}

// --- reading the road ----------------------------------------------------------------------

void TileManager::FinishCutsThrough(std::int64_t index) const {
  if (RoadSplitter* splitter = RoadSplitter::Instance()) splitter->FinishCutsThrough(numberOfRemovedRoads + index);
}

const TileManager::Road* TileManager::RoadAhead(int ahead) const {
  const std::int64_t index = static_cast<std::int64_t>(CurrentRoadNumber()) + ahead;
  if (index < 0 || index >= static_cast<std::int64_t>(activeRoads.size())) return nullptr;
  FinishCutsThrough(index);
  return &activeRoads[static_cast<std::size_t>(index)];
}

std::vector<TileManager::Road> TileManager::GetFollowingRoads() const {
  const std::span<const Road> following = FollowingRoads();
  return {following.begin(), following.end()};
}

std::span<const TileManager::Road> TileManager::FollowingRoads() const {
  const std::int32_t first = CurrentRoadNumber();
  if (first < 0 || first > static_cast<std::int32_t>(activeRoads.size()))
    throw std::out_of_range("GetFollowingRoads: the runner's road " + std::to_string(first) + " is not live");
  FinishCutsThrough(static_cast<std::int64_t>(activeRoads.size()) - 1);
  return std::span<const Road>(activeRoads).subspan(static_cast<std::size_t>(first));
}

// The next road's corner is read from the cut state rather than from its pieces: reading them
// would finish that road's cut in the turning frame, the dearest of the run, instead of leaving it
// to the next frame as the cut plans.
Engine::Vec2 TileManager::GetCurrentRoadShape(Engine::Vec3& center) const {
  const std::size_t index = static_cast<std::size_t>(CurrentRoadNumber());
  FinishCutsThrough(static_cast<std::int64_t>(index));
  const Road& road = activeRoads.at(index);
  const Road& next = activeRoads.at(index + 1);
  const auto& corner = static_cast<const CornerTile&>(*road[0]);
  const Tile& tile = *road[1];
  const bool nextIsLeft = next[0]->IsInLeftRoad;

  const Engine::Transform& cornerTransform = corner.GetTransform();
  const float cornerLength = cornerTransform.LocalScale().z;
  const Engine::SceneObject& forward = *corner.ForwardFiller;
  const float width = static_cast<float>(CurrentRoadWidth);
  const float length = cornerLength +
                       (forward.ActiveInHierarchy() ? forward.GetTransform().LossyScale().z : 0.0f) +
                       tile.GetTransform().LocalScale().z + width +
                       CornerTile::BackFillerLengthOnceCut(*this, nextIsLeft);

  // Just above the pieces' top face: they are TileHeight high and centred at height 0.
  constexpr float AboveTop = 0.01f;
  const Engine::Vec3 cornerPosition = cornerTransform.Position();
  const Engine::Vec3 tilePosition = tile.GetTransform().Position();
  const float height = cornerPosition.y + TileHeight * 0.5f + AboveTop;
  const float middle = (length - cornerLength) * 0.5f;
  if (corner.IsInLeftRoad) {
    center = {cornerPosition.x + middle, height, tilePosition.z};
    return {length, width};
  }
  center = {tilePosition.x, height, cornerPosition.z + middle};
  return {width, length};
}

// --- cutting and restoring -----------------------------------------------------------------

float TileManager::ChangeRoadWidth(float hangover) {
  const float fallingWidth = std::abs(hangover) * 2;
  CurrentRoadWidth -= fallingWidth;

  const RunScore* score = RunScore::Instance();
  if (CurrentRoadWidth < dangeroadThreshold && !(score && score->IsDangeroad()))
    if (EventManager* events = EventManager::Instance()) events->OnDangeroadCreated();

  if (hangover > 0)
    OverallCutLeft += fallingWidth;
  else
    OverallCutRight += fallingWidth;
  CurrentLeftCornerFillersPosOffset = (CurrentRoadWidth + OverallCutRight) * 0.5;
  CurrentRightCornerFillersPosOffset = (CurrentRoadWidth + OverallCutLeft) * 0.5;
  CurrentLeftCornerFillersScaleZ = OverallCutRight / CurrentRoadWidth;
  CurrentRightCornerFillersScaleZ = OverallCutLeft / CurrentRoadWidth;
  return fallingWidth;
}

void TileManager::RestoreRoad() {
  // Every road as the cut left it, and those still to come laid under it, before all goes back.
  if (RoadSplitter* splitter = RoadSplitter::Instance()) splitter->FinishPendingCuts();
  LayPendingRoads();
  if (RoadLooks* materials = RoadLooks::Instance()) materials->ResetFloorMaterials();
  for (const Road& road : activeRoads)
    for (const Engine::Ref<Tile>& piece : road)
      if (piece) piece->Restore();
  CurrentRoadWidth = BaseRoadWidth;
  OverallCutLeft = 0;
  OverallCutRight = 0;
  CurrentLeftCornerFillersPosOffset = 0;
  CurrentRightCornerFillersPosOffset = 0;
  CurrentLeftCornerFillersScaleZ = 0;
  CurrentRightCornerFillersScaleZ = 0;
  // The markers are sized from the road's width, so they can only follow once it is back.
  for (const Road& road : activeRoads)
    if (CornerTile* corner = CornerTile::Of(road[0].Get()); corner && corner->PerfectZone)
      corner->PerfectZone->UpdateScale();
}
