/*
 * Moves the phase on the fail and success events and on a pointer release.
 */
#include "flow/CurrentGameState.h"

#include "flow/UIManager.h"
#include "platform/core/World.h"

namespace hatchline {

void CurrentGameState::awake() {
    UIManager::OnFail().add(this, &CurrentGameState::Fail);
    UIManager::OnSuccess().add(this, &CurrentGameState::Succes);
}

// Tests for Stop first, so a release after Fail or Succes leaves the result standing.
void CurrentGameState::update() {
    if (state == GameState::Stop && world().input().getMouseButtonUp()) state = GameState::Play;
}

void CurrentGameState::StartGame() {
    state = GameState::Play;
}
void CurrentGameState::Succes() {
    state = GameState::Succes;
}
void CurrentGameState::Fail() {
    state = GameState::Fail;
}

} // namespace hatchline
