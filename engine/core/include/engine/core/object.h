#pragma once
// Base of everything that signals can be owned by: it carries a liveness token, so weak handles and
// signal connections notice when the object is destroyed. Not copyable: identity matters.

#include <functional>
#include <memory>

namespace kelvo {

// Where deferred work goes: the scene tree runs it at the end of the frame, in the order it was queued.
class DeferredQueue {
public:
    virtual ~DeferredQueue() = default;
    virtual void push_deferred(std::function<void()> call) = 0;
};

class Object {
public:
    Object() : token_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // A token that expires when this object is destroyed.
    std::weak_ptr<void> lifetime() const { return token_; }
    // The queue that deferred signal connections owned by this object use; none means "call now".
    virtual DeferredQueue* deferred_queue() const { return nullptr; }

private:
    std::shared_ptr<char> token_;
};

// A handle to an Object that turns null once the object is destroyed. Never dangles.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : ptr_(object), token_(object ? object->lifetime() : std::weak_ptr<void>{}) {}
    template <class U>
    WeakRef(const WeakRef<U>& other) : ptr_(other.get()), token_(other.token()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_valid() const { return get() != nullptr; }
    void reset() { *this = WeakRef{}; }
    const std::weak_ptr<void>& token() const { return token_; }
    bool operator==(const WeakRef& o) const { return get() == o.get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace kelvo
