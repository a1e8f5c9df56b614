/*
 * Brings the player to another player's island or back home. A visit notes the scene request
 * count, waits until the scene lets it ask, fetches the island by the kind of visit, then switches
 * scenes. The loaders give back the island, or null when the call failed. An island that arrives
 * after another scene was requested is dropped, which shows as a changed request count. Switches
 * go through one callback, so a scene with a leave-taking may run them later than the call that
 * made them. The kind of visit lives in TemporaryData, where the next visit reads it.
 */
#include "app/visitor/VisitHandler.h"

#include "app/core/FriendSortPrefs.h"
#include "app/core/StoredEnumName.h"
#include "app/core/TemporaryData.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/INetworkHandler.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"

#include "enum/friend_enum.pb.h"
#include "enum/myshop_enum.pb.h"
#include "enum/visitor_enum.pb.h"
#include "island/visitor.client.h"
#include "pairwork/pairwork.pb.h"

namespace Verant::Pomlet {

namespace {

/// How long the connecting indicator stays after a visit by code has asked for the scene, so that nothing is tapped
/// while the curtain comes.
constexpr std::int64_t SwitchHoldMilliseconds = 2000;

constexpr SceneLoadParam VisitLoadParam{.fadeDuration = 0.5f, .inType = FadeType::Out, .outType = FadeType::In};
constexpr SceneLoadParam SouvenirLoadParam{.fadeDuration = 0.6f, .inType = FadeType::In, .outType = FadeType::Out};
constexpr SceneLoadParam HomeLoadParam{.fadeDuration = 0.6f, .inType = FadeType::In, .outType = FadeType::Out};

} // namespace

VisitHandler::VisitHandler(IAppHandlers& handlers, OnVisit onVisit)
    : AbstractHandler(handlers), onVisit(std::move(onVisit))
{}

// Read from TemporaryData and not from a member, so another VisitHandler, made for the next scene,
// finds the kind that the last one stored.
Pot::VisitType VisitHandler::VisitType() const
{
    return TemporaryData().Get(TemporaryKey::VisitType, Pot::VisitType::None);
}

void VisitHandler::SetVisitType(Pot::VisitType type)
{
    TemporaryData().Add(TemporaryKey::VisitType, type);
}

// The code is taken by value because the coroutine still needs it after its first suspension, when
// a caller's string may be gone.
Task<> VisitHandler::MycodeVisit(std::string mycode, std::int64_t visitTime, Pot::VisitType visitType)
{
    // Counted before the first wait, so IsFetching is already true while the loading indicator and
    // the scene's own call are awaited.
    const Hold fetching = HoldFetch();
    const auto connecting = co_await LayerHandler().HoldLoading();
    // Noted before UntilMayAsk, so a scene requested during that wait also makes the island
    // unwanted.
    const int asked = SceneHandler().RequestCount();
    co_await UntilMayAsk();
    Reply reply;
    switch (visitType) {
    case Pot::VisitType::Return:
        reply = co_await LoadReturnMycodeVisit(mycode, visitTime);
        break;
    case Pot::VisitType::Friend:
    case Pot::VisitType::MyShopFriend:
        reply = co_await LoadFriendMycodeVisit(mycode);
        break;
    // Kinds without a case here, Pickup among them, are fetched by the code alone; Pickup differs
    // only in the flag that LoadScene gets below.
    default:
        reply = co_await LoadMycodeVisit(mycode);
        break;
    }
    // The null test comes first, so WentElsewhere writes its log line only when an island did
    // arrive.
    if (!reply || WentElsewhere(asked))
        co_return;
    UpdateOwnPomlet(*reply);
    // Must come before LoadScene, whose argument reads the kind back through VisitType().
    SetVisitType(visitType);
    LoadScene(reply, visitType == Pot::VisitType::Pickup, VisitType(), asked);
    // Both holds are locals of this coroutine, so this wait is what keeps the indicator up and the
    // fetch counted for 2000 ms after the switch was asked for.
    co_await DelayMilliseconds(SwitchHoldMilliseconds);
}

// Ends in one of three ways: no island, which runs `onNotFind` if there is one; an island that
// came too late, which is dropped; or a switch to the island. A failed call counts as no island,
// since the loaders return null for it.
Task<> VisitHandler::NextVisit(Pot::VisitType visitType, bool, Callback<> onNotFind)
{
    using enum Pot::VisitType;
    const Hold fetching = HoldFetch();
    const int asked = SceneHandler().RequestCount();
    co_await UntilMayAsk();
    Reply reply;
    switch (visitType) {
    // None fetches a random island but is stored as None further down, so the next visit lands
    // here again and stays random.
    case None:
    case Random:
        reply = co_await LoadRandomVisit();
        break;
    case Return:
        reply = co_await LoadReturnVisit();
        break;
    case Friend:
        reply = co_await LoadFriendVisit();
        break;
    case MyShopRandom:
        reply = co_await LoadMyShopRandomVisit(::visitor_enum::VT_SHOP_OPENED, ::myshop_enum::ADD_TIME_ASC);
        break;
    case MyShopFriend:
        reply = co_await LoadMyShopFriendVisit();
        break;
    case MyShopFavorite:
        reply = co_await LoadMyShopRandomVisit(::visitor_enum::VT_FAVORITE_SHOP, GetFavoriteShopOrderType());
        break;
    // The server is not asked for these two; the reply stays null and the visit ends as not found.
    case Pickup:
    case MyShopNotFriend:
        break;
    }
    if (!reply) {
        if (onNotFind)
            onNotFind();
        co_return;
    }
    if (WentElsewhere(asked))
        co_return;
    // The order matters for the scene that follows: the creature's feed state and the stored kind
    // are up to date before any switch can run.
    UpdateOwnPomlet(*reply);
    SetVisitType(visitType);
    LoadScene(reply, false, visitType, asked);
}

// The stored kind is read when this is called. The empty callback means that a visit without an
// island ends silently.
Task<> VisitHandler::NextVisit(bool)
{
    return NextVisit(VisitType(), false, {});
}

Task<> VisitHandler::RandomVisit()
{
    return NextVisit(Pot::VisitType::Random, false, {});
}

// Nothing is fetched here, so there is no request count to compare and no fetch to count. The
// lambda holds its own Ref to the reply, because the switch may run after this method has
// returned. The stored kind of visit stays as it was.
void VisitHandler::PairWorkPhotoVisit(int termNum, Ref<const ::pairwork::GetIslandForSouvenirPhotoReply> reply)
{
    Switch({this, [this, termNum, reply] {
                SceneHandler().LoadScene(SceneType::PotVisit, SouvenirLoadParam,
                                         {{"souvenirphotovisitparam", reply}, {"souvenirphototermnum", termNum}});
            }});
}

void VisitHandler::BackMyHome(bool isTutorial, bool isPairWorkPhoto, bool isMyShop)
{
    // At most one further argument is added. The tutorial takes neither, and the shop wins over
    // the photo: with both `isMyShop` and `isPairWorkPhoto` true, only the shop's parameter is
    // sent.
    SceneArguments args{{"fromothers", true}};
    if (isMyShop && !isTutorial)
        args.Add({"scheme_parameter", std::string("myShop")});
    else if (isPairWorkPhoto && !isTutorial)
        args.Add({"frompairworkend", true});
    const SceneType target = isTutorial ? SceneType::TutorialPot : SceneType::Pot;
    Switch({this, [this, target, args] { SceneHandler().LoadScene(target, HomeLoadParam, args); }});
}

void VisitHandler::LoadScene(Reply visitParam, bool pickupPomlet, Pot::VisitType visitType, int asked)
{
    // The arguments are captured by copy, since a leave-taking scene keeps the action beyond this
    // call. That delay is also why the request count is compared a second time inside.
    Switch({this, [this, visitParam, pickupPomlet, visitType, asked] {
                // The scene's leave-taking ran while the player went elsewhere.
                if (WentElsewhere(asked))
                    return;
                SceneHandler().LoadScene(
                    SceneType::PotVisit, VisitLoadParam,
                    {{"visitparam", visitParam}, {"pickup_pomlet", pickupPomlet}, {"visittype", visitType}});
            }});
}

// With a callback the action is handed over and nothing happens until the receiver runs it;
// without one the scene is requested before this method returns.
void VisitHandler::Switch(Callback<> action)
{
    if (onVisit)
        onVisit(std::move(action));
    else
        action();
}

bool VisitHandler::WentElsewhere(int asked) const
{
    // Any request made since counts, whatever its scene: noted 7 and now 8 means that the player
    // has gone elsewhere.
    if (SceneHandler().RequestCount() == asked)
        return false;
    Log::Info("visit: the island came after the player had gone elsewhere, and is not opened");
    return true;
}

// A counter and not a flag, because visits can overlap: with two under way the first to end brings
// it from 2 to 1, and IsFetching stays true. The caller must keep the returned Hold in a named
// local for as long as the fetch should count.
Hold VisitHandler::HoldFetch()
{
    ++fetches;
    return Hold({this, [this] { --fetches; }});
}

Task<> VisitHandler::UntilMayAsk()
{
    // The wait is skipped when there is no condition or it is already met. The lambda tests
    // `mayAsk` for emptiness again, because AskWhen may replace it with an empty callback while
    // this waits.
    if (mayAsk && !mayAsk())
        co_await WaitUntil(Callback<bool()>(this, [this] { return !mayAsk || mayAsk(); }));
}

void VisitHandler::UpdateOwnPomlet(const ::island::VisitorHomeReply& reply)
{
    // A visit without a creature along carries no such section, and protobuf would then hand out
    // default values, so it is tested first.
    if (!reply.has_own_pomlet_info())
        return;
    // A creature that the account does not hold gives null and is passed over.
    if (const Ref<PomletProperty> pomlet =
            UserModel().Account().GetPomletProperty(reply.own_pomlet_info().pomlet_uid()))
        pomlet->SetFeedInfo(reply.own_pomlet_info().feed_info());
}

// The server's islands

Task<VisitHandler::Reply> VisitHandler::LoadMycodeVisit(std::string mycode)
{
    ::island::VisitorHomeParam request;
    request.set_mycode(mycode);
    // The request is captured by copy, so the call does not depend on this frame's local.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::island::VisitorClient(invoker).GetVisitorHome(request); });
    // An error becomes null, which MycodeVisit and NextVisit take as no island. The other loaders
    // keep the same rule.
    co_return result.Error ? nullptr : result.Result;
}

// Goes through the same server call as a visit by code, so a failure comes back in the same way,
// as null.
Task<VisitHandler::Reply> VisitHandler::LoadRandomVisit()
{
    return LoadMycodeVisit("");
}

Task<VisitHandler::Reply> VisitHandler::LoadFriendMycodeVisit(std::string mycode)
{
    ::island::FriendVisitorHomeParam request;
    request.set_mycode(mycode);
    request.set_order(static_cast<::friend_enum::FriendOrderType>(GetFriendOrderType()));
    // Without any filter the inclusion list is left empty.
    if (const auto filters = GetFriendFilterTypes())
        for (const int filter : *filters)
            request.add_inclusion_list(static_cast<::friend_enum::FriendFilterType>(filter));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::island::VisitorClient(invoker).GetFriendVisitorHome(request); });
    co_return result.Error ? nullptr : result.Result;
}

Task<VisitHandler::Reply> VisitHandler::LoadFriendVisit()
{
    ::island::FriendVisitorHomeParam request;
    request.set_order(static_cast<::friend_enum::FriendOrderType>(GetFriendOrderType()));
    // The tree ids are sent only together with at least one filter.
    if (const auto filters = GetFriendFilterTypes()) {
        for (const int filter : *filters)
            request.add_inclusion_list(static_cast<::friend_enum::FriendFilterType>(filter));
        for (const std::string& treeId :
             LocalData().GetValue<std::vector<std::string>>(LocalSaveKey::FriendFilterTreeIds))
            request.add_inclusion_tree_id_list(treeId);
    }
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::island::VisitorClient(invoker).GetFriendVisitorHome(request); });
    co_return result.Error ? nullptr : result.Result;
}

Task<VisitHandler::Reply> VisitHandler::LoadMyShopFriendVisit()
{
    ::island::FriendVisitorHomeParam request;
    request.set_order(static_cast<::friend_enum::FriendOrderType>(GetFriendOrderType()));
    // value_or returns the vector by value, and the loop keeps it alive. Dereferencing the
    // temporary optional here instead would leave the loop on a destroyed vector before C++23.
    for (const int filter : GetFriendFilterTypes().value_or(std::vector<int>{}))
        request.add_inclusion_list(static_cast<::friend_enum::FriendFilterType>(filter));
    // Added whatever the player's filters are, so with none set the list holds just this one.
    request.add_inclusion_list(::friend_enum::SHOP_OPENED);
    for (const std::string& treeId : LocalData().GetValue<std::vector<std::string>>(LocalSaveKey::FriendFilterTreeIds))
        request.add_inclusion_tree_id_list(treeId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::island::VisitorClient(invoker).GetFriendVisitorHome(request); });
    co_return result.Error ? nullptr : result.Result;
}

Task<VisitHandler::Reply> VisitHandler::LoadReturnMycodeVisit(std::string mycode, std::int64_t visitTime)
{
    ::island::ReturnVisitorHomeParam request;
    request.set_mycode(mycode);
    request.set_return_start_time(visitTime);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::island::VisitorClient(invoker).GetReturnVisitorHome(request); });
    co_return result.Error ? nullptr : result.Result;
}

Task<VisitHandler::Reply> VisitHandler::LoadReturnVisit()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::island::VisitorClient(invoker).GetReturnVisitorHome({}); });
    co_return result.Error ? nullptr : result.Result;
}

// Serves two kinds of visit: NextVisit passes the opened shops with a fixed order, or the
// favourite shops with the order kept on the device. Both values arrive as ints and are cast to
// the request's enums.
Task<VisitHandler::Reply> VisitHandler::LoadMyShopRandomVisit(int type, int order)
{
    ::island::VisitorMyShopParam request;
    request.set_req_type(static_cast<::visitor_enum::VisitType>(type));
    request.set_favorite_shop_order(static_cast<::myshop_enum::FavoriteShopOrderType>(order));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::island::VisitorClient(invoker).GetVisitorMyShop(request); });
    co_return result.Error ? nullptr : result.Result;
}

// The settings of the friend list

int VisitHandler::GetFriendOrderType() const
{
    // A name that the sort screen never wrote falls back on the default order.
    return FriendDefine::ParseOrderType(LocalData().GetString(LocalSaveKey::FriendOrderType, "FriendpointDesc"),
                                        ::friend_enum::FRIENDPOINT_DESC);
}

std::optional<std::vector<int>> VisitHandler::GetFriendFilterTypes() const
{
    const auto stored = FriendDefine::StoredFilters(LocalData());
    if (!stored)
        return std::nullopt;
    // Copied into a vector of ints, the form in which the loaders cast each filter to the
    // request's enum.
    return std::vector<int>(stored->begin(), stored->end());
}

int VisitHandler::GetFavoriteShopOrderType() const
{
    // The default name covers a setting never saved, the last argument a name that cannot be read.
    // Both mean the same order and should be changed together.
    return ParseStoredEnum(*::myshop_enum::FavoriteShopOrderType_descriptor(),
                           LocalData().GetString(LocalSaveKey::MyShopFavoriteOrderType, "AddTimeDesc"),
                           ::myshop_enum::ADD_TIME_DESC);
}

} // namespace Verant::Pomlet
