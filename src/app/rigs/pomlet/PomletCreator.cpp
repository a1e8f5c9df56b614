/*
 * Holds the services and template caches that creature making shares, and turns a body template
 * into a working rig. SetManager must come first, because without an asset loader a body that is
 * not cached yields null. CreateAsyncPath finds or loads the template and CreateBodyAsync copies
 * it and connects clips, voice and clip names. Decoration effects use a separate cache that
 * PreloadDecorationItemAsync has to fill before CreateDecorationEffect can return anything.
 */
#include "app/rigs/pomlet/PomletCreator.h"

#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/sound/ISoundHandler.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/Global.h"
#include "engine/core/Strings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

namespace {

/// The factory's state for one run of the game.
struct CreatorState {
    // The loader is kept alive by this reference, whereas the sound handler below is a plain
    // pointer and must outlive its use here.
    Ref<PomletAssets> assetLoader;
    ISoundHandler* soundHandler = nullptr;
    /// Templates only, never rigs; an entry may hold null when a load delivered nothing.
    std::map<std::string, Ref<Template>> bodyTemplates;
    // Keyed by the effect's resource path, not by decoration type, so types with the same path
    // share an entry.
    std::map<std::string, Ref<Template>> itemTemplates;
};

CreatorState& State()
{
    return Global<CreatorState>();
}

/// Loads a species' clip, for its clip player.
Task<Ref<AnimationClip>> LoadBodyClip(std::string pomletId, std::string clip)
{
    // A local reference keeps the loader alive while the load is awaited, even if SetManager
    // replaces it in the meantime.
    const Ref<PomletAssets> assets = State().assetLoader;
    if (!assets)
        co_return nullptr;
    co_return co_await assets->LoadBodyClip(std::move(pomletId), std::move(clip));
}

/// The voice player of a species.
struct Voices final : Object {
    explicit Voices(std::string id) : pomletId(std::move(id)) {}
    void Play(const std::string& name) const
    {
        // Looked up at each call, so a rig already made follows a later change of handler, and
        // stays silent while there is none.
        if (ISoundHandler* sounds = State().soundHandler)
            sounds->PlayVoice(pomletId, name);
    }
    std::string pomletId;
};

// Binds the species id to the loader, since the clip player passes only a clip name and the loader
// needs both.
struct ClipSource final : Object {
    explicit ClipSource(std::string id) : pomletId(std::move(id)) {}
    Task<Ref<AnimationClip>> Load(std::string clip) const { return LoadBodyClip(pomletId, std::move(clip)); }
    std::string pomletId;
};

} // namespace

void PomletCreator::SetManager(Ref<PomletAssets> assetLoader, ISoundHandler* soundHandler)
{
    State().assetLoader = std::move(assetLoader);
    State().soundHandler = soundHandler;
}

Ref<PomletAssets> PomletCreator::Assets()
{
    return State().assetLoader;
}

ISoundHandler* PomletCreator::SoundHandler()
{
    return State().soundHandler;
}

// Only the caches go; the loader and the sound handler stay. Decoration effects must be preloaded
// again afterwards, while bodies are loaded again on demand.
void PomletCreator::Clear()
{
    State().bodyTemplates.clear();
    State().itemTemplates.clear();
}

std::vector<std::string> PomletCreator::ClipNamesOf(const std::vector<std::string>& assetPaths)
{
    std::vector<std::string> names;
    for (const std::string& path : assetPaths) {
        // The extension is compared in lower case, but the name keeps its own case:
        // "a/b/Idle.ANIM" gives "Idle". Other assets of the bundle are passed over.
        if (!ToLower(path).ends_with(".anim"))
            continue;
        const std::size_t slash = path.rfind('/');
        const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        // 5 is the length of ".anim", which the test above has made sure is there.
        names.push_back(file.substr(0, file.size() - 5));
    }
    return names;
}

Task<Ref<Pomlet>> PomletCreator::CreateAsyncPath(std::string path, Ref<Node> parent)
{
    CreatorState& state = State();
    Ref<Template> body;
    // A null entry counts as not cached, so a species whose load delivered nothing is tried again
    // at the next request.
    if (const auto cached = state.bodyTemplates.find(path); cached != state.bodyTemplates.end() && cached->second) {
        body = cached->second;
    } else if (state.assetLoader) {
        body = co_await state.assetLoader->LoadBody(path);
        // The result is stored even when null. Two requests for one species can both get here if
        // the second starts before the first load ends; the later result then replaces the
        // earlier, and each request uses its own.
        State().bodyTemplates[path] = body;
    }
    if (!body)
        co_return nullptr;
    co_return CreateBodyAsync(path, *body, parent);
}

Ref<Pomlet> PomletCreator::CreateBodyAsync(const std::string& pomletId, const Template& body, const Ref<Node>& parent)
{
    // Copied straight under the caller's parent, then reset so that the rig sits at the parent's
    // origin.
    const Ref<Node> copy = body.Instantiate(parent);
    copy->SetLocalPosition(Vec3(0));
    copy->SetLocalRotation({1, 0, 0, 0});
    const Ref<Pomlet> rig = copy->Add<Pomlet>();
    rig->Init();
    // The rig outlives this call, so its callbacks capture counted objects with their own copy of
    // the id instead of referring to `pomletId`.
    const auto clips = Make<ClipSource>(pomletId);
    const auto voices = Make<Voices>(pomletId);
    rig->SetupComponent({clips, [clips](std::string clip) { return clips->Load(std::move(clip)); }},
                        {voices, [voices](const std::string& name) { voices->Play(name); }});
    rig->SetOffsetPosition(0, 0.2f, 0);
    if (const Ref<PomletAssets> assets = State().assetLoader) {
        // The names are asked of the bundle that the body and its clips come from.
        const std::vector<std::string> clipNames =
            ClipNamesOf(assets->GetAllAssetNames(PomletAssets::BodyBundle(pomletId)));
        // An empty list is not passed on, so the clip player is never told that the creature has
        // no clips merely because none were listed.
        if (!clipNames.empty())
            rig->Animation()->SetExistingAnimations(clipNames);
    }
    return rig;
}

// Decoration effects

const std::map<PomletDecorationType, std::string>& PomletCreator::DecorationKeys()
{
    static const std::map<PomletDecorationType, std::string> keys{
        {PomletDecorationType::Feed, "Effect/pomlet/eff_tap"},
        {PomletDecorationType::Accessory, "Effect/pomlet/eff_tap"},
        {PomletDecorationType::NewYearFeed, "Effect/pomlet/eff_tap_shogatsu"},
        {PomletDecorationType::MysteryFeed, "Effect/pomlet/eff_tap_mystery_food"},
    };
    return keys;
}

Task<> PomletCreator::PreloadDecorationItemAsync()
{
    for (const auto& [type, path] : DecorationKeys()) {
        // Feed and Accessory share a path, so four types need only three loads. A path whose load
        // gave null also counts as present and is not tried again until Clear.
        if (State().itemTemplates.contains(path))
            continue;
        State().itemTemplates[path] = Resources::TryLoad<Template>(path);
    }
    co_return;
}

Ref<Node> PomletCreator::CreateDecorationEffect(PomletDecorationType type)
{
    const auto key = DecorationKeys().find(type);
    if (key == DecorationKeys().end())
        return nullptr;
    // This never loads anything itself: a path not preloaded and one whose load failed both end in
    // null.
    const auto found = State().itemTemplates.find(key->second);
    if (found == State().itemTemplates.end() || !found->second)
        return nullptr;
    const Ref<Node> copy = found->second->Instantiate();
    // It plays once; its owner hears of the end from the system's stop callback.
    if (const Ref<ParticleSystem> particles = copy->Get<ParticleSystem>())
        particles->Settings().loop = false;
    return copy;
}

PomletDecorationType PomletCreator::GetFeedEffectType(int effectType)
{
    // Codes outside the two named ones, including 0 and negative numbers, fall back to the plain
    // effect. Accessory never results from a food's code.
    switch (effectType) {
    case 2:
        return PomletDecorationType::MysteryFeed;
    case 1:
        return PomletDecorationType::NewYearFeed;
    default:
        return PomletDecorationType::Feed;
    }
}

} // namespace Verant::Pomlet
