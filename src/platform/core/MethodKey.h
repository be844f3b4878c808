#pragma once
// A member function as a plain value, for keying delayed calls and event subscriptions by the
// method they call: compared by its bits, copied without allocating.
#include <array>
#include <cstring>
#include <type_traits>

namespace hl {

class MethodKey {
  public:
    /// No method; where a key selects calls, the empty key selects them all.
    MethodKey() = default;
    template <class M>
    requires std::is_member_function_pointer_v<M>
    explicit MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Bits), "a member function pointer wider than two words");
        std::memcpy(bits_.data(), &method, sizeof(M));
    }
    bool empty() const { return bits_ == Bits{}; }
    bool operator==(const MethodKey&) const = default;

  private:
    using Bits = std::array<unsigned char, 2 * sizeof(void*)>;
    Bits bits_{};
};

} // namespace hl
