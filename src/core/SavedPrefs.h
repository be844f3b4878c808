#pragma once
// The game's way into the persistent key-value store: ints and floats under string keys.
// Every call goes to the store of the current world; a set is visible to every later get.
#include <string_view>

namespace hatchline {

class SavedPrefs {
  public:
    /// The stored value, or `def` when the key is absent or holds the other type.
    static int getInt(std::string_view key, int def = 0);
    static float getFloat(std::string_view key, float def = 0);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static bool hasKey(std::string_view key);
    /// Asks the store to make everything set so far durable.
    static void flush();
};

} // namespace hatchline
