// Feeding the shared pet and gathering its dd: the feeds tapped during one meal go to the server together, the
// server's answer gives the room's new colour and whether the pet now wags its tail, and the room's two messages show
// every visitor the others' meals, colours and droppings.

#include "app/park/plump/ParkPlumpPygmyRoomHandler.h"

#include "app/care/Verera.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotLayouter.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/INetworkHandler.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/plump/ParkPlumpPygmy.h"
#include "app/park/plump/ParkPlumpPygmyColor.h"
#include "app/park/plump/ParkPlumpPygmyFoodListMenu.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/header/GlobalHeader.h"
#include "engine/async/Wait.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "item/item.pb.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "plump/plump.client.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

/// The most a dd object shows in full; above it, the thousands are left out.
constexpr int LargestShownDd = 100000;
/// How long the toast of the own droppings stays.
constexpr float DdToastSeconds = 2.0f;
/// How long the own dd lies before it flies to the header.
constexpr double DdCollectSeconds = 1.5;
/// The dd object's scale against the pet.
constexpr float DdObjectScale = 3.0f;

// Amounts up to 100000 pass unchanged. Above that only the last three digits are kept on top of
// the limit: 123456 becomes 100456, and 250000 becomes 100000.
int ShownDd(int amount)
{
    return amount <= LargestShownDd ? amount : LargestShownDd + amount % 1000;
}

} // namespace

// A food without effect data is treated as effect type 0.
PomletDecorationType ParkPlumpPygmyRoomHandler::FeedDecorationOf(const ::item::FeedEffectData* effect)
{
    return PomletCreator::GetFeedEffectType(effect ? static_cast<int>(effect->type()) : 0);
}

// Counts the feeds of one food that the server has not answered yet, both those still queued and
// those in a running request. With two queued and one being sent the result is 3. The stocks held
// here change only with the server's reply, so this number has to be taken off them.
int ParkPlumpPygmyRoomHandler::PendingOf(const std::string& itemId) const
{
    return static_cast<int>(
        std::ranges::count_if(feedTimeDataList,
                              [&](const FeedTimeData& feed) { return feed.Master && feed.Master->id() == itemId; }) +
        std::ranges::count(sendingFeedIds, itemId));
}

// RemainingFeedCount changes only with a reply, so whoever shows or checks the feeds left has to
// subtract this number from it.
int ParkPlumpPygmyRoomHandler::UnansweredFeedCount() const
{
    return static_cast<int>(feedTimeDataList.size() + sendingFeedIds.size());
}

// One tap on a food

void ParkPlumpPygmyRoomHandler::OnFeed(const std::string& itemId, Ref<const ::item::FeedEffectData> effect)
{
    if (!plumpPygmyData || !plumpPygmy)
        return;
    // Tested before the shop's cell, so while the tail wags a tap on that cell brings the toast as
    // well.
    if (plumpPygmyData->TailWagging) {
        LayerHandler().AddToast(Localize("プラム・ピーの様子を確認してみましょう"));
        return;
    }
    // An empty id or "0" stands for the shop's cell, which GetFoodMenuDataList puts at the end of
    // the list.
    if (itemId.empty() || itemId == "0") {
        OpenFeedShop(foodListMenuLayer ? foodListMenuLayer->SelectedTabType() : FoodTabType::Normal);
        return;
    }
    // With 3 feeds left, two queued and one being sent, 3 >= 3 holds and the fourth tap only plays
    // the balloon.
    if (UnansweredFeedCount() >= plumpPygmyData->RemainingFeedCount) {
        if (foodListMenuLayer)
            foodListMenuLayer->PlayFeedCountCautionBalloon();
        return;
    }
    const Ref<const ::master::ClientItemMst> row = Master().Item().GetOrDefault(itemId);
    if (!row)
        return;
    // A food is given only while the player has one left that is not already on its way.
    const bool isFree = plumpPygmyFeed && itemId == plumpPygmyFeed->first;
    // The free food's stock is kept in plumpPygmyFeed and not among the player's own items, so it
    // is read from there.
    const int held = isFree ? plumpPygmyFeed->second : UserModel().Own().HavingCount(itemId);
    // With two held and both already pending, 2 - 2 leaves none and the tap is dropped.
    if (held - PendingOf(itemId) <= 0)
        return;

    // Queued before the menu is updated, so that the counts below include this tap: with 5 feeds
    // left and nothing pending, the menu now shows 4.
    feedTimeDataList.push_back({.Master = row, .Effect = effect});
    if (foodListMenuLayer) {
        foodListMenuLayer->SetRemainingFeedCount(plumpPygmyData->RemainingFeedCount - UnansweredFeedCount());
        foodListMenuLayer->PlayFeedAnimation(itemId);
        foodListMenuLayer->UpdateFeedItemStock(itemId, held - PendingOf(itemId), isFree);
    }
    // Only the first tap of a meal starts the eating animation and tells the room. Later taps just
    // join the queue and go out together when CompleteFeeding runs.
    if (playingFeedAction)
        return;

    playingFeedAction = true;
    // From here on another visitor's meal must not interrupt this one;
    // OnPlumpPygmyFeedMessageReceived and OnPlumpPygmyPoopMessageReceived both look at this flag.
    ignoreOthersAnimation = true;
    const Callback<> complete{this, [this] { CompleteFeeding().Forget(); }};
    plumpPygmy->Agent()->OperateAnimation(ActionReason::Care, PomletAnimationType::Eat, complete, complete);
    PlayPlumpPygmyFeedBegin();
    plumpPygmy->SetDecorationEffect(true, FeedDecorationOf(effect.Get()));
}

void ParkPlumpPygmyRoomHandler::PlayPlumpPygmyFeedBegin()
{
    if (const Ref<ChatRoomHandler>& chatRoom = GetChatRoomHandler())
        chatRoom->SendPlumpPygmyFeedBegin();
}

// Sending the meal

Task<> ParkPlumpPygmyRoomHandler::CompleteFeeding()
{
    // Cleared before the request, so a tap made while the answer is awaited starts a new meal with
    // its own animation.
    playingFeedAction = false;
    // Other screens call this without looking at the queue first. With nothing tapped no request
    // is sent.
    if (feedTimeDataList.empty()) {
        ignoreOthersAnimation = false;
        co_return;
    }
    std::vector<std::string> ids;
    ids.reserve(feedTimeDataList.size());
    // OnFeed queues a feed only after finding its row, so Master can be used without a check.
    for (const FeedTimeData& feed : feedTimeDataList)
        ids.push_back(feed.Master->id());
    // The ids move from the queue to sendingFeedIds before the wait. A second call meanwhile then
    // cannot send them again, and PendingOf and UnansweredFeedCount still count them.
    feedTimeDataList.clear();
    sendingFeedIds.insert(sendingFeedIds.end(), ids.begin(), ids.end());

    ::plump::FeedRequest request;
    for (const std::string& id : ids)
        request.add_feed_item_id_list(id);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::plump::PlumpClient(invoker).Feed(request); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::OpenTiming);
    // One entry is taken out for each id sent, not every equal one, because another meal with the
    // same food may still be on its way. If a, a and b are being sent and this meal was a single
    // a, then a and b remain.
    for (const std::string& id : ids)
        if (const auto sent = std::ranges::find(sendingFeedIds, id); sent != sendingFeedIds.end())
            sendingFeedIds.erase(sent);
    ignoreOthersAnimation = false;
    // Asked after the wait, since the menu may have been closed or opened in the meantime.
    const bool menuOpen = IsFoodListMenuOpen();

    if (result.Error) {
        // The meal did not happen: the pet goes back to idling, and the menu shows the counts and the stocks as the
        // server still has them.
        if (plumpPygmy) {
            // Which decoration the first tap switched on is not remembered, so all three feeding
            // ones are switched off.
            for (const PomletDecorationType type :
                 {PomletDecorationType::Feed, PomletDecorationType::NewYearFeed, PomletDecorationType::MysteryFeed})
                plumpPygmy->SetDecorationEffect(false, type);
            plumpPygmy->Agent()->Start();
        }
        // The flag was lowered just above, but a wagging pet must go on ignoring the other
        // visitors' animations.
        if (plumpPygmyData && plumpPygmyData->TailWagging)
            ignoreOthersAnimation = true;
        if (menuOpen && plumpPygmyData) {
            // Taps do not lower the stored count, so showing it as it stands gives the failed
            // feeds back.
            foodListMenuLayer->SetRemainingFeedCount(plumpPygmyData->RemainingFeedCount);
            if (plumpPygmyFeed)
                foodListMenuLayer->UpdateFeedItemStock(plumpPygmyFeed->first, plumpPygmyFeed->second, true);
            RefreshFeedList();
            foodListMenuLayer->SetFeedButtonInteractable(true);
        }
        co_return;
    }

    const ::plump::FeedReply& reply = *result.Result;
    // The reply's first free food replaces the stored one together with its new stock. If the list
    // is absent or empty, the earlier value stays.
    if (reply.has_free_feed_item_list() && reply.free_feed_item_list().items_size() > 0)
        plumpPygmyFeed.emplace(reply.free_feed_item_list().items(0).item_id(),
                               reply.free_feed_item_list().items(0).qty());
    if (!plumpPygmyData)
        co_return;
    // Taken from the server's count instead of the number of ids sent: with a limit of 10 and a
    // reply of 4, 6 remain.
    plumpPygmyData->RemainingFeedCount = Master().Setting().PlumpSetting().limit_feed_count() - reply.feed_count();
    // Each id takes one off the player's own stock, so a food given three times loses three. The
    // free food is skipped, since its stock is kept in plumpPygmyFeed.
    for (const std::string& id : ids)
        if (!plumpPygmyFeed || id != plumpPygmyFeed->first)
            UserModel().Operator().UpsertItem(id, -1, IslandNotice::No);
    // Comes after the stocks were lowered, because RefreshFeedList rebuilds the tab from the
    // player's own items.
    if (menuOpen) {
        foodListMenuLayer->SetRemainingFeedCount(plumpPygmyData->RemainingFeedCount);
        if (plumpPygmyFeed)
            foodListMenuLayer->UpdateFeedItemStock(plumpPygmyFeed->first, plumpPygmyFeed->second, true);
        RefreshFeedList();
        foodListMenuLayer->SetFeedButtonInteractable(true);
    }
    if (plumpPygmy) {
        for (const PomletDecorationType type :
             {PomletDecorationType::Feed, PomletDecorationType::NewYearFeed, PomletDecorationType::MysteryFeed})
            plumpPygmy->SetDecorationEffect(false, type);
        // Idling starts before the tail is looked at, so that the wag requested further down comes
        // last and is the one to play.
        plumpPygmy->Agent()->Start();
    }
    plumpPygmyData->TailWagging = reply.tail_wagging();
    if (plumpPygmyData->TailWagging) {
        // Stays raised until CollectDd has gathered the droppings, so that other visitors' meals
        // do not replace the wag.
        ignoreOthersAnimation = true;
        if (plumpPygmy)
            plumpPygmy->PlayAnimation(PomletAnimationType::Unique, true, {});
    }
    // Only the stored colour changes here. The pet itself is repainted in
    // OnPlumpPygmyFeedMessageReceived, when an end message arrives.
    plumpPygmyData->ScaledColor =
        PlumpPygmyColor::Clamped(PlumpPygmyColor::FromProto(reply.diff_color()), maxScaledColor);
    if (const Ref<ChatRoomHandler>& chatRoom = GetChatRoomHandler()) {
        const PlumpScaledColor& color = plumpPygmyData->ScaledColor;
        chatRoom->SendPlumpPygmyFeedEnd(static_cast<int>(color[0]), static_cast<int>(color[1]),
                                        static_cast<int>(color[2]));
    }
}

// The room's messages

void ParkPlumpPygmyRoomHandler::OnPlumpPygmyFeedMessageReceived(const ParkChatRoomPlumpPygmyFeedMessage& message)
{
    if (!plumpPygmy)
        return;
    // The end of a meal is handled before ignoreOthersAnimation is looked at: a new colour counts
    // even while the pet is busy, and only the eating animation may be skipped.
    if (!message.IsBegin) {
        // Another visitor's colour is outside input: it stays on the room's scale.
        const PlumpScaledColor color = PlumpPygmyColor::Clamped({static_cast<float>(message.ScaledColor[0]),
                                                                 static_cast<float>(message.ScaledColor[1]),
                                                                 static_cast<float>(message.ScaledColor[2])},
                                                                maxScaledColor);
        if (plumpPygmyData)
            plumpPygmyData->ScaledColor = color;
        // The conversion starts from defaultColor and not from the colour now shown, so repeated
        // messages do not add up.
        plumpPygmy->SetColor(ConvertScaledToPomletColor(color, defaultColor, maxScaledColor));
        return;
    }
    if (ignoreOthersAnimation)
        return;
    // The animation ends later, when the pet may already be gone, so it is checked again.
    const Callback<> restart{this, [this] {
                                 if (plumpPygmy)
                                     plumpPygmy->Agent()->Start();
                             }};
    plumpPygmy->Agent()->OperateAnimation(ActionReason::Care, PomletAnimationType::Eat, restart, restart);
}

void ParkPlumpPygmyRoomHandler::OnPlumpPygmyPoopMessageReceived(const ParkChatRoomPlumpPygmyPoopMessage& message)
{
    if (ignoreOthersAnimation || !plumpPygmy)
        return;
    // Another visitor's dd is shown, never credited.
    PlayExcreteAnimation(std::max(0, message.Dd), {}, {this, [](Ref<Verera> verera) {
                                                           if (!verera)
                                                               return;
                                                           // The callback holds the object weakly, so that
                                                           // waiting for the fade does not keep it alive.
                                                           verera->FadeOut({verera, [weak = Weak(verera)] {
                                                                                if (const auto left = weak.Lock())
                                                                                    left->GetNode().Destroy();
                                                                            }});
                                                       }});
}

// The own droppings

void ParkPlumpPygmyRoomHandler::ExcreteDd()
{
    ExcreteDdAsync().Forget();
}

Task<> ParkPlumpPygmyRoomHandler::ExcreteDdAsync()
{
    // A second tap on the tail before the answer arrives ends here, so only one request runs at a
    // time.
    if (!plumpPygmyData || excreting)
        co_return;
    const auto busy = RaiseFlag(excreting);
    // Lowered before the wait, so CheckPlumpPygmyTailTap no longer takes a tap on the tail while
    // the server is asked.
    plumpPygmyData->TailWagging = false;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::plump::PlumpClient(invoker).Toilet({}); }, UseConnecting::No,
        NetworkErrorNotifyRule::OpenTiming);
    if (result.Error) {
        // The server still has it wagging: the tail can be tapped again.
        plumpPygmyData->TailWagging = true;
        co_return;
    }
    const int dd = result.Result->excreted_dd();
    // The header is paused before the balance grows below; CollectDd resumes it once it has handed
    // over the sprites.
    if (const Ref<GlobalHeader> header = GetGlobalHeader())
        header->Pause(HeaderTabType::Verera);
    UserModel().Operator().AddCurrencyInLocal(0, dd, 0);
    // Set before the message goes: its own copy, delivered here at once, is not to be played as another's.
    ignoreOthersAnimation = true;
    if (const Ref<ChatRoomHandler>& chatRoom = GetChatRoomHandler())
        chatRoom->SendPlumpPygmyPoop(dd);
    // The toast names the full amount while the object shows the shortened one: for 123456 they
    // are 123456 and 100456.
    PlayExcreteAnimation(dd, {this, [this, dd] { Messages().ShowGetDdMessage(dd, DdToastSeconds); }},
                         {this, [this](Ref<Verera> verera) { CollectDd(std::move(verera)).Forget(); }});
}

// Ends the player's own droppings. A null object means there was nothing to show: the wait and the
// sound are skipped, but the header is still resumed and the other visitors' animations are
// allowed again.
Task<> ParkPlumpPygmyRoomHandler::CollectDd(Ref<Verera> verera)
{
    std::vector<Ref<SpriteRenderer>> sprites;
    if (verera) {
        co_await Delay(DdCollectSeconds, Lifetime());
        GetSoundHandler().PlaySystemSe(SeType::DDGet);
        // Taken before the node is destroyed, because the header's animation still needs them.
        sprites = verera->GetVereraSpriteList();
        verera->GetNode().Destroy();
    }
    if (const Ref<GlobalHeader> header = GetGlobalHeader()) {
        header->GetVerera(sprites);
        header->Resume(HeaderTabType::Verera);
    }
    ignoreOthersAnimation = false;
}

// Plays the pet's animation with two separate callbacks: finished returns the pet to idling and
// then calls onExcreteDd, while drop makes the dd object and reports it through onVereraFinished.
// The receiver of that object must accept null and has to remove the node itself.
void ParkPlumpPygmyRoomHandler::PlayExcreteAnimation(int vereraAmount, Callback<> onExcreteDd,
                                                     Callback<void(Ref<Verera>)> onVereraFinished)
{
    if (!plumpPygmy)
        return;
    const int shown = ShownDd(vereraAmount);
    const Callback<> finished{this, [this, onExcreteDd] {
                                  if (plumpPygmy)
                                      plumpPygmy->Agent()->Start();
                                  if (onExcreteDd)
                                      onExcreteDd();
                              }};
    const Callback<> drop{
        this, [this, shown, onVereraFinished] {
            // Droppings of no dd, or none that could be shown, end at once: whoever waits for the dd still goes on.
            const auto nothing = [&onVereraFinished] {
                if (onVereraFinished)
                    onVereraFinished(nullptr);
            };
            const Ref<Template> prefab = Setup().vereraEffectPrefab;
            if (!plumpPygmy || !prefab || shown < 1) {
                nothing();
                return;
            }
            // The object takes the rig's position and rotation where the pet has one, and those of
            // the pet's own node otherwise.
            const Node& rig = plumpPygmy->Entity() ? plumpPygmy->Entity()->GetNode() : plumpPygmy->GetNode();
            const Ref<Node> made = prefab->Instantiate(Ref<Node>(SceneTransform()));
            made->SetWorldPosition(rig.WorldPosition());
            made->SetWorldRotation(rig.WorldRotation());
            made->SetLocalScale(Vec3(DdObjectScale));
            const Ref<Verera> verera = made->Get<Verera>();
            // A template without the component is removed at once, so that no dead node stays in
            // the scene.
            if (!verera) {
                made->Destroy();
                nothing();
                return;
            }
            // The sort order is one below the pet's. The object is held weakly until its animation
            // ends, so onVereraFinished receives null if it was destroyed before then.
            verera
                ->Setup(shown, plumpPygmy->GetButtPositionTransform(), std::string(PotLayouter::LayerName),
                        plumpPygmy->SortOrder() - 1, false, GetSoundHandler(),
                        {this,
                         [weak = Weak(verera), onVereraFinished] {
                             if (onVereraFinished)
                                 onVereraFinished(weak.Lock());
                         }},
                        nullptr)
                .Forget();
        }};
    plumpPygmy->PlayExcreteDdAnimation(finished, drop);
}

} // namespace Verant::Pomlet::Park
