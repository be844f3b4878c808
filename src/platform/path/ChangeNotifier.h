#pragma once
// Subscribers to an object's "I changed" event.
#include <cstdint>
#include <functional>
#include <vector>

namespace hl {

/// Listeners called when their owner changes. Subscribers belong to one owner: a copy
/// starts without any, a move takes them along.
class ChangeNotifier {
  public:
    /// Never 0, so 0 can mean "not subscribed".
    using Id = std::uint32_t;

    ChangeNotifier() = default;
    ChangeNotifier(const ChangeNotifier&) {}
    ChangeNotifier& operator=(const ChangeNotifier&) { return *this; }
    ChangeNotifier(ChangeNotifier&&) = default;
    ChangeNotifier& operator=(ChangeNotifier&&) = default;

    Id subscribe(std::function<void()> listener);
    /// Safe from inside a listener, including the listener removing itself.
    void unsubscribe(Id id);
    /// Calls the listeners in subscription order. Listeners added during the call wait for
    /// the next one; listeners removed during the call are not called after their removal.
    void notify();
    /// Number of live subscriptions.
    std::size_t size() const;

  private:
    struct Entry {
        Id id;
        std::function<void()> listener;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int notifyDepth_ = 0;
    bool hasDead_ = false;
};

} // namespace hl
