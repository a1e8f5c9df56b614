/*
 * Runs the club hotel's guest room as a park room that is furnished from the member's stay.
 * PrepareRoom fetches the stay, downloads the assets, lays out the furniture and adds the player,
 * in an order where later steps use what earlier ones left. CreateCreature then gives the
 * ParkVoxHotelPlayer its staying creatures, and the touch methods at the end cover these as well
 * as the main creature. The stay is read through Detail each time, and HasRoom decides whether
 * there is a room at all; without one, a popup leads the member out to the front square.
 */
#include "app/park/hotel/room/ParkVoxHotelRoomHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/SpriteWaiter.h"
#include "app/core/ExternalUrl.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/CreatureDrag.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/CellMap.h"
#include "app/field/PotObject.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/ChatProtoConvertExtension.h"
#include "app/park/ParkLayouter.h"
#include "app/park/footer/ParkFooterLayerVox.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/park/hotel/room/ParkVoxHotelPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkCreatureCarry.h"
#include "app/park/room/ParkRoomEquipment.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomLooks.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/vox/ParkVoxAnimationLayer.h"
#include "app/park/vox/ParkVoxMapFlow.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "master/pomlet_master.pb.h"
#include "master/vox_hotel_master.pb.h"
#include "pomlet/pomlet.pb.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace Verant::Pomlet::Park {

namespace {

/// The layout's mark of a room that lets the interface be hidden.
constexpr std::string_view HideUiPosition = "HIDE_UI";

// Objects of type NONE are laid out in the room. Others, such as those typed for a time of day
// that PlayIslandItemBgm looks at, are kept in islandEquipItems but get no place.
bool Placed(const ::roadmap::IslandEquipItem& item)
{
    return item.object_type() == ::chat_gen1_enum::NONE;
}

} // namespace

// A dress-up uid that is not empty or a true showHotelAnimation is enough to have the entry
// animation played.
ParkVoxHotelRoomHandler::ParkVoxHotelRoomHandler(IAppHandlers& appHandlers, ParkRoomSetup setup,
                                                 std::string dressupPomletUid, bool showHotelAnimation)
    : ParkHandlerBase(appHandlers, std::move(setup)),
      dressupPomletUid(std::move(dressupPomletUid)),
      showHotelAnimation(showHotelAnimation)
{}

ParkVoxHotelRoomHandler::~ParkVoxHotelRoomHandler() = default;

std::vector<ZodOvodiActionType> ParkVoxHotelRoomHandler::ForbiddenTricks()
{
    using enum ZodOvodiActionType;
    return {VerEra, WordsBomb, Key, CupidArrow, Log};
}

// Null without a hotel service and also until a load of the stay has succeeded, so callers test
// the result before they use it.
Ref<ParkVoxHotelDetail> ParkVoxHotelRoomHandler::Detail() const
{
    return HotelService() ? HotelService()->GetHotelDetail() : nullptr;
}

bool ParkVoxHotelRoomHandler::HasRoom() const
{
    // A stay that could not be fetched, that has no room, or that has ended meanwhile (checked out in another window
    // while the member dressed a guest up) has no guest room: the member is told and goes out to the square.
    const Ref<ParkVoxHotelDetail> detail = Detail();
    return detail && detail->SelectRoomData && detail->CheckedIn;
}

Task<> ParkVoxHotelRoomHandler::Load(RoomData room, RoomData prev, std::optional<std::string> joinUpFriendMycode)
{
    TemporaryData().Remove(TemporaryKey::justBeforeRoomData);
    // Has to end before anything below: HasRoom reads the stay and the search reads
    // islandEquipItems, and both are filled by PrepareRoom during the load.
    co_await ParkHandlerBase::Load(std::move(room), std::move(prev), std::move(joinUpFriendMycode));
    // A room that could not be furnished has told the member so, and has no entrance to play.
    if (!HasRoom())
        co_return;
    // A room laid out for its view lets the member hide the interface, as such an island of the park does.
    if (std::ranges::any_of(islandEquipItems, [](const auto& item) { return item->position() == HideUiPosition; }))
        co_await Interface().SetupHideUIToggleLayer();
    // Reached only with a room, so a visit that found none does not count as having seen it.
    LocalData().SetValue(LocalSaveKey::ShowedVoxHotelRoom, true);
    // Not awaited, so Load ends while the animation still plays. CreateParkPlayer tests the same
    // condition, and the two have to be changed together.
    if (!dressupPomletUid.empty() || showHotelAnimation)
        PlayEntryAnimation().Forget();
}

void ParkVoxHotelRoomHandler::InitZodOvodiActionHandler()
{
    // The base call comes first because it sets up the handler that the forbidden actions are
    // given to. The handler may still be null, and then there is nothing to restrict.
    ParkHandlerBase::InitZodOvodiActionHandler();
    if (const Ref<ZodOvodiActionHandler>& tricks = GetZodOvodiActionHandler())
        tricks->SetForbiddenZodOvodiActionTypes(ForbiddenTricks());
}

void ParkVoxHotelRoomHandler::SetupChatRoomHandler(bool)
{
    // The guest room joins no chat room: what the player sends comes straight back to the player alone.
    ParkHandlerBase::SetupChatRoomHandler(true);
}

// The RoomData handed in is ignored, since the furniture comes from the stay.
Task<> ParkVoxHotelRoomHandler::PrepareRoom(RoomData)
{
    // The answer is dropped on purpose: HasRoom below covers a failed load together with a stay
    // that has no room or has ended.
    co_await HotelService()->LoadHotelDetail();
    const Ref<ParkVoxHotelDetail> detail = Detail();
    if (!HasRoom()) {
        // Not awaited, so that the load can finish while the popup is open. Returning here leaves
        // the room without furniture or player, which is why Load asks HasRoom again.
        OpenUnavailablePopup().Forget();
        co_return;
    }
    // Comes before the chosen room, food and music are read, because the notice for an expired
    // choice says that it was switched to the first one. The answer is kept for
    // PlayEntryAnimation, which shows that notice.
    isExpired = co_await detail->RoomDataExpirationCheck();
    islandEquipItems.clear();
    // Each entry points into the room's message and carries that message's holder, so the items
    // are not copied and the message stays alive as long as the list does.
    for (const ::roadmap::IslandEquipItem& item : detail->SelectRoomData->island_json().equip_items())
        islandEquipItems.push_back(Ref<const ::roadmap::IslandEquipItem>(&item, detail->SelectRoomData.Holder()));
    Equipment().RebuildAreaDoors(islandEquipItems);
    // The room is as wide as its room type's layout, not the park's island it has none of.
    ApplyScreenType(islandEquipItems);

    // One list gathers the avatar's outfit, the furniture and the clothes of the main and the
    // staying creatures, so that a single request covers them before the room is built.
    std::vector<std::string> downloads;
    std::set<std::string> seen;
    // Skips empty ids and repeats and keeps the order of first sight: "a", "", "b", "a" leaves
    // "a", "b".
    const auto add = [&](const std::string& id) {
        if (!id.empty() && seen.insert(id).second)
            downloads.push_back(id);
    };
    // An account with no outfit, or with an empty first entry, adds nothing here and the rest is
    // still downloaded.
    if (const auto coordinates = UserModel().Fashions().Coordinates(); !coordinates.empty() && coordinates.front())
        for (const std::string& id : FashionProtoExteinsion::ToIds(coordinates.front()->wearing()))
            add(id);
    for (const auto& item : islandEquipItems)
        add(item->item_id());
    if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty())
        for (const auto& worn : main->WearingItems())
            add(worn.id());
    for (const auto& info : detail->SelectPomletInfos())
        for (const auto& worn : info->wearing_items())
            add(worn.id());
    co_await Setup().itemAssetsDownloadRequest(downloads);

    PotLayouter::Entries placed;
    for (const auto& item : islandEquipItems)
        if (Placed(*item))
            placed.push_back(ChatProtoConvertExtension::Convert(*item));
    co_await Layouter()->CreateSelfAsync(std::move(placed));
    InitClickableObjects();
    // A second request, because these ids come from the layouter after it has taken in the placed
    // items. It ends before the virtual characters are made.
    co_await Setup().itemAssetsDownloadRequest(Layouter()->GetExtensionResources());
    co_await Layouter()->CreateVirtualCharacters();
    // Searches the laid-out objects for the serving one, so it cannot run before the layouter is
    // done.
    ShowHotelFood();
    if (const Ref<ParkAreaStateObjectHandler>& lying = GetAreaStateObjectHandler())
        for (const Ref<PotObject>& object : GetIslandObjects())
            if (object && object->GetRectHolders())
                lying->AddPotObjectRectHolders(*object->GetRectHolders());
    PlayIslandItemBgm(islandEquipItems);
    // The player comes after the layout, since the staying creatures are put on random valid cells
    // of the map and the furniture has to be on it by then.
    co_await Players().AddSelf(nullptr);
    // The guest room has no care: the main creature's record is the hotel's too.
    if (const Ref<ParkPlayer>& self = Players().Self(); self && self->Pomlet())
        self->Pomlet()->isHotel = true;
}

void ParkVoxHotelRoomHandler::ShowHotelFood()
{
    const Ref<ParkVoxHotelDetail> detail = Detail();
    // No food, a food without an id or a room that names no serving object shows nothing.
    // SelectRoomData is read without a test of its own; that relies on PrepareRoom having passed
    // HasRoom before the call.
    if (!detail || !detail->SelectFoodData || detail->SelectFoodData->item_id().empty() ||
        detail->SelectRoomData->food_item_id().empty())
        return;
    const auto objects = GetIslandObjects();
    // The room names its serving object by item id. If several objects share that id, the first
    // one found gets the food.
    const auto table = std::ranges::find_if(objects, [&](const Ref<PotObject>& object) {
        return object && object->ItemId() == detail->SelectRoomData->food_item_id();
    });
    if (table == objects.end())
        return;
    const Ref<SpriteRenderer> renderer = (*table)->GetNode().GetInChildren<SpriteRenderer>();
    if (!renderer)
        return;
    // The serving object's first renderer is its plate: the food is put into it and raised to stand on the object,
    // and goes with it.
    RoomSubscriptions().Add(
        GetAssetHandler()
            .Sprite()
            .LoadIconAsync(IconType::TrimmedFood, IconSize::L, detail->SelectFoodData->item_id(), "")
            .Subscribe(this, [this, renderer = Weak<SpriteRenderer>(renderer)](const Ref<Sprite>& food) {
                // The icon may arrive after the object is gone. The weak reference keeps the
                // pending load from holding the renderer, and the late answer is then dropped.
                const Ref<SpriteRenderer> plate = renderer.Lock();
                if (!food || !plate)
                    return;
                plate->SetSprite(food);
                Node& dish = plate->GetNode();
                // Measured after SetSprite, so the height is that of the food and not of the
                // sprite it replaced.
                const std::optional<Rect> bounds = plate->WorldBounds();
                const Vec3 at = dish.LocalPosition();
                // Raised by half the height. A dish at 1.0 whose sprite is 0.5 high moves to 1.25,
                // and one without bounds stays where it is.
                dish.SetLocalPosition({at.x, at.y + (bounds ? bounds->height / 2 : 0.0f), at.z});
                hotelFood = Ref<Node>(&dish);
            }));
}

void ParkVoxHotelRoomHandler::PlayIslandItemBgm(const std::vector<Ref<const ::roadmap::IslandEquipItem>>& items)
{
    const auto time = TimeUtility::GetDayOrNight(false, 6, 17);
    std::vector<std::string> environment;
    // An item typed NONE sounds at all times, and one typed for a time of day only while that time
    // is the current one. By day, for example, a night item is left out. The position has to carry
    // the environment mark in either case.
    for (const auto& item : items)
        if ((item->object_type() == ::chat_gen1_enum::NONE || item->object_type() == time) &&
            item->position() == "ISLAND_SOUND_ENVIRONMENT")
            environment.push_back(item->item_id());
    // The music is the one chosen for the stay and not an item of the layout, which supplies just
    // the environment sounds. Without a choice no music is started here.
    if (const Ref<ParkVoxHotelDetail> detail = Detail(); detail && detail->SelectBgmItemData)
        GetSoundHandler().PlayIslandBgmItem(detail->SelectBgmItemData->ItemId);
    GetSoundHandler().PlayIslandEnvironmentalItem(environment);
}

Ref<ParkPlayer> ParkVoxHotelRoomHandler::CreateParkPlayer(bool self, std::string mycode, bool)
{
    // Made before mycode is moved into the player below.
    ParkPlayerServices services = CreatePlayerServices(mycode);
    // The guest room has no care of its own.
    services.playShowerEffect = {};
    services.playFeedAction = {};
    services.playExcreteVerera = {};
    // The third argument is true in just those cases in which Load plays the entry animation.
    const auto player = Make<ParkVoxHotelPlayer>(self, std::move(mycode),
                                                 showHotelAnimation || !dressupPomletUid.empty(), std::move(services));
    // Set for every entrance: an empty uid makes Show take its ordinary path.
    player->SetReturnDressup(dressupPomletUid);
    return player;
}

Task<> ParkVoxHotelRoomHandler::CreateCreature(std::string mycode, IslandHom::CreateParameter homParameter,
                                               IslandPomlet::CreateParameter pomletParameter)
{
    // The guest room builds creatures for the member's own account alone.
    if (mycode != UserModel().Account().Mycode())
        co_return;
    // mycode is copied and not moved here, because the lookup below still needs it.
    co_await ParkHandlerBase::CreateCreature(mycode, std::move(homParameter), std::move(pomletParameter));
    // The lookup gives null for a missing player or one of another class, and then no staying
    // creatures are made.
    if (const Ref<ParkVoxHotelPlayer> player = Players().Get(mycode).As<ParkVoxHotelPlayer>())
        co_await player->SetupHotelCreature(CreateSelfHotelPomletParameters(), CreatureScale(),
                                            Master().Item().AccessoryBackTest(), PotMap(), GetScreenType());
}

std::vector<IslandPomlet::CreateParameter> ParkVoxHotelRoomHandler::CreateSelfHotelPomletParameters()
{
    std::vector<IslandPomlet::CreateParameter> parameters;
    const Ref<ParkVoxHotelDetail> detail = Detail();
    if (!detail)
        return parameters;
    for (const auto& info : detail->SelectPomletInfos()) {
        // A creature that the account no longer has is skipped, so the result can be shorter than
        // the stay's list.
        const Ref<PomletProperty> pomlet = UserModel().Account().GetPomletProperty(info->pomlet_uid());
        if (!pomlet)
            continue;
        IslandPomlet::CreateParameter parameter = ParkRoomLooks::OwnPomlet(*pomlet);
        // The three body colours are replaced as a set. With fewer than three in the record, those
        // from OwnPomlet stand.
        if (pomlet->Colors().size() >= 3)
            parameter.colors = BodyColors{pomlet->Colors()[0], pomlet->Colors()[1], pomlet->Colors()[2]};
        parameter.position = glm::ivec2(PotMap().GetRandomValidCellWide(GetScreenType(), {}).Position());
        parameter.direction =
            Random::Shared().Range(0, 2) == 0 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
        parameter.self = true;
        parameter.satiation = pomlet->FeedInfo().satiation();
        parameter.pomletSizeInfo = pomlet->SizeInfo().size();
        parameter.level = pomlet->ExpInfo().level();
        // pomletSizeInfo above is the creature's own record, while this size belongs to its
        // species. An unknown species leaves the parameter's default.
        if (const auto species = Master().Pomlet().GetOrDefault(pomlet->PomletId()))
            parameter.pomletSize = static_cast<PomletSize>(species->size());
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

std::vector<Ref<ParkPomlet>> ParkVoxHotelRoomHandler::HotelPomlets() const
{
    // The answer is a copy, empty when there is no player yet or it is not the hotel's kind, so
    // callers need no null test for the list.
    const Ref<ParkVoxHotelPlayer> player = Players().Self().As<ParkVoxHotelPlayer>();
    return player ? player->HotelPomlets() : std::vector<Ref<ParkPomlet>>();
}

Task<> ParkVoxHotelRoomHandler::PlayEntryAnimation()
{
    const auto layer = co_await LayerHandler().AddLayerAsync<ParkVoxAnimationLayer>(
        LayerType::Front, SubLayerType::ParkVoxAnimationLayer);
    if (!layer)
        co_return;
    const Ref<ParkVoxHotelDetail> detail = Detail();
    // The name is set between wave marks: a room called Suite reads 〜Suite〜. Without a room the
    // marks stand around an empty name.
    layer->SetName(
        Localize("DARED IVEV UZIV"), Localize("ゲストルーム"),
        Localize("〜{0}〜", detail && detail->SelectRoomData ? detail->SelectRoomData->name() : std::string()));
    co_await layer->PlayAnimations(false, false, false, true, {});
    entryFinished = true;
    // Waits for the animation to end, since both are put on the front layer and the notice would
    // otherwise meet it there.
    if (isExpired)
        co_await OpenExpiredPopup();
}

Task<> ParkVoxHotelRoomHandler::OpenExpiredPopup()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(
        Localize("期間限定ルームもしくはフード、<br>BGMの選択可能期間が終了したため<br>No1.のものに切り"
                 "替わりました。"),
        {});
}

Task<> ParkVoxHotelRoomHandler::OpenUnavailablePopup()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // The way out hangs on the popup's callback, so the member stays in the unfurnished room until
    // the popup is answered.
    popup->SetupNotifyOnly(Localize("ゲストルームをご用意できませんでした"),
                           {this, [this] {
                                if (const Ref<ParkVoxHotelServiceHandler>& hotel = HotelService())
                                    hotel->MoveHotelFront();
                            }});
}

Task<Ref<ParkHeaderLayerBase>> ParkVoxHotelRoomHandler::CreateParkHeader(bool)
{
    const auto top =
        co_await LayerHandler().AddLayerAsync<ParkHeaderLayerVox>(LayerType::Back, SubLayerType::ParkHeaderVox);
    top->Setup({this, [this] { OpenGoHomePopup(); }}, {this, [this] { OpenTreasureHuntLayer(); }}, false,
               Weak<IGetParkHandlers>(this));
    const Ref<ParkVoxHotelDetail> detail = Detail();
    // The name is read once, when the header is made, so the stay has to be loaded by then.
    top->SetupHeader(
        {this, [this] { OpenMapPopup(); }}, Localize("ゲストルーム"),
        Localize("〜{0}〜", detail && detail->SelectRoomData ? detail->SelectRoomData->name() : std::string()));
    co_return top;
}

Task<Ref<ParkFooterLayerBase>>
ParkVoxHotelRoomHandler::CreateParkFooter(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                          std::vector<Ref<const ::system_::MessageTemplate>> templates, bool)
{
    const auto footer =
        co_await LayerHandler().AddLayerAsync<ParkFooterLayerVox>(LayerType::Back, SubLayerType::ParkFooterVox);
    ParkFooterSetup setup = Interface().FooterSetup(std::move(spells), std::move(templates));
    // Overrides whatever FooterSetup chose, and has to be set before the footer takes the setup.
    setup.hideKey = false;
    footer->Setup(setup);
    // The footer takes its colour from the first item that has one. With colours "", "c2", "c5" it
    // is "c2"; with none it keeps its own look.
    const auto coloured =
        std::ranges::find_if(islandEquipItems, [](const auto& item) { return !item->color_id().empty(); });
    if (coloured != islandEquipItems.end())
        footer->SetColor((*coloured)->color_id());
    co_return footer;
}

void ParkVoxHotelRoomHandler::OpenHelpPopup()
{
    OpenHelpPopupAsync().Forget();
}

Task<> ParkVoxHotelRoomHandler::OpenHelpPopupAsync()
{
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    if (page)
        co_await page->Setup(ExternalUrlPage::VoxMapHelp, false, {}, {});
}

void ParkVoxHotelRoomHandler::OpenMapPopup()
{
    // No current area is given, as the player is in the guest room and not in one of the park's
    // areas. Choosing an area on the map leads on to OpenMoveConfirmPopup.
    ParkVoxMapFlow::OpenMapPopup(Ref<ParkHandlerBase>(this), {.hotelMap = true, .currentAreaId = std::nullopt},
                                 {this, [this] { OpenHelpPopup(); }},
                                 {this, [this](std::string areaId) { OpenMoveConfirmPopup(std::move(areaId)); }})
        .Forget();
}

void ParkVoxHotelRoomHandler::OpenMoveConfirmPopup(std::string areaId)
{
    // The chosen area is entered by the default gate. The front square is named as the area for an
    // expired membership, the same place MoveHotelFront goes to.
    ParkVoxMapFlow::OpenMoveConfirmPopup(Ref<ParkHandlerBase>(this), std::move(areaId),
                                         {.gateId = std::string(ParkDefines::ParkDefaultGateId),
                                          .expiredAreaId = std::string(ParkDefines::ParkHotelFrontSquareAreaId),
                                          .currentAreaId = {}})
        .Forget();
}

ParkDressupData ParkVoxHotelRoomHandler::GetDressupData() const
{
    return {.IsHotel = true};
}

Ref<ParkPomlet> ParkVoxHotelRoomHandler::GetHitPomlet(Vec2 screenPoint) const
{
    const Ref<ParkPlayer>& self = Players().Self();
    if (!MainCamera() || !self)
        return nullptr;
    // The main creature is tried first, so it wins over a staying one at the same point whatever
    // their sort orders.
    if (const Ref<ParkPomlet> main = self->Pomlet(); main && main->IsHit(*MainCamera(), screenPoint))
        return main;
    const auto* hotel = dynamic_cast<const ParkVoxHotelPlayer*>(self.Get());
    if (!hotel)
        return nullptr;
    // A copy, so that sorting does not reorder the player's own list.
    std::vector<Ref<ParkPomlet>> staying = hotel->HotelPomlets();
    // Highest sort order first, with ties in list order: 3, 7, 7 is tried as 7, 7, 3, and the
    // first hit wins.
    std::ranges::stable_sort(staying, std::greater{},
                             [](const Ref<ParkPomlet>& pomlet) { return pomlet->SortOrder(); });
    for (const Ref<ParkPomlet>& pomlet : staying)
        if (pomlet && pomlet->IsHit(*MainCamera(), screenPoint))
            return pomlet;
    return nullptr;
}

Ref<ParkPlayer> ParkVoxHotelRoomHandler::GetOwner(const ParkPomlet& pomlet) const
{
    for (const Ref<ParkPlayer>& player : Players()) {
        // Compares addresses and not uids, so only the very object on show finds its owner. A
        // creature that belongs to nobody here gives null.
        if (player->Pomlet().Get() == &pomlet)
            return player;
        if (const auto* hotel = dynamic_cast<const ParkVoxHotelPlayer*>(player.Get()))
            if (std::ranges::any_of(hotel->HotelPomlets(),
                                    [&](const Ref<ParkPomlet>& each) { return each.Get() == &pomlet; }))
                return player;
    }
    return nullptr;
}

bool ParkVoxHotelRoomHandler::OnCreatureScrollStarted(Vec2 screenPoint)
{
    const Ref<ParkPlayer>& self = Players().Self();
    if (!self || !MainCamera() || !self->Ready())
        return false;
    const Ref<PotCellObject> hit = self->TryGetHitParentCreature(*MainCamera(), screenPoint);
    if (!hit)
        return false;
    // At most one of the two pointers is set, as IsPomlet decides which cast is tried.
    auto* pomlet = hit->IsPomlet() ? dynamic_cast<IslandPomlet*>(hit.Get()) : nullptr;
    auto* hom = hit->IsPomlet() ? nullptr : dynamic_cast<IslandHom*>(hit.Get());
    // Only the start method of the matching kind runs, because these methods already act on the
    // lift. An object that is neither kind is refused.
    if ((pomlet && !PomletScrollStart(*pomlet)) || (hom && !HomScrollStart(*hom)) || (!pomlet && !hom))
        return false;
    // Lifted only after the start method has agreed. The true that follows tells the caller that
    // the scroll was taken up.
    Carry().Lift(hit);
    return true;
}

bool ParkVoxHotelRoomHandler::PomletScrollStart(IslandPomlet& pomlet)
{
    const Ref<ZodOvodiActionHandler>& tricks = GetZodOvodiActionHandler();
    // Self is dereferenced without a test here and in HomScrollStart; OnCreatureScrollStarted has
    // made sure of it. Without an action handler nothing is vetoed.
    if (tricks && !tricks->CanLiftPomlet(*Players().Self()))
        return false;
    if (!pomlet.Agent() || !pomlet.Agent()->Operable())
        return false;
    // A creature in the avatar's arms is carried as it is held.
    const auto attach = static_cast<int>(pomlet.AttachType());
    // The range includes both ends: 1 and 19 return at once, while 0 and 20 go on to TakePomletUp,
    // whose answer then decides.
    if (attach >= 1 && attach <= 19)
        return true;
    return CreatureDrag::TakePomletUp(pomlet);
}

bool ParkVoxHotelRoomHandler::HomScrollStart(IslandHom& hom)
{
    const Ref<ZodOvodiActionHandler>& tricks = GetZodOvodiActionHandler();
    if (tricks && !tricks->CanLiftHom(*Players().Self()))
        return false;
    if (!hom.Agent() || !hom.Agent()->Operable())
        return false;
    // Sent after both refusals above, so that no lift is announced that does not happen.
    Messages().LiftCreature(ParkDefines::ParkOperationCreatureType::Diz, false);
    if (tricks)
        tricks->OnLiftHom(*Players().Self());
    return true;
}

} // namespace Verant::Pomlet::Park
