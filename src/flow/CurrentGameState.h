#pragma once
// A small tracker of the level's phase; nothing reads it yet.
#include "flow/GameState.h"
#include "platform/core/Component.h"

namespace hatchline {

class CurrentGameState : public hl::ComponentBase<CurrentGameState> {
  public:
    GameState state = GameState::Stop;

    void StartGame();
    void Succes();
    void Fail();

    void awake() override;
    /// The first release of the pointer leaves Stop for Play.
    void update() override;
};

} // namespace hatchline
