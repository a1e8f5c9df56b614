#include "support/game/ScreenTest.h"

#include "support/game/InTheirBoxes.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/visit/PotVisitFooter.h"
#include "app/visit/PotVisitHeader.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

using PotVisitHeaderTest = ScreenTest;
using FriendStatus = PotVisitHeader::FriendStatus;

struct OwnerCase {
    const char* name;
    FriendStatus status;
    int verificationIconType;
    bool pickup;
    bool friendRequestShown;
    bool gpShown;
    bool rankShown;
};

const OwnerCase OwnerCases[] = {
    {"stranger", FriendStatus::NoneFriend, 0, false, true, false, false},
    {"asked", FriendStatus::Applying, 0, false, true, false, false},
    {"friend", FriendStatus::Friend, 0, false, false, true, true},
    {"character", FriendStatus::NoneFriend, 1, false, false, false, false},
    {"club-friend", FriendStatus::Friend, 2, false, false, false, true},
    {"official", FriendStatus::NoneFriend, 3, false, false, false, false},
    {"pickup", FriendStatus::Friend, 0, true, false, false, true},
};

/// The picture of each kind of owner's mark, by its number.
constexpr const char* Marks[] = {nullptr, "🔬", "👑", "✅"};

} // namespace

TEST_F(PotVisitHeaderTest, TheOwnersButtonsFollowFriendshipMarksAndThePickup)
{
    for (const OwnerCase& owner : OwnerCases) {
        SCOPED_TRACE(owner.name);
        int friendRequests = 0;
        const auto header = Open(layers->AddLayerAsync<PotVisitHeader>(LayerType::Back, SubLayerType::PotVisitHeader));
        header->Setup({.name = "ミミ",
                       .islandName = "さざなみじま",
                       .verificationIconType = owner.verificationIconType,
                       .friendStatus = owner.status,
                       .onFriendRequest = {this, [&] { ++friendRequests; }},
                       .pickupPomlet = owner.pickup,
                       .canCoinSentToday = true,
                       .soundItemName = "はらっぱのうた"});
        // As the visit does, out of the tutorial.
        header->SetTutorialMode(false);
        Advance(0.5);
        Screenshot(owner.name);
        EXPECT_EQ(Find<Q7Button>("profileButton")->IsInteractable(), !owner.pickup);
        EXPECT_EQ(IsShown("friendRequestButton"), owner.friendRequestShown);
        EXPECT_EQ(IsShown("gpButton"), owner.gpShown);
        EXPECT_EQ(IsShown("friendRankIconObj"), owner.rankShown);
        EXPECT_EQ(IsShown("pickupMessage"), owner.pickup);
        EXPECT_FALSE(IsShown("myShopButton"));
        EXPECT_EQ(TextOf("nameLabel"), "ミミさん\nさざなみじま");
        // Each kind of mark shows its own picture.
        EXPECT_EQ(IsShown("verificationIconObj"), owner.verificationIconType != 0);
        if (const auto* mark = Marks[owner.verificationIconType])
            EXPECT_EQ(Find<Q7Image>("verificationIcon")->GetSprite()->Name(), mark);
        if (owner.friendRequestShown) {
            Tap("friendRequestButton");
            // A request that is on its way cannot be sent again.
            EXPECT_EQ(friendRequests, owner.status == FriendStatus::Applying ? 0 : 1);
        }
        header->Close(CloseMode::Force);
        Advance(0.5);
    }
}

// With no present left for today the present button lies under its greyed look, yet its tap goes on for the server to
// say why; once one is sent it is off for good. A shop that is closed to the player looks off as well and tells why.
TEST_F(PotVisitHeaderTest, ThePresentAndShopButtonsLookOffWhenTheyCannotServeAndStillSayWhy)
{
    int sends = 0;
    int shopReasons = 0;
    const auto header = Open(layers->AddLayerAsync<PotVisitHeader>(LayerType::Back, SubLayerType::PotVisitHeader));
    header->Setup({.name = "ミミ",
                   .friendStatus = FriendStatus::Friend,
                   .onGpSend = {this, [&] { ++sends; }},
                   .showMyShopDisablePopup = {this, [&] { ++shopReasons; }},
                   .canCoinSentToday = false,
                   .myShopButtonState = PotVisitHeader::ButtonState::NotInteractive});
    header->SetTutorialMode(false);
    Advance(0.5);
    const auto gp = Find<Q7Button>("gpButton");
    EXPECT_TRUE(IsShown("grayObject"));
    EXPECT_EQ(Find("myShopDisableButton")->Children().front()->Get<Graphic>()->GetColor(), DisabledButtonLook::Label);
    EXPECT_FALSE(IsShown("myShopButton")) << "one shop button";
    Screenshot("no-present-today");
    Tap("gpButton");
    EXPECT_EQ(sends, 1);
    Advance(0.5);
    Tap("myShopDisableButton");
    EXPECT_EQ(shopReasons, 1);
    header->DisableGpButton();
    EXPECT_FALSE(gp->IsInteractable());
    EXPECT_TRUE(IsShown("grayObject")) << "the present sent leaves it no less used up for today";
}

// The owner's marks sit on the owner's button, clear of the names however long they run.
TEST_F(PotVisitHeaderTest, ALongNameAndEveryMarkKeepClearOfEachOther)
{
    const auto header = Open(layers->AddLayerAsync<PotVisitHeader>(LayerType::Back, SubLayerType::PotVisitHeader));
    header->Setup({.name = "ながいながいなまえのひと",
                   .islandName = "とってもにぎやかなおおきいしま",
                   .verificationIconType = 2,
                   .friendStatus = FriendStatus::Friend,
                   .canCoinSentToday = true,
                   .favoriteId = 4});
    Advance(0.5);
    Screenshot("long-name");
    EXPECT_TRUE(IsShown("friendRankIconObj"));
    EXPECT_TRUE(IsShown("verificationIconObj"));
    // The third favourite tag, in its colour.
    EXPECT_TRUE(IsShown("favoriteCategoryIconObj"));
    EXPECT_EQ(Find<Graphic>("favoriteCategoryIcon/icon")->GetColor(), *Color::Parse("#7CC6A0"));
    const float names = Find<RectTransform>("nameLabel")->ScreenBounds().x;
    for (const char* mark : {"friendRankIconObj", "verificationIconObj", "favoriteCategoryIconObj"})
        EXPECT_LT(Find<RectTransform>(mark)->ScreenBounds().Max().x, names) << mark << " lies over the names";
    // Each of the two names keeps a line of its own, an island's name longer than the game allows broken off.
    EXPECT_EQ(Find<Text>("nameLabel")->LineCount(), 2);
}

// The longest names that the game lets an owner choose, 12 characters each, read whole on a line each at about the
// plate's size in every language; the plate grows for them as far as it leaves the owner's buttons clear, where it
// stayed narrow and cut both names short.
TEST_F(PotVisitHeaderTest, TheLongestNamesReadWholeBesideTheOwnersButtons)
{
    const struct {
        const char* language;
        const char* name;
        const char* islandName;
    } owners[] = {{"ja", "ながいながいなまえのひと", "とってもにぎやかなおしま"},
                  {"ja", "ＷＷＷＷＷＷＷＷＷＷＷＷ", "ＭＭＭＭＭＭＭＭＭＭＭＭ"},
                  {"en", "WWWWWWWWWWWW", "MMMMMMMMMMMM"},
                  {"en", "Marmaladeway", "Plum Blossom"},
                  {"zh-TW", "鬱鬱蔥蔥森林裡的小精靈們", "雲朵上面的彩虹糖果王國島"}};
    for (const auto& [language, name, islandName] : owners) {
        SCOPED_TRACE(name);
        LocalizeManager::Instance().SetCurrentLang(language);
        const auto header = Open(layers->AddLayerAsync<PotVisitHeader>(LayerType::Back, SubLayerType::PotVisitHeader));
        // A friend with a tag and a shop: every button of the owner's column shows.
        header->Setup({.name = name,
                       .islandName = islandName,
                       .friendStatus = FriendStatus::Friend,
                       .canCoinSentToday = true,
                       .myShopButtonState = PotVisitHeader::ButtonState::Interactive,
                       .favoriteId = 4});
        Advance(0.5);
        Screenshot(std::string("longest-") + language + "-" + name);
        ExpectEverythingInItsBox(header->GetNode(), name);
        const Ref<Text> label = Find<Text>("nameLabel");
        EXPECT_EQ(label->LineCount(), 2);
        EXPECT_FALSE(label->Overflows()) << "cut short";
        EXPECT_GE(label->Layout().FontSize(), 0.85f * label->FontSize()) << "too small to read";
        const Rect plate = Find<RectTransform>("namePlate")->ScreenBounds();
        EXPECT_LT(plate.Max().x, Find<RectTransform>("ownerButtons")->ScreenBounds().x) << "over the owner's buttons";
        header->Close(CloseMode::Force);
        Advance(0.5);
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// The owner's names read at the plate's size in every language, each on its line: an island's name of several words
// shrank the whole plate to small print, and then broke over two lines where one held it.
TEST_F(PotVisitHeaderTest, TheOwnersNamesReadLargeInEveryLanguage)
{
    const struct {
        const char* language;
        const char* name;
        const char* islandName;
    } owners[] = {{"ja", "こうめ", "うめのはなじま"},
                  {"en", "Koume", "Plum Blossom Isle"},
                  {"zh-TW", "小梅", "梅花島"},
                  {"en", "Nagi", "Shoreline Isle"}};
    for (const auto& [language, name, islandName] : owners) {
        LocalizeManager::Instance().SetCurrentLang(language);
        const auto header = Open(layers->AddLayerAsync<PotVisitHeader>(LayerType::Back, SubLayerType::PotVisitHeader));
        header->Setup({.name = name, .islandName = islandName});
        Advance(0.5);
        Screenshot(std::string("names-") + language + "-" + name);
        ExpectEverythingInItsBox(header->GetNode(), islandName);
        const Ref<Text> label = Find<Text>("nameLabel");
        EXPECT_EQ(label->LineCount(), 2) << islandName;
        EXPECT_GE(label->Layout().FontSize(), 0.85f * label->FontSize()) << islandName << " shrinks the plate's names";
        EXPECT_FALSE(label->Overflows()) << islandName;
        header->Close(CloseMode::Force);
        Advance(0.5);
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

TEST_F(PotVisitHeaderTest, TheOwnersNamesShowAsTheyWereTyped)
{
    const auto header = Open(layers->AddLayerAsync<PotVisitHeader>(LayerType::Back, SubLayerType::PotVisitHeader));
    header->Setup({.name = "<size=200>{0}</b>", .islandName = "\u202Eじましま<br>"});
    Advance(0.5);
    Screenshot("typed-tags");
    EXPECT_EQ(TextOf("nameLabel"), "<size=200>{0}</b>さん\nじましま<br>");
    EXPECT_EQ(Find<Text>("nameLabel")->LineCount(), 2);
}

TEST_F(PotVisitHeaderTest, TheMusicNoticeUnfoldsOnATapAndFoldsItselfAgain)
{
    const auto header = Open(layers->AddLayerAsync<PotVisitHeader>(LayerType::Back, SubLayerType::PotVisitHeader));
    header->Setup({.name = "ソラ", .islandName = "そよかぜじま", .soundItemName = "はらっぱのうた"});
    Advance(0.5);
    const auto notice = Find<RectTransform>("soundItemNotice");
    EXPECT_FLOAT_EQ(notice->AnchoredPosition().x, PotVisitHeader::ClosedSoundNamePositionX);
    Tap("soundItemButton");
    Advance(0.5);
    EXPECT_FLOAT_EQ(notice->AnchoredPosition().x, PotVisitHeader::OpenedSoundNamePositionX);
    Screenshot("music");
    Advance(2.5);
    EXPECT_FLOAT_EQ(notice->AnchoredPosition().x, PotVisitHeader::ClosedSoundNamePositionX);

    header->Setup({.name = "クモ", .islandName = "わたぐもじま"});
    Advance(0.5);
    EXPECT_FALSE(IsShown("soundItemNotice"));
}

TEST_F(PotVisitHeaderTest, TheFooterPutsTheKindOfTheVisitInTheMiddle)
{
    const auto footer = Open(layers->AddLayerAsync<PotVisitFooter>(LayerType::Back, SubLayerType::PotVisitFooter));
    Advance(0.5);
    const auto slot = [&](std::string_view button) { return Find(button)->Parent()->Get<RectTransform>(); };
    const Vec2 middle = slot("friendButton")->AnchoredPosition();
    const Vec2 left = slot("careFreeButton")->AnchoredPosition();
    std::vector<Pot::VisitType> next;
    footer->Setup({}, {this, [&](Pot::VisitType type) { next.push_back(type); }}, {}, {}, Pot::VisitType::Return);
    Advance(0.5);
    Screenshot("return");
    EXPECT_EQ(slot("returnGiftButton")->AnchoredPosition(), middle);
    EXPECT_EQ(slot("careFreeButton")->AnchoredPosition(), left);
    EXPECT_TRUE(IsShown("visitorButton"));
    EXPECT_FALSE(IsShown("friendListButton"));
    Tap("returnGiftButton");
    Tap("careFreeButton");
    EXPECT_EQ(next, (std::vector{Pot::VisitType::Return, Pot::VisitType::Random}));

    footer->SetAllDisabled();
    Tap("friendButton");
    EXPECT_EQ(next.size(), 2U);
}

} // namespace Verant::Pomlet
