#pragma once

#include "engine/core/Signal.h"
#include "engine/reactive/Observable.h"

namespace Engine {

namespace Detail {

/// The observers of a subject or a property, shared with the streams that were made from it.
template<typename T>
struct Broadcast : Object {
    void Add(const Observer<T>& observer)
    {
        if (hasEnded)
            return observer.Core().Finish(error);
        observer.Add(values.Connect(this, [observer](const T& value) { observer.OnNext(value); }));
        observer.Add(ended.Connect(this, [this, observer] { observer.Core().Finish(error); }));
    }

    void End(std::exception_ptr reason)
    {
        if (std::exchange(hasEnded, true))
            return;
        error = std::move(reason);
        ended.Emit();
    }

    Signal<const T&> values;
    Signal<> ended;
    std::exception_ptr error;
    bool hasEnded = false;
};

} // namespace Detail

/// A stream that is fed by hand. Observers hear at once, and only what is sent after they came.
/// Hand it out as `const Observable<T>&`. When it is freed, its observers simply hear no more.
template<typename T = Unit>
class Subject : public Observable<T> {
public:
    Subject() : Subject(Make<Detail::Broadcast<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) const { broadcast->values.Emit(value); }
    void OnNext() const
        requires std::same_as<T, Unit>
    {
        OnNext(Unit());
    }
    void OnError(std::exception_ptr error) const { Ref(broadcast)->End(std::move(error)); }
    void OnCompleted() const { OnError(nullptr); }
    bool HasObservers() const { return broadcast->values.HasListeners(); }

private:
    explicit Subject(const Ref<Detail::Broadcast<T>>& shared)
        : Observable<T>([source = Weak(shared)](const Observer<T>& observer) {
              if (source)
                  source->Add(observer);
          }),
          broadcast(shared)
    {}

    Ref<Detail::Broadcast<T>> broadcast;
};

} // namespace Engine
