#include "core/falling_manager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "core/falling_piece.h"
#include "core/game_assets.h"
#include "core/piece_pool.h"
#include "core/tile_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {
constexpr int RowXTemplates = 0;
constexpr int RowZTemplates = 3;

bool AlongX(FallingManager::RowKind kind) {
  return kind == FallingManager::RowKind::XFromOuter || kind == FallingManager::RowKind::XFromInner;
}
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
  falling.reserve(static_cast<std::size_t>(piecesAtOnce * templates));
}

void FallingManager::CreateRowXFromOuter(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  ShowRow(PlanRow(RowKind::XFromOuter, width, firstLength, secondLength, thirdLength), startPos);
}

void FallingManager::CreateRowXFromInner(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  ShowRow(PlanRow(RowKind::XFromInner, width, firstLength, secondLength, thirdLength), startPos);
}

void FallingManager::CreateRowZFromOuter(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  ShowRow(PlanRow(RowKind::ZFromOuter, width, firstLength, secondLength, thirdLength), startPos);
}

void FallingManager::CreateRowZFromInner(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  ShowRow(PlanRow(RowKind::ZFromInner, width, firstLength, secondLength, thirdLength), startPos);
}

// Without a delay the fall begins with the cut itself, so every later piece of the cut starts
// exactly its delay after the first, not a frame less. A later fall is due at the first frame
// whose time has reached the delay, less 1e-6 against the rounding of summed frame times, as a
// Seconds wait begun with the cut would end.
FallingManager::PlannedRow FallingManager::PlanRow(RowKind kind, float width, float firstLength, float secondLength,
                                                   float thirdLength) {
  constexpr double SecondsTolerance = 1e-6;
  const int firstTemplate = AlongX(kind) ? RowXTemplates : RowZTemplates;
  const bool alwaysFirst = kind == RowKind::XFromOuter || kind == RowKind::ZFromOuter;
  const double now = GetWorld().Time();
  PlannedRow row;
  row.kind = kind;
  row.width = width;
  auto plan = [&](int fallingTemplate, float along, float length, bool rotateTexture) {
    PlannedPiece& piece = row.pieces[static_cast<std::size_t>(row.count++)];
    piece.fallingTemplate = fallingTemplate;
    piece.along = along;
    piece.length = length;
    piece.rotateTexture = rotateTexture;
    piece.fallDuration = FallingPiece::DrawFallDuration();
    piece.fallsAtOnce = !(currentFallDelay > 0);
    piece.fallsAt = now + static_cast<double>(currentFallDelay) - SecondsTolerance;
    currentFallDelay += betweenFallsTime;
  };
  if (alwaysFirst || firstLength > ShortestPiece) plan(firstTemplate, firstLength * 0.5f, firstLength, false);
  if (secondLength > ShortestPiece)
    plan(firstTemplate + 1, firstLength + secondLength * 0.5f, secondLength, false);
  if (thirdLength > ShortestPiece)
    plan(firstTemplate + 2, firstLength + secondLength + thirdLength * 0.5f, thirdLength, true);
  return row;
}

void FallingManager::ShowRow(const PlannedRow& row, Engine::Vec3 startPos) {
  const bool alongX = AlongX(row.kind);
  const Engine::Vec3 axis = alongX ? Engine::Vec3::Right() : Engine::Vec3::Forward();
  for (int i = 0; i < row.count; ++i) {
    const PlannedPiece& piece = row.pieces[static_cast<std::size_t>(i)];
    Show(piece, startPos + axis * piece.along, row.width, alongX);
  }
}

PiecePool& FallingManager::PoolOf(int fallingTemplate) {
  const auto index = static_cast<std::size_t>(fallingTemplate);
  if (index < pools.size() && pools[index]) return *pools[index];
  // Fewer templates than a row needs fail the row at the piece that lacks one.
  const std::string& name = GameAssets::I()->FallingTemplates.at(index);
  if (index >= pools.size()) pools.resize(index + 1, nullptr);
  return *(pools[index] = &PiecePool::On(Object(), name));
}

void FallingManager::Show(const PlannedPiece& planned, Engine::Vec3 pos, float width, bool rotate90) {
  const float yaw = rotate90 != planned.rotateTexture ? 90.0f : 0.0f;
  PiecePool& pool = PoolOf(planned.fallingTemplate);
  Engine::SceneObject* object = pool.Take(pos, yaw);
  FallingPiece* piece = object ? object->GetComponent<FallingPiece>() : nullptr;
  if (!piece) throw std::logic_error("The falling template \"" + pool.TemplateName() + "\" makes no FallingPiece");

  piece->SetPool(pool);
  object->GetTransform().SetLocalScale(planned.rotateTexture
                                           ? Engine::Vec3(planned.length, TileManager::TileHeight, width)
                                           : Engine::Vec3(width, TileManager::TileHeight, planned.length));
  if (planned.fallsAtOnce) {
    piece->BeginFall(planned.fallDuration);
    falling.push_back({piece, GetWorld().FrameCount()});
    return;
  }
  nextDue = waiting.empty() ? planned.fallsAt : std::min(nextDue, planned.fallsAt);
  waiting.push_back({piece, planned.fallDuration, planned.fallsAt});
}

// --- falling -------------------------------------------------------------------------------

void FallingManager::Update(float dt) {
  const std::uint64_t frame = GetWorld().FrameCount();
  const double step = std::isfinite(dt) && dt > 0 ? static_cast<double>(dt) : 0.0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < falling.size(); ++i) {
    const Falling entry = falling[i];
    FallingPiece* piece = entry.piece.Get();
    if (!piece) continue;  // destroyed behind the manager's back
    if (entry.begunInFrame < frame && piece->Drop(step)) continue;
    falling[kept++] = entry;
  }
  falling.resize(kept);
  const double now = GetWorld().Time();
  if (!waiting.empty() && now >= nextDue) StartFalls(now);
}

// In the order the pieces were laid out, as their own waits would have ended.
void FallingManager::StartFalls(double now) {
  const std::uint64_t frame = GetWorld().FrameCount();
  std::size_t kept = 0;
  nextDue = 0;
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    const Waiting& entry = waiting[i];
    if (now >= entry.due) {
      if (FallingPiece* piece = entry.piece.Get()) {
        piece->BeginFall(entry.duration);
        falling.push_back({piece, frame});
      }
      continue;
    }
    nextDue = kept == 0 ? entry.due : std::min(nextDue, entry.due);
    waiting[kept++] = entry;
  }
  waiting.resize(kept);
}
