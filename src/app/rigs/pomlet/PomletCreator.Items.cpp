/*
 * Builds dressed creatures and item-only torsos. The CreateAsync overloads narrow step by step:
 * wearing entries become ids, ids become inactive items, and the items are attached once the body
 * exists. Items are therefore made before the body, and the last overload must destroy them when
 * the body fails. Torso rigs take another path: they load every item template first, throw if one
 * is missing, and only then make the rig.
 */
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundGroup.h"
#include "common/common_pomlet.pb.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

namespace {

/// Plays and stops the sounds of a creature's worn items.
struct ItemSounds final : Object {
    // The handler is a plain pointer that is not owned here. It may be null, in which case the
    // item stays silent.
    explicit ItemSounds(ISoundHandler* handler) : sounds(handler) {}
    void Play(const std::string& name) const
    {
        if (sounds)
            sounds->PlayPomletFashionSe(name);
    }
    void Stop(const std::string& name) const
    {
        if (sounds)
            sounds->Stop(SoundGroup::CharacterSe, name);
    }
    ISoundHandler* sounds;
};

// The copy starts without a parent and with its local position and rotation reset, so nothing of
// the template root's own placement is carried into the item.
Ref<AvatarItem> MakeItem(const Template& itemTemplate, std::string id)
{
    const Ref<Node> copy = itemTemplate.Instantiate(nullptr);
    copy->SetLocalPosition(Vec3(0));
    copy->SetLocalRotation({1, 0, 0, 0});
    return Make<AvatarItem>(copy, std::move(id));
}

// Takes the place of a load when there is no asset service, so that the list of tasks still has
// one entry for each id.
Task<Ref<Template>> NoTemplate()
{
    co_return nullptr;
}

/// The clips of a built-in torso, beside its template.
struct TorsoClips final : Object {
    explicit TorsoClips(std::string folder) : directory(std::move(folder)) {}
    Task<Ref<AnimationClip>> Load(const std::string& clip) const { return LoadBuiltIn(directory + "/" + clip); }
    // The path is taken by value because the coroutine suspends before using it. A reference to
    // the string that Load puts together would dangle by then.
    static Task<Ref<AnimationClip>> LoadBuiltIn(std::string path)
    {
        co_await Yield();
        co_return Resources::TryLoad<AnimationClip>(path);
    }
    std::string directory;
};

} // namespace

Task<Ref<Pomlet>> PomletCreator::CreateAsync(std::string pomletId, const WearingItems& wearingItems, Ref<Node> parent)
{
    // This overload is not a coroutine: the ids are copied out before it returns, so the caller's
    // list need not outlive the call.
    std::vector<std::string> ids;
    for (const common::PomletWearingItem& item : wearingItems)
        ids.push_back(item.id());
    return CreateAsync(std::move(pomletId), std::move(ids), std::move(parent));
}

Task<Ref<Pomlet>> PomletCreator::CreateAsync(std::string pomletId, std::vector<std::string> itemIds, Ref<Node> parent)
{
    std::erase_if(itemIds, [](const std::string& id) { return id.empty(); });
    // The items are made inactive, as they have no rig yet and the body may still take time to
    // load. They are switched on just before they are attached.
    std::vector<Ref<AvatarItem>> items = co_await CreateItemsAsync(std::move(itemIds), false);
    co_return co_await CreateAsync(std::move(pomletId), std::move(items), std::move(parent));
}

Task<Ref<Pomlet>> PomletCreator::CreateAsync(std::string pomletId, std::vector<Ref<AvatarItem>> equipItems,
                                             Ref<Node> parent)
{
    const Ref<Pomlet> rig = co_await CreateAsyncPath(std::move(pomletId), std::move(parent));
    if (!rig) {
        // Nobody else holds what was made for a creature that cannot be made.
        for (const Ref<AvatarItem>& item : equipItems)
            if (item)
                item->DestroyItem();
        co_return nullptr;
    }
    for (const Ref<AvatarItem>& item : equipItems) {
        // An item that could not be made is null in the list, and the creature is made without it.
        if (!item)
            continue;
        item->SetActive(true);
        rig->AttachItem(item);
    }
    co_return rig;
}

Task<std::vector<Ref<AvatarItem>>> PomletCreator::CreateItemsAsync(std::vector<std::string> itemIds, bool active)
{
    // Tasks are created for the whole list and then awaited in the same order, so result i belongs
    // to id i. Nulls keep their place instead of being removed.
    std::vector<Task<Ref<AvatarItem>>> loads;
    loads.reserve(itemIds.size());
    for (std::string& id : itemIds)
        loads.push_back(CreateItemAsync(std::move(id), active));
    std::vector<Ref<AvatarItem>> items;
    items.reserve(loads.size());
    for (const Task<Ref<AvatarItem>>& load : loads)
        items.push_back(co_await load);
    co_return items;
}

Task<Ref<AvatarItem>> PomletCreator::CreateItemAsync(std::string id, bool active)
{
    const Ref<PomletAssets> assets = Assets();
    // An id without a series bundle is refused here, before a load is asked for.
    if (id.empty() || PomletAssets::ItemSeriesBundle(id).empty() || !assets)
        co_return nullptr;
    const Ref<Template> itemTemplate = co_await assets->LoadItem(id);
    if (!itemTemplate)
        co_return nullptr;
    // The item is named after the template's root, not after the id that was asked for.
    // CreateTorsoAsync uses the requested id instead.
    const Ref<AvatarItem> item = MakeItem(*itemTemplate, itemTemplate->Prototype().Name());
    // The sound handler is read once, now: an item keeps the one that was set when it was made,
    // even if SetManager is called again later. Both callbacks share this one object and hold a
    // reference to it.
    const auto sounds = Make<ItemSounds>(SoundHandler());
    item->SetupSoundEvent({sounds, [sounds](const std::string& name) { sounds->Play(name); }},
                          {sounds, [sounds](const std::string& name) { sounds->Stop(name); }});
    item->SetActive(active);
    co_return item;
}

Task<Ref<Pomlet>> PomletCreator::CreateTorsoAsync(std::string path, std::vector<std::string> itemIds, Ref<Node> parent)
{
    const Ref<PomletAssets> assets = Assets();
    std::vector<Task<Ref<Template>>> loads;
    loads.reserve(itemIds.size());
    for (const std::string& id : itemIds)
        loads.push_back(assets ? assets->LoadItem(id) : NoTemplate());
    // Filled in the order of the ids, since the check and the attaching below pair both lists by
    // index.
    std::vector<Ref<Template>> templates;
    templates.reserve(loads.size());
    for (const Task<Ref<Template>>& load : loads)
        templates.push_back(co_await load);
    // Every item named is wanted on this rig: one that is missing fails it before any body is made.
    for (std::size_t i = 0; i < itemIds.size(); ++i)
        if (!templates[i])
            throw Error("The creature item {0} could not be loaded", itemIds[i]);

    // Nothing below awaits, so once the body is copied the rig is finished in one go and no other
    // main-thread code sees it half dressed.
    const Ref<Template> torso = Resources::Load<Template>(path);
    const Ref<Node> copy = torso->Instantiate(parent);
    copy->SetLocalPosition(Vec3(0));
    copy->SetLocalRotation({1, 0, 0, 0});
    const Ref<Pomlet> rig = copy->Add<Pomlet>();
    // A torso's clips lie in its template's folder: for "PomletAcc/PomletAcc" the folder is
    // "PomletAcc", and a clip named "idle" is looked up as "PomletAcc/idle".
    const std::size_t slash = path.rfind('/');
    const auto clips = Make<TorsoClips>(slash == std::string::npos ? std::string() : path.substr(0, slash));
    // The second argument is left empty: a torso gets a clip loader but no voice.
    rig->SetupComponent({clips, [clips](const std::string& clip) { return clips->Load(clip); }}, {});
    rig->Init();
    rig->SetOffsetPosition(0, 0.2f, 0);
    for (std::size_t i = 0; i < itemIds.size(); ++i)
        rig->AttachItem(MakeItem(*templates[i], itemIds[i]));
    rig->Animation()->Pause(false);
    co_return rig;
}

Task<Ref<Pomlet>> PomletCreator::CreateAccTorsoAsync(std::vector<std::string> itemIds, Ref<Node> parent)
{
    // A missing item throws out of this await, so the rig is used below without a null check.
    const Ref<Pomlet> rig = co_await CreateTorsoAsync(std::string(AccTorsoPath), std::move(itemIds), std::move(parent));
    rig->SetScale(1);
    co_return rig;
}

} // namespace Verant::Pomlet
