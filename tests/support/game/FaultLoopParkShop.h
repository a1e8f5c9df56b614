#pragma once

#include "support/game/FaultLoop.h"
#include "support/game/ParkGameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// A way to a shop that stands in a room of the park: a new player at level 10 with GP and a transfer ID, a friend of
/// Mimi's, walks there by the link that the park's map follows, buys for themselves and gives Mimi a present.
class FaultLoopParkShop : public FaultLoop {
protected:
    static constexpr const char* Mimi = "MIMI0001";

    /// Signs a new player up with 1,000 free GP at level 10, with a transfer ID made of the prefix and their code, as a
    /// present asks, and befriends them with Mimi.
    void SignUpAsMimisFriend(std::string_view loginPrefix)
    {
        sandbox.Edit([](Sandbox::Context& context) {
            auto& wallet = context.EditWorld<stored::Wallet>("new-player");
            wallet.set_paid_gp(0);
            wallet.set_free_gp(1000);
            context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
        });
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        sandbox.EditPlayer([&](Sandbox::Player self) {
            mycode = self.Mycode();
            self.Account().set_login_id(Format("{0}-{1}", loginPrefix, mycode));
        });
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(context.PlayerByMycode(mycode), context.PlayerByMycode(Mimi), context.Now());
        });
    }

    /// How many of the item wait in Mimi's gift box from the player.
    int GivenToMimi(std::string_view itemId)
    {
        int given = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& gift : context.PlayerByMycode(Mimi).State<stored::Giftbox>().gifts())
                given += gift.mycode() == mycode && gift.item_id() == itemId ? static_cast<int>(gift.qty()) : 0;
        });
        return given;
    }

    /// The player's GP, free and paid, as the server holds it.
    std::int64_t ServerGp()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_gp() + wallet.paid_gp();
    }

    /// The park's room, once the player stands in it and its chat has taken them in.
    static Ref<Park::ParkHandlerBase> Room()
    {
        const auto parks = Scenes::FindAll<Park::ParkScene>();
        const Ref<Park::ParkHandlerBase> room = parks.empty() ? nullptr : parks.front()->Handler();
        return room && room->Players().IsSelfReady() && room->GetChatRoomHandler()->IsJoined() ? room : nullptr;
    }

    /// From the island into the room of that area of the first gate, by the link that the park's map follows.
    void IntoTheArea(std::string_view area)
    {
        WaitFor<PotMainOperationScene>()->OnScheme(Format("park/gateid=GATE_001,areaid={0}", area));
        StepUntil([&] { return Room() || PopupShown(); }, 20);
    }

    /// In the room: the shop's object, where a player sees it, with the room's figures stood still, until `opened`
    /// says that its shop is there.
    void TapTheShop(const Park::ParkHandlerBase& room, const char* object, std::string_view what,
                    FunctionRef<bool()> opened)
    {
        StandStill(room);
        const auto point = [object]() -> std::optional<Vec2> {
            const Ref<Park::ParkHandlerBase> shown = Room();
            const auto at = shown ? ObjectPoint(*shown, object) : std::nullopt;
            return at && ReachesTheRoom(*at) ? at : std::nullopt;
        };
        if (TapWhenStill(point, what, Popups::Stop) && !StepUntil([&] { return opened() || PopupShown(); }, 15))
            lastTrouble = Format("{0} was tapped, but its shop did not open", what);
    }

    std::string mycode;
};

} // namespace Verant::Pomlet
