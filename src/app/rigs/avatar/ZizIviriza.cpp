/*
 * Builds dressed avatar rigs from outfit data. An outfit becomes a list of item ids, the ids
 * become templates through an asset waiter, and the templates are instantiated and attached to a
 * body rig, after which full avatars get face offsets and colours. Body and decoration templates
 * are cached in one global state, which also holds a weak reference to the asset handler.
 * SetManager has to run before anything is loaded through that handler, and decorations have to be
 * preloaded before they can be created.
 */
#include "app/rigs/avatar/ZizIviriza.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/UserFashionModel.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/color/ColorTransFlag.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/spring/SpringManager.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"
#include "framework/assets/AssetWaiter.h"

#include <map>

namespace Verant::Pomlet::ZizIviriza {
namespace {

using ::item_type_enum::ItemType;

struct FactoryState {
    std::map<std::string, Ref<Template>, std::less<>> bodyTemplates;
    std::map<std::string, Ref<Template>, std::less<>> itemTemplates;
    std::map<HomDecorationType, std::string> decorationKeys;
    // The reference is weak, so the factory does not keep the handler alive; once it is gone,
    // Assets throws.
    Weak<AssetHandler> assetLoader;
};

FactoryState& State()
{
    return Global<FactoryState>();
}

Ref<AssetHandler> Assets()
{
    const Ref<AssetHandler> assets = State().assetLoader.Lock();
    if (!assets)
        throw Error("The avatar factory has no asset handler");
    return assets;
}

/// The single value of a waiter's stream, or null when it ends without one.
template<typename T>
Task<Ref<T>> FirstOrNull(Observable<Ref<T>> stream)
{
    // A wait that the asset handler's end cuts short gives null instead of staying suspended with its subscription.
    const Ref<AssetHandler> handler = Assets();
    try {
        // Without a lifetime to cancel the wait, a stream that gives no value and does not end
        // would hold the caller forever. Errors other than cancellation pass through to the
        // caller.
        co_return co_await stream.FirstAsync(handler ? handler->Lifetime() : CancellationToken());
    } catch (const OperationCancelled&) {
        co_return nullptr;
    }
}

std::string LastComponent(std::string_view path)
{
    // "a/b/body" gives "body", a path without a slash is returned whole, and one ending in a slash
    // gives an empty string.
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Ref<Diz> MakeRig(const Template& body, const Ref<Node>& parent)
{
    const Ref<Node> copy = body.Instantiate(parent);
    // Position and rotation are reset so that the rig sits at its parent's origin whatever pose
    // the template was saved in. The scale is left as it is.
    copy->SetLocalPosition({0, 0, 0});
    copy->SetLocalRotation({1, 0, 0, 0});
    const Ref<Diz> rig = copy->Add<Diz>();
    // The clip loader is handed over before Init, so it is in place by the time the rig
    // initializes.
    rig->SetupComponent(&LoadAnimationClipAsync);
    rig->Init();
    rig->SetOffsetPosition(0, 0.2f, 0);
    return rig;
}

Ref<AvatarItem> WrapItem(const Template& item, std::string id)
{
    // The copy starts without a parent; the callers here either attach it to a rig or return it
    // for others to place.
    const Ref<Node> copy = item.Instantiate(nullptr);
    return Make<AvatarItem>(copy, std::move(id));
}

std::string TemplateName(const Template& item)
{
    // The result becomes the item's id, which SetColor later compares with the ids of the outfit.
    // The prototype's name steps in when the template itself has none.
    return item.Name().empty() ? item.Prototype().Name() : item.Name();
}

int IndexOf(const ::fashion::ColorInfo& colors, AvatarDef::ColorType type)
{
    return FashionProtoExteinsion::GetColorIndex(colors, type);
}

void ApplyFaceOffsets(Diz& rig, const ::fashion::FaceAdjustInfo& face)
{
    // Protobuf getters return a default instance for a part that was not sent, so the nested reads
    // need no presence checks.
    rig.SetCustomEyePositionX(face.eye().position_x());
    rig.SetCustomEyePositionY(face.eye().position_y());
    rig.SetCustomEyeScale(face.eye().scale());
    rig.SetCustomEybPositionX(face.eye_brow().position_x());
    rig.SetCustomEybPositionY(face.eye_brow().position_y());
    rig.SetCustomNosePositionX(face.nose().position_x());
    rig.SetCustomNosePositionY(face.nose().position_y());
    rig.SetCustomMouthPositionX(face.mouth().position_x());
    rig.SetCustomMouthPositionY(face.mouth().position_y());
    rig.SetCustomCheekPositionX(face.cheek().position_x());
    rig.SetCustomCheekPositionY(face.cheek().position_y());
}

/// The ids of the clothes without the hair defaults.
std::vector<std::string> ClothesIds(const ::fashion::Coordinate& coordinate)
{
    std::vector<std::string> ids;
    const ::fashion::Wearing& wearing = coordinate.wearing();
    // A one-piece covers both halves, so defaults are added only without one. With a top but no
    // bottoms or one-piece, the list is the default bottoms followed by the worn ids.
    if (wearing.onepiece().id().empty()) {
        if (wearing.tops().id().empty())
            ids.push_back(UserFashionModel::DefaultFashionItem(ItemType::TOPS));
        if (wearing.bottoms().id().empty())
            ids.push_back(UserFashionModel::DefaultFashionItem(ItemType::BOTTOMS));
    }
    for (std::string& id : FashionProtoExteinsion::ToIds(wearing))
        ids.push_back(std::move(id));
    return ids;
}

Task<Ref<AvatarItem>> LoadAndCreateItem(std::string itemId, bool active)
{
    const Ref<Template> item = co_await FirstOrNull(Assets()->DurizodaItem().LoadAsync(itemId));
    co_return item ? CreateItem(*item, active) : nullptr;
}

} // namespace

void SetManager(AssetHandler& assets)
{
    // Setting a new handler leaves the cached templates in place; Clear is what drops them.
    State().assetLoader = Weak<AssetHandler>(assets);
}

void Clear()
{
    // The asset handler and the decoration keys stay, so loading can go on afterwards without
    // another SetManager.
    State().bodyTemplates.clear();
    State().itemTemplates.clear();
}

Task<Ref<AnimationClip>> LoadAnimationClipAsync(std::string path)
{
    // A clip that does not arrive gives null instead of an error, which RovUdizodove handles as a
    // missing clip.
    co_return co_await FirstOrNull(Assets()->LoadRovUdizodoveClipAsync(path));
}

std::optional<Task<Ref<AvatarItem>>> LoadItemAsync(std::string id, bool active)
{
    // An empty id yields no task at all, so a caller can tell "nothing to wear" from a task that
    // ends in null because the item did not load.
    if (id.empty())
        return std::nullopt;
    return LoadAndCreateItem(std::move(id), active);
}

Ref<AvatarItem> CreateItem(const Template& item, bool active)
{
    const Ref<AvatarItem> worn = WrapItem(item, TemplateName(item));
    worn->SetActive(active);
    return worn;
}

Task<> PreloadItemAsync(HomDecorationType type)
{
    const auto key = State().decorationKeys.find(type);
    // An unknown type and an item already in the cache both end here without loading.
    if (key == State().decorationKeys.end() || State().itemTemplates.contains(key->second))
        co_return;
    const std::string name = key->second;
    const Ref<Template> item = co_await FirstOrNull(Assets()->DurizodaItem().LoadAsync(name));
    // A failed load is stored as null too. The key then counts as present, so the item is not
    // requested again until Clear, and CreateDecorationItem has to check for the null.
    State().itemTemplates[name] = item;
}

Task<> PreloadDecorationItemAsync()
{
    // The walk over the keys is finished before the first wait, so no map iterator is held while
    // the coroutine is suspended.
    std::vector<Task<>> loads;
    for (const auto& [type, key] : State().decorationKeys)
        loads.push_back(PreloadItemAsync(type));
    for (const Task<>& load : loads)
        co_await load;
}

Ref<AvatarItem> CreateDecorationItem(HomDecorationType type)
{
    const auto key = State().decorationKeys.find(type);
    if (key == State().decorationKeys.end())
        return nullptr;
    const auto item = State().itemTemplates.find(key->second);
    // Nothing is loaded here. Null covers a decoration that was not preloaded as well as one whose
    // load failed.
    return item != State().itemTemplates.end() && item->second ? CreateItem(*item->second, true) : nullptr;
}

Task<Ref<Diz>> CreateBodyAsync(std::string bodyPath, Ref<Node> parent)
{
    Ref<Template> body;
    // The cache is shared with CreateBodyLocalAsync and keyed by path alone, so a body loaded by
    // either function serves both.
    if (const auto cached = State().bodyTemplates.find(bodyPath); cached != State().bodyTemplates.end())
        body = cached->second;
    if (!body) {
        body = co_await FirstOrNull(Assets()->ObjectTemplate().LoadAsync(bodyPath, LastComponent(bodyPath)));
        // The throw comes before the store, so a failed body is not remembered and the next call
        // tries again. Decoration items behave differently: their failures are kept.
        if (!body)
            throw Error("The avatar body {0} could not be loaded", bodyPath);
        State().bodyTemplates[bodyPath] = body;
    }
    co_return MakeRig(*body, parent);
}

Task<Ref<Diz>> CreateBodyLocalAsync(std::string bodyPath, Ref<Node> parent)
{
    Ref<Template> body;
    if (const auto cached = State().bodyTemplates.find(bodyPath); cached != State().bodyTemplates.end())
        body = cached->second;
    if (!body) {
        // Built-in resources are read synchronously, so this variant works without an asset
        // handler.
        body = Resources::TryLoad<Template>(bodyPath);
        if (!body)
            throw Error("The avatar body {0} is not among the built-in resources", bodyPath);
        State().bodyTemplates[bodyPath] = body;
    }
    co_return MakeRig(*body, parent);
}

std::vector<std::string> GetEquipItemIds(const ::fashion::Coordinate& coordinate)
{
    std::vector<std::string> ids;
    const ::fashion::Wearing& wearing = coordinate.wearing();
    // Missing hair is filled with defaults here and not in ClothesIds, because torso rigs use that
    // list without default hair.
    if (wearing.front_hair().id().empty())
        ids.push_back(UserFashionModel::DefaultFashionItem(ItemType::FRONT_HAIR));
    if (wearing.back_hair().id().empty())
        ids.push_back(UserFashionModel::DefaultFashionItem(ItemType::BACK_HAIR));
    for (std::string& id : ClothesIds(coordinate))
        ids.push_back(std::move(id));
    return ids;
}

Task<std::vector<Ref<Template>>> LoadEquipItemsAsync(std::vector<std::string> ids, Ref<ItemWaiter> waiter)
{
    std::vector<Task<Ref<Template>>> loads;
    loads.reserve(ids.size());
    for (const std::string& id : ids)
        loads.push_back(FirstOrNull(waiter->LoadAsync(id)));
    std::vector<Ref<Template>> items;
    items.reserve(loads.size());
    // Results are collected in request order, with null for an item that did not load, so
    // `items[i]` belongs to `ids[i]`. CreateTorsoAsync depends on this pairing.
    for (const Task<Ref<Template>>& load : loads)
        items.push_back(co_await load);
    co_return items;
}

Task<Ref<Diz>> CreateSelfAsync(::fashion::Coordinate coordinate, std::vector<Color> pomletColors, Ref<Node> parent)
{
    const Ref<AssetHandler> assets = Assets();
    // The items are awaited in a statement of their own because the next one moves `coordinate`
    // away. Within a single call the order of arguments is unspecified, and the ids could be read
    // from an emptied outfit.
    std::vector<Ref<Template>> items =
        co_await LoadEquipItemsAsync(GetEquipItemIds(coordinate), Ref<ItemWaiter>(assets->SelfDurizodaItem()));
    co_return co_await CreateAsync(std::move(coordinate), std::move(items), std::move(pomletColors), parent);
}

Task<Ref<Diz>> CreateAsync(::fashion::Coordinate coordinate, std::vector<Color> pomletColors, Ref<Node> parent)
{
    const Ref<AssetHandler> assets = Assets();
    // The steps match CreateSelfAsync; the difference is the waiter that supplies the items.
    std::vector<Ref<Template>> items =
        co_await LoadEquipItemsAsync(GetEquipItemIds(coordinate), Ref<ItemWaiter>(assets->DurizodaItem()));
    co_return co_await CreateAsync(std::move(coordinate), std::move(items), std::move(pomletColors), parent);
}

Task<Ref<Diz>> CreateAsync(::fashion::Coordinate coordinate, std::vector<Ref<Template>> items,
                           std::vector<Color> pomletColors, Ref<Node> parent)
{
    const Ref<Diz> rig = co_await CreateBodyAsync(std::string(BodyAssetBundleName), parent);
    rig->SetColor(AvatarDef::ColorType::MAINPOMLET, pomletColors);
    // An item that did not load is skipped, so the avatar appears without it instead of failing as
    // a whole.
    for (const Ref<Template>& item : items)
        if (item)
            rig->AttachItem(WrapItem(*item, TemplateName(*item)));
    // The default top and bottoms may be among the items just attached, so these calls have to
    // follow the loop.
    rig->DetachTargetItem(UserFashionModel::DefaultFashionItem(ItemType::TOPS),
                          ExternalFashionFlag::k_HIDE_UNDER_WEAR_TOP);
    rig->DetachTargetItem(UserFashionModel::DefaultFashionItem(ItemType::BOTTOMS),
                          ExternalFashionFlag::k_HIDE_UNDER_WEAR_BTM);
    ApplyFaceOffsets(*rig, coordinate.face_adjust());
    // Colours come after the items, since SetColor looks up the worn item and does nothing when it
    // is not on the rig.
    SetOutfitColors(*rig, coordinate, pomletColors);
    co_return rig;
}

void SetOutfitColors(Diz& rig, const ::fashion::Coordinate& coordinate, const std::vector<Color>& pomletColors)
{
    rig.SetColor(AvatarDef::ColorType::MAINPOMLET, pomletColors);
    const ::fashion::Wearing& wearing = coordinate.wearing();
    using AvatarDef::ColorType;
    // Each part is coloured through the id of the item worn there. A part with no id, or whose
    // item is not attached, keeps its present colour.
    SetColor(rig, ColorType::BODY, wearing.shape().id(), coordinate.color(), coordinate.expandcolor());
    SetColor(rig, ColorType::EYE, wearing.eye().id(), coordinate.color(), coordinate.expandcolor());
    SetColor(rig, ColorType::EYEBROW, wearing.eyebrow().id(), coordinate.color(), coordinate.expandcolor());
    SetColor(rig, ColorType::MOUTH, wearing.mouth().id(), coordinate.color(), coordinate.expandcolor());
    SetColor(rig, ColorType::CHEEK, wearing.cheek().id(), coordinate.color(), coordinate.expandcolor());
}

bool IsFacialItem(std::string_view id, const ::fashion::Coordinate& coordinate)
{
    const ::fashion::Wearing& wearing = coordinate.wearing();
    for (const ::fashion::WearingItem* slot :
         {&wearing.shape(), &wearing.eye(), &wearing.eyebrow(), &wearing.nose(), &wearing.mouth(), &wearing.cheek()})
        if (!slot->id().empty() && slot->id() == id)
            return true;
    return false;
}

void SetColor(Diz& rig, AvatarDef::ColorType type, std::string_view id, const ::fashion::ColorInfo& normal,
              const ::fashion::ColorInfo& extra)
{
    const auto& worn = rig.AttachItemList();
    const auto item = std::ranges::find_if(worn, [&](const Ref<AvatarItem>& it) { return it->ItemId() == id; });
    if (id.empty() || item == worn.end())
        return;
    const Ref<Node> root = (*item)->RootObject();
    const Ref<ColorTransFlag> rules = root ? root->Get<ColorTransFlag>() : nullptr;
    // Items with palettes of their own take the index from `extra` and receive a whole palette;
    // others take it from `normal` and pass the index to the rig. With 3 palettes, index 2 picks
    // the last and 5 falls back to 0. An empty palette list would leave no entry for index 0, so a
    // multi-colour item needs at least one.
    if (rules && rules->MultiColor()) {
        const auto& palettes = rules->ColorSpecify();
        int index = IndexOf(extra, type);
        // The index comes from the wire: one outside the item's palettes falls back to the first.
        if (index < 0 || index >= static_cast<int>(palettes.size()))
            index = 0;
        rig.SetColor(type, palettes[static_cast<std::size_t>(index)]);
        return;
    }
    rig.SetColorIndex(type, IndexOf(normal, type));
}

Task<Ref<Diz>> CreateTorsoAsync(::fashion::Coordinate coordinate, Ref<Node> parent)
{
    // The ids are kept in a local of their own because the loop below needs them beside the loaded
    // items. The coroutine owns its copy of the outfit, so reading it after the waits is fine.
    const std::vector<std::string> ids = ClothesIds(coordinate);
    const std::vector<Ref<Template>> items =
        co_await LoadEquipItemsAsync(ids, Ref<ItemWaiter>(Assets()->DurizodaItem()));
    const Ref<Diz> rig = co_await CreateBodyLocalAsync(std::string(TorsoPath), parent);
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (items[i] && !IsFacialItem(ids[i], coordinate))
            rig->AttachItem(WrapItem(*items[i], ids[i]));
    // Inactive nodes are searched as well, so the animator is found even when its part of the rig
    // is switched off.
    if (const Ref<Animator> animator = rig->GetNode().GetInChildren<Animator>(Search::IncludeInactive))
        animator->SetEnabled(true);
    rig->PauseSpringBones();
    co_return rig;
}

Task<Ref<Diz>> CreateTorsoAsync(std::string path, std::vector<std::string> ids, Ref<Node> parent)
{
    const std::vector<Ref<Template>> items =
        co_await LoadEquipItemsAsync(ids, Ref<ItemWaiter>(Assets()->DurizodaItem()));
    // Every item named is wanted on this rig: one that is missing fails it before any body is made.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (!items[i])
            throw Error("The outfit item {0} could not be loaded", ids[i]);
    const Ref<Diz> rig = co_await CreateBodyLocalAsync(std::move(path), parent);
    // The ids are attached as given, with no defaults added and no face parts filtered out, unlike
    // in the outfit variant.
    for (std::size_t i = 0; i < ids.size(); ++i)
        rig->AttachItem(WrapItem(*items[i], ids[i]));
    // This variant leaves the animator off, so the rig keeps its pose until a caller enables it.
    if (const Ref<Animator> animator = rig->GetNode().GetInChildren<Animator>(Search::IncludeInactive))
        animator->SetEnabled(false);
    co_return rig;
}

} // namespace Verant::Pomlet::ZizIviriza
