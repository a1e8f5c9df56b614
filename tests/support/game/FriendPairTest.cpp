/*
 * Brings both accounts to the same state in the sandbox and then makes them friends, and offers
 * two lookups: one reads a player's stored inventory, the other asks the server over the protocol.
 */
#include "support/game/FriendPairTest.h"

#include "notice/notice.client.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

void FriendPairTest::SetUp()
{
    for (SecondPlayer* player : {&ann, &ben})
        player->Edit([](Sandbox::Player edited) {
            edited.State<stored::Profile>().mutable_level()->set_level(10);
            edited.Account().set_login_id("id-" + std::to_string(edited.Mid()));
            // Changes a stack that the account already holds and adds none: without such an entry,
            // Stock would go on giving 0.
            for (auto& item : *edited.State<stored::Inventory>().mutable_items())
                if (item.id() == "6000-1-001-FR")
                    item.set_stock(4);
            // Each has looked into the box since the gifts that a new account starts with: a mark tells of what
            // comes next.
            Sandbox::NoticeRules::Lower(edited, "giftbox");
        });
    ann.Befriend(ben);
}

int FriendPairTest::Stock(SecondPlayer& player, const std::string& id)
{
    const auto inventory = player.State<stored::Inventory>();
    for (const auto& item : inventory.items())
        if (item.id() == id)
            return item.stock();
    return 0;
}

bool FriendPairTest::GiftboxMarked(SecondPlayer& player)
{
    // The list is asked for anew on each call, so the answer holds for this moment and not for an
    // earlier one.
    const auto notices = player.Send(::notice::NoticeClient(player.Invoker()).GetList({}));
    for (const auto& notice : notices->notice_info_list())
        if (notice.key() == "giftbox")
            return true;
    return false;
}

} // namespace Verant::Pomlet
