#pragma once
// Rewindable: an object of a room whose changing state can be saved and put back, so that a search
// over the hero's inputs (the route finder) can play one future, return to the same moment and play
// another. The hero and the timed props implement it; an object that does not is left to run on
// (pickups and enemies are taken out of a search instead). The tape is plain numbers plus weak
// handles, read back in the order they were written, by the same object, in the same room.

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kelvo {

class RewindTape {
public:
    void clear() {
        words_.clear();
        refs_.clear();
    }
    void put(float v) { words_.push_back(bits(v)); }
    void put(int v) { words_.push_back(static_cast<uint32_t>(v)); }
    void put(bool v) { words_.push_back(v ? 1u : 0u); }
    void put(Vec2 v) {
        put(v.x);
        put(v.y);
    }
    // A handle to another object; it reads back null once that object is gone.
    void put_ref(const WeakRef<Object>& ref) { refs_.push_back(ref); }
    // Whether two tapes hold the same values (handles aside): two objects saved alike go on alike.
    bool same_values(const RewindTape& other) const { return words_ == other.words_; }
    // Bytes held, for the search's memory budget.
    size_t size_bytes() const { return words_.size() * sizeof(uint32_t) + refs_.size() * sizeof(WeakRef<Object>); }

    // Reads a tape from its start.
    class Reader {
    public:
        explicit Reader(const RewindTape& tape) : tape_(tape) {}
        float real() { return from_bits(next()); }
        int integer() { return static_cast<int>(next()); }
        bool flag() { return next() != 0u; }
        Vec2 vec2() {
            const float x = real();
            return Vec2{x, real()};
        }
        // The handle written by put_ref, as the type it was written from (null when gone).
        template <class T>
        T* ref() {
            Object* o = ref_at_ < tape_.refs_.size() ? tape_.refs_[ref_at_++].get() : nullptr;
            return static_cast<T*>(o);
        }

    private:
        uint32_t next() { return word_at_ < tape_.words_.size() ? tape_.words_[word_at_++] : 0u; }
        const RewindTape& tape_;
        size_t word_at_ = 0;
        size_t ref_at_ = 0;
    };

private:
    static uint32_t bits(float v) {
        uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        return u;
    }
    static float from_bits(uint32_t u) {
        float v;
        std::memcpy(&v, &u, sizeof v);
        return v;
    }
    std::vector<uint32_t> words_;
    std::vector<WeakRef<Object>> refs_;
};

class Rewindable {
public:
    virtual ~Rewindable() = default;
    // Appends everything the object's next fixed steps depend on.
    virtual void save_state(RewindTape& tape) const = 0;
    // Reads back what save_state wrote; the next fixed step goes on as it did after the save.
    virtual void load_state(RewindTape::Reader& in) = 0;
    // For a search over the hero's inputs: the length in seconds of a fixed cycle the object runs
    // through whatever the hero does (0: none), and a number that tells apart the states it reaches
    // through the hero, 0 while it is at rest.
    virtual float cycle_seconds() const { return 0.0f; }
    virtual int64_t search_key() const { return 0; }
};

}  // namespace kelvo
