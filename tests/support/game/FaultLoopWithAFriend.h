#pragma once

#include "support/game/FaultLoop.h"

#include "app/giftbox/GiftboxListLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/TradeRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/trade.pb.h"
#include "support/game/SecondPlayer.h"

#include <optional>

namespace Verant::Pomlet {

/// A way that a new player at level 10 with a transfer ID, which trades and presents ask for, plays with Ben: a friend
/// of the same standing who signed up just before and acts over the protocol. What each holds of an item is counted in
/// the belongings, in the gift box and in the open trades, since what changes hands waits there first.
class FaultLoopWithAFriend : public FaultLoop {
protected:
    static constexpr const char* PomFruit = "6000-1-001-FR";
    static constexpr const char* Strawberry = "8000-1-002-FO";
    static constexpr const char* BensName = "ベン";

    void Begin() override
    {
        sandbox.Edit([](Sandbox::Context& context) {
            context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
            for (auto& item : *context.EditWorld<stored::Inventory>("new-player").mutable_items())
                if (item.id() == PomFruit)
                    item.set_stock(4);
        });
        // Ben signs up first, so that the sandbox's own look at "the player" is at the game's.
        AsAnother([&] { ben = std::make_unique<SecondPlayer>(*this, sandbox, SecondPlayer::NewAccount); });
        ben->Edit([&](Sandbox::Player self) {
            self.State<stored::Profile>().set_hom_name(BensName);
            self.Account().set_login_id(Format("partner-{0}", ben->Mycode()));
        });
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        sandbox.EditPlayer([&](Sandbox::Player self) {
            mycode = self.Mycode();
            self.Account().set_login_id(Format("player-{0}", mycode));
        });
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(context.PlayerByMycode(mycode), context.PlayerByMycode(ben->Mycode()),
                                           context.Now());
        });
    }

    /// What one player holds of the two items and of the currencies.
    struct Holding {
        int fruit = 0;
        int strawberries = 0;
        std::int64_t gp = 0;
        std::int64_t dd = 0;

        bool operator==(const Holding&) const = default;
        friend void PrintTo(const Holding& holding, std::ostream* out)
        {
            *out << Format("{0} pom fruit, {1} strawberries, {2} GP, {3} dd", holding.fruit, holding.strawberries,
                           holding.gp, holding.dd);
        }
    };

    /// What the player and Ben hold, by mycode: in the belongings, the wallet and the gift box.
    std::map<std::string, Holding> Holdings()
    {
        std::map<std::string, Holding> holdings;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const std::string& code : {mycode, ben->Mycode()}) {
                const Sandbox::Player player = context.PlayerByMycode(code);
                Holding& holding = holdings[code];
                const auto count = [&](const std::string& id, std::int64_t quantity) {
                    if (id == PomFruit)
                        holding.fruit += static_cast<int>(quantity);
                    else if (id == Strawberry)
                        holding.strawberries += static_cast<int>(quantity);
                };
                for (const auto& item : player.State<stored::Inventory>().items())
                    count(item.id(), item.stock());
                for (const auto& gift : player.State<stored::Giftbox>().gifts())
                    count(gift.item_id(), gift.qty());
                const auto& wallet = player.State<stored::Wallet>();
                holding.gp += wallet.free_gp() + wallet.paid_gp();
                holding.dd += wallet.free_dd() + wallet.paid_dd();
            }
        });
        return holdings;
    }

    /// The trades between the player and Ben, as the server keeps them, oldest first.
    std::vector<stored::Trade> Trades()
    {
        std::vector<stored::Trade> trades;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const stored::Trade& trade : Sandbox::TradeRules::Book(context).trades()) {
                const auto& sender = trade.data().sender_data().mycode();
                const auto& receiver = trade.data().receiver_data().mycode();
                if ((sender == mycode && receiver == ben->Mycode()) || (sender == ben->Mycode() && receiver == mycode))
                    trades.push_back(trade);
            }
        });
        return trades;
    }

    /// The last trade between the player and Ben, as the server keeps it.
    std::optional<stored::Trade> TheTrade()
    {
        const auto trades = Trades();
        return trades.empty() ? std::nullopt : std::optional(trades.back());
    }

    bool IsInState(::trade_enum::State state)
    {
        const auto trade = TheTrade();
        return trade && trade->data().state() == state;
    }
    bool Completed() { return IsInState(::trade_enum::COMPLETE); }
    /// Whether the trade is done and what it brought the player has been taken out of the gift box.
    bool Taken() { return Completed() && BoxedFromBen() == 0; }

    /// In the gift box: the trade opened from the tab that lists it while it stands in the state that waits on the
    /// player; once completed, the strawberry taken; out while the trade waits on Ben.
    void InTheGiftBox(const char* tradeTab, ::trade_enum::State playersTurn)
    {
        if (Taken()) {
            Close("GiftboxList/closeButton", "GiftboxList");
        } else if (Completed()) {
            if (!Find<Q7Toggle>("getTab")->IsOn())
                TapWhenStill("getTab");
            else if (!OpenTheGiftOf("いちご"))
                Close("GiftboxList/closeButton", "GiftboxList");
        } else if (!IsInState(playersTurn)) {
            Close("GiftboxList/closeButton", "GiftboxList");
        } else if (!Find<Q7Toggle>(tradeTab)->IsOn()) {
            TapWhenStill(tradeTab);
        } else if (TapWhenStill("confirmationButton")) {
            StepUntil([&] { return Open<TradeConfirmLayer>() || PopupShown(); }, 10);
        }
    }

    /// Who sent the trade's request, and so paid the sender's side of its fee.
    enum class Requester { Player, Ben };

    /// One trade, completed once: the pom fruit went from the player to Ben and the strawberry from Ben to the player,
    /// and each paid the fee of their side once, as `start` held before it.
    void ExpectOneTradeCompleted(std::string_view run, const IUserModel& model, Requester requester)
    {
        const auto trades = Trades();
        ASSERT_EQ(trades.size(), 1u) << run;
        const stored::Trade& trade = trades.front();
        EXPECT_EQ(trade.data().state(), ::trade_enum::COMPLETE) << run;
        auto end = Holdings();
        const auto paid = [](const stored::Paid& paid) {
            return std::pair(paid.paid_gp() + paid.free_gp(), paid.paid_dd() + paid.free_dd());
        };
        const bool isPlayers = requester == Requester::Player;
        const auto [playersGp, playersDd] = paid(isPlayers ? trade.sender_paid() : trade.receiver_paid());
        const auto [bensGp, bensDd] = paid(isPlayers ? trade.receiver_paid() : trade.sender_paid());
        EXPECT_EQ(end[mycode], (Holding{start[mycode].fruit - 1, start[mycode].strawberries + 1,
                                        start[mycode].gp - playersGp, start[mycode].dd - playersDd}))
            << run;
        const std::string& bens = ben->Mycode();
        EXPECT_EQ(end[bens], (Holding{start[bens].fruit + 1, start[bens].strawberries - 1, start[bens].gp - bensGp,
                                      start[bens].dd - bensDd}))
            << run;
        EXPECT_EQ(model.Own().HavingCount(PomFruit), ServerStock(PomFruit)) << run;
        EXPECT_EQ(model.Own().HavingCount(Strawberry), ServerStock(Strawberry)) << run;
    }

    /// The gifts from Ben that wait in the player's gift box.
    int BoxedFromBen()
    {
        int gifts = 0;
        const auto box = sandbox.State<stored::Giftbox>();
        for (const auto& gift : box.gifts())
            gifts += gift.mycode() == ben->Mycode() ? 1 : 0;
        return gifts;
    }

    /// On the friend list: Ben's choice button, once his row shows.
    void ChooseBen() { ChooseFriend(OthersText(BensName)); }

    /// From the island: the belongings, at their tab of fruit, and the pom fruit's detail.
    void OpenTheFruit()
    {
        if (TouchPointOf(std::string("InventoryLayer/") + PomFruit)) {
            if (TapWhenStill(std::string("InventoryLayer/") + PomFruit))
                StepUntil([&] { return IsShown("ItemDetailLayer") || PopupShown(); }, 5);
        } else if (TouchPointOf("mainFRUIT")) {
            TapWhenStill("mainFRUIT");
        } else if (TouchPointOf("itemButton")) {
            if (TapWhenStill("itemButton"))
                StepUntil([&] { return IsShown("InventoryLayer") || PopupShown(); }, 10);
        } else if (TapWhenStill("coordToggle")) {
            StepUntil([&] { return TouchPointOf("itemButton") || PopupShown(); }, 2);
        }
    }

    /// In the gift box's gifts: takes out the first that shows the text, such as an item's name. Says whether one
    /// showed it.
    bool OpenTheGiftOf(std::string_view text)
    {
        for (int index = 0; index <= GiftboxListLayer::UpperLimit; ++index) {
            const std::string row = Format("gift{0}", index);
            if (IsShown(row) && TextOf(row).find(text) != std::string::npos) {
                const int waiting = BoxedFromBen();
                if (TapWhenStill(row + "/openButton") &&
                    !StepUntil([&] { return BoxedFromBen() < waiting || ShowsOwnDialog() || PopupShown(); }, 10))
                    lastTrouble = "the gift was asked for, but the server never gave it";
                return true;
            }
        }
        lastTrouble = Format("the gift box showed no gift of {0}", text);
        return false;
    }

    /// The way's own questions and notices: the first of the buttons that shows, or else the leaving of a screen's
    /// undone contents or a notice's OK.
    void AnswerDialog(std::initializer_list<const char*> buttons)
    {
        for (const char* button : buttons) {
            if (TouchPointOf(button)) {
                if (TapWhenStill(button, Popups::Wait))
                    StepUntil([&] { return !IsShown(button) || PopupShown(); }, 10);
                return;
            }
        }
        for (const char* text : {"内容を破棄", "OK"}) {
            if (ShowsText(text)) {
                TapText(text);
                return;
            }
        }
        Advance(0.5);
    }

    /// Closes a screen by the button given, and waits until it has gone.
    void Close(const std::string& button, const char* screen)
    {
        if (TapWhenStill(button))
            StepUntil([&] { return !IsShown(screen) || PopupShown(); }, 5);
    }

    std::string mycode;
    std::unique_ptr<SecondPlayer> ben;
    /// What each held as the way began.
    std::map<std::string, Holding> start;
};

} // namespace Verant::Pomlet
