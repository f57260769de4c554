#pragma once
// Signal<Args...>: slots run in connection order. A connection made with an owner is cut when the
// owner is destroyed; one-shot connections cut themselves after the first call; deferred ones run at
// the end of the frame through the owner's queue. Emitting is safe while slots connect, disconnect,
// or destroy the signal itself: each emit works on the slots present when it began.

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "object.h"

namespace kelvo {

enum ConnectFlags : unsigned {
    CONNECT_DEFAULT = 0,
    CONNECT_ONE_SHOT = 1,
    CONNECT_DEFERRED = 2,
};

namespace detail {
struct SlotBase {
    uint64_t id = 0;
    bool dead = false;
    bool has_owner = false;
    std::weak_ptr<void> owner;
    const Object* owner_ptr = nullptr;
    unsigned flags = 0;
};
struct SignalCore {
    virtual ~SignalCore() = default;
    virtual void disconnect(uint64_t id) = 0;
    virtual bool is_connected(uint64_t id) const = 0;
};
}  // namespace detail

// The handle connect() returns. Dropping it does not disconnect.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    void disconnect() {
        if (auto c = core_.lock()) c->disconnect(id_);
        core_.reset();
    }
    bool connected() const {
        auto c = core_.lock();
        return c && c->is_connected(id_);
    }

private:
    std::weak_ptr<detail::SignalCore> core_;
    uint64_t id_ = 0;
};

template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() : core_(std::make_shared<Core>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection connect(Slot fn, unsigned flags = CONNECT_DEFAULT) { return core_->add(std::move(fn), nullptr, flags); }
    // The connection lives only as long as `owner`.
    Connection connect(const Object* owner, Slot fn, unsigned flags = CONNECT_DEFAULT) {
        return core_->add(std::move(fn), owner, flags);
    }

    void emit(Args... args) const {
        std::shared_ptr<Core> keep = core_;  // a slot may destroy this signal's owner
        keep->emit(args...);
    }
    void operator()(Args... args) const { emit(args...); }

    void disconnect_all() { core_->clear(); }
    size_t connection_count() const { return core_->live_count(); }
    bool has_connections() const { return connection_count() > 0; }

private:
    struct SlotData : detail::SlotBase {
        Slot fn;
    };

    struct Core : detail::SignalCore, std::enable_shared_from_this<Core> {
        std::vector<std::shared_ptr<SlotData>> slots;
        uint64_t next_id = 1;
        int emitting = 0;

        Connection add(Slot fn, const Object* owner, unsigned flags) {
            auto s = std::make_shared<SlotData>();
            s->id = next_id++;
            s->fn = std::move(fn);
            s->flags = flags;
            if (owner) {
                s->has_owner = true;
                s->owner = owner->lifetime();
                s->owner_ptr = owner;
            }
            slots.push_back(s);
            return Connection(this->weak_from_this(), s->id);
        }

        void disconnect(uint64_t id) override {
            for (auto& s : slots)
                if (s->id == id) s->dead = true;
            compact();
        }

        bool is_connected(uint64_t id) const override {
            for (auto& s : slots)
                if (s->id == id) return !s->dead && !(s->has_owner && s->owner.expired());
            return false;
        }

        void clear() {
            for (auto& s : slots) s->dead = true;
            compact();
        }

        size_t live_count() const {
            size_t n = 0;
            for (auto& s : slots)
                if (!s->dead && !(s->has_owner && s->owner.expired())) ++n;
            return n;
        }

        void compact() {
            if (emitting > 0) return;
            std::erase_if(slots,
                          [](const std::shared_ptr<SlotData>& s) { return s->dead || (s->has_owner && s->owner.expired()); });
        }

        void emit(Args... args) {
            ++emitting;
            const size_t count = slots.size();
            for (size_t i = 0; i < count && i < slots.size(); ++i) {
                std::shared_ptr<SlotData> s = slots[i];
                if (s->dead) continue;
                if (s->has_owner && s->owner.expired()) {
                    s->dead = true;
                    continue;
                }
                if (s->flags & CONNECT_ONE_SHOT) s->dead = true;
                if (s->flags & CONNECT_DEFERRED) {
                    DeferredQueue* q = s->owner_ptr ? s->owner_ptr->deferred_queue() : nullptr;
                    if (q) {
                        std::weak_ptr<void> owner = s->owner;
                        bool has_owner = s->has_owner;
                        q->push_deferred([s, owner, has_owner, tup = std::make_tuple(args...)]() mutable {
                            if (has_owner && owner.expired()) return;
                            std::apply(s->fn, tup);
                        });
                        continue;
                    }
                }
                s->fn(args...);
            }
            --emitting;
            compact();
        }
    };

    std::shared_ptr<Core> core_;
};

}  // namespace kelvo
