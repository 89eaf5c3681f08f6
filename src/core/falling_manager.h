#pragma once

#include <vector>

#include "platform/math/vec3.h"
#include "platform/routines/behaviour.h"
#include "platform/routines/routine_handle.h"
#include "platform/scene/ref.h"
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
// Fallen pieces go back to a pool per template on this object, and the next cut shows them again.
class FallingManager : public Engine::Behaviour, public Engine::SingleInstance<FallingManager> {
 public:
  // Pieces of this length or less are not worth a fall of their own.
  static constexpr float ShortestPiece = 0.01f;

  float BetweenFallsTime() const { return betweenFallsTime; }
  void SetBetweenFallsTime(float seconds) { betweenFallsTime = seconds; }

  // Once per cut, so that its first piece falls at once.
  void ResetBlockFallDelay() { currentFallDelay = 0; }

  // startPos is on the middle line of the falling strip at the row's start; width is the strip's
  // width across the row.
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

 private:
  // The templates of a row's first, second and third piece are at first, first + 1, first + 2.
  void CreateRow(Engine::Vec3 startPos, Engine::Vec3 axis, bool rotate90, int firstTemplate, bool alwaysFirst,
                 float width, float firstLength, float secondLength, float thirdLength);
  // rotateTexture turns the piece, and with it its texture, by a quarter turn; the footprint stays.
  void Create(Engine::Vec3 pos, float width, float length, bool rotate90, int fallingTemplate,
              bool rotateTexture = false);
  // The pool of the template at that index of the asset registry's falling templates.
  PiecePool& PoolOf(int fallingTemplate);
  // Lets the piece fall once `delay` seconds have passed: at once for none.
  void FallAfter(FallingPiece& piece, float delay);
  // One routine drops every waiting piece in its turn, so that a cut starts no routine per piece.
  Engine::Routine DropInTurn();

  float betweenFallsTime = 0;
  // The start delay the next piece gets.
  float currentFallDelay = 0;
  // By template index, filled as the templates are first used.
  std::vector<PiecePool*> pools;
  // Pieces waiting for their fall in the order they were laid out, with the time each may fall,
  // and the earliest of those times.
  struct Waiting {
    Engine::Ref<FallingPiece> piece;
    double due = 0;
  };
  std::vector<Waiting> waiting;
  double nextDue = 0;
  Engine::RoutineHandle dropping;
};
