#pragma once
// A flat map from string keys to values, for the store's values. Each key sits with its hash and
// its value in one array of cache-line slots (open addressing, linear probing, at most half full),
// so that a set on a key the caches have lost costs one fetch from memory instead of a walk from
// a bucket through scattered nodes. Pointers to slots last until the next insert or erase.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/Prefetch.h"

namespace hl::store {

template <class V> class KeyMap {
  public:
    struct alignas(64) Slot {
        std::size_t hash = 0; // kEmpty for a free slot
        std::string key;
        V value{};
    };

    // Keys are short names ("Dino12.Level"): a few word loads and multiplies hash them in a
    // fraction of the time of a general byte hash, which was a third of a warm set.
    static std::size_t hashOf(std::string_view key) {
        constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15u;
        const char* p = key.data();
        const std::size_t n = key.size();
        std::uint64_t h = (n + 1) * kMul;
        auto mix = [&](std::uint64_t word) {
            h = (h ^ word) * kMul;
            h ^= h >> 29;
        };
        if (n >= 8) {
            std::size_t at = 0;
            for (; at + 8 < n; at += 8)
                mix(load<std::uint64_t>(p + at));
            mix(load<std::uint64_t>(p + n - 8)); // the last word, overlapping the one before
        } else if (n >= 4) {
            mix(load<std::uint32_t>(p) | std::uint64_t{load<std::uint32_t>(p + n - 4)} << 32);
        } else if (n > 0) {
            mix(std::uint64_t{static_cast<unsigned char>(p[0])} |
                std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
                std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
        }
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93u;
        h ^= h >> 32;
        // Never kEmpty, so a free slot needs no flag of its own; the top bit, since the low ones
        // choose the slot.
        return static_cast<std::size_t>(h) | kTaken;
    }

    std::size_t size() const { return size_; }

    Slot* find(std::string_view key) { return find(key, hashOf(key)); }
    const Slot* find(std::string_view key) const { return find(key, hashOf(key)); }
    Slot* find(std::string_view key, std::size_t hash) {
        return const_cast<Slot*>(std::as_const(*this).find(key, hash));
    }
    const Slot* find(std::string_view key, std::size_t hash) const {
        if (size_ == 0) return nullptr;
        for (std::size_t n = hash & mask_;; n = (n + 1) & mask_) {
            const Slot& slot = slots_[n];
            if (slot.hash == kEmpty) return nullptr;
            if (slot.hash == hash && sameKey(slot.key, key)) return &slot;
        }
    }

    /// Adds `key`, which must be missing, with a default value.
    Slot& insert(std::string_view key) { return insert(key, hashOf(key)); }
    Slot& insert(std::string_view key, std::size_t hash) {
        if (2 * (size_ + 1) > slots_.size()) grow(slots_.empty() ? kFirstSlots : 2 * slots_.size());
        std::size_t n = hash & mask_;
        while (slots_[n].hash != kEmpty)
            n = (n + 1) & mask_;
        Slot& slot = slots_[n];
        slot.hash = hash;
        slot.key.assign(key);
        slot.value = V{};
        ++size_;
        return slot;
    }

    /// Starts fetching the slot where a search for `hash` begins, for a find a little later.
    void prefetch(std::size_t hash) const {
        if (!slots_.empty()) prefetchForWrite(&slots_[hash & mask_], sizeof(Slot));
    }

    /// Removes the key in `slot` (from find). Later keys of its run move back, so that no search
    /// stops early at the hole and no marker of removed keys piles up.
    void erase(Slot& slot) {
        std::size_t hole = static_cast<std::size_t>(&slot - slots_.data());
        for (std::size_t n = (hole + 1) & mask_; slots_[n].hash != kEmpty; n = (n + 1) & mask_) {
            // A key may fill the hole if its home is not cyclically after the hole and up to n.
            const std::size_t home = slots_[n].hash & mask_;
            if (((n - home) & mask_) >= ((n - hole) & mask_)) {
                slots_[hole] = std::move(slots_[n]);
                hole = n;
            }
        }
        slots_[hole].hash = kEmpty;
        slots_[hole].key.clear();
        --size_;
    }

    /// Empties the map; the slots and their strings keep their memory.
    void clear() {
        for (Slot& slot : slots_) {
            slot.hash = kEmpty;
            slot.key.clear();
        }
        size_ = 0;
    }

    /// Room for `count` keys without growing.
    void reserve(std::size_t count) {
        if (2 * count > slots_.size()) grow(std::bit_ceil(2 * count));
    }

    template <class F> void forEach(F&& visit) {
        for (Slot& slot : slots_)
            if (slot.hash != kEmpty) visit(slot);
    }
    template <class F> void forEach(F&& visit) const {
        for (const Slot& slot : slots_)
            if (slot.hash != kEmpty) visit(slot);
    }

  private:
    template <class T> static T load(const char* at) {
        T word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    // Word compares instead of a call to memcmp, for keys as short as the game's.
    static bool sameKey(std::string_view a, std::string_view b) {
        const std::size_t n = a.size();
        if (n != b.size()) return false;
        if (n < 8 || n > 16) return a == b;
        return load<std::uint64_t>(a.data()) == load<std::uint64_t>(b.data()) &&
               load<std::uint64_t>(a.data() + n - 8) == load<std::uint64_t>(b.data() + n - 8);
    }

    static constexpr std::size_t kEmpty = 0;
    static constexpr std::size_t kTaken = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);
    static constexpr std::size_t kFirstSlots = 64;

    void grow(std::size_t count) {
        std::vector<Slot> old(count);
        old.swap(slots_);
        mask_ = count - 1;
        for (Slot& slot : old) {
            if (slot.hash == kEmpty) continue;
            std::size_t n = slot.hash & mask_;
            while (slots_[n].hash != kEmpty)
                n = (n + 1) & mask_;
            slots_[n] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

} // namespace hl::store
