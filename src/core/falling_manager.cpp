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

// Which of a row's three pieces are laid, bit i for piece i: an outer row always has its first.
unsigned RowPieces(FallingManager::RowKind kind, float firstLength, float secondLength, float thirdLength) {
  using Kind = FallingManager::RowKind;
  constexpr float Shortest = FallingManager::ShortestPiece;
  const bool alwaysFirst = kind == Kind::XFromOuter || kind == Kind::ZFromOuter;
  return (alwaysFirst || firstLength > Shortest ? 1u : 0u) | (secondLength > Shortest ? 2u : 0u) |
         (thirdLength > Shortest ? 4u : 0u);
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
  CreateRow(RowKind::XFromOuter, startPos, width, firstLength, secondLength, thirdLength);
}

void FallingManager::CreateRowXFromInner(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  CreateRow(RowKind::XFromInner, startPos, width, firstLength, secondLength, thirdLength);
}

void FallingManager::CreateRowZFromOuter(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  CreateRow(RowKind::ZFromOuter, startPos, width, firstLength, secondLength, thirdLength);
}

void FallingManager::CreateRowZFromInner(Engine::Vec3 startPos, float width, float firstLength,
                                         float secondLength, float thirdLength) {
  CreateRow(RowKind::ZFromInner, startPos, width, firstLength, secondLength, thirdLength);
}

void FallingManager::CreateRow(RowKind kind, Engine::Vec3 startPos, float width, float firstLength,
                               float secondLength, float thirdLength) {
  rowFalls.clear();
  PlanFalls(kind, firstLength, secondLength, thirdLength, rowFalls);
  ShowRow(kind, startPos, width, firstLength, secondLength, thirdLength, rowFalls.data(), GetWorld().Time());
}

void FallingManager::PlanFalls(RowKind kind, float firstLength, float secondLength, float thirdLength,
                               std::vector<PlannedFall>& falls) {
  const unsigned pieces = RowPieces(kind, firstLength, secondLength, thirdLength);
  for (unsigned piece = 1; piece <= 4; piece <<= 1) {
    if (!(pieces & piece)) continue;
    falls.push_back({FallingPiece::DrawFallDuration(), currentFallDelay});
    currentFallDelay += betweenFallsTime;
  }
}

std::size_t FallingManager::ShowRow(RowKind kind, Engine::Vec3 startPos, float width, float firstLength,
                                    float secondLength, float thirdLength, const PlannedFall* falls,
                                    double cutTime) {
  const bool alongX = AlongX(kind);
  const Engine::Vec3 axis = alongX ? Engine::Vec3::Right() : Engine::Vec3::Forward();
  const int firstTemplate = alongX ? RowXTemplates : RowZTemplates;
  const unsigned pieces = RowPieces(kind, firstLength, secondLength, thirdLength);
  std::size_t shown = 0;
  const auto show = [&](int piece, float along, float length) {
    if (!(pieces & (1u << piece))) return;
    const PlannedFall& fall = falls[shown++];
    Show(firstTemplate + piece, startPos + axis * along, width, length, alongX, piece == 2, fall.duration,
         fall.delay, cutTime);
  };
  show(0, firstLength * 0.5f, firstLength);
  show(1, firstLength + secondLength * 0.5f, secondLength);
  show(2, firstLength + secondLength + thirdLength * 0.5f, thirdLength);
  return shown;
}

PiecePool& FallingManager::PoolOf(int fallingTemplate) {
  const auto index = static_cast<std::size_t>(fallingTemplate);
  if (index < pools.size() && pools[index]) return *pools[index];
  // Fewer templates than a row needs fail the row at the piece that lacks one.
  const std::string& name = GameAssets::I()->FallingTemplates.at(index);
  if (index >= pools.size()) pools.resize(index + 1, nullptr);
  return *(pools[index] = &PiecePool::On(Object(), name));
}

// Without a delay the fall begins with the cut itself, so every later piece of the cut starts
// exactly its delay after the first, not a frame less. A later fall is due at the first frame
// whose time has reached the delay, less 1e-6 against the rounding of summed frame times, as a
// Seconds wait begun with the cut would end.
void FallingManager::Show(int fallingTemplate, Engine::Vec3 pos, float width, float length, bool rotate90,
                          bool rotateTexture, float duration, float delay, double cutTime) {
  const float yaw = rotate90 != rotateTexture ? 90.0f : 0.0f;
  PiecePool& pool = PoolOf(fallingTemplate);
  Engine::SceneObject* object = pool.Take(pos, yaw);
  FallingPiece* piece = object ? object->GetComponent<FallingPiece>() : nullptr;
  if (!piece) throw std::logic_error("The falling template \"" + pool.TemplateName() + "\" makes no FallingPiece");

  piece->SetPool(pool);
  object->GetTransform().SetLocalScale(rotateTexture ? Engine::Vec3(length, TileManager::TileHeight, width)
                                                     : Engine::Vec3(width, TileManager::TileHeight, length));
  if (!(delay > 0)) {
    piece->BeginFall(duration);
    falling.push_back({piece, GetWorld().FrameCount()});
    return;
  }
  constexpr double SecondsTolerance = 1e-6;
  const double due = cutTime + static_cast<double>(delay) - SecondsTolerance;
  nextDue = waiting.empty() ? due : std::min(nextDue, due);
  waiting.push_back({piece, duration, due});
}

// --- falling -------------------------------------------------------------------------------

void FallingManager::Update(float dt) {
  const std::uint64_t frame = GetWorld().FrameCount();
  const double step = std::isfinite(dt) && dt > 0 ? static_cast<double>(dt) : 0.0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < falling.size(); ++i) {
    const Falling entry = falling[i];
    if (entry.begunInFrame < frame && entry.piece->Drop(step)) continue;
    falling[kept++] = entry;
  }
  falling.resize(kept);
  const double now = GetWorld().Time();
  if (!waiting.empty() && now >= nextDue) StartFalls(now);
}

void FallingManager::Forget(const FallingPiece& piece) {
  std::erase_if(falling, [&](const Falling& entry) { return entry.piece == &piece; });
  std::erase_if(waiting, [&](const Waiting& entry) { return entry.piece == &piece; });
}

// In the order the pieces were laid out, as their own waits would have ended.
void FallingManager::StartFalls(double now) {
  const std::uint64_t frame = GetWorld().FrameCount();
  std::size_t kept = 0;
  nextDue = 0;
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    const Waiting& entry = waiting[i];
    if (now >= entry.due) {
      entry.piece->BeginFall(entry.duration);
      falling.push_back({entry.piece, frame});
      continue;
    }
    nextDue = kept == 0 ? entry.due : std::min(nextDue, entry.due);
    waiting[kept++] = entry;
  }
  waiting.resize(kept);
}
