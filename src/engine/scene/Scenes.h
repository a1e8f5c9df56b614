#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace Engine {

class Template;

/// A named set of root nodes that come and go together.
class Scene final : public Object {
public:
    explicit Scene(std::string name);

    const std::string& Name() const { return root->Name(); }
    const std::vector<Ref<Node>>& Roots() const { return root->Children(); }
    /// Adds a copy of the template as a root.
    void Instantiate(const Template& content);
    /// Makes the node a root of this scene, where it stands.
    void Adopt(Node& node) { node.SetParent(root, Keep::World); }

private:
    friend class Node;
    void OnMarkedDestroyed() override { root->Destroy(); }
    void OnDestroy() override { root->DestroyImmediately(); }

    Ref<Node> root;
};

enum class SceneMode { Single, Additive };

namespace Scenes {

/// Copies the template "Scenes/<name>" into a new scene, over the next frames. A single scene replaces all others and
/// becomes the active one. If the template cannot be loaded, the task fails and nothing changes.
Task<Ref<Scene>> Load(std::string name, SceneMode mode = SceneMode::Single);
/// Destroys the scene with its nodes; they are gone when the task completes.
Task<> Unload(Ref<Scene> scene);

/// The scene that new nodes without a parent join.
Scene& Active();
Ref<Scene> Find(std::string_view name);
/// Moves a node to where no load destroys it.
void KeepAcrossLoads(Node& node);

/// Visits the roots of all scenes in order, the kept ones first. The visitor must not add or remove any.
void ForEachRoot(FunctionRef<void(Node&)> visit);

/// All components of a type, in all scenes.
template<typename T>
std::vector<Ref<T>> FindAll(Search search = Search::ActiveOnly)
{
    std::vector<Ref<T>> all;
    ForEachRoot([&](Node& root) {
        if (root.IsActiveSelf() || search == Search::IncludeInactive) {
            for (Ref<T>& found : root.GetAllInChildren<T>(search))
                all.push_back(std::move(found));
        }
    });
    return all;
}

} // namespace Scenes

} // namespace Engine
