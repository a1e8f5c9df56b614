#pragma once

#include "engine/scene/Node.h"
#include "framework/Prelude.h"

#include <typeindex>

namespace Trellis {

/// The nodes that live on across scene loads, at most one for each type.
class DontDestroyObjectList {
public:
    /// Keeps the node, or destroys it when another is already kept under `T`.
    template<typename T>
    static void Add(Node& node)
    {
        Add(typeid(T), node);
    }

    template<typename T>
    static bool Contains()
    {
        return Contains(typeid(T));
    }

    /// Destroys the node that is kept under `T`, if any.
    template<typename T>
    static void Remove()
    {
        Remove(typeid(T));
    }

    /// Destroys them all.
    static void Clear();

private:
    static void Add(std::type_index type, Node& node);
    static bool Contains(std::type_index type);
    static void Remove(std::type_index type);
};

} // namespace Trellis
