/*
 * Walks the choice cage from its list of kinds through the candidates to the creature received,
 * with the sandbox standing as the server. OpenGift builds a StorageHub on the running game and
 * opens the list, and the hub's two callbacks write to one events vector, so a case can check both
 * what was told and in which order. Requests and stored state are read from the sandbox, next to
 * what the screen shows. The hub lives across openings within a case, which lets a second opening
 * show what is remembered.
 */
#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/storage/StorageHandler.h"
#include "app/storage/StorageHub.h"
#include "app/storage/special/SpecialStorageHandler.h"
#include "app/storage/special/SpecialStorageListLayer.h"
#include "app/storage/special/SpecialStorageSelectPopupLayer.h"
#include "engine/scene/Scenes.h"
#include "pomlet/storage.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/storage.pb.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* GiftKey = "gift-select-cage";
constexpr const char* CageItem = "1000-0-030-FN";

/// A new player opens the choice cage that came with the account, as the gift box does.
class SpecialStorageJourney : public GameJourney {
protected:
    // Returns with the list open and, unless told otherwise, the help already closed. Passing
    // false leaves the help to the caller.
    void OpenGift(bool dismissHelp = true)
    {
        StartOnTheIsland();
        const Ref<ApplicationOperator> app = Scenes::FindAll<ApplicationManager>().front()->Operator();
        // Links are recorded with a prefix that sets them apart from the finish callback:
        // jump/Pot/storage becomes "scheme jump/Pot/storage".
        hub = Make<StorageHub>(*app, Callback<void(const std::string&)>{this, [this](const std::string& link) {
                                                                            events.push_back("scheme " + link);
                                                                        }});
        hub->SpecialStorage().OpenSpecialStorageList(GiftKey, CageItem, ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE,
                                                     {this, [this] { events.push_back("finish"); }});
        WaitFor<SpecialStorageListLayer>();
        if (dismissHelp) {
            WaitFor("SpecialStorageHelpPopupLayer/closeButton");
            Advance(1);
            Screenshot("help");
            Tap("SpecialStorageHelpPopupLayer/closeButton");
            WaitForGone("SpecialStorageHelpPopupLayer/closeButton");
        }
    }

    void TearDown() override
    {
        // The hub was made from the running game's operator, so it is let go before the base takes
        // the game down.
        hub = nullptr;
        GameJourney::TearDown();
    }

    // Needs the list of kinds to be open. The popup exists before it can be used, so the wait goes
    // on until it no longer blocks.
    void ChooseStarPom()
    {
        TapText("ほしポム");
        const auto popup = WaitFor<SpecialStorageSelectPopupLayer>();
        RunUntil([&] { return !popup->IsBlock(); }, "the candidates' pictures");
        Advance(1);
    }

    // Counts what the server has stored, not what the game's own model holds.
    int Creatures() { return sandbox.State<stored::Creatures>().pomlets_size(); }

    Ref<StorageHub> hub;
    std::vector<std::string> events;
};

} // namespace

TEST_F(SpecialStorageJourney, TheChosenCandidateIsReceivedAndTheWelcomeLeadsToStorage)
{
    OpenGift();
    Advance(1);
    Screenshot("kinds");
    // The latest request is the one the opening made; with neither family flag set, it asks for
    // both families.
    const auto kinds = sandbox.Requests(::pomlet::Storage::GetSpReceivablePomletKindList).back();
    EXPECT_EQ(kinds.gift_key(), GiftKey);
    EXPECT_FALSE(kinds.filter_info().radidiviv_only());
    EXPECT_FALSE(kinds.filter_info().dozodozaz_only());

    ChooseStarPom();
    Screenshot("candidates");
    // Taken before the taps, so the later check measures only what they add: with 1 request so
    // far, 2 are expected, and a second tap that got through would make 3.
    const auto first = sandbox.Requests(::pomlet::Storage::GetSpReceivablePomletList).size();
    // The second tap comes at once, while the first one's cards are still on their way.
    const Vec2 reload = Reach("reloadButton");
    TapAt(reload);
    TapAt(reload);
    const auto popup = WaitFor<SpecialStorageSelectPopupLayer>();
    RunUntil([&] { return !popup->IsBlock(); }, "the new candidates");
    EXPECT_EQ(sandbox.Requests(::pomlet::Storage::GetSpReceivablePomletList).size(), first + 1)
        << "a second tap while the cards are dealt asks nothing";

    // Counted before a card is picked, so that exactly one more creature must be stored at the
    // end.
    const int before = Creatures();
    Tap("cardTemplate[0]/selectButton");
    WaitFor("SpecialStorageSelectConfirmPopupLayer/okButton");
    Advance(1);
    Screenshot("confirm");
    Tap("SpecialStorageSelectConfirmPopupLayer/okButton");
    WaitForText("ほしポムを迎え入れました");
    Advance(1);
    Screenshot("welcome");
    EXPECT_EQ(Creatures(), before + 1);
    EXPECT_TRUE(sandbox.State<stored::Waiting>().gifts(0).received());
    EXPECT_EQ(hub->Storage().GetOpenStorageNeeded(), false);

    Tap("SpecialStorageSelectResultPopupLayer/okButton");
    RunUntil([&] { return events.size() == 2; }, "both callbacks");
    // The order counts: the gift box hears of the finish before the link to the storage is
    // followed.
    EXPECT_EQ(events, (std::vector<std::string>{"finish", "scheme jump/Pot/storage"}));
    WaitForGone("SpecialStorageSelectPopupLayer/reloadButton");
}

TEST_F(SpecialStorageJourney, OneFamilyIsAskedForAndTheSortIsKeptForTheNextOpening)
{
    OpenGift();
    Tap("sortButton");
    WaitFor("SpecialStorageFilterPopupLayer/confirmButton");
    Tap("sortNameDesc");
    Tap("filterToggle");
    // Both families are listed at first; switching one off leaves the other.
    Tap("radidivivToggle");
    Advance(1);
    Screenshot("filter");
    Tap("SpecialStorageFilterPopupLayer/confirmButton");
    // Opening the list made the first request, so the second can only come from confirming the
    // popup.
    RunUntil([&] { return sandbox.Requests(::pomlet::Storage::GetSpReceivablePomletKindList).size() == 2; },
             "the filtered kinds");
    const auto request = sandbox.Requests(::pomlet::Storage::GetSpReceivablePomletKindList).back();
    EXPECT_EQ(request.sort_info().sort_type(), ::pomlet_enum::SCIENTIFIC_NAME);
    EXPECT_EQ(request.sort_info().order_type(), ::common_enum::DESCENDING);
    // With the first family switched off, the request does not carry that family's flag as false
    // alone; it sets the other's "only" flag to true, where both were false with both families on.
    EXPECT_FALSE(request.filter_info().radidiviv_only());
    EXPECT_TRUE(request.filter_info().dozodozaz_only());
    WaitForText("sortName", "種名順");
    RunUntil([&] { return !ShowsText("しずくポム"); }, "only the Dozodozaz kinds");
    EXPECT_TRUE(IsShown("filterOnObject"));

    Tap("closeButton");
    WaitForGone("sortButton");
    EXPECT_TRUE(events.empty()) << "closing the list does not tell the gift box";
    // The same hub opens the list again, this time with an empty finish callback.
    hub->SpecialStorage().OpenSpecialStorageList(GiftKey, CageItem, ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE, {});
    WaitForText("sortName", "種名順");
    EXPECT_FALSE(IsShown("SpecialStorageHelpPopupLayer/closeButton")) << "the help shows only the first time";
    // Unlike the sort, the family filter starts afresh: the new opening's request no longer asks
    // for one family.
    EXPECT_FALSE(
        sandbox.Requests(::pomlet::Storage::GetSpReceivablePomletKindList).back().filter_info().dozodozaz_only());
}

TEST_F(SpecialStorageJourney, ACreatureReceivedAfterTheListClosedStillJoinsThePlayer)
{
    OpenGift();
    ChooseStarPom();
    Tap("cardTemplate[1]/selectButton");
    // Held before the confirming tap, so the reply cannot arrive while the list is still open.
    sandbox.Inject(::pomlet::Storage::ReceiveSpPomlet, Sandbox::Fault::Hold());
    Tap("SpecialStorageSelectConfirmPopupLayer/okButton");
    // The call must have reached the sandbox before the list is finished below, or the case would
    // not cover a reply that comes late.
    RunUntil([&] { return sandbox.CallCount(::pomlet::Storage::ReceiveSpPomlet) == 1; }, "the receive call");
    hub->SpecialStorage().OnFinish({});
    sandbox.Release();
    // Both entries must arrive; a single one keeps the wait going.
    RunUntil([&] { return events.size() == 2; }, "the gift box told twice");
    const auto creatures = sandbox.State<stored::Creatures>();
    // The newest creature is taken to be the last stored: with 3 in the list, that is index 2.
    const std::string uid = creatures.pomlets(creatures.pomlets_size() - 1).pomlet_uid();
    // Being stored on the server is not enough. The lookup turns true only when the player's own
    // model has the creature too.
    RunUntil([&] { return static_cast<bool>(hub->Storage().UserModel().Account().GetPomletProperty(uid)); },
             "the model");
    Advance(1);
    // The creature joins without the welcome text, as the list it belongs to was already finished.
    EXPECT_FALSE(ShowsText("ほしポムを迎え入れました"));
}

TEST_F(SpecialStorageJourney, AGiftWithoutAKeyOpensNothing)
{
    OpenGift();
    Tap("closeButton");
    WaitForGone("sortButton");
    // Taken after a normal opening and closing, so the first list's own request is already part of
    // the count.
    const auto asked = sandbox.CallCount(::pomlet::Storage::GetSpReceivablePomletKindList);
    hub->SpecialStorage().OpenSpecialStorageList("", CageItem, ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE,
                                                 {this, [this] { events.push_back("finish"); }});
    // There is no event to wait for when nothing should happen, so time is given for a stray
    // request or callback to show itself.
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::pomlet::Storage::GetSpReceivablePomletKindList), asked);
    EXPECT_TRUE(events.empty());
}

} // namespace Verant::Pomlet
