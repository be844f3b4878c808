/*
 * Phases of a level, with Stop as the zero value.
 */
#pragma once
namespace hatchline {

enum class GameState { Stop = 0, Play = 1, Fail = 2, Succes = 3, Wait = 4, Final = 5 };

} // namespace hatchline
