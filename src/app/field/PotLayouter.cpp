/*
 * Loads the items of an island layout, hangs them in the scene and keeps the list of objects in
 * step with the list of entries. A whole layout and a single item both pass through AddEntry,
 * which records the entry before its asset is loaded and checks it again afterwards, since both
 * lists can change during the wait. Objects are tied to entries by item id alone, so an object
 * that is still wanted is reused instead of loaded again. Frame items leave the common parent and
 * are fitted to the camera's height. The templates that decorate trees sit in one global and are
 * shared between layouters.
 */
#include "app/field/PotLayouter.h"

#include "app/field/SignageImage.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/field/IslandActionItem.h"
#include "app/field/IslandBackgroundColor.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotLayoutDefine.h"
#include "app/field/PotObject.h"
#include "app/field/PotObjectEmitter.h"
#include "app/field/tree/TreeObject.h"
#include "app/rigs/RectHolder.h"
#include "app/sound/ISoundHandler.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

using enum ::item_type_enum::ItemType;
using Define = PotLayout::Define;

namespace {

// Entries match by position, item id and whether an offset is present. CreateAsync decides with
// this whether a layout has changed at all, so a further field that should count as a change has
// to be compared here.
bool SameEntry(const ::island::IslandEquipItem& left, const ::island::IslandEquipItem& right)
{
    return left.position() == right.position() && left.item_id() == right.item_id() &&
           left.has_offset() == right.has_offset();
}

bool Contains(const PotLayouter::Entries& entries, const ::island::IslandEquipItem& wanted)
{
    return std::ranges::any_of(entries, [&wanted](const auto& entry) { return SameEntry(entry, wanted); });
}

// Looks at the id alone, unlike Contains, because objects are tied to entries by id and not by
// position.
bool HasItemId(const PotLayouter::Entries& entries, std::string_view itemId)
{
    return std::ranges::any_of(entries, [itemId](const auto& entry) { return entry.item_id() == itemId; });
}

/// The height of a frame part, from its touch rectangle or else its art.
float PartHeight(Node& part)
{
    if (const auto holder = part.Get<RectHolder>())
        return holder->OriginalSize().y;
    if (const auto renderer = part.Get<SpriteRenderer>()) {
        // World bounds include the scale, so dividing by it gives the part's own height: 6 units
        // drawn at scale 2 count as 3. A middle part that was stretched before thus measures the
        // same on the next refit. The lower limit keeps a scale of zero from dividing by zero.
        if (const auto bounds = renderer->WorldBounds())
            return bounds->height / std::max(part.WorldScale().y, 1e-6f);
    }
    // A part with neither takes up no room, and SetupFrameItem hides a middle part of height 0.
    return 0;
}

// Looks one level down and takes the first match; a node of the same name deeper in the tree is
// not found.
Ref<Node> DirectChild(Node& node, std::string_view name)
{
    for (const auto& child : node.Children()) {
        if (child && child->Name() == name)
            return child;
    }
    return nullptr;
}

/// What every decorated tree shares, loaded once from the built-in resources.
struct TreeDecorations {
    Ref<Template> overhead;
    Ref<Template> watering;
    std::string wateringPath;
    Ref<Template> sparkle;
    Ref<Template> elixir;

    // Forgets the path together with the templates, so the next decorated tree loads them afresh.
    // The elixir is not loaded here and has to be handed in again through SetEffectPrefab.
    void Shutdown() { *this = {}; }
};

TreeDecorations& SharedTreeDecorations()
{
    return Global<TreeDecorations>();
}

} // namespace

void PotLayouter::SetEffectPrefab(Ref<Engine::Template> elixir)
{
    // Reaches trees decorated from now on; those that already have their decoration are not
    // revisited.
    SharedTreeDecorations().elixir = std::move(elixir);
}

void PotLayouter::DecorateTree(PotObject& tree) const
{
    // LoadFixedItemAsync gives items of type TREE a TreeObject; an object without one is left as
    // it is.
    auto* decorated = dynamic_cast<TreeObject*>(&tree);
    if (!decorated)
        return;
    TreeDecorations& shared = SharedTreeDecorations();
    // A load that yields nothing leaves the reference null, so the next tree tries again.
    if (!shared.overhead)
        shared.overhead = Resources::TryLoad<Template>(TreeOverheadUiPath);
    // The watering effect depends on the layouter's setting while the cache is shared, so the path
    // it was loaded from is kept beside it and a different path replaces the template.
    if (!shared.watering || shared.wateringPath != setting.wateringEffectPath) {
        shared.watering = Resources::TryLoad<Template>(setting.wateringEffectPath);
        shared.wateringPath = setting.wateringEffectPath;
    }
    if (!shared.sparkle)
        shared.sparkle = Resources::TryLoad<Template>(TreeVozovoEffectPaht);
    decorated->CreateDecoration(shared.overhead, shared.watering, shared.sparkle, shared.elixir, setting.soundHandler);
}

Ref<PotLayouter> PotLayouter::ForLivedIsland(AssetHandler& assets, float viewModeOrthographicSize, Ref<Node> parent,
                                             Ref<Node> cameraNode, ISoundHandler& sound, std::string wateringEffectPath)
{
    const Ref<PotItemWaiter> waiter = Make<BundlePotItemWaiter>(Ref(&assets.PotItem()));
    // One waiter serves both roles, so CreateSelfAsync and CreateAsync load in the same way here.
    // The sound handler is kept as a plain pointer and must outlive the layouter and the callbacks
    // that its objects receive.
    return Make<PotLayouter>(Setting{.viewModeOrthographicSize = viewModeOrthographicSize,
                                     .layoutMode = false,
                                     .parent = std::move(parent),
                                     .frameParent = std::move(cameraNode),
                                     .soundHandler = &sound,
                                     .wateringEffectPath = std::move(wateringEffectPath)},
                             waiter, waiter);
}

PotLayouter::PotLayouter(Setting setting, Ref<PotItemWaiter> waiter, Ref<PotItemWaiter> selfWaiter)
    : setting(std::move(setting)),
      waiter(std::move(waiter)),
      selfWaiter(std::move(selfWaiter)),
      emitter(Make<PotObjectEmitter>())
{}

// Defined here because the header merely declares the entry type, and destroying the entry list
// needs the complete one.
PotLayouter::~PotLayouter() = default;

Task<> PotLayouter::CreateSelfAsync(Entries entries)
{
    co_await CreateAsync(std::move(entries), selfWaiter);
}

Task<> PotLayouter::CreateAsync(Entries entries)
{
    co_await CreateAsync(std::move(entries), waiter);
}

// The parameters are taken by value because the coroutine still uses them after its wait, when the
// caller's own objects may be gone.
Task<> PotLayouter::CreateAsync(Entries entries, Ref<PotItemWaiter> loader)
{
    // In order: the same items in another order are another layout.
    if (std::ranges::equal(entries, equipItems, SameEntry))
        co_return;
    // Both answers are taken before the old list is cleared. Going from A, B to A, C sets both;
    // going from A, B to B, A sets neither, so nothing is destroyed and just the draw orders
    // change.
    const bool added =
        std::ranges::any_of(entries, [this](const Entry& entry) { return !Contains(equipItems, entry); });
    const bool dropped =
        std::ranges::any_of(equipItems, [&entries](const Entry& entry) { return !Contains(entries, entry); });

    // Empties the entries but keeps the objects, so AddEntry finds those already standing by id
    // and loads just the missing ones.
    equipItems.clear();
    std::vector<Task<>> additions;
    additions.reserve(entries.size());
    for (const Entry& entry : entries)
        additions.push_back(IgnoreResult(AddEntry(entry, loader, OnFailure::KeepEntry)));

    std::exception_ptr failure;
    // A failed load is held back until the leaving objects are gone and the orders are set, so
    // that an exception does not leave items of the old layout standing among the new.
    try {
        co_await WhenAll(std::move(additions));
    } catch (...) {
        failure = std::current_exception();
    }

    // Objects leave after the loading, not before it, so the old items stay visible until their
    // successors are there.
    if (added)
        DestroyObjectsWithout(equipItems);
    if (dropped)
        DestroyObjectsWithout(entries);
    UpdateFixedObjectsZ(entries, false);
    if (failure)
        std::rethrow_exception(failure);
}

void PotLayouter::DestroyObjectsWithout(const Entries& entries)
{
    // Collected first, because erasing from the list while walking it would invalidate the
    // iteration. Null references are gathered too and so get swept out.
    std::vector<Ref<PotObject>> leaving;
    for (const auto& object : fixedObjects) {
        if (!object || !HasItemId(entries, object->ItemId()))
            leaving.push_back(object);
    }
    for (const auto& object : leaving) {
        std::erase(fixedObjects, object);
        if (object)
            object->GetNode().Destroy();
    }
}

Task<bool> PotLayouter::SetFixedItemAsync(::master::ClientItemMst item)
{
    // A type without a position name cannot be written as an entry, so it is refused before
    // anything is loaded.
    const std::string position = Define::ItemTypeToDefineName(item.type());
    if (position.empty())
        co_return false;
    Entry entry;
    entry.set_position(position);
    entry.set_item_id(item.id());
    co_return co_await SetFixedItemAsync(std::move(entry));
}

Task<bool> PotLayouter::SetFixedItemAsync(Entry entry)
{
    // A single item that fails to load takes its entry back out, whereas a whole layout keeps such
    // entries and remains equal to what was asked for.
    co_return co_await AddEntry(std::move(entry), waiter, OnFailure::DropEntry);
}

Task<bool> PotLayouter::AddEntry(Entry entry, Ref<PotItemWaiter> loader, OnFailure onFailure)
{
    const auto type = Define::DefineNameToItemType(entry.position());
    // An unknown position name is refused without leaving an entry.
    if (type == ITEM_TYPE_NONE)
        co_return false;
    // These need no loading: ISLAND_RAMBLE is recorded without an object, and an id that already
    // has an object shares it. Two entries of one id therefore stand for one object.
    if (type == ISLAND_RAMBLE || FindById(entry.item_id())) {
        equipItems.push_back(entry);
        co_return true;
    }

    // Recorded before the wait, so IsPlaced and Count include the item while it loads, and a
    // removal in the meantime can be noticed afterwards. The order of entries also does not depend
    // on which load ends first.
    equipItems.push_back(entry);
    const auto object = co_await LoadFixedItemAsync(entry.item_id(), type, loader);
    if (!object) {
        if (onFailure == OnFailure::DropEntry) {
            const auto found =
                std::ranges::find_if(equipItems, [&entry](const Entry& kept) { return SameEntry(kept, entry); });
            // The entry may have been removed during the load, and erasing the end iterator is not
            // allowed.
            if (found != equipItems.end())
                equipItems.erase(found);
        }
        co_return false;
    }

    // While it loaded, the entry may have gone again (an undo, a clear), or another entry of the same id may have
    // brought its object first.
    if (!HasItemId(equipItems, entry.item_id()) || FindById(entry.item_id())) {
        // The object was already created under the parent, so dropping the reference is not
        // enough. When two loads of one id overlap, the second to finish ends here and still
        // reports true, since its entry is listed.
        object->GetNode().Destroy();
        co_return HasItemId(equipItems, entry.item_id());
    }

    fixedObjects.push_back(object);
    if (type == FRAME)
        SetupFrameItem(object->GetNode(), setting.viewModeOrthographicSize);
    // Renumbers the whole list, because loads finish in no fixed order. If A stands before B with
    // the same base 100 and B arrives first, B gets 100; when A arrives, A takes 100 and B moves
    // to 101.
    UpdateFixedObjectsZ(equipItems, false);
    // Gives the newcomer the colours that were chosen before it arrived.
    UpdateAbsorbMainPomletColor();
    co_return true;
}

Task<Ref<PotObject>> PotLayouter::LoadFixedItemAsync(std::string itemId, ::item_type_enum::ItemType type,
                                                     Ref<PotItemWaiter> loader)
{
    const Ref<Template> original = co_await loader->LoadAsync(itemId);
    // AddEntry takes the null result as a failed load.
    if (!original || !setting.parent)
        co_return nullptr;

    const Ref<Node> item = original->Instantiate(setting.parent);
    item->SetLocalPosition(Vec3(0));
    const Ref<PotObject> object =
        type == TREE ? Ref<PotObject>(item->GetOrAdd<TreeObject>()) : item->GetOrAdd<PotObject>();
    // Must come before the sound setup below, which passes on the item id stored here. The order
    // is the base of the type; AddEntry spreads items that share a base afterwards.
    object->Setup(type, itemId, std::string(LayerName), Define::TypeToOrder(type));
    if (type == TREE && !setting.layoutMode)
        DecorateTree(*object);
    // Trees receive the sound handler through their decoration instead.
    if (type != TREE && setting.soundHandler) {
        ISoundHandler* sound = setting.soundHandler;
        object->SetupSoundEvent({this, [sound](const std::string& key) { sound->PlayIslandSeItem(key); }},
                                {this, [sound](const std::string& key) { sound->Stop(SoundGroup::CharacterSe, key); }});
    }
    co_return object;
}

bool PotLayouter::RemoveFixedItem(const std::string& itemId)
{
    // The local reference keeps the object usable after it has left the list.
    if (const auto object = FindById(itemId)) {
        std::erase(fixedObjects, object);
        object->GetNode().Destroy();
    }
    // Also done when no object exists yet: a load still under way then finds its entry gone and
    // destroys what it brought. The result is true even for an unknown id.
    std::erase_if(equipItems, [&itemId](const Entry& entry) { return entry.item_id() == itemId; });
    return true;
}

void PotLayouter::Clear()
{
    emitter->Clear();
    // Emptying the entries is also the sign by which AddEntry discards objects whose loads are
    // still running.
    equipItems.clear();
    for (const auto& object : fixedObjects) {
        if (object)
            object->GetNode().Destroy();
    }
    fixedObjects.clear();
}

Ref<PotObject> PotLayouter::FindById(std::string_view itemId) const
{
    for (const auto& object : fixedObjects) {
        if (object && object->ItemId() == itemId)
            return object;
    }
    return nullptr;
}

Ref<PotObject> PotLayouter::Find(::item_type_enum::ItemType type) const
{
    // Objects lie in the order in which they arrived, which need not be the layout order, so with
    // several of a type the first arrival is returned.
    for (const auto& object : fixedObjects) {
        if (object && object->ItemType() == type)
            return object;
    }
    return nullptr;
}

std::vector<Ref<PotObject>> PotLayouter::FindAll(::item_type_enum::ItemType type) const
{
    std::vector<Ref<PotObject>> found;
    for (const auto& object : fixedObjects) {
        if (object && object->ItemType() == type)
            found.push_back(object);
    }
    return found;
}

bool PotLayouter::IsPlaced(std::string_view itemId) const
{
    return HasItemId(equipItems, itemId);
}

int PotLayouter::Count(::item_type_enum::ItemType type) const
{
    // Counts entries, not objects, so items that are still loading or have no object are included.
    const std::string name = Define::ItemTypeToDefineName(type);
    return static_cast<int>(
        std::ranges::count_if(equipItems, [&name](const Entry& entry) { return entry.position() == name; }));
}

Color PotLayouter::GetIslandBackgroundColor(std::string_view itemId) const
{
    if (const auto object = FindById(itemId)) {
        if (const auto background = object->Get<IslandBackgroundColor>())
            return background->GetColor();
    }
    return Color::White();
}

Ref<IslandActionItem> PotLayouter::GetIslandActionItem() const
{
    std::vector<Ref<IslandActionItem>> ready;
    // Objects switched off by SetHidden or HideByItemType are passed over, so a fully hidden
    // island offers nothing and the result is null.
    for (const auto& object : fixedObjects) {
        if (!object || !object->GetNode().IsActiveSelf())
            continue;
        if (const auto& item = object->ActionItem(); item && item->IsReady())
            ready.push_back(item);
    }
    if (ready.empty())
        return nullptr;
    return ready[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(ready.size())))];
}

bool PotLayouter::TryGetHitFrontFixedObject(const Engine::Camera& camera, Vec2 screenPoint, Ref<PotObject>& hit) const
{
    std::vector<Ref<PotObject>> hits;
    for (const auto& object : fixedObjects) {
        if (object && object->IsHit(camera, screenPoint))
            hits.push_back(object);
    }
    // Sorts from the highest draw order down; among equal orders the earlier object in the list
    // wins.
    std::ranges::stable_sort(hits, std::ranges::greater(),
                             [](const Ref<PotObject>& object) { return object->SortOrder(); });
    // A toy in front is still written to the output although the result is false, so callers can
    // tell it from an empty spot, where the output is null.
    hit = hits.empty() ? nullptr : hits.front();
    return hit && !hit->ActionItem();
}

void PotLayouter::SetHidden(bool hide)
{
    hidden = hide;
    for (const auto& object : fixedObjects) {
        if (!object)
            continue;
        // The action is cancelled while the node is still active. This happens on showing as well
        // as on hiding.
        if (const auto& item = object->ActionItem())
            item->PlayCancelAction();
        object->GetNode().SetActive(!hide);
    }
}

void PotLayouter::HideByItemType(::item_type_enum::ItemType type, bool active)
{
    for (const auto& object : FindAll(type))
        object->GetNode().SetActive(active);
}

void PotLayouter::HiddenParticleObject(bool hide)
{
    for (const auto& object : fixedObjects) {
        if (!object)
            continue;
        // Looks at direct children with exactly this name; particles deeper down or named
        // otherwise keep running.
        for (const auto& child : object->GetNode().Children()) {
            if (child && child->Name() == "particle")
                child->SetActive(!hide);
        }
    }
}

void PotLayouter::StopAllAnimation()
{
    for (const auto& object : fixedObjects) {
        if (object)
            object->StopAnimation();
    }
}

void PotLayouter::PopAndFlashItem(::item_type_enum::ItemType type)
{
    if (type == FILTER)
        return;
    for (const auto& object : FindAll(type))
        emitter->Emit(Weak<Node>(&object->GetNode()), Define::GetItemPopScale(type));
}

void PotLayouter::PopAnFlashSingleItem(const ::master::ClientItemMst& item)
{
    if (const auto object = FindById(item.id()))
        emitter->Emit(Weak<Node>(&object->GetNode()), Define::GetItemPopScale(item.type()));
}

void PotLayouter::UpdateAbsorbMainPomletColor()
{
    // SetMainPomletColor just stores the colours, so this has to be called after it for standing
    // objects to change. Until colours are set, items keep their own.
    if (!mainPomletColor)
        return;
    for (const auto& object : fixedObjects) {
        if (object && !object->IsDestroyed())
            object->SetMainPomletColor(*mainPomletColor);
    }
}

void PotLayouter::UpdateFixedObjectsZ(const Entries& entries, bool clearCache)
{
    // Counts per base order, not per type, so types that share a base do not collide. Three items
    // on base 200 get 200, 201 and 202 in entry order; entries without an object use up no number.
    std::map<int, int> counts;
    for (const Entry& entry : entries) {
        const auto object = FindById(entry.item_id());
        if (!object)
            continue;
        const int base = Define::TypeToOrder(object->ItemType());
        object->SetOrder(base + counts[base]++, clearCache);
    }
}

void PotLayouter::SetupFrameItem(Node& item, float orthographicSize, float scale)
{
    if (setting.frameParent)
        item.SetParent(setting.frameParent, Keep::Local);
    item.SetLocalPosition(Vec3(0));
    item.SetLocalScale(Vec3(scale));
    // The whole item is drawn scaled, so the half height is brought into its own units. With size
    // 10 and scale 2 the top part goes to 5 and appears at 10.
    orthographicSize /= scale;
    float used = 0;
    if (const auto top = DirectChild(item, "Top")) {
        const Vec3 position = top->LocalPosition();
        top->SetLocalPosition({position.x, orthographicSize, position.z});
        used += PartHeight(*top);
    }
    if (const auto bottom = DirectChild(item, "Bottom")) {
        const Vec3 position = bottom->LocalPosition();
        bottom->SetLocalPosition({position.x, -orthographicSize, position.z});
        used += PartHeight(*bottom);
    }
    if (const auto middle = DirectChild(item, "Middle")) {
        middle->SetLocalPosition(Vec3(0));
        // Continuing with half height 5, a top and a bottom of 2 each leave 10 - 4 = 6. A middle
        // of height 3 is then scaled by 6 / 3 + 0.01 = 2.01, slightly more than the gap.
        const float rest = 2 * orthographicSize - used;
        const float height = PartHeight(*middle);
        if (rest > 0 && height > 0) {
            middle->SetActive(true);
            middle->SetLocalScale(Vec3(1, rest / height + 0.01f, 1));
        } else {
            // When the edges fill the view or the height is unknown there is nothing to stretch; a
            // later refit with room left shows the middle again.
            middle->SetActive(false);
        }
    }
}

void PotLayouter::UpdateFramePosition(float orthographicSize, float scale)
{
    for (const auto& object : FindAll(FRAME))
        SetupFrameItem(object->GetNode(), orthographicSize, scale);
}

void PotLayouter::UpdateFrameItemPositionWithMargin(float cameraY, float top, float bottom)
{
    // Frame items move with the camera, so the negated camera height holds them still. With a band
    // from -2 to 2, a camera at 1 puts the frame at -1, which is world height 0; a camera at 3 is
    // clamped to 2, and the frame follows at world height 1.
    const float clamped = cameraY < bottom ? bottom : (cameraY > top ? top : cameraY);
    for (const auto& object : FindAll(FRAME)) {
        Node& node = object->GetNode();
        const Vec3 position = node.LocalPosition();
        node.SetLocalPosition({position.x, -clamped, position.z});
    }
}

Ref<SignageImage> PotLayouter::SetSignageImage(Node& parentObject, std::vector<std::string> urls,
                                               RawImageLoader& loader)
{
    // The layouter keeps no reference to this node. It hangs below the board and is not among the
    // fixed objects that Clear walks through.
    const Ref<Node> holder = Node::Create("signageObject", Ref<Node>(&parentObject));
    holder->SetLocalPosition(Vec3(0));
    const Ref<SignageImage> signage = holder->Add<SignageImage>();
    signage->SetupImageUrl(std::move(urls), Ref<Node>(&parentObject), loader);
    return signage;
}

} // namespace Verant::Pomlet
