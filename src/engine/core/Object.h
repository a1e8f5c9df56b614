#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class CancellationToken;
class Object;
class Subscription;

namespace Detail {

/// What weak handles point at. It outlives its object for as long as one of them is left.
struct Anchor {
    explicit Anchor(Object* object) : object(object) {}

    Object* object = nullptr;
    int references = 1;

    void Release()
    {
        if (--references == 0)
            delete this;
    }
};

} // namespace Detail

/// The base of everything with an identity: counted, weakly referable and destroyable. Main thread only.
/// Make one with `Make<T>()`. One that is a member or a local works too, as long as no `Ref` outlives it.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Marks the object as destroyed now and tears it down at the end of the frame.
    void Destroy();
    /// Marks the object and tears it down before returning.
    void DestroyImmediately();
    bool IsDestroyed() const { return stage != Stage::Alive; }

    /// A token that is cancelled when the object is destroyed or freed.
    CancellationToken Lifetime() const;
    /// Ends the subscription when the object is torn down or freed.
    void Own(Subscription subscription) const;

    /// A number that no other live object has.
    int InstanceId() const;
    int ReferenceCount() const { return references; }
    /// How many objects are in memory, for finding leaks.
    static int LiveCount();
    /// Tears down everything that is marked. The frame loop calls it last in each frame.
    static void TearDownDestroyed();

    void Retain() const { ++references; }
    void Release() const
    {
        if (--references == 0)
            Free();
    }

protected:
    /// Runs inside `Destroy`, for objects that take others with them.
    virtual void OnMarkedDestroyed() {}
    /// Runs once at teardown. An object that is freed without being destroyed gets only its destructor.
    virtual void OnDestroy() {}

private:
    template<typename T>
    friend class Weak;
    enum class Stage : std::uint8_t { Alive, Marked, TornDown };
    struct Ties;

    /// For bases that must do more around `OnDestroy` than their subclasses may override.
    virtual void Dismantle() { OnDestroy(); }
    void Mark();
    void Free() const;
    void DetachWeakHandles() const;
    Ties& GetTies() const;
    Detail::Anchor* RetainAnchor() const;

    mutable int references = 1; // `Make` adopts this one, so a constructor may hand out `this`.
    Stage stage = Stage::Alive;
    mutable int instanceId = 0;
    mutable Detail::Anchor* anchor = nullptr;
    mutable std::unique_ptr<Ties> ties;
};

} // namespace Engine
