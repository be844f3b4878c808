#pragma once
// The kinds of player the autoplay and the balance runs play.
#include <array>
#include <optional>
#include <string_view>

namespace hatchline::autoplay {

enum class Profile {
    Greedy,   // merges equal eggs, buys eggs, launches its strongest
    Careless, // never merges: launches what it has and buys when it cannot
    Towers,   // the greedy player who also buys towers, the meteor (and strikes with it) and card dinos
    Idle,     // taps start and nothing else
};

inline constexpr std::array<Profile, 4> kProfiles = {Profile::Greedy, Profile::Careless, Profile::Towers,
                                                     Profile::Idle};

std::string_view profileName(Profile profile);
std::optional<Profile> profileNamed(std::string_view name);

} // namespace hatchline::autoplay
