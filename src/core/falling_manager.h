#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/routines/behaviour.h"
#include "platform/scene/single_instance.h"

class FallingPiece;
class PiecePool;

// Lays out the strip a cut takes off a road as a row of up to three falling pieces (along the
// corner, along the straight tile, along the next corner) and staggers their falls, so that the
// road crumbles away from the runner outwards.
//
// Rows along x belong to left roads, rows along z to right roads. An outer row starts at the
// corner's back edge, so its first piece runs along the corner; an inner row starts at the
// corner's front edge, so its first piece covers only the forward filler's gap and may be empty.
//
// A row's falls are planned when its cut is made, and the row may be shown later: the plan fixes
// how long each of its pieces falls and when each fall begins, so a row shown a few frames after
// its cut falls as if shown with it, and the random draws stay in the order of the cut's pieces.
//
// It drops the falling pieces itself, in one pass a frame: a tween for each of the dozens of strips
// a cut lets fall cost the frames after the cut more than the run itself. Fallen pieces go back to
// a pool per template on this object, and the next cut shows them again.
class FallingManager : public Engine::Behaviour, public Engine::SingleInstance<FallingManager> {
 public:
  // Pieces of this length or less are not worth a fall of their own.
  static constexpr float ShortestPiece = 0.01f;

  enum class RowKind { XFromOuter, XFromInner, ZFromOuter, ZFromInner };

  // How one piece of a row falls: drawn and timed when its cut is made.
  struct PlannedFall {
    float duration = 0;
    float delay = 0;  // after the cut; a piece without one falls with the cut
  };

  float BetweenFallsTime() const { return betweenFallsTime; }
  void SetBetweenFallsTime(float seconds) { betweenFallsTime = seconds; }

  // Once per cut, so that its first piece falls at once.
  void ResetBlockFallDelay() { currentFallDelay = 0; }

  // Draws the falls of a row's pieces onto the end of `falls`, each piece given the next fall delay
  // of the cut. The row's lengths decide which pieces it has, as they do when it is shown.
  void PlanFalls(RowKind kind, float firstLength, float secondLength, float thirdLength,
                 std::vector<PlannedFall>& falls);
  // Shows a row planned with these lengths, its pieces falling as `falls` (from the row's first
  // piece on) plans, counted from the cut at cutTime; answers how many falls it took. startPos is
  // on the middle line of the falling strip at the row's start, and width the strip's width.
  std::size_t ShowRow(RowKind kind, Engine::Vec3 startPos, float width, float firstLength, float secondLength,
                      float thirdLength, const PlannedFall* falls, double cutTime);

  // Plans a row and shows it at once; width is the strip's width across the row.
  void CreateRowXFromOuter(Engine::Vec3 startPos, float width, float firstLength, float secondLength,
                           float thirdLength);
  void CreateRowXFromInner(Engine::Vec3 startPos, float width, float firstLength, float secondLength,
                           float thirdLength);
  void CreateRowZFromOuter(Engine::Vec3 startPos, float width, float firstLength, float secondLength,
                           float thirdLength);
  void CreateRowZFromInner(Engine::Vec3 startPos, float width, float firstLength, float secondLength,
                           float thirdLength);

  void Awake() override { ClaimInstance(); }
  // Stocks the pools, so that no cut of the run has to make its pieces.
  void Start() override;
  // Drops every falling piece a frame further, then starts the falls that are due.
  void Update(float dt) override;
  // A piece destroyed while it waits or falls is let go of.
  void Forget(const FallingPiece& piece);

 private:
  void CreateRow(RowKind kind, Engine::Vec3 startPos, float width, float firstLength, float secondLength,
                 float thirdLength);
  // rotateTexture turns the piece, and with it its texture, by a quarter turn; the footprint stays.
  void Show(int fallingTemplate, Engine::Vec3 pos, float width, float length, bool rotate90, bool rotateTexture,
            float duration, float delay, double cutTime);
  // The pool of the template at that index of the asset registry's falling templates.
  PiecePool& PoolOf(int fallingTemplate);
  void StartFalls(double now);

  float betweenFallsTime = 0;
  // The start delay the next piece gets.
  float currentFallDelay = 0;
  // By template index, filled as the templates are first used.
  std::vector<PiecePool*> pools;
  // The falls of a row planned and shown at once.
  std::vector<PlannedFall> rowFalls;
  // Pieces shown and waiting for their fall in the order they were laid out, with the time each
  // may fall, and the earliest of those times. Plain pointers, as a piece being destroyed has
  // itself forgotten: a weak handle's look-up for each of dozens of pieces every frame cost the
  // frames after a cut more than the falls themselves.
  struct Waiting {
    FallingPiece* piece = nullptr;
    float duration = 0;
    double due = 0;
  };
  std::vector<Waiting> waiting;
  double nextDue = 0;
  // Falling now; a fall begun in a frame first moves in the next, as a tween made then would.
  struct Falling {
    FallingPiece* piece = nullptr;
    std::uint64_t begunInFrame = 0;
  };
  std::vector<Falling> falling;
};
