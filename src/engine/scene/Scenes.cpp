/*
 * Keeps the list of loaded scenes, whose first entry is the active one, and beside it a kept scene
 * that a Single load leaves alone. Load and Unload are coroutines that change this global list and
 * then wait a frame, while the lookups read it as it stands. Active takes the front of the list,
 * so code that empties it must put a scene back before anything asks for the active one.
 */
#include "engine/scene/Scenes.h"

#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/scene/Template.h"

namespace Engine {

namespace {

struct LoadedScenes {
    Ref<Scene> kept = Make<Scene>("Kept");
    /// The first is the active one.
    std::vector<Ref<Scene>> scenes{Make<Scene>("Untitled")};

    void Shutdown()
    {
        for (const auto& scene : std::vector(scenes))
            scene->Destroy();
        kept->Destroy();
    }
};

} // namespace

Scene::Scene(std::string name) : root(Make<Node>())
{
    root->name = std::move(name);
    // Children of a node with this flag report no parent, so they count as roots.
    root->isSceneRoot = true;
    root->activeInHierarchy = true;
}

Task<Ref<Scene>> Scenes::Load(std::string name, SceneMode mode)
{
    co_await NextFrame();
    // Loaded before anything is destroyed, so that a failure here leaves the current scenes as
    // they were.
    const auto content = Resources::Load<Template>("Scenes/" + name);
    const auto scene = Make<Scene>(name);
    auto& scenes = Global<LoadedScenes>().scenes;
    if (mode == SceneMode::Single) {
        for (const auto& replaced : std::vector(scenes))
            replaced->DestroyImmediately();
        scenes.clear();
    }
    scenes.push_back(scene);
    // The scene is filled only once it is listed, so that after a Single load Active already finds
    // it.
    scene->Instantiate(*content);
    co_await NextFrame();
    co_return scene;
}

Task<> Scenes::Unload(Ref<Scene> scene)
{
    auto& scenes = Global<LoadedScenes>().scenes;
    scene->Destroy();
    std::erase(scenes, scene);
    // Unloading A from [A, B] makes B active; unloading the last scene needs a substitute.
    if (scenes.empty())
        scenes.push_back(Make<Scene>("Untitled"));
    co_await NextFrame();
}

void Scene::Instantiate(const Template& content)
{
    content.Instantiate(root);
}

Scene& Scenes::Active()
{
    return *Global<LoadedScenes>().scenes.front();
}

Ref<Scene> Scenes::Find(std::string_view name)
{
    for (const auto& scene : Global<LoadedScenes>().scenes) {
        if (scene && scene->Name() == name)
            return scene;
    }
    return nullptr;
}

void Scenes::KeepAcrossLoads(Node& node)
{
    Global<LoadedScenes>().kept->Adopt(node);
}

void Scenes::ForEachRoot(FunctionRef<void(Node&)> visit)
{
    const auto visitScene = [visit](const Scene& scene) {
        for (const auto& root : scene.Roots()) {
            if (root)
                visit(*root);
        }
    };
    const auto& loaded = Global<LoadedScenes>();
    visitScene(*loaded.kept);
    for (const auto& scene : loaded.scenes)
        visitScene(*scene);
}

} // namespace Engine
