/*
 * Runs the care of the tutorial's creature: it opens the record and the food list, sends feeding,
 * washing and potty to the server and passes the answers on to the lesson. SetPomlet chooses the
 * screen, and the screens' buttons lead back into the methods here. Foods are gathered by OnFeed
 * while the creature eats and sent together by OnCareFeed, which the shop, the item detail and the
 * color checker also await before they open. Open screens are looked up anew at each use, because
 * they may close during any await.
 */
#include "app/tutorial/TutorialBioRecordHandler.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPopupLayer.h"
#include "app/care/CareHandler.h"
#include "app/care/OthersPomletBioRecordLayer.h"
#include "app/care/feedshop/FeedShopHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/creatures/IslandPomlet.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletLevelMasterRepository.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/tutorial/TutorialFoodListMenuLayer.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "engine/core/Shared.h"

#include "care/care.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"
#include "pomlet/pomlet.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr std::string_view TextPath = "App/Scripts/Scene/Tutorial/TutorialBioRecordHandler";

// The source text and the path both go into the lookup, so a changed literal needs a matching
// entry under this path.
std::string Localized(std::string_view source)
{
    return LocalizeManager::Instance().GetFromPath(source, TextPath);
}

} // namespace

// The base class gets a copy of the setting and the member takes the original. This order holds
// because C++ initializes bases before members, so the setting has not been moved from when the
// base reads it.
TutorialBioRecordHandler::TutorialBioRecordHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                                                   GetHitPomlet getHitPomlet, GetOwnerDataFunction getOwnerData,
                                                   Setting given)
    : BioRecordHandler(appHandlers, soundHandler, std::move(getHitPomlet), {}, std::move(getOwnerData), given),
      setting(std::move(given))
{
    feedShopHandler = Make<FeedShopHandler>(appHandlers);
    feedShopHandler->SetFeedItemRefreshCallback({this, [this] { RefreshFeedList(); }});
}

TutorialBioRecordHandler::~TutorialBioRecordHandler() = default;

// The list is asked for from the layer handler each time and never stored, so an empty result is
// the normal sign that it is not open.
Ref<TutorialFoodListMenuLayer> TutorialBioRecordHandler::TutorialFoodList() const
{
    return LayerHandler().GetLayer<TutorialFoodListMenuLayer>(LayerType::Middle, SubLayerType::TutorialFoodListMenu);
}

// The record

void TutorialBioRecordHandler::SetPomlet(Ref<IslandPomlet> pomlet)
{
    // Read before the base call, so that the choice below rests on what was open when the creature
    // was set.
    const bool foodListOpen = static_cast<bool>(TutorialFoodList());
    // The tutorial opens its own screens below, in place of those that the island's record opens.
    BioRecordHandlerBase::SetPomlet(pomlet); // NOLINT(bugprone-parent-virtual-call)
    if (!pomlet)
        return;
    // OpenFoodMenu returns at once while a food list is still there, so this branch makes a new
    // one only if the old one is gone by then. With no creature nothing is opened at all.
    if (!pomlet->Self())
        OpenOthersPomletBioRecord();
    else if (foodListOpen)
        OpenFoodMenu().Forget();
    else
        OpenMyPomletBioRecord();
}

void TutorialBioRecordHandler::OnGestureLayerTapped(Vec2 screen)
{
    if (HitPomlet(screen))
        BioRecordHandler::OnGestureLayerTapped(screen);
}

void TutorialBioRecordHandler::UpdatePomletData(IslandPomlet& pomlet)
{
    // Only the player's own creature is ever shown here; another keeps the record as it was.
    if (!pomlet.Self())
        return;
    const IUserAccountModel& account = UserModel().Account();
    const Ref<PomletProperty> property = account.GetPomletProperty(pomlet.PomletUid());
    if (!property)
        return;
    const auto species = Master().Pomlet().GetOrDefault(pomlet.PomletId());
    const auto change = account.GetPomletExpChange(pomlet.PomletUid());
    // A new object replaces the old one instead of being changed in place, so a screen that still
    // holds the former data keeps it unchanged.
    selectedPomletData =
        Make<BioRecordPomletData>(*property, species.Get(), GetOwnerData(pomlet), Master().PomletLevel(), change.Get());
}

void TutorialBioRecordHandler::OpenMyPomletBioRecord()
{
    OpenMyPomletBioRecordAsync().Forget();
}

Task<> TutorialBioRecordHandler::OpenMyPomletBioRecordAsync()
{
    // Tested before the await: a record that is already open is not opened twice, and Setup below
    // needs the data.
    if (IsBioRecordOpen() || !SelectedPomlet() || !selectedPomletData)
        co_return;
    const Ref<BioRecordLayer> layer =
        co_await LayerHandler().AddLayerAsync<BioRecordLayer>(LayerType::Middle, SubLayerType::BioRecordLayer);
    // Record() finds the layer through this weak reference. Without it the lesson's setters would
    // do nothing and the arrow positions would be zero.
    bioRecordLayer = layer;
    layer->Setup(
        selectedPomletData,
        BioRecordLayer::Actions{
            .onFeed = {this, [this] { OpenFoodMenu().Forget(); }},
            .onWash = {this, [this] { OnCareShower(); }},
            .onPotty = {this, [this] { OnCarePotty(); }},
            .onClose = {this,
                        [this] {
                            // Only the gesture layer is removed here; CloseBioRecord is the call
                            // that takes the record and the food list away as well.
                            LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::Gesture}).Forget();
                        }},
            .onFashion = {this, [this] { OnClickFashionButton(); }},
            .onCage = {this, [this] { OnClickCageButton(); }},
            .onEdit = {this, [this] { OnClickEditButton(); }},
        },
        Master().Setting().EnablePomletLevel(), nullptr, false);
    // The lesson may ask for the tutorial mode before any record exists, so the remembered flag is
    // applied to each record as it opens.
    if (tutorialMode)
        layer->SetTutorialMode();
}

void TutorialBioRecordHandler::OpenOthersPomletBioRecord()
{
    OpenOthersPomletBioRecordAsync().Forget();
}

Task<> TutorialBioRecordHandler::OpenOthersPomletBioRecordAsync()
{
    if (!selectedPomletData)
        co_return;
    const Ref<OthersPomletBioRecordLayer> layer = co_await LayerHandler().AddLayerAsync<OthersPomletBioRecordLayer>(
        LayerType::Middle, SubLayerType::OthersPomletBioRecordLayer);
    layer->Setup(
        selectedPomletData,
        OthersPomletBioRecordLayer::Actions{
            .onEject = {this, [this] { ShowPopup(Localized("違う飼い主さんに受け渡しますか？")).Forget(); }},
            .onReport = {this,
                         [this] {
                             ShowPopup(
                                 Localized("ポムレットがいる事を\nお知らせしますか？\n\n<size=24>※メッセージは自動で"
                                           "送信されます</size>"))
                                 .Forget();
                         }},
            .onIsland = {this,
                         [this] { ShowPopup(Localized("このポムレットの元いた\nアイランドを覗いてみる？")).Forget(); }},
            .onClose = {this,
                        [this] {
                            LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::Gesture}).Forget();
                        }},
        },
        Master().Setting().EnablePomletLevel(), nullptr);
}

// The text is taken by value because the callers pass a temporary and do not wait: the coroutine
// still needs the text after the layer has been added, when the temporary is gone.
Task<> TutorialBioRecordHandler::ShowPopup(std::string text)
{
    // The tutorial's creature is the player's own: these questions only tell.
    const Ref<BioRecordPopupLayer> popup = co_await LayerHandler().AddLayerAsync<BioRecordPopupLayer>(
        LayerType::Middle, SubLayerType::BioRecordPopupLayer);
    popup->Setup(text, {});
}

// The food list

FoodList TutorialBioRecordHandler::GetFoodMenuDataList() const
{
    FoodList list;
    for (const Ref<const ::item::UserItem>& item : UserModel().Own().Items()) {
        // An item without a master row is skipped, so the row can be read without a further test
        // by whoever gets the list.
        const auto row = Master().Item().GetOrDefault(item->id());
        if (!row || row->type() != ::item_type_enum::FOOD || item->id() != TutorialFoodId)
            continue;
        // The effect is a part of the item's message and not an object of its own, so its
        // reference is tied to the item's holder.
        const Ref<const ::item::FeedEffectData> effect(&item->effect(), item.Holder());
        list.emplace_back(item->id(), ClientFoodData{row, effect, item->stock(), false});
    }
    return list;
}

void TutorialBioRecordHandler::RefreshFeedList()
{
    // The stock shown comes straight from the user model; foods given but not yet sent are not
    // taken off here, as they are in OnFeed.
    if (const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList())
        list->UpdateFoodList(GetFoodMenuDataList(), false);
}

Task<> TutorialBioRecordHandler::OpenFoodMenu()
{
    if (TutorialFoodList() || !selectedPomletData)
        co_return;
    // This reference keeps the data alive over the awaits below, even if UpdatePomletData puts
    // another object in the member meanwhile.
    const Ref<BioRecordPomletData> data = selectedPomletData;
    if (const Ref<BioRecordLayer> record = Record())
        record->FadeOut();
    const Ref<TutorialFoodListMenuLayer> menu = co_await LayerHandler().AddLayerAsync<TutorialFoodListMenuLayer>(
        LayerType::Middle, SubLayerType::TutorialFoodListMenu);
    menu->SetTutorial();
    // The record is looked up again because it may have closed while the list was being added.
    if (const Ref<BioRecordLayer> record = Record())
        record->CloseDetail();
    // Undoes the fade-out from above once the close button of the list is tapped; it does nothing
    // if the record is gone.
    const auto fadeInRecord = [this] {
        if (const Ref<BioRecordLayer> record = Record())
            record->FadeIn();
    };
    co_await menu->SetUp(
        *data, GetFoodMenuDataList(),
        FoodListMenuBase::Actions{
            .onFeed = {this, [this](const std::string& itemId,
                                    const Ref<const ::item::FeedEffectData>& effect) { OnFeed(itemId, effect); }},
            .itemDetailAction = {this, [this](const std::string& itemId) { OpenItemDetail(itemId).Forget(); }},
            .onClose = {this, [this] { OnCareFeed(false).Forget(); }},
            .onFoodShopOpen = {this, [this](FoodTabType) { OpenFeedShop().Forget(); }},
            .onWashButtonTapped = {this, [this] { OnCareShower(); }},
            .onPottyButtonTapped = {this, [this] { OnCarePotty(); }},
            .onColorCheckerOpen = {this, [this] { OpenColorChecker().Forget(); }},
            .onSizeCheckerOpen = {this, [this] { OpenSizeChecker(); }},
            .onCloseButtonTapped = {this, fadeInRecord},
        },
        FoodTabType::Normal,
        FoodListHandlers{.layerHandler = &LayerHandler(), .islandFeedingController = setting.islandFeedingController},
        nullptr);
    // The cells are made by the set-up; only now can the foods alone be handed out.
    menu->SetFeedOnly();
    // Told last, when the cells exist and only the foods can be used, so the lesson can ask for
    // arrow positions right away.
    if (onOpenFoodList)
        onOpenFoodList();
}

// Gives the stock in the user model, or 0 for an item the player does not own. Foods waiting in
// feedItemList are still counted in it.
int TutorialBioRecordHandler::StockOf(const std::string& itemId) const
{
    for (const Ref<const ::item::UserItem>& item : UserModel().Own().Items())
        if (item->id() == itemId)
            return item->stock();
    return 0;
}

// Adds one food to the waiting batch, shows its effect on the list at once and starts the eating
// if none is under way. Nothing is sent from here; OnCareFeed does that when the eating reports
// back or the player goes to another screen.
void TutorialBioRecordHandler::OnFeed(const std::string& itemId, Ref<const ::item::FeedEffectData> effect)
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    const auto row = Master().Item().GetOrDefault(itemId);
    if (!pomlet || !row)
        return;
    // Remembered apart from the selection, so that the batch goes to the creature that was fed
    // even if another is selected before it is sent.
    feedingPomlet = pomlet;
    feedItemList.push_back(ClientFoodData{row, effect, 0, false});
    const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList();
    // Foretells the satiation from the last known value and every waiting food, the new one
    // included. From 60, with foods that add 20 each, the first gives 80 and the button stays; the
    // second gives 100, which is above 99, and the button goes off. Exactly 99 still leaves it on.
    int satiation = selectedPomletData ? selectedPomletData->Satiation() : 0;
    for (const ClientFoodData& food : feedItemList)
        satiation += food.itemMst->add_satiation();
    if (list && satiation > FullSatiation)
        list->SetFeedButtonInteractable(false);
    if (list) {
        list->PlayFeedAnimation(itemId);
        // The model's stock does not know of the waiting foods, so they are taken off for display:
        // with 5 in stock and two of this food waiting, the cell shows 3.
        const auto given =
            std::ranges::count_if(feedItemList, [&](const auto& food) { return food.itemMst->id() == itemId; });
        list->UpdateFeedItemStock(itemId, StockOf(itemId) - static_cast<int>(given));
    }
    // The first food of a batch starts the eating; the call follows it with every food given meanwhile.
    if (playingFeedAction)
        return;
    // Set before the action starts: should it report back at once, OnCareFeed clears the flag, and
    // setting it afterwards would leave it on with no eating under way.
    playingFeedAction = true;
    setting.playFeedAction(pomlet, std::move(effect), {this, [this](bool forceQuit) { return OnCareFeed(forceQuit); }},
                           false);
}

// Called when the eating ends and also before other screens open, so it often finds nothing
// waiting and returns without a call to the server. The flag is cleared even then, so that the
// next food starts a new eating.
Task<> TutorialBioRecordHandler::OnCareFeed(bool /*forceQuit*/)
{
    playingFeedAction = false;
    const Ref<IslandPomlet> pomlet = feedingPomlet.Lock();
    const Ref<CareHandler> care = setting.careHandler.Lock();
    if (feedItemList.empty() || !pomlet || !care)
        co_return;
    // The ids are copied out because the list is emptied before the call. A food given twice
    // appears twice, in the order given.
    std::vector<std::string> ids;
    ids.reserve(feedItemList.size());
    for (const ClientFoodData& food : feedItemList)
        ids.push_back(food.itemMst->id());
    // Emptied before the await, so that a second call made meanwhile finds nothing to send and no
    // food is sent twice.
    feedItemList.clear();
    const auto reply = co_await care->CareFeed(pomlet->PomletUid(), std::move(ids), CareTarget::Self);
    // The eating effects are taken off whether or not the call succeeded, so this has to stay
    // above the test of the reply.
    for (const PomletDecorationType type :
         {PomletDecorationType::Feed, PomletDecorationType::NewYearFeed, PomletDecorationType::MysteryFeed})
        pomlet->SetDecorationEffect(false, type);
    const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList();
    if (list)
        list->SetFeedButtonInteractable(true);
    // A failed call has been told by the request pipeline: the foods stay with the player, who may give them again.
    if (!reply) {
        // The batch is empty by now, so the redraw puts back the counts that OnFeed had taken off
        // for display.
        RefreshFeedList();
        co_return;
    }
    // The stored data is kept up even when the list has closed: the next food list is set up from
    // it, and OnFeed starts its sum from this satiation.
    if (selectedPomletData) {
        selectedPomletData->SetSatiation(reply->feed_info().satiation());
        selectedPomletData->SetSmell(reply->smell_info().smell());
    }
    if (list) {
        list->UpdateSatiationGauge(reply->feed_info().satiation());
        list->UpdateSmellGauge(reply->smell_info().smell());
        // The quantities in the answer replace the counts that OnFeed had worked out for display.
        for (const ::common::ItemWithQty& left : reply->feed_item_list())
            list->UpdateFeedItemStock(left.item_id(), left.qty());
    }
    feedingPomlet = nullptr;
    setting.onCareFeed(pomlet, false, -1, -1, reply->mystery_feed_item_id(), false);
}

void TutorialBioRecordHandler::OnCareShower()
{
    OnCareShowerAsync().Forget();
}

Task<> TutorialBioRecordHandler::OnCareShowerAsync()
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    // The setting holds the care handler weakly; this strong reference keeps it alive until the
    // answer is in.
    const Ref<CareHandler> care = setting.careHandler.Lock();
    if (!pomlet || !care)
        co_return;
    const auto reply = co_await care->CareShower(pomlet->PomletUid(), CareTarget::Self);
    // Without an answer the wash button stays, so that the player can try again.
    if (!reply)
        co_return;
    // Stored even when no food list is open, so that the next one starts with the new smell.
    if (selectedPomletData)
        selectedPomletData->SetSmell(reply->smell_info().smell());
    if (const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList()) {
        list->UpdateSmellGauge(reply->smell_info().smell());
        list->SetWashDisabled();
    }
    setting.onCareShower(pomlet, false, -1, -1);
}

void TutorialBioRecordHandler::OnCarePotty()
{
    OnCarePottyAsync().Forget();
}

Task<> TutorialBioRecordHandler::OnCarePottyAsync()
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    const Ref<CareHandler> care = setting.careHandler.Lock();
    if (!pomlet || !care)
        co_return;
    // The header's dd stays as it was until the droppings are picked up.
    const Ref<GlobalHeader> header = setting.getGlobalHeader ? setting.getGlobalHeader() : nullptr;
    if (header)
        header->Pause(HeaderTabType::Verera);
    const auto reply = co_await care->CarePotty(pomlet->PomletUid(), CareTarget::Self);
    // The header is let go at once when there is nothing to pick up, either because the call
    // failed or because no dd came out. With an amount above 0 it stays paused when this method
    // ends.
    if (!reply || reply->toilet_info().excreted_dd() == 0) {
        if (header)
            header->Resume(HeaderTabType::Verera);
        // An answer of 0 dd is still a success, so only a missing reply ends here; the zero case
        // goes on to disable the button and tell the lesson.
        if (!reply)
            co_return;
    }
    if (const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList())
        list->SetPottyDisabled();
    setting.onCarePotty(pomlet, reply->toilet_info(), false, -1, -1);
}

Task<> TutorialBioRecordHandler::OpenFeedShop()
{
    // Foods already given are sent and answered before the shop opens; with none waiting this
    // returns without a call.
    co_await OnCareFeed(false);
    co_await feedShopHandler->OpenFeedShop(FoodTabType::Normal, static_cast<const PomletSkinSetting*>(nullptr));
}

// The id is taken by value because it is used only after an await, when a reference from the
// tapped cell might no longer hold.
Task<> TutorialBioRecordHandler::OpenItemDetail(std::string itemId)
{
    co_await OnCareFeed(false);
    Service().ItemDetail().Open(std::move(itemId), false, ItemLockStatus::Hide);
}

Task<> TutorialBioRecordHandler::OpenColorChecker()
{
    // Taken before the await, so that the scene opens for the creature selected at the tap. The
    // waiting foods are sent even if the scene turns out not to be available.
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    co_await OnCareFeed(false);
    if (pomlet && SchemeLink::IsSceneAvailable(SceneType::PomletColor))
        SceneHandler().LoadScene(SceneType::PomletColor, {{"from_pot", pomlet->PomletId()}});
}

// What the lesson sets

void TutorialBioRecordHandler::SetDelegete(Callback<> given)
{
    // There is one listener, and a new one replaces it. It has to be set before the food list
    // finishes opening, since an earlier opening is not reported later.
    onOpenFoodList = std::move(given);
}

// Unlike the tutorial mode, this value is not remembered: set while no record is open, it is lost,
// and a record opened later does not get it. The same goes for the overlay and the highlights
// below.
void TutorialBioRecordHandler::EnableBioRecordFood(bool value)
{
    if (const Ref<BioRecordLayer> record = Record())
        record->SetEnableFeedButon(value);
}

void TutorialBioRecordHandler::SetBioGrayOverlay(bool value)
{
    if (const Ref<BioRecordLayer> record = Record())
        record->SetGrayOverlay(value);
}

void TutorialBioRecordHandler::SetBioSatiationHighLight(bool value)
{
    if (const Ref<BioRecordLayer> record = Record())
        record->SetSatiationHighLight(value);
}

void TutorialBioRecordHandler::SetBioSmellHighLight(bool value)
{
    if (const Ref<BioRecordLayer> record = Record())
        record->SetSmellHighLight(value);
}

void TutorialBioRecordHandler::SetTutorialMode()
{
    // Kept for records opened later, while the lines below reach the one that is open now.
    tutorialMode = true;
    if (const Ref<BioRecordLayer> record = Record())
        record->SetTutorialMode();
}

void TutorialBioRecordHandler::SetFoodIconOnly()
{
    if (const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList())
        list->SetFoodOnly(true);
}

void TutorialBioRecordHandler::SetShowerOnly()
{
    if (const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList()) {
        list->SetWashOnly();
        // The overlay comes along with the single button here and in SetPottyOnly, but not in
        // SetFoodIconOnly.
        list->SetGrayOverlay(true);
    }
}

void TutorialBioRecordHandler::SetPottyOnly()
{
    if (const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList()) {
        list->SetPottyOnly();
        list->SetGrayOverlay(true);
    }
}

void TutorialBioRecordHandler::SetSmellHighLight(bool value)
{
    if (const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList())
        list->SetSmellHighLight(value);
}

void TutorialBioRecordHandler::CloseBioRecord()
{
    // The removal is not awaited, so the layers may still be there when this returns.
    LayerHandler()
        .RemoveLayerAsync(LayerType::Middle,
                          {SubLayerType::TutorialFoodListMenu, SubLayerType::BioRecordLayer, SubLayerType::Gesture})
        .Forget();
}

// Where the arrows point

Vec2 TutorialBioRecordHandler::FeedButtonRectTransformPosition() const
{
    const Ref<BioRecordLayer> record = Record();
    return record ? record->FeedButtonRectTransformPosition() : Vec2{};
}

Vec2 TutorialBioRecordHandler::SatiationGaugeRectTransformPosition() const
{
    const Ref<BioRecordLayer> record = Record();
    return record ? record->SatiationGaugeRectTransformPosition() : Vec2{};
}

Vec2 TutorialBioRecordHandler::SmellGaugeRectTransformPosition() const
{
    const Ref<BioRecordLayer> record = Record();
    return record ? record->SmellGaugeRectTransformPosition() : Vec2{};
}

// Read from the list at the time of the call. The cells are made while the list is set up, so the
// position is best asked for once the listener from SetDelegete has been told.
Vec2 TutorialBioRecordHandler::FoodTapPosition() const
{
    const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList();
    return list ? list->FoodArrowPosition() : Vec2{};
}

Vec2 TutorialBioRecordHandler::FeedTapPosition() const
{
    const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList();
    return list ? list->FeedArrowPosition() : Vec2{};
}

Vec2 TutorialBioRecordHandler::WashButtonPosition() const
{
    const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList();
    return list ? list->WashButtonRectTransformPosition() : Vec2{};
}

Vec2 TutorialBioRecordHandler::PottyButtonPosition() const
{
    const Ref<TutorialFoodListMenuLayer> list = TutorialFoodList();
    return list ? list->PottyButtonRectTransformPosition() : Vec2{};
}

} // namespace Verant::Pomlet
