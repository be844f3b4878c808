#pragma once
// One row of the balance table: how one profile fared on one level with one seed, and its
// text form (a CSV line), which the runs also send to the parent process.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/autoplay/Profile.h"

namespace hatchline::balance {

struct LevelRow {
    int level = 0;      // the player's level number, from 1
    std::string scene;  // the level scene's name
    bool bonus = false; // the bonus run, not a fight
    autoplay::Profile profile = autoplay::Profile::Greedy;
    std::uint64_t seed = 1;
    enum class Result { Won, Lost, Undecided } result = Result::Lost;
    int tries = 0;                // tries played, the deciding one included
    double gameSeconds = 0;       // the deciding try
    double allSeconds = 0;        // every try
    float moneyBefore = 0;        // when the first try started
    float moneyAfter = 0;         // on the deciding try's result screen
    int merges = 0, launches = 0; // every try
    int highestDino = 0;          // the highest dino level launched in any try
    int upgrades = 0;             // slots opened and platforms raised, every try
    float nextRaisePrice = 0;     // the cheapest platform raise after the level
    bool wonFirstTry() const { return result == Result::Won && tries == 1; }
};

/// The header line of the CSV.
std::string_view csvHeader();
/// One CSV line (no newline). Numbers are written with fixed decimals, so equal runs give
/// equal bytes.
std::string csvLine(const LevelRow& row);
/// Reads a line written by csvLine; nullopt when it is not one.
std::optional<LevelRow> parseCsvLine(std::string_view line);
std::string_view resultName(LevelRow::Result result);

} // namespace hatchline::balance
