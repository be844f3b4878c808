/*
 * Turns a player profile into its lowercase name and back; the way back compares against the names
 * the way out returns, so each is spelled in one place.
 */
#include "app/autoplay/Profile.h"

namespace hatchline::autoplay {

std::string_view profileName(Profile profile) {
    switch (profile) {
    case Profile::Greedy:
        return "greedy";
    case Profile::Careless:
        return "careless";
    case Profile::Towers:
        return "towers";
    case Profile::Idle:
        return "idle";
    }
    return "greedy";
}

std::optional<Profile> profileNamed(std::string_view name) {
    for (Profile profile : kProfiles)
        if (profileName(profile) == name) return profile;
    return std::nullopt;
}

} // namespace hatchline::autoplay
