/*
 * Keeps arguments in a vector that is searched by name from the front, so they stay in the order
 * in which their names first came.
 */
#include "framework/scene/SceneArguments.h"

#include <algorithm>

namespace Trellis {

SceneArguments::SceneArguments(std::initializer_list<SceneArgument> initial)
{
    // Going through Add keeps the names unique: a=1, b=2, a=3 ends as a=3, b=2.
    for (const SceneArgument& argument : initial)
        Add(argument);
}

void SceneArguments::Add(SceneArgument argument)
{
    const auto found = std::ranges::find(arguments, argument.name, &SceneArgument::name);
    if (found == arguments.end())
        arguments.push_back(std::move(argument));
    else
        *found = std::move(argument);
}

const std::any* SceneArguments::Find(std::string_view name) const
{
    const auto found = std::ranges::find(arguments, name, &SceneArgument::name);
    return found == arguments.end() ? nullptr : &found->value;
}

void SceneArguments::ThrowWrongType(std::string_view name)
{
    throw Error("The scene argument \"{0}\" is of another type.", name);
}

} // namespace Trellis
