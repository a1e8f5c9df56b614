#include "app/core/TimeUtility.h"
#include "app/friend/FriendListCache.h"
#include "app/friend/FriendListLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/ui/layer/LayerHandler.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "friend/friend.pb.h"
#include "support/Figure.h"

#include <string>

using namespace Verant::Pomlet;

namespace {

constexpr int ManyFriends = 1'000;
constexpr int FewFriends = 10;
/// The friends that the first page of the list holds.
constexpr int PageSize = 50;
constexpr double FrameSeconds = 1.0 / 60;

/// The first page of the friend list of a player with `friends` friends, as the server sends it.
Ref<::friend_::ListReply> FirstPage(int friends)
{
    auto reply = MakeShared<::friend_::ListReply>();
    const int shown = std::min(friends, PageSize);
    for (int index = 0; index < shown; ++index) {
        auto& info = *reply->add_friend_infos();
        info.set_list_no(index);
        auto& user = *info.mutable_user_info();
        user.set_mycode("FRND" + std::to_string(1000 + index));
        user.mutable_hom()->set_name("Friend " + std::to_string(index));
        user.set_tree_item_id("3000-1-001-P");
        user.set_is_friend(true);
        user.set_friend_point_rank(::friend_enum::NORMAL);
        user.add_pomlet_list()->set_name("Pom");
        info.set_can_water(index % 3 == 0);
        info.set_can_harvest(index % 5 == 0);
        info.set_can_send_coin_present(true);
    }
    reply->set_next_offset(friends > shown ? shown : -1);
    reply->set_friend_num(friends);
    reply->set_friend_filtered_num(friends);
    reply->set_friend_max(ManyFriends);
    reply->set_send_coin_present_limit(5);
    return reply;
}

/// The friend list screen of one player, reopened from the short-lived cache: the copy of the cached first page,
/// its rows, and the frame that lays out and binds the rows in sight.
class ReopenedList {
public:
    ReopenedList(LayerHandler& layers, int friends) : model(Make<FriendListCacheModel>())
    {
        model->CacheFriendList({}, *FirstPage(friends));
        auto opening = layers.AddLayerAsync<FriendListLayer>(LayerType::Middle, SubLayerType::FriendListLayer,
                                                             Trellis::Overlap::Yes);
        while (!opening.IsDone())
            FrameLoop::Step(FrameSeconds);
        list = opening.GetResult();
        list->SetPaddingTop(484);
        list->SetPaddingBottom(128);
    }

    void Open(const MasterHandler& master)
    {
        const auto served = model->GenerateCachedReply();
        FriendListCacheProxy::ManipulateNextOffset(*served);
        list->Setup(master, served, FriendListLayoutData::ListType::Friend, false, false, {}, {}, {});
        list->Reloaded();
        FrameLoop::Step(FrameSeconds);
    }

private:
    Ref<FriendListCacheModel> model;
    Ref<FriendListLayer> list;
};

} // namespace

// Opening the friend list of a player with a thousand friends, against one with ten: the list asks for one page and
// makes rows only for those in sight, so the length of the friendship list costs nothing once it is past a page.
FIGURE("friends-open", 2)
{
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 16, 3).UnixMilliseconds());
    LocalizeManager::Instance().Initialize();
    const Ref<Node> root = Node::Create("ApplicationRoot");
    const auto layers = Make<LayerHandler>(LayerHandler::Param{.parent = root});
    const auto master = Make<MasterHandler>(Weak<INetworkHandler>());
    ReopenedList many(*layers, ManyFriends);
    ReopenedList few(*layers, FewFriends);
    const Bench::Reading ratio =
        Bench::Ratio([&] { many.Open(*master); }, [&] { few.Open(*master); }, {.threadTime = true});
    root->Destroy();
    FrameLoop::Step(FrameSeconds);
    return ratio;
}
