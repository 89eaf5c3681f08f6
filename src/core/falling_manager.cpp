#include "core/falling_manager.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "core/falling_piece.h"
#include "core/game_assets.h"
#include "core/piece_pool.h"
#include "core/tile_manager.h"
#include "platform/routines/waits.h"
#include "platform/scene/scene_object.h"

namespace {
constexpr int RowXTemplates = 0;
constexpr int RowZTemplates = 3;
}  // namespace

// Each template serves every other road of a cut (rows along x the left roads, rows along z the
// right ones), and a cut's pieces may still be falling when the next cut comes.
void FallingManager::Start() {
  const TileManager* road = TileManager::I();
  if (!road) return;
  const int piecesAtOnce = 2 * ((road->MostRoadsAhead() + 1) / 2);
  const int templates = static_cast<int>(GameAssets::I()->FallingTemplates.size());
  for (int i = 0; i < templates; ++i) PoolOf(i).Stock(piecesAtOnce);
  waiting.reserve(static_cast<std::size_t>(piecesAtOnce * templates));
}

void FallingManager::CreateRowXFromOuter(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  CreateRow(startPos, Engine::Vec3::Right(), true, RowXTemplates, true, width, firstLength, secondLength,
            thirdLength);
}

void FallingManager::CreateRowXFromInner(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  CreateRow(startPos, Engine::Vec3::Right(), true, RowXTemplates, false, width, firstLength, secondLength,
            thirdLength);
}

void FallingManager::CreateRowZFromOuter(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  CreateRow(startPos, Engine::Vec3::Forward(), false, RowZTemplates, true, width, firstLength, secondLength,
            thirdLength);
}

void FallingManager::CreateRowZFromInner(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  CreateRow(startPos, Engine::Vec3::Forward(), false, RowZTemplates, false, width, firstLength, secondLength,
            thirdLength);
}

void FallingManager::CreateRow(Engine::Vec3 startPos, Engine::Vec3 axis, bool rotate90, int firstTemplate,
                               bool alwaysFirst, float width, float firstLength, float secondLength,
                               float thirdLength) {
  if (alwaysFirst || firstLength > ShortestPiece)
    Create(startPos + axis * (firstLength * 0.5f), width, firstLength, rotate90, firstTemplate);
  if (secondLength > ShortestPiece)
    Create(startPos + axis * (firstLength + secondLength * 0.5f), width, secondLength, rotate90, firstTemplate + 1);
  if (thirdLength > ShortestPiece)
    Create(startPos + axis * (firstLength + secondLength + thirdLength * 0.5f), width, thirdLength, rotate90,
           firstTemplate + 2, true);
}

PiecePool& FallingManager::PoolOf(int fallingTemplate) {
  const auto index = static_cast<std::size_t>(fallingTemplate);
  if (index < pools.size() && pools[index]) return *pools[index];
  // Fewer templates than a row needs fail the row at the piece that lacks one.
  const std::string& name = GameAssets::I()->FallingTemplates.at(index);
  if (index >= pools.size()) pools.resize(index + 1, nullptr);
  return *(pools[index] = &PiecePool::On(Object(), name));
}

void FallingManager::Create(Engine::Vec3 pos, float width, float length, bool rotate90, int fallingTemplate,
                            bool rotateTexture) {
  const float yaw = rotate90 != rotateTexture ? 90.0f : 0.0f;
  PiecePool& pool = PoolOf(fallingTemplate);
  Engine::SceneObject* object = pool.Take(pos, yaw);
  FallingPiece* piece = object ? object->GetComponent<FallingPiece>() : nullptr;
  if (!piece) throw std::logic_error("The falling template \"" + pool.TemplateName() + "\" makes no FallingPiece");

  piece->SetPool(pool);
  object->GetTransform().SetLocalScale(rotateTexture ? Engine::Vec3(length, TileManager::TileHeight, width)
                                                     : Engine::Vec3(width, TileManager::TileHeight, length));
  FallAfter(*piece, currentFallDelay);
  currentFallDelay += betweenFallsTime;
}

// Without a delay the fall begins with the cut itself, so every later piece of the cut starts
// exactly its delay after the first, not a frame less.
void FallingManager::FallAfter(FallingPiece& piece, float delay) {
  if (!(delay > 0)) {
    piece.Fall();
    return;
  }
  // When a Seconds wait begun now would end: the first later frame whose time has reached it,
  // less the same 1e-6 against the rounding of summed frame times.
  constexpr double SecondsTolerance = 1e-6;
  const double due = GetWorld().Time() + static_cast<double>(delay) - SecondsTolerance;
  nextDue = waiting.empty() ? due : std::min(nextDue, due);
  waiting.push_back({&piece, due});
  if (!dropping.IsRunning()) dropping = StartRoutine(DropInTurn(), "DropInTurn");
}

Engine::Routine FallingManager::DropInTurn() {
  while (!waiting.empty()) {
    co_await Engine::WaitUntil([this] { return GetWorld().Time() >= nextDue; });
    const double now = GetWorld().Time();
    // In the order they were laid out, as their own waits would have ended.
    std::size_t kept = 0;
    nextDue = 0;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      if (now >= waiting[i].due) {
        if (FallingPiece* piece = waiting[i].piece.Get()) piece->Fall();
        continue;
      }
      nextDue = kept == 0 ? waiting[i].due : std::min(nextDue, waiting[i].due);
      waiting[kept++] = waiting[i];
    }
    waiting.resize(kept);
  }
}
