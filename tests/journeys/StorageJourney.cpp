#include "support/game/GameJourney.h"

#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/storage/StorageLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/input/HitTest.h"
#include "pomlet/storage.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"

#include "enum/common_enum.pb.h"
#include "enum/pomlet_enum.pb.h"

namespace Verant::Pomlet {

namespace {

/// The storage of a player who has just signed up, with one creature on the island and one in storage.
class StorageJourney : public GameJourney {
protected:
    void ArriveHome(int slots = 3, bool secondInStorage = true)
    {
        sandboxSlots = slots;
        StartOnTheIsland();
        sandbox.EditPlayer([slots, secondInStorage](Sandbox::Player player) {
            auto& creatures = player.State<stored::Creatures>();
            creatures.set_slot_count(slots);
            // The second creature sleeps in storage.
            if (secondInStorage)
                creatures.mutable_pomlets(1)->set_member_status(::pomlet_enum::IN_STORAGE);
        });
    }

    void OpenStorage()
    {
        Tap("recipeToggle");
        Tap("storageButton");
        WaitFor<StorageLayer>();
        WaitForText("countText", "所持数　2/" + std::to_string(sandboxSlots));
        Advance(1);
    }

    /// The storage of the sample keeper with five hundred creatures, signed in from the title.
    Ref<StorageLayer> OpenKeepersStorage()
    {
        StartGame();
        Tap("loginButton");
        Type("idInput", "pomlet-keeper");
        Type("passwordInput", "pomlet500");
        Tap("decisionButton");
        WaitForHome();
        Tap("recipeToggle");
        Tap("storageButton");
        const auto layer = WaitFor<StorageLayer>();
        WaitForText("countText", "所持数　500/520");
        Advance(1);
        return layer;
    }

    ::pomlet::PomletListRequestParam LastListRequest()
    {
        return sandbox.Requests(::pomlet::Storage::GetPomletList).back();
    }

    std::vector<std::string> ServerParty()
    {
        std::vector<std::pair<int, std::string>> party;
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
                party.emplace_back(pomlet.member_status(), pomlet.name());
        std::ranges::sort(party);
        std::vector<std::string> names;
        names.reserve(party.size());
        for (const auto& [status, name] : party)
            names.push_back(name);
        return names;
    }

    int sandboxSlots = 3;
};

} // namespace

TEST_F(StorageJourney, SwapsTakesInBuysACageAndTheIslandShowsTheNewParty)
{
    ArriveHome();
    OpenStorage();
    Screenshot("opened");
    EXPECT_EQ(LastListRequest().list_param().offset(), 0);
    EXPECT_EQ(LastListRequest().list_param().limit(), 60);
    EXPECT_EQ(LastListRequest().sort_info().sort_type(), ::pomlet_enum::POMLET_NO);
    EXPECT_EQ(LastListRequest().sort_info().order_type(), ::common_enum::ASCENDING);
    WaitForText("sortName", "配布開始順");

    // A creature's details fold out for its comment, and close again.
    Tap("islandSlots[0]/detailButton");
    WaitForText("StoragePomletLayer/nameText", "まる");
    Advance(1);
    Screenshot("detail");
    Tap("StoragePomletLayer/detailButton");
    WaitForText("detailText", "閉じる");
    Tap("StoragePomletLayer/closeButton");
    WaitForGone("detailText");

    // The stored creature goes to the island's second place; nothing is sent until the party is saved.
    TapText("ふわり");
    WaitFor("listOverlay");
    Screenshot("choosing");
    const auto calls = sandbox.CallCount(::pomlet::Storage::UpdatePartyMember);
    Tap("islandSlots[1]/selectButton");
    WaitForGone("listOverlay");
    EXPECT_EQ(sandbox.CallCount(::pomlet::Storage::UpdatePartyMember), calls);
    Tap("applyButton");
    WaitForText("入れ替えを保存しました");
    EXPECT_EQ(ServerParty(), (std::vector<std::string>{"{{まる|Maru|小圓}}", "{{ふわり|Fuwari|蓬蓬}}"}));

    // The free cage leads to the creatures waiting to be received.
    Tap("emptyIcon");
    WaitForText("現在配布中の通常種はこちらです");
    Advance(1);
    Screenshot("receivable");
    // The limited species' deadline is the last line of its card, clear of the name above it.
    const auto badge = Find("deadlineBadge");
    const Rect card = badge->Parent()->Parent()->Get<RectTransform>()->ScreenBounds();
    const Rect deadline = badge->Get<RectTransform>()->ScreenBounds();
    EXPECT_EQ(card.Intersection(deadline), deadline);
    EXPECT_FALSE(deadline.Overlaps(badge->Parent()->Find("scientificNameText")->Get<RectTransform>()->ScreenBounds()));
    TapText("こけポム");
    WaitFor("individualCell");
    Advance(1);
    Screenshot("individuals");
    Tap("individualCell[0]");
    WaitFor("IndividualPopupLayer/okButton");
    Screenshot("confirm");
    Tap("IndividualPopupLayer/okButton");
    WaitForText("こけポムを迎え入れました");
    Screenshot("welcome");
    Tap("ReceivePomletPopupLayer/okButton");
    WaitForText("countText", "所持数　3/3");
    WaitForText("sortName", "入手順");
    EXPECT_EQ(LastListRequest().list_param().limit(), 4);
    EXPECT_EQ(LastListRequest().sort_info().sort_type(), ::pomlet_enum::RECEIVE);
    EXPECT_EQ(LastListRequest().sort_info().order_type(), ::common_enum::DESCENDING);

    // Every cage is taken: the locked one is bought for GP.
    Tap("lockIcon");
    WaitForText("100GPを使用して");
    Screenshot("cage-offer");
    Tap("StoragePopupLayer/okButton");
    WaitForText("countText", "所持数　3/4");
    RunUntil([&] { return LastListRequest().list_param().limit() == 5; }, "the list with the new cage");
    Advance(1);
    Screenshot("bought");
    EXPECT_EQ(sandbox.State<stored::Creatures>().slot_count(), 4);

    Tap("closeButton");
    WaitForGone("countText");
    WaitForHome();
    const auto island = WaitFor<PotScene>()->UserModel().Account().IslandPomletPropertyList();
    ASSERT_EQ(island.size(), 2);
    EXPECT_EQ(island[0]->Name(), "まる");
    EXPECT_EQ(island[1]->Name(), "ふわり");

    // The newcomer came first for that opening only: the order kept on the device is still the player's.
    Tap("recipeToggle");
    Tap("storageButton");
    WaitForText("countText", "所持数　3/4");
    WaitForText("sortName", "配布開始順");
    RunUntil([&] { return LastListRequest().sort_info().sort_type() == ::pomlet_enum::POMLET_NO; }, "the kept order");
    EXPECT_EQ(LastListRequest().sort_info().order_type(), ::common_enum::ASCENDING);
}

// The counts are only the heading: without them the cages are still shown and can be used.
TEST_F(StorageJourney, TheCagesShowWhenTheCountsFailToCome)
{
    ArriveHome();
    sandbox.Inject(::pomlet::Storage::GetSummaryInfo, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("recipeToggle");
    Tap("storageButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitFor<StorageLayer>();
    WaitForText("ふわり");
    EXPECT_EQ(TextOf("countText"), "");
    Advance(1);
    Screenshot("without-counts");

    // Whether a cage is free is asked again before a creature is received: the storage filled up meanwhile.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Creatures>().set_slot_count(2); });
    Tap("emptyIcon");
    TapText("こけポム");
    Tap("individualCell[0]");
    WaitForText("保管ケージがいっぱいです");
    WaitForText("countText", "所持数　2/2");
}

// A screen that opens over the storage on the same layer, such as the own profile's editor from the menu, covers the
// cages as it covers the rest of the storage: it is drawn and touched above them.
TEST_F(StorageJourney, AScreenOpenedOverTheStorageCoversItsCages)
{
    ArriveHome();
    OpenStorage();
    std::vector<Vec2> cages;
    for (const Ref<StorageListLayoutItem>& cage : Scenes::FindAll<StorageListLayoutItem>())
        cages.push_back(cage->Rectangle().ScreenBounds().Center());
    ASSERT_FALSE(cages.empty());
    const Task<Ref<PopupLayer>> adding = WaitFor<PotScene>()->LayerHandler().AddPopupLayer(LayerType::Middle);
    RunUntil([&] { return adding.IsDone(); }, "the popup");
    adding.GetResult()->SetupNotifyOnly("Notice", "Over the storage", {}, true);
    WaitFor("PopupLayer");
    Advance(1);
    Screenshot("covered");
    for (const Vec2 point : cages) {
        const Ref<Node> touched = HitTest(point);
        EXPECT_TRUE(touched && !touched->GetInParents<StorageListLayoutItem>())
            << "a cage takes a touch over the popup";
    }
}

TEST_F(StorageJourney, TheStorageLinkOpensStorageOnceTheIslandIsOpen)
{
    ArriveHome();
    const Ref<PotScene> scene = WaitFor<PotScene>();
    scene->SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", std::string("storage")}});
    WaitFor<StorageLayer>();
    WaitForText("countText", "所持数　2/3");
}

// Back from a creature's dress-up that the storage opened, the island opens the storage again and nothing else: the
// popups of the island's opening, such as the thanks for a pair work, do not cover it.
TEST_F(StorageJourney, BackFromADressUpThatTheStorageOpenedTheStorageOpensAlone)
{
    ArriveHome();
    const Ref<PotScene> scene = WaitFor<PotScene>();
    scene->TemporaryData().Add(TemporaryKey::OpenStorageNeeded, true);
    scene->SceneHandler().LoadScene(SceneType::Pot, {{"fromothers", true}, {"frompairworkend", true}});
    WaitFor<StorageLayer>();
    WaitForText("countText", "所持数　2/3");
    Advance(2);
    EXPECT_FALSE(ShowsText("ペアワークは期間中何度でも行えます"));
    Screenshot("storage-alone");
}

TEST_F(StorageJourney, FiveHundredCreaturesComePageByPageAsThePlayerScrolls)
{
    const auto layer = OpenKeepersStorage();
    Screenshot("five-hundred");

    // Each page is asked for once the list is scrolled to its end, one after another, and only the cells in sight
    // exist.
    RunUntil(
        [&] {
            Flick("list", {0, 1500});
            return layer->List().Count() >= 240;
        },
        "four pages");
    std::vector<int> offsets;
    for (const auto& request : sandbox.Requests(::pomlet::Storage::GetPomletList))
        if (request.sort_info().sort_type() == ::pomlet_enum::POMLET_NO && request.list_param().limit() == 60)
            offsets.push_back(request.list_param().offset());
    ASSERT_GE(offsets.size(), 4);
    for (std::size_t index = 0; index < offsets.size(); ++index)
        EXPECT_EQ(offsets[index], static_cast<int>(index) * 60);
    EXPECT_LE(layer->List().List().GetNode().ChildCount(), 60);
    Advance(1);
    Screenshot("scrolled");
}

TEST_F(StorageJourney, AFilteredCountGrowsWithEveryPageThatComes)
{
    const auto layer = OpenKeepersStorage();
    Tap("sortButton");
    WaitFor("StorageFilterLayer/confirmButton");
    Tap("filterTab");
    Tap("radidivivToggle");
    Tap("StorageFilterLayer/confirmButton");
    WaitForText("countText", "絞り込み：60匹");

    // A further page: the count is every match shown so far, not that page's share of them.
    RunUntil(
        [&] {
            Flick("list", {0, 1500});
            return layer->List().Count() >= 120;
        },
        "a second page");
    const int shown = layer->List().Count();
    WaitForText("countText", "絞り込み：" + std::to_string(shown) + "匹");
}

TEST_F(StorageJourney, APartyPutBackAsItWasLeavesWithoutAQuestionAndAPendingChoiceEndsWithTheScreen)
{
    ArriveHome(3, false);
    OpenStorage();
    // The second creature goes to storage and comes back to its place.
    Tap("islandSlots[1]/leaveButton");
    TapText("ふわり");
    Tap("islandSlots[1]/selectButton");
    WaitForGone("listOverlay");
    PressBack();
    WaitForGone("countText");
    EXPECT_FALSE(ShowsText("入れ替えが保存されていません"));
    EXPECT_EQ(sandbox.CallCount(::pomlet::Storage::UpdatePartyMember), 0);

    // A choice that the back key interrupts is gone when storage opens again.
    OpenStorage();
    TapText("まる");
    WaitFor("listOverlay");
    PressBack();
    WaitForGone("countText");
    OpenStorage();
    EXPECT_FALSE(IsShown("listOverlay"));

    // Leaving a creature in storage asks before closing, and "no" keeps the edit.
    Tap("islandSlots[1]/leaveButton");
    Tap("closeButton");
    WaitForText("入れ替えが保存されていません");
    Screenshot("unsaved");
    TapText("いいえ");
    RunUntil([&] { return !ShowsText("入れ替えが保存されていません"); }, "the question gone");
    EXPECT_TRUE(IsShown("countText"));
}

TEST_F(StorageJourney, TheChosenSortIsSentRememberedAndTheFilterStartsAfresh)
{
    ArriveHome();
    OpenStorage();
    Tap("sortButton");
    WaitFor("StorageFilterLayer/confirmButton");
    Tap("sortGETDesc");
    Tap("filterTab");
    Tap("radidivivToggle");
    Advance(1);
    Screenshot("filter");
    Tap("StorageFilterLayer/confirmButton");
    WaitForText("sortName", "入手順");
    RunUntil([&] { return LastListRequest().filter_info().radidiviv_only(); }, "the filtered list");
    EXPECT_EQ(LastListRequest().sort_info().sort_type(), ::pomlet_enum::RECEIVE);
    EXPECT_EQ(LastListRequest().sort_info().order_type(), ::common_enum::ASCENDING);
    WaitForText("countText", "絞り込み：1匹");
    EXPECT_TRUE(IsShown("filterOnObject"));

    Tap("closeButton");
    WaitForGone("countText");
    OpenStorage();
    WaitForText("sortName", "入手順");
    EXPECT_FALSE(LastListRequest().filter_info().radidiviv_only());
}

} // namespace Verant::Pomlet
