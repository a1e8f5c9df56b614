#pragma once

#include "engine/core/Ref.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {

template<typename T>
struct Box final : Object {
    template<typename... Arguments>
    explicit Box(Arguments&&... arguments) : value(std::forward<Arguments>(arguments)...)
    {}

    T value;
};

} // namespace Detail

/// Creates a value that is not an `Object`, such as a message, and returns its first owner.
template<typename T, typename... Arguments>
Ref<T> MakeShared(Arguments&&... arguments)
{
    const auto box = Make<Detail::Box<T>>(std::forward<Arguments>(arguments)...);
    return {&box->value, box.Get()};
}

/// The same for a value that exists already.
template<typename T>
Ref<T> Share(T value)
{
    return MakeShared<T>(std::move(value));
}

/// A handle to a member of `whole` that keeps all of `whole` alive: `PartOf(reply, reply->wallet())`.
template<typename Whole, typename Part>
Ref<Part> PartOf(const Ref<Whole>& whole, Part& part)
{
    return {&part, whole.Holder()};
}

/// `PartOf` for each element of a list inside `whole`.
template<typename Whole, typename List>
auto PartsOf(const Ref<Whole>& whole, const List& list)
{
    std::vector<Ref<const typename List::value_type>> parts;
    parts.reserve(list.size());
    for (const auto& part : list)
        parts.push_back(PartOf(whole, part));
    return parts;
}

} // namespace Engine
