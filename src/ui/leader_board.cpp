/*
 * Each enabling rewrites the label from the whole session's score; with any piece missing the old
 * text stays.
 */
#include "ui/leader_board.h"

#include "platform/ui/label.h"
#include "scoring/leader_board_settings.h"
#include "scoring/score_manager.h"

void LeaderBoard::OnEnable() {
  const ScoreManager* score = ScoreManager::Instance();
  if (!text || !leaderBoardSettings || !score) return;
  text->SetText(leaderBoardSettings->GetPercentOfTop(score->CurrentScoreWholeSession()));
}
