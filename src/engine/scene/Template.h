#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A tree of nodes described in XML, from which screens, scenes, rigs and effects are copied.
/// docs/engine/templates.md tells the format.
class Template final : public Asset {
public:
    explicit Template(Ref<Node> root) : prototype(std::move(root)) {}
    ~Template() override { prototype->DestroyImmediately(); }

    /// A live copy under `parent`, or at the root of the active scene.
    Ref<Node> Instantiate(const Ref<Node>& parent = nullptr) const { return Engine::Instantiate(prototype, parent); }

    /// The same, giving the root's `T`. Throws `AssetError`, and makes nothing, if the root has none.
    template<typename T>
    Ref<T> Instantiate(const Ref<Node>& parent = nullptr) const
    {
        return Engine::Instantiate(Root<T>(), parent);
    }

    /// The original, which lies outside every scene and never runs.
    Node& Prototype() const { return *prototype; }

    /// The original's `T`: the way to read a template that only holds data, such as a table of sprites.
    template<typename T>
    Ref<T> Root() const
    {
        if (Ref<T> component = prototype->Get<T>())
            return component;
        ThrowWrongRoot();
    }

    /// Handles to the original's components do not hold the template, so a sweep cannot know, and keeps it.
    bool IsInUse() const override { return true; }

private:
    void OnMarkedDestroyed() override { prototype->Destroy(); }
    [[noreturn]] void ThrowWrongRoot() const;

    Ref<Node> prototype;
};

} // namespace Engine
