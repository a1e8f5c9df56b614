#pragma once

#include "app/friend/FriendTreeListLayer.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/device/Input.h"
#include "engine/scene/Node.h"
#include "friend/friend.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/friend.pb.h"
#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include <functional>
#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// The player on the island with two friends, Mimi and then Sora, and the friend list that the visit menu opens: its
/// requests, searches and trees, and a request that Haru, another player, makes over the protocol.
class FriendsGameJourney : public GameJourney {
protected:
    void SetUp() override
    {
        GameJourney::SetUp();
        StartOnTheIsland();
        Advance(1);
        // Sora is a friend too, from a moment after Mimi: with no friend points between them, she comes first.
        sandbox.Edit([](Sandbox::Context& context) {
            const Sandbox::Player sora = context.PlayerByMycode("SORA0002");
            for (const Sandbox::Player& player : context.Players())
                if (!player.IsNeighbour())
                    for (const auto& [one, other] : {std::pair{player, sora}, std::pair{sora, player}}) {
                        one.State<stored::Friends>().add_mycodes(other.Mycode());
                        (*one.State<stored::Friends>().mutable_since())[other.Mycode()] = context.Now() + 1000;
                    }
        });
    }

    void OpenFriendList()
    {
        Tap("visitToggle");
        WaitFor("friendListButton");
        Advance(0.5);
        Tap("friendListButton");
        WaitFor("FriendListLayer");
        WaitForText(Localized("フレンドリスト"));
        Advance(1);
    }

    void CloseFriendList()
    {
        Tap("closeButton");
        WaitForGone("FriendListLayer");
        Advance(0.5);
    }

    void Search(std::string_view field, const std::string& text)
    {
        Type(field, text);
        Input::Send(KeyInput{Key::Enter});
        Advance(1);
    }

    ::friend_::FriendListParam LastListRequest()
    {
        // The list shows before its first call has reached the server on a busy machine.
        RunUntil([&] { return sandbox.CallCount(::friend_::Friend::GetFriendList) > 0; }, "the list's call");
        return sandbox.Requests(::friend_::Friend::GetFriendList).back();
    }

    /// The list's call that `action` makes. The list shows before that call has reached the server on a busy machine,
    /// and the one before it is still the last that the server heard.
    ::friend_::FriendListParam ListRequestOf(const std::function<void()>& action)
    {
        const int before = sandbox.CallCount(::friend_::Friend::GetFriendList);
        action();
        RunUntil([&] { return sandbox.CallCount(::friend_::Friend::GetFriendList) > before; }, "the list's call");
        return sandbox.Requests(::friend_::Friend::GetFriendList).back();
    }

    /// Chooses the one tree that the friends' islands have, in the open sort popup's panel of trees.
    void ChooseTheFriendsTree()
    {
        Tap("filterToggle");
        Advance(0.5);
        Tap("plusButton");
        Advance(0.5);
        const auto trees = Find<TreeListScrollLayout>("treeListScrollLayout");
        ASSERT_EQ(trees->GetFilteredCheckBoxList().size(), 1U);
        Tap(*trees->GetFilteredCheckBoxList()[0].checkBox->GetNode().Parent()->Parent()->FindDescendant("button"));
        Tap("friendTreeListLayer/confirmButton");
        Advance(0.5);
    }

    /// Another player asks the player to be friends over the protocol, with one of the ready-made messages and with
    /// words of their own for the last of them. Gives the player's code.
    std::string AskedBy(SecondPlayer& asking, const std::string& messageId = "0", const std::string& words = {})
    {
        std::string player;
        sandbox.EditPlayer([&](Sandbox::Player self) { player = self.Mycode(); });
        ::friend_::SendFriendRequestRequest ask;
        ask.set_mycode(player);
        ask.set_ap_message_id(messageId);
        if (!words.empty())
            ask.set_message(words);
        asking.Send(::friend_::FriendClient(asking.Invoker()).SendFriendRequest(ask));
        return player;
    }

    /// Haru, another player, asks the player to be friends with one of the ready-made messages, and with words of his
    /// own for the last of them; the player opens the request from the received tab. Gives the player's code.
    std::string OpenHarusRequest(SecondPlayer& haru, const std::string& messageId, const std::string& words = {})
    {
        const std::string player = AskedBy(haru, messageId, words);
        OpenFriendList();
        Tap("acceptingTab");
        WaitForText("ハル");
        Advance(1);
        Tap("acceptingButton");
        WaitForText("ハルさんから\nフレンド申請が届いています。\n承認しますか？");
        return player;
    }
};

} // namespace Verant::Pomlet
