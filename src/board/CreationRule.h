#pragma once
// The strengthening of a dino created on the board by an egg purchase, a free egg or a merge.
#include "platform/core/Handle.h"

namespace hatchline {

class CharacterManager;
class GameDesignManager;

/// Raises `_Attack` and `_Health` by 40 % per lost level (`levelTekrar` passes, compounding),
/// then, when `boostOn`, by `boostPercent` %. Every product is single precision, rounded
/// halves to even.
void ApplyCreationRule(CharacterManager& dino, int levelTekrar, bool boostOn, float boostPercent);
/// The same with the saved "LevelTekrar" and the boost of the scene's design settings (no
/// design settings: no boost).
void ApplyCreationRule(CharacterManager& dino, const hl::Handle<GameDesignManager>& design);

} // namespace hatchline
