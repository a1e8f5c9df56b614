/*
 * Prepares the world that new accounts start from, brings the game to the island, and then sets up
 * the player, Ben and their friendship straight in the sandbox's state. The counting methods read
 * that same state and not the screen, so they tell what the server holds even while the game shows
 * something older. They look the player up by the code that SetUp stores, and so work once SetUp
 * has run.
 */
#include "support/game/FriendTradeJourney.h"

#include "app/ui/OthersText.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

int Stock(const stored::Inventory& inventory, const std::string& id)
{
    for (const auto& item : inventory.items())
        if (item.id() == id)
            return item.stock();
    return 0;
}

// Adds up every matching gift, since one sender's gifts of an item may lie in several entries: a
// gift of 1 and another of 3 give 4. Gifts from anyone else are left out.
int Boxed(const stored::Giftbox& box, const std::string& id, const std::string& from)
{
    int qty = 0;
    for (const auto& gift : box.gifts())
        if (gift.item_id() == id && gift.mycode() == from)
            qty += gift.qty();
    return qty;
}

} // namespace

void FriendTradeJourney::SetUp()
{
    GameJourney::SetUp();
    // Comes before the game starts and before Ben's account is made, so that both can begin from
    // the edited level and stock.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
        for (auto& item : *context.EditWorld<stored::Inventory>("new-player").mutable_items())
            if (item.id() == PomFruit)
                item.set_stock(4);
    });
    StartOnTheIsland();
    sandbox.EditPlayer([this](Sandbox::Player self) {
        self.Account().set_login_id("trader-one");
        player = self.Mycode();
    });
    ben = std::make_unique<SecondPlayer>(*this, sandbox, SecondPlayer::NewAccount);
    ben->Edit([](Sandbox::Player self) {
        self.State<stored::Profile>().set_hom_name(BensName);
        self.Account().set_login_id("trader-two");
    });
    sandbox.Edit([this](Sandbox::Context& context) {
        Sandbox::FriendRules::Befriend(context.PlayerByMycode(player), context.PlayerByMycode(ben->Mycode()),
                                       context.Now());
    });
    Advance(1);
}

int FriendTradeJourney::MyStock(const std::string& id)
{
    // The number leaves the callback through this local, which relies on Edit having run the
    // callback by the time it returns.
    int stock = 0;
    sandbox.Edit([&](Sandbox::Context& context) {
        stock = Stock(context.PlayerByMycode(player).State<stored::Inventory>(), id);
    });
    return stock;
}

int FriendTradeJourney::BensStock(const std::string& id)
{
    return Stock(ben->State<stored::Inventory>(), id);
}

int FriendTradeJourney::MyBoxed(const std::string& id)
{
    int qty = 0;
    sandbox.Edit([&](Sandbox::Context& context) {
        qty = Boxed(context.PlayerByMycode(player).State<stored::Giftbox>(), id, ben->Mycode());
    });
    return qty;
}

int FriendTradeJourney::BensBoxed(const std::string& id)
{
    return Boxed(ben->State<stored::Giftbox>(), id, player);
}

Ref<Node> FriendTradeJourney::BensSelectButton()
{
    return BensRowButton("selectButton");
}

Ref<Node> FriendTradeJourney::BensRowButton(const std::string& name)
{
    for (const Ref<Node>& button : FindAll(name))
        for (Ref<Node> row = button->Parent(); row; row = row->Parent())
            if (std::ranges::any_of(row->GetAllInChildren<Text>(),
                                    [](const Ref<Text>& text) { return text->GetText() == OthersText(BensName); }))
                return button;
    return nullptr;
}

} // namespace Verant::Pomlet
