/*
 * Claims the scene's single registry and only then lists the background and falling templates from
 * their folders.
 */
#include "core/game_assets.h"

#include "platform/scene/world.h"

void GameAssets::Awake() {
  if (!ClaimInstance()) return;
  LoadAssets();
}

void GameAssets::LoadAssets() {
  const Engine::TemplateRegistry& templates = GetWorld().Templates();
  Background = templates.InFolder(BackgroundFolder);
  FallingTemplates = templates.InFolder(FallingsFolder);
}
