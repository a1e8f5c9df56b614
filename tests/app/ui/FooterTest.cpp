/*
 * Drives the footer, the menus that open from it and the side menu on a test screen, and checks
 * what they show, what they report and when they go. Taps and back keys go in through the screen;
 * choices come back through callbacks into local lists and counters, while badges follow the
 * notice model or the trade state. Tests that need the footer itself use a fixture that opens it,
 * and the others open a single menu without it. Many checks wait for an animation first, so the
 * times advanced are part of what is tested.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/home/PomletSubMenu.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/account/UserAccountModel.h"
#include "app/model/notices/UserNoticeModel.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/footer/PomletMainFooterSubMenu.h"
#include "app/ui/footer/PomletMainVisitMenu.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"
#include "trade/trade.pb.h"

namespace Verant::Pomlet {

namespace {

using PomletDefine::FooterMenuType;
using PomletDefine::FooterRecipeType;

// Opens the footer before each test and keeps every toggle change it reports, in order. The
// members below have their initial values before the constructor's body runs, so the notices can
// already be handed to Setup there.
class FooterTest : public ScreenTest {
protected:
    FooterTest()
    {
        footer = Open(layers->AddLayerAsync<PomletMainFooter>(LayerType::Back, SubLayerType::PomletMainFooter));
        footer->Setup({this, [this](FooterMenuType menu, bool on) { heard.emplace_back(menu, on); }}, notices.Get(),
                      nullptr);
        // Lets the footer settle before a test measures or taps it.
        Advance(0.3);
    }

    // The footer is given this same model, so a test lights a badge by adding a notice here,
    // without a call to the footer.
    Ref<UserNoticeModel> notices =
        Make<UserNoticeModel>(Make<UserAccountModel>(Make<UserPrefs>("secret")), Make<SettingMasterRepository>());
    Ref<PomletMainFooter> footer;
    // Pairs of the menu and whether it was turned on; the tests compare the whole list, so a
    // repeated report fails them.
    std::vector<std::pair<FooterMenuType, bool>> heard;
};

using FooterMenuTest = ScreenTest;

// A node without a canvas group has nothing to fade it and counts as fully opaque.
float Alpha(const Ref<Node>& node)
{
    return node->Get<CanvasGroup>() ? node->Get<CanvasGroup>()->Alpha() : 1;
}

} // namespace

TEST_F(FooterTest, TogglesAskForTheirMenuOnceAndBadgesFollowTheNotices)
{
    Screenshot("footer");
    Tap("visitToggle");
    // The tap has already turned the toggle on, so this call must add nothing. The next one turns
    // it off and adds the second pair, which leaves two reports for three actions.
    footer->SetIsOn(FooterMenuType::Visit, true);
    footer->SetIsOn(FooterMenuType::Visit, false);
    EXPECT_EQ(heard, (std::vector<std::pair<FooterMenuType, bool>>{{FooterMenuType::Visit, true},
                                                                   {FooterMenuType::Visit, false}}));

    EXPECT_FALSE(IsShown("visitBadge"));
    // The badge is checked right after the notice is added, with no frame stepped between, so it
    // has to follow the model at once.
    notices->Add(NoticeType::Visitor, DateTime::Latest());
    EXPECT_TRUE(IsShown("visitBadge"));
    Screenshot("badge");
    // The tap on the held shop toggle must leave the list at the two pairs from above.
    footer->SetShopEnabled(false);
    Tap("shopToggle");
    EXPECT_EQ(heard.size(), 2u) << "a toggle that the tutorial holds takes no tap";
}

TEST_F(FooterTest, ShownAgainWhileItHidesItComesBackToRest)
{
    // The island hides its footer while a creature is cared for and shows it again when any creature may be
    // commanded: two creatures can say so in one frame, before the slide out has moved it.
    const float rest = BoundsOf("visitToggle").y;
    // Zero frames puts both calls in the same frame; one and three catch the slide soon after it
    // starts, and sixty gives it far longer. Each time the footer must return to the height
    // measured before the first hide, and take touches again.
    for (const int framesBetween : {0, 1, 3, 60}) {
        SCOPED_TRACE(framesBetween);
        footer->Show(false);
        Step(framesBetween);
        footer->Show(true);
        Advance(1);
        EXPECT_NEAR(BoundsOf("visitToggle").y, rest, 0.5f);
        EXPECT_TRUE(TouchPointOf("visitToggle"));
    }
    // Shown again at rest, it stays.
    footer->Show(true);
    Advance(1);
    EXPECT_NEAR(BoundsOf("visitToggle").y, rest, 0.5f);
}

// Follows the recipe menu along its opening and closing timeline, with checks set just before and
// just after the moments when an entry should start or finish.
TEST_F(FooterMenuTest, ItemsRiseInTurnAndTheBackKeyClosesWithTheAnimation)
{
    const double start = Time::Now();
    // Advances to a moment counted from the start, not by a span: at(0.56) after at(0.44) runs
    // only the remaining 0.12 s or so. Frame rounding in one wait therefore doesn't add up over
    // the later ones.
    const auto at = [&](double seconds) { Advance(start + seconds - Time::Now()); };
    // The opening isn't awaited, because waiting for it would let the animation run before the
    // first check. The layer must already be found by the next line.
    layers->AddLayerAsync<PomletMainRecipeMenu>(LayerType::Back, SubLayerType::PomletMainRecipeMenu).Forget();
    const auto menu = layers->GetLayer<PomletMainRecipeMenu>(LayerType::Back, SubLayerType::PomletMainRecipeMenu);
    ASSERT_TRUE(menu);
    std::vector<FooterRecipeType> chosen;
    int closed = 0;
    menu->Setup({this, [&](FooterRecipeType type) { chosen.push_back(type); }}, {this, [&] { ++closed; }}, nullptr);
    const Ref<Node> recipe = menu->GetNode().FindDescendant("recipeButton");
    const Ref<Node> storage = menu->GetNode().FindDescendant("storageButton");
    const Ref<Node> bio = menu->GetNode().FindDescendant("bioRecordButton");
    EXPECT_FLOAT_EQ(menu->TotalAnimationTime(), 0.75f);
    // Just before the storage's turn at 0.45 s it is still nearly clear. By 0.56 s it must be
    // opaque while the bio record, which starts at 0.55 s, is still on its way.
    at(0.44);
    EXPECT_LT(Alpha(storage), 0.2f);
    at(0.56);
    EXPECT_FLOAT_EQ(Alpha(storage), 1) << "the storage rises from 0.45 s";
    EXPECT_LT(Alpha(bio), 0.6f);
    at(0.66);
    EXPECT_FLOAT_EQ(Alpha(bio), 1) << "the bio record from 0.55 s";
    // The recipe is judged by its size, not its opacity: still growing at 0.66 s, full at 0.86 s.
    EXPECT_LT(recipe->LocalScale().x, 1);
    at(0.86);
    EXPECT_FLOAT_EQ(recipe->LocalScale().x, 1) << "the recipe has grown by 0.85 s";
    Screenshot("open");

    // The menu takes the back key and reports the close at once, while its node lives on for the
    // closing animation: still there after 0.5 s, destroyed by 0.7 s.
    EXPECT_TRUE(layers->OnBack());
    EXPECT_EQ(closed, 1);
    Advance(0.5);
    EXPECT_FALSE(menu->GetNode().IsDestroyed());
    Advance(0.2);
    EXPECT_TRUE(menu->GetNode().IsDestroyed()) << "gone 0.6 s after, a tenth more for each of its four entries";
    // Closing with the back key must not count as choosing an entry.
    EXPECT_TRUE(chosen.empty());
}

// Each menu's buttons pop in one after another from the bottom up: the first to come stands nearest the footer.
TEST_F(FooterMenuTest, EachMenusButtonsComeInFromTheBottomUp)
{
    // Opens one menu, waits until its buttons are at rest and compares each with the one named
    // before it. Screen heights grow upwards, so a later button needs the greater y; the first has
    // nothing below it and is only remembered. Four names thus make three comparisons.
    const auto check = [&](auto opening, SubLayerType type, std::initializer_list<const char*> inTurn) {
        std::move(opening).Forget();
        Advance(1.2);
        const char* below = nullptr;
        for (const char* button : inTurn) {
            if (below)
                EXPECT_GT(BoundsOf(button).y, BoundsOf(below).y) << button << " comes after " << below;
            below = button;
        }
        // The menu is removed and given a second to go before the next one opens.
        layers->RemoveLayerAsync(LayerType::Back, {type}).Forget();
        Advance(1);
    };
    check(layers->AddLayerAsync<PomletMainShopMenu>(LayerType::Back, SubLayerType::PomletMainShopMenu),
          SubLayerType::PomletMainShopMenu, {"foodShopButton", "itemShopButton"});
    check(layers->AddLayerAsync<PomletMainCoordMenu>(LayerType::Back, SubLayerType::PomletMainCoordMenu),
          SubLayerType::PomletMainCoordMenu, {"itemButton", "pomletFashionButton", "fashionButton", "islandButton"});
    check(layers->AddLayerAsync<PomletMainRecipeMenu>(LayerType::Back, SubLayerType::PomletMainRecipeMenu),
          SubLayerType::PomletMainRecipeMenu, {"recipeButton", "storageButton", "bioRecordButton", "aromaButton"});
    check(layers->AddLayerAsync<PomletMainBbsMenu>(LayerType::Back, SubLayerType::PomletMainBbsMenu),
          SubLayerType::PomletMainBbsMenu, {"threadButton", "myselfButton", "everyOneButton"});
}

TEST_F(FooterMenuTest, AButtonReportsOnceThenCloses)
{
    const auto menu =
        Open(layers->AddLayerAsync<PomletMainShopMenu>(LayerType::Back, SubLayerType::PomletMainShopMenu));
    std::vector<PomletDefine::FooterShopType> chosen;
    int closed = 0;
    menu->Setup({this, [&](PomletDefine::FooterShopType type) { chosen.push_back(type); }}, {this, [&] { ++closed; }},
                true, nullptr);
    Advance(1);
    // The badge comes from the true passed to Setup above.
    EXPECT_TRUE(IsShown("itemShopBadge"));
    Tap("itemShopButton");
    EXPECT_EQ(chosen, std::vector{PomletDefine::FooterShopType::ItemShop});
    // The choice and the close are both reported by the tap itself, before any time passes. The
    // menu then leaves on its own within the second that follows; the test never removes it.
    EXPECT_EQ(closed, 1);
    Advance(1);
    EXPECT_FALSE(layers->Exists(LayerType::Back, SubLayerType::PomletMainShopMenu));
}

TEST_F(FooterMenuTest, TheParkButtonFollowsTheChatSetting)
{
    TimeUtility::UpdateServerTime(1'800'000'000'000);
    struct Case {
        int status;
        bool parkShown, parkReports;
    };
    // A status of 100 opens the park, 99 shows it but keeps it closed, and 0 takes its button
    // away.
    for (const Case& c : {Case{100, true, true}, Case{99, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(c.status);
        ::master::ChatSetting chat;
        chat.set_btn_status(c.status);
        PomletMainVisitMenuParams params(&chat);
        std::vector<PomletDefine::FooterVisitType> chosen;
        params.SetCallbacks({this, [&](PomletDefine::FooterVisitType type) { chosen.push_back(type); }}, {}, {});
        // Notices are set for all three statuses, so the street's badge missing at 99 shows that
        // the closed look wins over a waiting notice.
        params.SetNotice(true, true);
        // Only the open park is given words; with an empty text the balloon must stay away.
        params.SetBalloonText(c.status == 100 ? "今日はお祭り！" : "");
        const auto menu = Await(PomletMainVisitMenu::Open(*layers, params));
        Advance(1);
        EXPECT_EQ(IsShown("parkButton"), c.parkShown);
        // The closed park and its street lie under their closed looks.
        EXPECT_EQ(IsShown("parkButtonDisableImage"), c.status == 99);
        EXPECT_EQ(IsShown("streetSelectDisableImage"), c.status == 99);
        EXPECT_EQ(IsShown("noticeBalloon"), c.status == 100) << "the balloon comes up once the items have risen";
        if (c.status == 99) {
            EXPECT_FALSE(IsShown("streetSelectBadge"));
            // A tap on the closed park brings up its own balloon instead of a choice. The balloon
            // goes by itself within 3.7 s, and nothing has been reported by then.
            Tap("parkButton");
            EXPECT_TRUE(IsShown("parkBalloonObjectCanvasGroup"));
            Screenshot("closed-park");
            Advance(3.7);
            EXPECT_FALSE(IsShown("parkBalloonObjectCanvasGroup"));
            EXPECT_TRUE(chosen.empty());
        } else if (c.parkShown) {
            Screenshot("open-park");
            Tap("parkButton");
            EXPECT_EQ(chosen, std::vector{PomletDefine::FooterVisitType::Park});
        } else {
            // With the park's button gone, the tutorial's position falls on the official button.
            // The conversion to Vec2 drops the depth, so only the place on the plane is compared.
            EXPECT_EQ(menu->TutorialPosition(),
                      Vec2(Vec3(menu->GetNode().FindDescendant("officialButton")->WorldPosition())));
        }
        // The callback refers to this round's list and the parameters were built on this round's
        // setting, so the menu has to be gone before both end. It also keeps the next round from
        // finding this menu's buttons by name.
        Await(layers->ClearLayerAsync(LayerType::Back));
        Step(2);
    }
}

// One badge can stand for several kinds of news, so it may go out only when the last of them is
// gone. The friend entry is tried with two notices, the gift entry with the trade state.
TEST_F(FooterTest, TheSideMenusJoinedBadgesFollowEveryNotice)
{
    const auto menu = Open(layers->AddLayerAsync<PomletSubMenu>(LayerType::Back, SubLayerType::PomletSubMenu));
    std::vector<Pot::MainMenuType> chosen;
    int closed = 0;
    menu->Setup("ABC123", "ミナ", "ミナのしま", "ポム", "りんごの木", "", "", true, "りんごの木", "", nullptr, false,
                nullptr);
    menu->SetDelegate(notices.Get(), {this, [&](Pot::MainMenuType type) { chosen.push_back(type); }},
                      {this, [&] { ++closed; }}, {});
    Advance(1);
    EXPECT_FALSE(IsShown("friendEntryBadge"));
    notices->Add(NoticeType::FriendAllowed, DateTime::Latest());
    EXPECT_TRUE(IsShown("friendEntryBadge")) << "an accepted request lights the friend entry";
    notices->Add(NoticeType::Friend, DateTime::Latest());
    // Only one of the two friend notices goes, so the badge stays lit for the other; it goes out
    // when that one is removed as well.
    notices->Remove(NoticeType::Friend);
    EXPECT_TRUE(IsShown("friendEntryBadge")) << "while the acceptance is still held";
    notices->Remove(NoticeType::FriendAllowed);
    EXPECT_FALSE(IsShown("friendEntryBadge"));

    ::trade::CheckHaveNeedRespondReply news;
    // The receiver's flag is left unset, which protobuf reads as false: that one unread side is
    // enough to light the gift badge.
    news.set_is_sender_browsed(true);
    news.set_is_log_browsed(true);
    TradeHandler::UpdateNewBadge(&news); // A trade offered to the player waits.
    Step(2);
    EXPECT_TRUE(IsShown("giftEntryBadge"));
    // With all three flags set no trade is left waiting when the menu is pictured and tapped.
    news.set_is_receiver_browsed(true);
    TradeHandler::UpdateNewBadge(&news);
    Screenshot("menu");
    // The menu stays open after an entry is chosen, so the back button can be tapped on the same
    // menu. It only reports both.
    Tap("friendEntry");
    Tap("backButton");
    EXPECT_EQ(chosen, std::vector{Pot::MainMenuType::Friend});
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(layers->Exists(LayerType::Back, SubLayerType::PomletSubMenu)) << "the hub closes it";
}

// Applies a skin twice: first with the colours of the entries, then with those of the fixed
// buttons and the lines added. Each time it also checks what the skin must leave alone.
TEST_F(FooterMenuTest, TheSeasonsSkinPaintsEveryEntryOfTheSideMenu)
{
    const auto menu = Open(layers->AddLayerAsync<PomletSubMenu>(LayerType::Back, SubLayerType::PomletSubMenu));
    PomletSkinSetting skin;
    skin.captionColor = Color(0.2f, 0.4f, 0.6f, 1);
    skin.textColor = Color(0.5f, 0.2f, 0.1f, 1);
    menu->SetColor(skin);
    for (const char* entry : {"moreButton", "profileCardButton", "wishListButton", "friendEntry", "settingEntry"}) {
        EXPECT_EQ(Find(entry)->GetInChildren<Icon>()->GetColor(), skin.captionColor) << entry;
        EXPECT_EQ(Find(entry)->GetInChildren<Text>()->GetColor(), skin.textColor) << entry;
    }
    // The refresh button serves as the unskinned reference: had the skin painted the information
    // button's text, the two would differ.
    EXPECT_EQ(Find("informationButton")->GetInChildren<Text>()->GetColor(),
              Find("refreshButton")->GetInChildren<Text>()->GetColor())
        << "the fixed buttons keep their own colours";

    skin.bgColor = Color(0.9f, 0.95f, 1, 1);
    skin.baseColor = Color(0.3f, 0.35f, 0.6f, 1);
    // Read before the second call, so that the check after it can tell whether the new colours
    // reached the refresh button.
    const Color refreshIcon = Find("refreshButton")->GetInChildren<Icon>()->GetColor();
    menu->SetColor(skin);
    for (const char* button : {"backButton", "informationButton", "howToButton", "returnTitleButton"}) {
        EXPECT_EQ(Find(button)->GetInChildren<Icon>()->GetColor(), skin.bgColor) << button;
        const auto plates = Find(button)->GetAllInChildren<Panel>();
        // The button's own panel is passed over: one of the plates beneath it has to carry the
        // base colour, and a match on the button itself wouldn't count.
        EXPECT_TRUE(std::ranges::any_of(plates, [&](const Ref<Panel>& plate) {
            return &plate->GetNode() != Find(button).Get() && plate->GetColor() == skin.baseColor;
        })) << button;
    }
    EXPECT_EQ(Find("refreshButton")->GetInChildren<Icon>()->GetColor(), refreshIcon);
    EXPECT_EQ(Find<Panel>("headerLine")->GetColor(), skin.baseColor);
    EXPECT_EQ(Find<Panel>("footerLine")->GetColor(), skin.baseColor);
    Advance(1);
    Screenshot("skinned");
}

// Opens three menus in turn for each language and counts the lines of their laid-out labels; a
// translation too wide for its label would wrap to two.
TEST_F(FooterMenuTest, TheMenusLabelsKeepToOneLineInEveryLanguage)
{
    TimeUtility::UpdateServerTime(1'800'000'000'000);
    const char* const labels[] = {"parkButtonText",      "streetSelectButtonText", "returnButtonText",
                                  "footprintButtonText", "friendButtonText",       "friendListButtonText"};
    for (const char* language : {"ja", "en", "zh-TW"}) {
        SCOPED_TRACE(language);
        // Set before the menus are opened, so that their labels are made in this language.
        LocalizeManager::Instance().SetCurrentLang(language);
        ::master::ChatSetting chat;
        // The open status keeps the park's button and its label on the screen to be measured.
        chat.set_btn_status(100);
        PomletMainVisitMenuParams params(&chat);
        const auto visit = Await(PomletMainVisitMenu::Open(*layers, params));
        Advance(1);
        for (const char* label : labels)
            EXPECT_EQ(Find<Text>(label)->LineCount(), 1) << label;
        Screenshot(std::string("visit-") + language);
        // The back key closes each menu, and the second after it lets the menu go before the next
        // opens.
        EXPECT_TRUE(layers->OnBack());
        Advance(1);

        const auto coord =
            Open(layers->AddLayerAsync<PomletMainCoordMenu>(LayerType::Back, SubLayerType::PomletMainCoordMenu));
        coord->Setup({}, {}, {}, true, false, nullptr);
        Advance(1);
        EXPECT_EQ(Find<Text>("islandButtonText")->LineCount(), 1);
        Screenshot(std::string("coord-") + language);
        EXPECT_TRUE(layers->OnBack());
        Advance(1);

        const auto board =
            Open(layers->AddLayerAsync<PomletMainBbsMenu>(LayerType::Back, SubLayerType::PomletMainBbsMenu));
        board->Setup({}, {}, false, false, nullptr);
        Advance(1);
        for (const char* label : {"threadButtonText", "myselfButtonText", "everyOneButtonText"})
            EXPECT_EQ(Find<Text>(label)->LineCount(), 1) << label;
        Screenshot(std::string("board-") + language);
        EXPECT_TRUE(layers->OnBack());
        Advance(1);
    }
    // The language is held by a shared instance and would outlast this test, leaving later ones in
    // zh-TW. The checks above are all EXPECT, so a failed one still lets the run get here.
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet
