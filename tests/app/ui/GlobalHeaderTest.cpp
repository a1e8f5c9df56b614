/*
 * Drives the global header with real account, wallet and notice models and reads back what its
 * labels, tabs and gauges show. The fixture fills the models, opens one header on the back layer
 * and sets it up; a test then changes a model or calls the header, moves time on with Advance and
 * looks nodes up by name. Hidden and shown are told apart by the height of one inner node, 300 or
 * 0, so tests must let a slide finish before they compare it. Later tests exercise the parts on
 * their own: the counting number, the flying icons and the two gauges, built from inline markup.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/master/schedules/TelopMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/account/UserAccountModel.h"
#include "app/model/notices/UserNoticeModel.h"
#include "app/model/wallet/UserWalletModel.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "common/common.pb.h"
#include "engine/core/Shared.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"
#include "master/telop_master.pb.h"

namespace Verant::Pomlet {

namespace {

// Milliseconds, so the recovery times below lie one and three minutes ahead of the server clock.
constexpr std::int64_t Start = 1'800'000'000'000;

/// A scene that sends every flight from the lower left of the screen.
class FlightSource : public Object, public ITrailTargetHolder {
public:
    // The same point whatever the canvas or tag, so a flight's start does not depend on the layout
    // of a scene.
    Vec2 GetTargetPosition(Canvas&, TrailTag, Vec3) override { return {100, 100}; }
};

// The models are members with initialisers and so exist before the constructor body runs, which
// fills them before the header is opened on them.
class GlobalHeaderTest : public ScreenTest {
protected:
    GlobalHeaderTest()
    {
        // The clock goes first, since the recovery times and the notices' expiry times are
        // measured against it.
        TimeUtility::UpdateServerTime(Start);
        ::common::LevelInfo level;
        level.set_level(3);
        level.set_exp(4);
        level.set_need_exp(20);
        account->UpdateLevel(level);
        ::common::HpInfo hp;
        hp.set_hp(7);
        hp.set_max_hp(10);
        hp.set_recovery_time(Start + 60'000);
        hp.set_max_recovery_time(Start + 180'000);
        account->UpdateHp(hp, false);
        account->UpdateName("ミナ", "ミナのしま");
        // Every sum read from the dd label later starts from this 1200: a gain of 30 reads 1230,
        // and 100 gained with 300 spent reads 1000.
        wallet->Update({.Gp = {150, 0}, .Verera = {1200, 0}});
        hpSetting.set_gauge_lv1_border(3);
        hpSetting.mutable_consume_setting()->set_water(1);
        header = Open(layers->AddLayerAsync<GlobalHeader>(LayerType::Back, SubLayerType::GlobalHeader));
        header->Setup(*account, *wallet, *notices, nullptr, hpSetting);
    }

    // The slide moves the inner node called parent, not the header's own node, so this is the
    // height to watch: 300 when put away, 0 when in place.
    float HeaderY() { return header->GetNode().Find("parent")->Get<RectTransform>()->AnchoredPosition().y; }
    // Looks below this header's own tab, which keeps the reading apart from that of a second
    // header opened over it.
    std::string Dd() { return header->VereraTab().GetNode().FindDescendant("label")->Get<Text>()->GetText(); }

    // Must stay declared before the notices, whose initialiser takes it; members are built in the
    // order they are declared.
    Ref<UserAccountModel> account = Make<UserAccountModel>(Make<UserPrefs>("secret"));
    Ref<UserWalletModel> wallet = Make<UserWalletModel>();
    Ref<UserNoticeModel> notices = Make<UserNoticeModel>(account, Make<SettingMasterRepository>());
    ::master::HpSetting hpSetting;
    Ref<GlobalHeader> header;
    // Kept by the fixture because the trail target is made from a bare pointer to it and flights
    // go on over many frames.
    Ref<FlightSource> source = Make<FlightSource>();
};

using AnimateNumberTest = testing::Test;
using TrailEffectorTest = ScreenTest;

} // namespace

// The slide is still under way after 0.15 s and over after 0.35 s. A four-digit balance must read
// 1200, with no separator.
TEST_F(GlobalHeaderTest, ShownItSlidesInWithTheBalancesUngrouped)
{
    EXPECT_FLOAT_EQ(HeaderY(), 300);
    header->ShowHeader(true, true);
    Advance(0.15);
    EXPECT_GT(HeaderY(), 0);
    Advance(0.2);
    EXPECT_FLOAT_EQ(HeaderY(), 0);
    EXPECT_EQ(TextOf("expTab/level"), "Lv 3");
    EXPECT_EQ(TextOf("staminaText"), "7/10");
    EXPECT_EQ(TextOf("zevozuzTab/label"), "150");
    EXPECT_EQ(Dd(), "1200");
    EXPECT_EQ(TextOf("homName"), "ミナ");
    Screenshot("shown");
    // A name registered while the header is up shows at once.
    account->UpdateName("ハル", "ひだまり");
    EXPECT_EQ(TextOf("homName"), "ハル");

    // Shown already: nothing moves and nothing refreshes.
    header->ShowHeader(true, true);
    // No time passes between this call and the next check, so a header that slid would still be
    // found near 0.
    header->RecoveryState({.ShowType = GlobalHeader::SHOWTYPE::ZevozuzAndVerera, .IsShow = false});
    EXPECT_FLOAT_EQ(HeaderY(), 300) << "a restored hidden state jumps, without a slide";
    // The show type is applied although the header stays hidden: it names the two balances, which
    // leaves the level tab off.
    EXPECT_FALSE(header->ExpTab().IsActiveSelf());
}

// Counted from the gain: at 0.35 s the header is out and the sum still old, at 1.35 s the label
// tells the amount gained, at 1.85 s the sum is new, and at 4.85 s the header has gone again by
// itself.
TEST_F(GlobalHeaderTest, AGainPeepsFliesAndCountsUp)
{
    header->SetTrailTarget(MakeTrailTarget(source.Get()));
    header->SetUseEffector(true);
    wallet->AddVerera(30);
    Advance(0.35);
    EXPECT_FLOAT_EQ(HeaderY(), 0) << "the header peeps out";
    EXPECT_EQ(Dd(), "1200") << "until the first icon lands";
    Screenshot("flying");
    Advance(1.0);
    EXPECT_EQ(TextOf("ddNumberLabel"), "+30");
    Advance(0.5);
    EXPECT_EQ(Dd(), "1230");
    Advance(3);
    EXPECT_FLOAT_EQ(HeaderY(), 300) << "and hides 4 s after it peeped";
}

// Each change is made before the one ahead of it has finished on screen. Whatever lands or resumes
// later must leave the wallet's latest balance on the label and not the balance its own flight set
// out with.
TEST_F(GlobalHeaderTest, TheNewestBalanceWinsOverAFlightAndAPause)
{
    header->SetTrailTarget(MakeTrailTarget(source.Get()));
    wallet->AddVerera(100);
    Advance(0.2);
    // Comes 0.2 s into the first gain. 1200 + 100 - 300 is 1000; a flight that wrote its own goal
    // on landing would leave 1300.
    wallet->AddVerera(-300);
    Advance(2);
    EXPECT_EQ(Dd(), "1000");

    wallet->AddVerera(500);
    Advance(0.2);
    // Paused and resumed with no time between, so what is tested is the break in the flight
    // itself: 1000 + 500 must still arrive.
    header->Pause();
    header->Resume();
    Advance(2);
    EXPECT_EQ(Dd(), "1500") << "a pause in flight keeps the new balance";

    // Two separate gains fall into this pause. The label keeps 1500 until the resume and must then
    // take up both, hence 1502 and not 1501.
    header->Pause(HeaderTabType::Verera);
    wallet->AddVerera(1);
    wallet->AddVerera(1);
    Advance(2);
    EXPECT_EQ(Dd(), "1500");
    header->Resume(HeaderTabType::Verera);
    Advance(2);
    EXPECT_EQ(Dd(), "1502");
}

TEST_F(GlobalHeaderTest, APeepIsNeverShortenedAndTabsFollowTheirMask)
{
    // No time passes between the three calls, so their lengths compare directly as end times: 2.5
    // falls short of 3 and changes nothing, while 4 moves the end on.
    header->PeepHeader(3);
    header->PeepHeader(2.5f);
    EXPECT_FLOAT_EQ(header->PeepEndTime(), 3);
    header->PeepHeader(4);
    EXPECT_FLOAT_EQ(header->PeepEndTime(), 4);

    // The mask is a sum of bits. The cases show that 2 stands for level and stamina together, 4
    // for gp and 16 for dd: 6 is 2 + 4 and leaves dd off, 20 is 16 + 4 and leaves the first two
    // off, and 0 hides all four.
    struct Case {
        int mask;
        bool exp, stamina, gp, dd;
    };
    for (const Case& c : {Case{6, true, true, true, false}, Case{2, true, true, false, false},
                          Case{20, false, false, true, true}, Case{0, false, false, false, false}}) {
        SCOPED_TRACE(c.mask);
        header->ShowTab(c.mask);
        EXPECT_EQ(header->ExpTab().IsActiveSelf(), c.exp);
        EXPECT_EQ(header->StaminaTab().IsActiveSelf(), c.stamina);
        EXPECT_EQ(header->ZevozuzTab().IsActiveSelf(), c.gp);
        EXPECT_EQ(header->VereraTab().IsActiveSelf(), c.dd);
    }

    // Pausing one type must not spill over to another: the dd tab runs on. Sparing None below
    // spares nobody, so the four tabs end up paused.
    header->Pause(HeaderTabType::TreasureHunt);
    EXPECT_FALSE(header->VereraTab().Paused());
    header->PauseExcept(HeaderTabType::None);
    EXPECT_TRUE(header->ExpTab().Paused() && header->StaminaTab().Paused() && header->ZevozuzTab().Paused() &&
                header->VereraTab().Paused());
}

TEST_F(GlobalHeaderTest, TheBiggestSaleGivesTheBadge)
{
    const Ref<Node> badge = header->ZevozuzTab().GetNode().FindDescendant("SaleImage");
    EXPECT_FALSE(badge->IsActiveSelf());
    // Both notices are in the model before the header is shown, and they expire at the latest
    // possible time, so the clock cannot end them during the test.
    notices->Add(NoticeType::GPSale1, DateTime::Latest());
    notices->Add(NoticeType::GPSale10, DateTime::Latest());
    header->ShowHeader(true, false);
    EXPECT_TRUE(badge->IsActiveSelf());
    // The flag alone takes the badge away; the two sale notices are still in the model.
    header->UpdateZevozuzSale(false);
    EXPECT_FALSE(badge->IsActiveSelf());
}

TEST_F(GlobalHeaderTest, MovingOutClosesTheHeader)
{
    header->ShowHeader(true, false);
    // The header starts in place, without a slide, and half a second covers the way out. Being out
    // of sight is not enough here: the layers must no longer hold a global header.
    header->MoveHeaderToOutSide();
    Advance(0.5);
    EXPECT_FALSE(layers->HasGlobalHeader());
}

// However a screen hides the header (sliding it away, hiding it as a screen, or putting it away whole while the profile
// card stands over the island), it is hidden, and the one way the island brings it back shows it again.
TEST_F(GlobalHeaderTest, EveryWayOfHidingItIsUndoneByShowingIt)
{
    // The ways are plain function pointers, so their lambdas can capture nothing and get the
    // header as an argument.
    struct Case {
        const char* way;
        void (*hide)(GlobalHeader&);
    };
    const Case cases[] = {
        {"slid away", [](GlobalHeader& shown) { shown.ShowHeader(false, true); }},
        {"hidden as a screen", [](GlobalHeader& shown) { shown.Show(false); }},
        {"put away whole",
         [](GlobalHeader& shown) {
             // The node is switched off before the slide has had a frame to run. Showing the
             // header again must therefore both wake the node and put its height right.
             shown.ShowHeader(false, true);
             shown.GetNode().SetActive(false);
         }},
    };
    // Both halves are needed: a header that slid away can still be active, and one that was
    // switched off can still stand at height 0.
    const auto inSight = [&] { return header->GetNode().IsActiveInHierarchy() && HeaderY() == 0; };
    for (const Case& each : cases) {
        // Each way starts from a header in place, put there without a slide; the ASSERT ends the
        // test if that fails, as the checks after it would mean nothing.
        header->ShowHeader(true, false);
        ASSERT_TRUE(inSight()) << each.way;
        each.hide(*header);
        Advance(0.5);
        EXPECT_FALSE(inSight()) << each.way;
        EXPECT_FALSE(header->IsShowHeader()) << each.way;
        header->ShowHeader(true, true);
        Advance(0.5);
        EXPECT_TRUE(inSight()) << each.way;
    }
    // Shown as a screen, it is shown as the header.
    header->ShowHeader(false, false);
    // The header was put away through ShowHeader and is brought back through Show, so the two
    // calls have to share one state.
    header->Show(true);
    Advance(0.5);
    EXPECT_TRUE(inSight());
    EXPECT_TRUE(header->IsShowHeader());
}

TEST_F(GlobalHeaderTest, DizPowerAboveItsMaximumIsYellow)
{
    // Only the current value is coloured, and only when it is above the maximum: 12 of 10 is
    // yellow, 10 of 10 stays plain.
    EXPECT_EQ(StaminaHeaderTab::StaminaText(12, 10), "<color=#fff840>12</color>/10");
    EXPECT_EQ(StaminaHeaderTab::StaminaText(10, 10), "10/10");
}

// The longest name a player may register, twelve wide characters, stands on the Diz Power tab's one line, cut short,
// where it ran onto a second line against the gauge.
TEST_F(GlobalHeaderTest, TheLongestNameKeepsToItsOneLine)
{
    account->UpdateName("小明的名字非常非常長長長", "晴天島");
    header->ShowHeader(true, true);
    Advance(1);
    Screenshot("longest-name");
    const Ref<Text> name = header->GetNode().FindDescendant("homName")->Get<Text>();
    EXPECT_EQ(name->LineCount(), 1);
    // One line could still be taller than its box, so the height is compared too, with half a unit
    // to spare for fractions.
    EXPECT_LE(name->Layout().Size().y, RectTransform::Of(name->GetNode())->Height() + 0.5F);
}

TEST(AnimateNumberTest, CountsLargeBalancesExactly)
{
    // 2^40 and 3'000'000'000 are beyond a signed 32-bit integer, whose limit is 2'147'483'647. A
    // float near 2^40 moves in steps of 131'072 and could not tell the target from the number one
    // below it.
    for (const std::int64_t target : {std::int64_t{9'000'001}, std::int64_t{1} << 40, std::int64_t{3'000'000'000}}) {
        SCOPED_TRACE(target);
        AnimateNumber number;
        // Puts the number one short of the target at once; the next call makes it count the last
        // step over its updates.
        number.SetValue(target - 1, true);
        number.SetValue(target, false);
        // The limit of 100 frames turns a number that never settles into a failed check instead of
        // an endless loop.
        for (int frame = 0; frame < 100 && number.IsDirty(); ++frame)
            number.Update();
        EXPECT_FALSE(number.IsDirty());
        EXPECT_EQ(number.GetValue(), target);
    }
}

TEST_F(TrailEffectorTest, IconsFollowTheRateAndTreasureFinishesOnTheLast)
{
    const Ref<Node> shown = Show(R"(
      <Node anchor="fill">
        <TrailEffector id="trail" anchor="center" width="1" height="1" elementRate="0.25">
          <TrailElement id="emitter" template="UI/Pomlet/GlobalHeader/TrailEmitter" active="false"/>
        </TrailEffector>
      </Node>)");
    const Ref<TrailEffector> trail = shown->FindDescendant("trail")->Get<TrailEffector>();
    const Ref<FlightSource> from = Make<FlightSource>();
    trail->SetTrailTarget(MakeTrailTarget(from.Get()));
    // The emitter template is a child of the trail as well and stays there, hence the one taken
    // off. The size is made signed first, so the subtraction cannot wrap.
    const auto icons = [&] { return static_cast<int>(trail->GetNode().Children().size()) - 1; };

    struct Case {
        int amount, icons;
    };
    // At a rate of 0.25 an amount of 10 gives 2.5 and sends 2 icons, 1000 gives 250 and is held to
    // 10, and 1 gives 0.25 but still sends one.
    for (const Case& c : {Case{10, 2}, Case{1000, 10}, Case{1, 1}}) {
        SCOPED_TRACE(c.amount);
        int landed = 0;
        trail->Emit(c.amount, nullptr, HeaderTabType::Verera, {this, [&] { ++landed; }});
        // After 0.8 s the whole flight is in the air and nothing has been removed; the 2 s that
        // follow see it land before the counter goes out of scope.
        Advance(0.8);
        EXPECT_EQ(icons(), c.icons);
        Advance(2);
        // The callback belongs to the flight, not to the icon: ten icons also report once.
        EXPECT_EQ(landed, 1);
        EXPECT_EQ(icons(), 0);
    }

    int ran = 0;
    // With no icon to wait for, the callback runs inside Emit itself, before any time has passed.
    trail->Emit(0, nullptr, HeaderTabType::Verera, {this, [&] { ++ran; }});
    EXPECT_EQ(ran, 1) << "nothing to fly";
    // The rate does not apply here, as 3 sends 3 icons. The counter already stands at 1 and ends
    // at 2, so this flight too reports once.
    trail->EmitTreasureHunt(3, {50, 50}, nullptr, {this, [&] { ++ran; }});
    Advance(0.3);
    EXPECT_EQ(icons(), 3);
    Advance(1.1);
    EXPECT_EQ(ran, 2);
}

TEST_F(TrailEffectorTest, GaugesFillAndColourByLevel)
{
    const Ref<Node> shown = Show(R"(
      <Column anchor="center" width="400" gap="20">
        <GaugeCircle id="ring" width="96" height="96">
          <Q7Image id="gauge" anchor="fill" sprite="UI/Art/Ring" fillMethod="radial" fillAmount="0"/>
        </GaugeCircle>
        <StaminaGaugeBar id="bar" height="30" minWidth="30">
          <Q7Image id="shadow" anchor="left" width="30" sprite="UI/Art/Gauge" scaling="stretch"/>
          <Q7Image id="gauge" anchor="left" width="30" sprite="UI/Art/Gauge" scaling="stretch"/>
        </StaminaGaugeBar>
      </Column>)");
    const Ref<GaugeCircle> ring = shown->FindDescendant("ring")->Get<GaugeCircle>();
    // A value above 1 is cut to 1 before the fill starts. It grows evenly over a second, so half a
    // second gives about 0.5; a goal of 1.3 would already be near 0.65.
    ring->SetValue(1.3f, false, 0);
    Advance(0.5);
    const Ref<Image> fill = shown->FindDescendant("ring")->FindDescendant("gauge")->Get<Image>();
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.05f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);

    const Ref<StaminaGaugeBar> bar = shown->FindDescendant("bar")->Get<StaminaGaugeBar>();
    // A value equal to the lower border already counts as Last: 0.1 is Last, 0.2 lies between the
    // borders and is Warning, and 0.31 is above the upper one and Normal.
    bar->SetBorders(0.3f, 0.1f);
    struct Case {
        float value;
        GaugeStatus status;
    };
    for (const Case& c :
         {Case{0.1f, GaugeStatus::Last}, Case{0.2f, GaugeStatus::Warning}, Case{0.31f, GaugeStatus::Normal}}) {
        bar->SetValue(c.value, true, 0);
        EXPECT_EQ(bar->Status(), c.status) << c.value;
    }
}

TEST_F(GlobalHeaderTest, TheStepUpBalloonLeavesTheTickerReadable)
{
    auto reply = MakeShared<::master::ClientTelopMasterData>();
    reply->set_checksum("v1");
    // Taken by reference, since the entry lives in the reply; a copy would be filled in and lost.
    auto& data = *reply->add_category_data_list();
    data.set_category(::telop_enum::SHOP_INFO);
    data.set_weight(1);
    data.add_telop_list()->set_text("ステップアップ販売が はじまりました！ いまだけの特別なセットをお見逃しなく");
    const auto telops = Make<TelopMasterRepository>();
    telops->UpdateMaster(reply);
    const auto prefs = Make<UserPrefs>("secret");
    const auto bar = Open(layers->AddLayerAsync<GlobalTelopBar>(LayerType::Back, SubLayerType::GlobalTelopBar));
    bar->Setup(*telops, *prefs, {}, {750, 1334});
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, GlobalTelopBar::LayerType::Pot);
    header->ShowHeader(true, false);
    header->ZevozuzTab().ShowBalloon(true);
    notices->Add(NoticeType::StepUpSale1, TimeUtility::CurrentUtc().AddHours(12));
    // The notice must be in the model before this call, and the tick after it brings the balloon
    // up to date.
    header->UpdateStepupSale(true);
    header->UpdateSeconds();
    Advance(6);
    Screenshot("balloon-and-ticker");

    // World y grows upwards: the balloon's lower edge stays above the ticker's upper one.
    const auto balloon = header->GetNode().FindDescendant("stepUpBalloon")->Get<RectTransform>()->WorldCorners();
    const auto ticker = bar->Rectangle().WorldCorners();
    // Corner 0 is on the lower edge and corner 1 on the upper one, so touching is allowed and
    // overlapping is not.
    EXPECT_GE(balloon[0].y, ticker[1].y);
}

TEST_F(GlobalHeaderTest, TheStepUpBalloonShowsOnlyWhileAnOfferRuns)
{
    const Ref<Node> balloon = header->GetNode().FindDescendant("stepUpBalloon");
    // The balloon can fade out while its node stays active, so its alpha has to be looked at as
    // well.
    const auto seen = [&] { return balloon->IsActiveInHierarchy() && CanvasGroup::AlphaOf(*balloon) > 0.5f; };
    // The island makes room for the balloon; without an offer nothing shows there.
    header->ShowHeader(true, false);
    // This permits the balloon but does not raise it; that takes a running offer too, as the check
    // two seconds later shows.
    header->ZevozuzTab().ShowBalloon(true);
    Advance(2);
    Screenshot("no-offer");
    EXPECT_FALSE(seen());

    // One hour left reads 01:00:00. Time runs on before the label is read, so a value one or two
    // seconds lower is accepted too.
    notices->Add(NoticeType::StepUpSale1, TimeUtility::CurrentUtc().AddHours(1));
    header->UpdateStepupSale(true);
    header->UpdateSeconds(); // the server clock's next second
    Advance(1);
    Screenshot("offer");
    EXPECT_TRUE(seen());
    // What is left of the offer, as a clock.
    EXPECT_THAT(header->GetNode().FindDescendant("stepUpLimitLabel")->Get<Text>()->GetText(),
                testing::AnyOf("01:00:00", "00:59:59", "00:59:58"));
    // It tells of the offer for a while and then makes way.
    Advance(17);
    // 18 s have gone by since the offer came in and nearly an hour of it remains, so it is the
    // balloon's own time that is up.
    EXPECT_FALSE(seen());
}

// The island holds its dd back until its droppings are picked up; a screen that opens its own header over it shows
// the sum the server holds, and from then on the island's header tells the same.
TEST_F(GlobalHeaderTest, AHeaderThatComesIntoSightLetsTheOthersShowTheSameSums)
{
    header->ShowHeader(true, false);
    // Stands for the island holding its dd back: the 21 gained next reach the wallet, but not this
    // header's label.
    header->Pause(HeaderTabType::Verera);
    wallet->AddVerera(21);
    Advance(2);
    EXPECT_EQ(Dd(), "1200") << "the droppings still lie on the island";

    const Ref<GlobalHeader> contents =
        Open(layers->AddLayerAsync<GlobalHeader>(LayerType::Middle, SubLayerType::GlobalHeader));
    // The second header is set up on the same models, so it starts from the wallet's 1221 and
    // knows nothing of the first one's pause.
    contents->Setup(*account, *wallet, *notices, nullptr, hpSetting);
    contents->ShowHeader(true, false);
    Advance(2);
    const auto ddOf = [](const Ref<GlobalHeader>& shown) {
        return shown->VereraTab().GetNode().FindDescendant("label")->Get<Text>()->GetText();
    };
    EXPECT_EQ(ddOf(contents), "1221");
    EXPECT_EQ(Dd(), "1221");
    // The test never resumes the tab itself; the second header coming into sight has lifted the
    // pause.
    EXPECT_FALSE(header->IsPaused(HeaderTabType::Verera));

    // The droppings picked up later count nothing twice.
    header->GetVerera({});
    Advance(2);
    // The 21 are already in the sum. Adding them again on pick-up would give 1242.
    EXPECT_EQ(Dd(), "1221");
}

} // namespace Verant::Pomlet
