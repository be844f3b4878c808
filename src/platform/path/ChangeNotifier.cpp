#include "platform/path/ChangeNotifier.h"

#include <algorithm>

namespace hl {

ChangeNotifier::Id ChangeNotifier::subscribe(std::function<void()> listener) {
    Id id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    entries_.push_back({id, std::move(listener)});
    return id;
}

void ChangeNotifier::unsubscribe(Id id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || id == 0) return;
    if (notifyDepth_ > 0) {
        // The walk in notify() indexes this vector: mark now, sweep when the walk is over.
        it->id = 0;
        it->listener = nullptr;
        hasDead_ = true;
    } else {
        entries_.erase(it);
    }
}

void ChangeNotifier::notify() {
    ++notifyDepth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].id == 0) continue;
        // A copy, because the listener may subscribe (growing the vector) or unsubscribe itself.
        auto listener = entries_[i].listener;
        if (listener) listener();
    }
    if (--notifyDepth_ == 0 && hasDead_) {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
        hasDead_ = false;
    }
}

std::size_t ChangeNotifier::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id != 0; }));
}

} // namespace hl
