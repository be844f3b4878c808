#pragma once
// The layer registry: 32 layers by index with names.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hl {

class Layers {
  public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    /// Every layer but "Ignore Raycast": what ray queries see unless told otherwise.
    static constexpr uint32_t kDefaultRaycastMask = ~(1u << kIgnoreRaycast);

    Layers();
    /// Index of a named layer, or -1.
    int nameToLayer(std::string_view name) const;
    const std::string& layerToName(int layer) const;
    /// Adds a layer at the first free index (6 and up) unless it exists; returns its index.
    int add(std::string_view name);
    /// Bit mask of the named layers (unknown names add nothing).
    template <class... Names> uint32_t mask(Names... names) const {
        uint32_t m = 0;
        ((m |= bit(nameToLayer(names))), ...);
        return m;
    }

  private:
    static uint32_t bit(int layer) { return layer < 0 ? 0u : (1u << layer); }
    std::array<std::string, 32> names_;
};

} // namespace hl
