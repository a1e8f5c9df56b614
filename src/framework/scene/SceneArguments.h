#pragma once

#include "framework/Prelude.h"

#include <any>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Trellis {

/// One named value for a scene. Any kind of text is kept as a `std::string`.
struct SceneArgument {
    template<typename Value>
    SceneArgument(std::string argumentName, Value given) : name(std::move(argumentName))
    {
        if constexpr (std::is_convertible_v<Value, std::string_view>)
            value = std::string(std::move(given));
        else
            value = std::move(given);
    }

    std::string name;
    std::any value;
};

/// What a scene is given when it loads: `{{"scheme_parameter", link}, {"fromothers", true}}`.
/// A value reads back only as the type it was given; any other type throws.
class SceneArguments {
public:
    SceneArguments() = default;
    SceneArguments(std::initializer_list<SceneArgument> initial);

    /// Replaces the value of that name in its place, or adds it at the end.
    void Add(SceneArgument argument);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<SceneArgument>& All() const { return arguments; }

    template<typename T>
    std::optional<T> TryGet(std::string_view name) const
    {
        const std::any* value = Find(name);
        if (!value)
            return std::nullopt;
        if (const T* typed = std::any_cast<T>(value))
            return *typed;
        ThrowWrongType(name);
    }

    /// The value, or `fallback` when there is none of that name.
    template<typename T>
    T Get(std::string_view name, std::type_identity_t<T> fallback = {}) const
    {
        return TryGet<T>(name).value_or(std::move(fallback));
    }

private:
    const std::any* Find(std::string_view name) const;
    [[noreturn]] static void ThrowWrongType(std::string_view name);

    std::vector<SceneArgument> arguments;
};

} // namespace Trellis
