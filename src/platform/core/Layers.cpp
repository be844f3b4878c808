/*
 * Keeps a table of 32 names whose index is the layer number. An empty name marks a free slot, so
 * lookups by name refuse the empty string.
 */
#include "platform/core/Layers.h"

namespace hl {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int Layers::nameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Layers::layerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names_[static_cast<size_t>(layer)] : none;
}

int Layers::add(std::string_view name) {
    if (int existing = nameToLayer(name); existing >= 0) return existing;
    // Slot 3 is unnamed too but is passed over: the first name added gets 6, and once 6 to 31 are
    // taken the result is -1.
    for (size_t i = 6; i < names_.size(); ++i)
        if (names_[i].empty()) {
            names_[i] = std::string(name);
            return static_cast<int>(i);
        }
    return -1;
}

} // namespace hl
