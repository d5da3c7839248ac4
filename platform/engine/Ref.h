#pragma once
// Ref<T>: a weak handle to an Object or a component. It holds the object's alive token (a small
// counted flag), so reading it is one branch and it never dangles: Get() is nullptr once the object
// has been freed at the end of the frame in which it was destroyed.

#include <type_traits>

namespace engine {

class Object;
class Component;

namespace detail {

// Main loop only, so the count is a plain integer.
class AliveToken {
public:
    static AliveToken* Make() { return new AliveToken(); }
    void Retain() { ++references; }
    // Out of line: GCC 12 reports a false use-after-free when the count is inlined into callers.
    void Release();
    bool alive = true;

private:
    AliveToken() = default;
    int references = 1;
};

AliveToken* TokenOf(const Object* object);
AliveToken* TokenOf(const Component* component);

}  // namespace detail

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit like a pointer
    Ref(T* target) : pointer(target), token(target ? detail::TokenOf(target) : nullptr) {  // NOLINT
        if (token) token->Retain();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT
    Ref(const Ref& other) : pointer(other.pointer), token(other.token) {
        if (token) token->Retain();
    }
    Ref(Ref&& other) noexcept : pointer(other.pointer), token(other.token) {
        other.pointer = nullptr;
        other.token = nullptr;
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(token, other.token);
        return *this;
    }
    ~Ref() {
        if (token) token->Release();
    }

    T* Get() const { return token && token->alive ? pointer : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* pointer = nullptr;
    detail::AliveToken* token = nullptr;
};

}  // namespace engine
