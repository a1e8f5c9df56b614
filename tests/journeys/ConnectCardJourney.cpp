#include "support/game/GameJourney.h"

#include "app/connectcard/ConnectCardSelectCategoryLayer.h"
#include "app/connectcard/ConnectCardSelectThemeLayer.h"
#include "app/core/MainMenuType.h"
#include "app/gacha/guarantee/GuaranteeGachaLayer.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/ui/widgets/Q7Button.h"
#include "connectcard/connectcard.client.h"
#include "engine/core/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/common_enum.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/connectcard.pb.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/giftbox.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr const char* Card = "gift-connect-card";

/// The sample connect card in the gift box of a furnished player: zezジャ's call, the themes, the items, the
/// confirmation and the item in the present box.
class ConnectCardJourney : public GameJourney {
protected:
    /// Opens the gift box, taps the connect card's open button and says yes to the call.
    void OpenTheCard()
    {
        StartOnTheIsland();
        WaitFor<PotMainOperationScene>()->OnMenuButton(Pot::MainMenuType::Giftbox);
        WaitFor<GiftboxListLayer>();
        // The card waits below the first gifts: the box is scrolled to its end, where the list makes its row.
        RunUntil(
            [&] {
                Find<ScrollView>("giftListLayout/Q7ScrollRect")->ScrollToBottom();
                return ShowsText("コネクトカード ×1");
            },
            "the card's row in the box");
        Tap(*OpenButtonOf("コネクトカード"));
        WaitForText("コネクトカードを使って\nzezジャと通心チャットを\n開始しますか？");
        Tap("yesButton");
    }

    /// The open button in the row that names the gift.
    Ref<Node> OpenButtonOf(std::string_view name)
    {
        for (const Ref<Node>& button : FindAll("openButton")) {
            Ref<Node> row = button->Parent();
            while (row && !row->Get<GiftboxListItem>())
                row = row->Parent();
            bool names = false;
            if (row)
                row->Visit([&](Node& node) {
                    if (const Ref<Text> text = node.Get<Text>();
                        text && text->GetText().find(name) != std::string::npos)
                        names = true;
                });
            if (names)
                return button;
        }
        ADD_FAILURE() << "no gift names " << name;
        return nullptr;
    }

    void TapWhenFree(std::string_view target)
    {
        RunUntil([] { return !Q7Button::AnyProcess(); }, "the buttons free");
        Tap(target);
    }

    /// Places the call and answers zezジャ's opening.
    void CallUntilTheOpeningEnds()
    {
        TapWhenFree("answerButton");
        WaitForText("呼び出しています...");
        Screenshot("calling");
        // zezジャ calls the card by the name that the present box and the belongings give it.
        WaitForText("コネクトカードを使ってくれたんだね！");
        WaitFor("reactionParent/button");
        Screenshot("opening");
        TapWhenFree("reactionParent/button");
    }

    /// The same, until the themes are up.
    void CallUntilTheThemes()
    {
        CallUntilTheOpeningEnds();
        WaitFor<ConnectCardSelectThemeLayer>();
        WaitForText("ConnectCardSelectThemeLayer", "はらっぱピクニック");
    }

    /// Picks the meadow's theme and the first of its items, and asks to take it.
    void PickTheMeadowsFirstItem()
    {
        TapText("はらっぱピクニック");
        TapWhenFree("ConnectCardSelectThemeLayer/selectButton");
        WaitFor<ConnectCardSelectCategoryLayer>();
        Screenshot("items");
        TapWhenFree("cellButton");
        TapWhenFree("ConnectCardSelectCategoryLayer/selectButton");
        WaitFor("GuaranteeConfirmLayer/okButton");
        Screenshot("confirm");
    }

    bool Waits(const std::string& key)
    {
        const auto box = sandbox.State<stored::Giftbox>();
        return std::ranges::any_of(box.gifts(), [&](const auto& gift) { return gift.key() == key; });
    }
};

TEST_F(ConnectCardJourney, ZezjasCallGivesTheChosenItemAndTakesAReplyAfterwards)
{
    OpenTheCard();
    WaitForText("zezジャと通心チャットを開始します");
    Screenshot("place-the-call");
    CallUntilTheThemes();
    Screenshot("themes");
    PickTheMeadowsFirstItem();
    const int gifts = sandbox.State<stored::Giftbox>().gifts_size();
    TapWhenFree("GuaranteeConfirmLayer/okButton");
    WaitForText("いいものをえらんだね！");
    ASSERT_EQ(sandbox.CallCount(::connectcard::ConnectCard::UseConnectCard), 1);
    const auto used = sandbox.Requests(::connectcard::ConnectCard::UseConnectCard).at(0);
    EXPECT_EQ(used.gift_key(), Card);
    EXPECT_EQ(used.gacha_theme_id(), 5);
    EXPECT_FALSE(Waits(Card));
    EXPECT_EQ(sandbox.State<stored::Giftbox>().gifts_size(), gifts) << "the card went, the item came";

    // The player writes zezジャ a few words, which the call shows as typed.
    TapWhenFree("endReplyButton");
    TapWhenFree("keybordButton");
    Type("inputDescription", "<b>ありがとう</b>");
    TapWhenFree("postButton");
    WaitForText("<b>ありがとう</b>");
    const auto kept = sandbox.State<stored::GuaranteeComments>();
    ASSERT_EQ(kept.comments_size(), 1);
    EXPECT_EQ(kept.comments(0).text(), "<b>ありがとう</b>");
    Screenshot("reply");
    TapWhenFree("hangupButton");
    WaitForText("プレゼントボックスでご確認頂けます");
    Screenshot("present-box");
    TapWhenFree("okButton");
    WaitForGone("GuaranteeGachaLayer");
}

TEST_F(ConnectCardJourney, ARefusedChoiceIsSaidInTheCallAndTheThemesComeBackToChooseAgain)
{
    OpenTheCard();
    CallUntilTheThemes();
    PickTheMeadowsFirstItem();
    // The server refuses the item: zezジャ says so, and the card stays.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::ConnectCardWorld>("connect-cards").mutable_cards(0)->clear_theme_ids();
        context.EditWorld<stored::ConnectCardWorld>("connect-cards").mutable_cards(0)->add_theme_ids(6);
    });
    TapWhenFree("GuaranteeConfirmLayer/okButton");
    WaitForText("そのアイテムはえらべないみたい");
    // The item's sheet covers the call: it goes as zezジャ speaks, or her words would lie under it while she does.
    WaitForGone("GuaranteeConfirmLayer");
    EXPECT_TRUE(Engine::Contains(TextOf("ConnectCardSelectThemeLayer"), "そのアイテムはえらべないみたい"));
    Screenshot("refused");
    EXPECT_TRUE(Waits(Card));
    RunUntil([&] { return sandbox.CallCount(::connectcard::ConnectCard::GetCandidateGachaThemeList) > 1; },
             "the themes read afresh");
    // Read on the list itself: the island's ticker behind the call names the themes' gachas now and then.
    RunUntil(
        [&] {
            const std::string offered = TextOf("ConnectCardSelectThemeLayer");
            return Engine::Contains(offered, "うみべのなつやすみ") && !Engine::Contains(offered, "はらっぱピクニック");
        },
        "only the card's remaining theme offered");
    Screenshot("choose-again");
}

// An answer whose header carries no words neither gives the item nor refuses it: the confirmation stays, and OK
// asks again.
TEST_F(ConnectCardJourney, AnAnswerWithoutWordsLeavesTheConfirmationToAskAgain)
{
    OpenTheCard();
    CallUntilTheThemes();
    PickTheMeadowsFirstItem();
    ::connectcard::UseConnectCardReply wordless;
    wordless.mutable_response_header()->set_status_code(::common_enum::WITH_ERROR_MESSAGE);
    sandbox.Inject(::connectcard::ConnectCard::UseConnectCard, Sandbox::Fault::Reply(wordless));
    TapWhenFree("GuaranteeConfirmLayer/okButton");
    RunUntil([&] { return sandbox.CallCount(::connectcard::ConnectCard::UseConnectCard) == 1; }, "the first answer");
    Advance(4);
    EXPECT_TRUE(IsShown("GuaranteeConfirmLayer/okButton"));
    EXPECT_TRUE(Find<Q7Button>("GuaranteeConfirmLayer/okButton")->IsInteractable());
    EXPECT_EQ(sandbox.CallCount(::connectcard::ConnectCard::GetCandidateGachaThemeList), 1) << "no themes anew";
    EXPECT_TRUE(Waits(Card));
    TapWhenFree("GuaranteeConfirmLayer/okButton");
    WaitForText("いいものをえらんだね！");
    EXPECT_FALSE(Waits(Card));
}

TEST_F(ConnectCardJourney, ACallWhoseThemesCannotBeReadEndsAndTheCardStaysInTheBox)
{
    sandbox.Inject(::connectcard::ConnectCard::GetCandidateGachaThemeList,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    OpenTheCard();
    CallUntilTheOpeningEnds();
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForGone("GuaranteeGachaLayer");
    EXPECT_TRUE(Waits(Card));
    Screenshot("ended");
}

} // namespace
} // namespace Verant::Pomlet
