#pragma once

#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

template<typename T>
class Weak;

namespace Detail {

[[noreturn]] void ThrowEmptyHandle(std::string_view function);

/// The object behind a pointer, which may be to an interface that the object implements.
template<typename T>
const Object* ObjectOf(T* pointer)
{
    if constexpr (std::is_base_of_v<Object, T>)
        return pointer;
    else
        return dynamic_cast<const Object*>(pointer);
}

} // namespace Detail

/// An owning handle to an `Object`, or to an interface that one implements. It tests false when it is empty or the
/// object is destroyed, and throws when it is dereferenced empty. `T` may be forward-declared.
template<typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : Ref(target, Detail::ObjectOf(target)) {}
    template<typename U>
        requires std::convertible_to<U*, T*>
    Ref(U& target) : Ref(&target, Detail::ObjectOf(&target))
    {}
    /// Points at `target`, which lives as long as `holder` does.
    Ref(T* target, const Object* holder) : pointer(target), object(target ? holder : nullptr)
    {
        if (object)
            object->Retain();
    }
    Ref(const Ref& other) : Ref(other.pointer, other.object) {}
    Ref(Ref&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), object(std::exchange(other.object, nullptr))
    {}
    template<typename U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get(), other.Holder())
    {}
    /// Takes over the other's count, as a move between two handles of one type does.
    template<typename U>
        requires std::convertible_to<U*, T*>
    Ref(Ref<U>&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), object(std::exchange(other.object, nullptr))
    {}
    template<typename U>
        requires std::convertible_to<U*, T*>
    Ref(const Weak<U>& other) : Ref(other.Get(), other.Holder())
    {}
    ~Ref()
    {
        if (object)
            object->Release();
    }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(pointer, other.pointer);
        std::swap(object, other.object);
        return *this;
    }
    template<typename U>
        requires std::convertible_to<U*, T*>
    Ref& operator=(Ref<U>&& other) noexcept
    {
        return *this = Ref(std::move(other));
    }

    explicit operator bool() const { return pointer && !(object && object->IsDestroyed()); }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        // The members are always set by their initialisers. The static analyser reads them as unset only in an object
        // whose building it does not follow, such as the promise of a coroutine.
        if (!pointer) // NOLINT(clang-analyzer-core.uninitialized.Branch)
            Detail::ThrowEmptyHandle(__PRETTY_FUNCTION__);
        return pointer;
    }

    /// The target, destroyed or not; null when empty.
    T* Get() const { return pointer; }
    const Object* Holder() const { return object; }
    /// The same object as a `U`; empty when it is not one.
    template<typename U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(pointer), object);
    }

    template<typename U>
    bool operator==(const Ref<U>& other) const
    {
        return pointer == other.Get();
    }
    bool operator==(const T* other) const { return pointer == other; }
    /// `handle == nullptr` would be false for a destroyed object; write `!handle`.
    bool operator==(std::nullptr_t) const = delete;

private:
    template<typename>
    friend class Ref;

    T* pointer = nullptr;
    const Object* object = nullptr;
};

/// A handle that does not keep its object alive, for pointing up and sideways. It behaves like a `Ref` that becomes
/// empty when the object is freed, and holds the object during a call made through it.
template<typename T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : Weak(target, Detail::ObjectOf(target)) {}
    template<typename U>
        requires std::convertible_to<U*, T*>
    Weak(U& target) : Weak(&target, Detail::ObjectOf(&target))
    {}
    Weak(T* target, const Object* holder) : pointer(target), anchor(target && holder ? holder->RetainAnchor() : nullptr)
    {}
    Weak(const Weak& other) : Weak(other.Get(), other.Holder()) {}
    Weak(Weak&& other) noexcept : pointer(other.pointer), anchor(std::exchange(other.anchor, nullptr)) {}
    template<typename U>
        requires std::convertible_to<U*, T*>
    Weak(const Ref<U>& other) : Weak(other.Get(), other.Holder())
    {}
    template<typename U>
        requires std::convertible_to<U*, T*>
    Weak(const Weak<U>& other) : Weak(other.Get(), other.Holder())
    {}
    template<typename U>
        requires std::convertible_to<U*, T*>
    Weak(Weak<U>&& other) noexcept : pointer(other.pointer), anchor(std::exchange(other.anchor, nullptr))
    {}
    ~Weak()
    {
        if (anchor)
            anchor->Release();
    }

    Weak& operator=(Weak other) noexcept
    {
        std::swap(pointer, other.pointer);
        std::swap(anchor, other.anchor);
        return *this;
    }
    template<typename U>
        requires std::convertible_to<U*, T*>
    Weak& operator=(Weak<U>&& other) noexcept
    {
        return *this = Weak(std::move(other));
    }

    explicit operator bool() const { return Holder() && !Holder()->IsDestroyed(); }
    T& operator*() const { return *Lock(); }
    Ref<T> operator->() const { return Lock(); }

    Ref<T> Lock() const { return Ref<T>(Get(), Holder()); }
    /// The target, destroyed or not; null when empty or freed.
    T* Get() const { return Holder() ? pointer : nullptr; }
    const Object* Holder() const { return anchor ? anchor->object : nullptr; }

    template<typename U>
    bool operator==(const Weak<U>& other) const
    {
        return Get() == other.Get();
    }
    template<typename U>
    bool operator==(const Ref<U>& other) const
    {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const = delete;

private:
    template<typename>
    friend class Weak;

    T* pointer = nullptr;
    Detail::Anchor* anchor = nullptr;
};

template<typename T>
Ref(T*) -> Ref<T>;
template<typename T>
Weak(T*) -> Weak<T>;
template<typename T>
Weak(Ref<T>) -> Weak<T>;

/// Creates an object and returns its first owner.
template<typename T, typename... Arguments>
Ref<T> Make(Arguments&&... arguments)
{
    static_assert(std::is_base_of_v<Object, T>, "Make creates Objects; a message or another value takes MakeShared.");
    Ref<T> result(new T(std::forward<Arguments>(arguments)...));
    result.Holder()->Release();
    return result;
}

/// The object on whose behalf a callback or a subscription runs: `this`, a reference, a `Ref` or a `Weak`.
class Owner {
public:
    template<typename T>
    Owner(T* owner) : object(Detail::ObjectOf(owner))
    {}
    Owner(const Object& owner) : object(&owner) {}
    template<typename T>
    Owner(const Ref<T>& owner) : object(owner.Holder())
    {}
    template<typename T>
    Owner(const Weak<T>& owner) : object(owner.Holder())
    {}

    const Object* Get() const { return object; }

private:
    const Object* object;
};

} // namespace Engine

template<typename T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& handle) const { return std::hash<T*>()(handle.Get()); }
};
