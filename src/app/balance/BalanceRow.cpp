/*
 * Turns a LevelRow into one line of comma-separated text and back. The header, the writer and the
 * reader agree on sixteen columns by position alone, so a column added or moved has to change in
 * all three. Reading is strict: a wrong field count, an unknown word or a number with anything
 * left over gives nullopt rather than a partly filled row.
 */
#include "app/balance/BalanceRow.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace hatchline::balance {
namespace {

// Two commas give three fields, and empty text gives one empty field. The views point into the
// caller's text, so they must not outlive it.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        fields.push_back(
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

// from_chars stops at the first character it cannot use, so the end check is what rejects "12x".
// Empty text, a leading space and a value too large for T fail as well.
template <class T> bool number(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool decimal(std::string_view text, double& out) {
    return number(text, out);
}

} // namespace

std::string_view resultName(LevelRow::Result result) {
    switch (result) {
    case LevelRow::Result::Won:
        return "won";
    case LevelRow::Result::Lost:
        return "lost";
    case LevelRow::Result::Undecided:
        return "undecided";
    }
    return "lost";
}

std::string_view csvHeader() {
    return "level,scene,kind,profile,seed,result,tries,game_seconds,all_tries_seconds,money_before,money_"
           "after,"
           "merges,launches,highest_dino_level,upgrades,next_raise_price";
}

// Rounding happens here: money 1234.6 is written as 1235, so a row read back can differ slightly
// from the one written.
std::string csvLine(const LevelRow& row) {
    char line[512];
    std::snprintf(line, sizeof line, "%d,%s,%s,%s,%llu,%s,%d,%.2f,%.2f,%.0f,%.0f,%d,%d,%d,%d,%.0f", row.level,
                  row.scene.c_str(), row.bonus ? "bonus" : "fight",
                  std::string(autoplay::profileName(row.profile)).c_str(),
                  static_cast<unsigned long long>(row.seed), std::string(resultName(row.result)).c_str(),
                  row.tries, row.gameSeconds, row.allSeconds, static_cast<double>(row.moneyBefore),
                  static_cast<double>(row.moneyAfter), row.merges, row.launches, row.highestDino,
                  row.upgrades, static_cast<double>(row.nextRaisePrice));
    return line;
}

std::optional<LevelRow> parseCsvLine(std::string_view line) {
    std::vector<std::string_view> f = splitFields(line);
    if (f.size() != 16) return std::nullopt;
    LevelRow row;
    row.scene = std::string(f[1]);
    if (f[2] != "bonus" && f[2] != "fight") return std::nullopt;
    row.bonus = f[2] == "bonus";
    // Dropping the kind moves later fields down by one: the profile is now f[2], the result f[4]
    // and the raise price f[14].
    f.erase(f.begin() + 2);
    std::optional<autoplay::Profile> profile = autoplay::profileNamed(f[2]);
    if (!profile) return std::nullopt;
    row.profile = *profile;
    if (f[4] == "won")
        row.result = LevelRow::Result::Won;
    else if (f[4] == "lost")
        row.result = LevelRow::Result::Lost;
    else if (f[4] == "undecided")
        row.result = LevelRow::Result::Undecided;
    else
        return std::nullopt;
    double before = 0, after = 0, raise = 0;
    unsigned long long seed = 0;
    if (!number(f[0], row.level) || !number(f[3], seed) || !number(f[5], row.tries) ||
        !decimal(f[6], row.gameSeconds) || !decimal(f[7], row.allSeconds) || !decimal(f[8], before) ||
        !decimal(f[9], after) || !number(f[10], row.merges) || !number(f[11], row.launches) ||
        !number(f[12], row.highestDino) || !number(f[13], row.upgrades) || !decimal(f[14], raise))
        return std::nullopt;
    row.seed = seed;
    row.moneyBefore = static_cast<float>(before);
    row.moneyAfter = static_cast<float>(after);
    row.nextRaisePrice = static_cast<float>(raise);
    return row;
}

} // namespace hatchline::balance
