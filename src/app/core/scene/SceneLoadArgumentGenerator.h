#pragma once

#include "app/core/scene/ISceneHandler.h"

namespace Verant::Pomlet {

/// Gathers a scene's arguments step by step. A name that is added again keeps its place and takes the new value.
class SceneLoadArgumentGenerator {
public:
    template<typename Value>
    void Add(std::string name, Value value)
    {
        arguments.Add({std::move(name), std::move(value)});
    }

    void Add(const SceneArguments& more)
    {
        for (const Trellis::SceneArgument& argument : more.All())
            arguments.Add(argument);
    }

    SceneArguments Generate() const { return arguments; }

private:
    SceneArguments arguments;
};

} // namespace Verant::Pomlet
