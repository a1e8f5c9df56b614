/*
 * Builds widgets from small markup layouts, drives them with simulated taps, drags and passing
 * time, and checks what they show, play and report. The button lock and the sound and picture
 * loaders are set through static calls, so they belong to the widget classes and not to one
 * instance; the fixtures install recording callbacks before a test body runs. Picture loads stay
 * pending until a test answers them through a subject, which lets it choose the order of answers
 * and failures. Time passes through the explicit Advance and Step calls, so the waits between taps
 * decide whether a lock has ended or a delayed event is due.
 */
#include "support/UiTest.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/CountingTimeText.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "app/ui/widgets/ItemIconSprite.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7StandardLayer.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "app/ui/widgets/TextBalloon.h"
#include "app/ui/widgets/ToggledGraphic.h"
#include "engine/assets/Resources.h"
#include "engine/reactive/Subject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/TransformGesture.h"
#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

namespace {

// Holds the record of played sounds that the button and toggle tests compare with whole strings,
// so a missing, extra or misplaced sound shows up as a difference.
class WidgetsTest : public UiTest {
protected:
    WidgetsTest()
    {
        // Buttons get two sound callbacks, and the "~" marks a key that came through the second
        // one. The recorded text therefore tells which path a button took as well as which sound
        // it asked for.
        Q7Button::SetPlaySeMethod({this, [this](const std::string& key) { sounds += key + " "; }},
                                  {this, [this](const std::string& key) { sounds += "~" + key + " "; }});
        Q7Toggle::SetPlaySeMethod({this, [this](const std::string& key) { sounds += key + " "; }});
    }

    // Keys in the order they were played, each followed by a space. The test framework builds a
    // new fixture for each test, so the text starts empty.
    std::string sounds;
};

} // namespace

// The lock is shared, so a tap on one button can block a tap on another. The waits are chosen
// around its length: 0.1 s after a tap it still holds, and 0.35 s after a tap it has ended.
TEST_F(WidgetsTest, AllButtonsShareOneLockAndATapOnADisabledOneStillTakesIt)
{
    // The sound attributes separate the two callbacks: "a" is expected through the second one and
    // "b", with isNotChangeTapSound, through the first. The sound of "off" must not appear at all.
    Show(R"(<Row gap="40">
        <Q7Button id="a" width="200" height="100" fill="white" sound="OK"/>
        <Q7Button id="b" width="200" height="100" fill="white" sound="Tap" isNotChangeTapSound="true"/>
        <Q7Button id="off" width="200" height="100" fill="white" sound="NG" interactable="false"/>
    </Row>)");
    int clicks = 0;
    for (const char* id : {"a", "b", "off"})
        Find<Q7Button>(id)->OnClick(this, [&] { ++clicks; });

    TapAt(Reach("a"));
    Advance(0.1);
    TapAt(Reach("b"));
    EXPECT_EQ(clicks, 1);
    // By now 0.45 s have passed since the tap on "a", so the same tap on "b" that was ignored at
    // 0.1 s counts as the second click.
    Advance(0.35);
    TapAt(Reach("b"));
    EXPECT_EQ(clicks, 2);
    Advance(0.35);
    // The disabled button reports no click but still takes the lock. The tap on "a" follows with
    // no wait, so it is swallowed and the count stays at 2.
    TapAt(Reach("off"));
    TapAt(Reach("a"));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Q7Button::AnyProcess());
    // Two entries for five taps: the blocked tap on "b", the disabled button and the last tap on
    // "a" are silent.
    EXPECT_EQ(sounds, "~" + ToName(UISeType::OK) + " " + ToName(UISeType::Tap) + " ");
}

TEST_F(WidgetsTest, TheLockEndsEvenWhenItsButtonIsDestroyed)
{
    const auto root = Show(R"(<Q7Button id="gone" width="200" height="100" fill="white"/>)");
    // The handler destroys the whole layout in the middle of the click. The lock must therefore be
    // released by something that does not depend on the button still being there, or input would
    // stay blocked from then on.
    Find<Q7Button>("gone")->OnClick(this, [&] { root->Destroy(); });
    TapAt(Reach("gone"));
    EXPECT_TRUE(Q7Button::AnyProcess());
    Advance(0.35);
    EXPECT_FALSE(Q7Button::AnyProcess());

    // A lock taken this way has no end of its own and still holds after a full second. The timed
    // call that follows replaces it with one that runs out, here after 0.3 s.
    Q7Button::LockInput();
    Advance(1);
    EXPECT_TRUE(Q7Button::AnyProcess());
    Q7Button::AnyButtonAsync(0.3f);
    Advance(0.35);
    EXPECT_FALSE(Q7Button::AnyProcess());
}

// The looks are recorded while the buttons are on, compared while they are off, and compared again
// after they are turned back on. The order matters, because the first record is the reference for
// both later checks.
TEST_F(WidgetsTest, ADisabledButtonOfEveryStyleKeepsItsLabelReadableAndGetsItsColoursBackWhenEnabled)
{
    Show(R"(
      <Column anchor="center" gap="12">
        <Q7Button id="primary" style="primary"><Text text="OK" style="label"/></Q7Button>
        <Q7Button id="secondary" style="secondary"><Text text="Back" style="labelInk"/></Q7Button>
        <Q7Button id="close" style="close"><Icon style="closeIcon"/></Q7Button>
        <Q7Button id="round" style="round"><Icon icon="storefront" color="@gold"/></Q7Button>
        <Q7Button id="pastel" style="primary" fill="@sky"><Text text="Go" style="label"/></Q7Button>
        <Q7Button id="tinted" style="primary"><Text text="Tint" style="label"/></Q7Button>
        <Q7Button id="own" style="primary" disableTransitionOverride="true" disabledColor="white">
          <Text text="Mine" style="label"/></Q7Button>
      </Column>)");
    // The colours that make up what a viewer sees of a button. The gradient is optional because a
    // face may have none, and its absence has to come back as well.
    struct Look {
        Color face;
        Color label;
        std::optional<Color> gradient;
    };
    // Expects the button's first child to carry a Text or, failing that, an Icon; the label colour
    // is read from whichever is there.
    const auto lookOf = [this](const char* id) {
        const auto button = Find<Q7Button>(id);
        const auto face = button->GetNode().Get<Panel>();
        const Ref<Node> label = button->GetNode().Children().front();
        const Ref<Graphic> glyphs = label->Get<Text>() ? Ref<Graphic>(label->Get<Text>()) : label->Get<Icon>();
        // The drawn face is the product of the panel's fill and its graphic colour, so a change to
        // either one shows in the comparison, and the contrast is measured on the resulting
        // colour.
        return Look{face->Fill() * face->GetColor(), glyphs->GetColor(), face->Gradient()};
    };
    // A face tinted by a season's colour.
    Q7Button::SetGraphicColor(*Find<Q7Button>("tinted")->GetNode().Get<Panel>(), Color::FromRgb(0x203040));
    // "own" is left out because it overrides the disabled transition. It is switched off with the
    // rest, but its face must stay as it was instead of changing.
    const char* const styles[] = {"primary", "secondary", "close", "round", "pastel", "tinted"};
    std::map<std::string, Look> enabled;
    for (const char* id : styles)
        enabled[id] = lookOf(id);
    enabled["own"] = lookOf("own");

    for (const char* id : {"primary", "secondary", "close", "round", "pastel", "tinted", "own"})
        Find<Q7Button>(id)->SetInteractable(false);
    for (const char* id : styles) {
        SCOPED_TRACE(id);
        const Look disabled = lookOf(id);
        // 4.5 to 1 is the usual minimum contrast for normal-sized text in web accessibility
        // guidelines. It is measured between label and face after both have taken their disabled
        // colours.
        EXPECT_GE(ContrastRatio(disabled.label, disabled.face), 4.5);
        EXPECT_NE(disabled.face, enabled[id].face) << "it plainly looks disabled";
        EXPECT_EQ(Find<Q7Button>(id)->CurrentTint(), Color::White()) << "no tint darkens the label with the face";
    }
    EXPECT_EQ(lookOf("own").face, enabled["own"].face) << "a screen that keeps its own look keeps it";

    // A label recoloured while its button is off keeps the new colour.
    Find<Q7Button>("secondary")->GetNode().Children().front()->Get<Text>()->SetColor(Color::FromRgb(0xE9695F));
    for (const char* id : styles)
        Find<Q7Button>(id)->SetInteractable(true);
    // "secondary" is missing here because its label was recoloured while it was off. Its face must
    // return to the recorded colour while its label must keep the new one, which the lines after
    // the loop check.
    for (const char* id : {"primary", "close", "round", "pastel", "tinted"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(lookOf(id).face, enabled[id].face);
        EXPECT_EQ(lookOf(id).label, enabled[id].label);
        EXPECT_EQ(lookOf(id).gradient, enabled[id].gradient);
    }
    EXPECT_EQ(lookOf("secondary").label, Color::FromRgb(0xE9695F));
    EXPECT_EQ(lookOf("secondary").face, enabled["secondary"].face);
}

// Follows the disabled look down to the children of a button, then checks that copies made while a
// button is off still know the colours to go back to.
TEST_F(WidgetsTest, ADisabledButtonGreysItsPicturesLiftsItsWashLeavesControlsInsideAloneAndItsCopiesComeBackToo)
{
    // The children cover the different treatments: a picture is tinted, a nested toggle is left
    // alone, a translucent filled panel is hidden, and a panel with a fully transparent fill but a
    // visible border stays.
    const auto root = Show(R"(
      <Column anchor="center" gap="12">
        <Q7Button id="cell" width="200" height="200" fill="white" interactable="false">
          <Image id="picture" sprite="emoji:🍎" anchor="fill"/>
          <Q7Toggle id="inner" anchor="top-right" width="88" height="88" fill="@gold"/>
          <Panel id="wash" anchor="fill" fill="#FFFFFFAA"/>
          <Panel id="frame" anchor="fill" fill="#FFFFFF00" border="4" borderColor="@gold"/>
        </Q7Button>
        <Q7Button id="prototype" style="primary" active="false"><Text text="Row" style="label"/></Q7Button>
      </Column>)");
    const auto cell = Find<Q7Button>("cell");
    // No call has switched this button off yet; interactable="false" in the markup alone must
    // already have produced the disabled face.
    EXPECT_EQ(cell->GetNode().Get<Panel>()->Fill(), DisabledButtonLook::Face) << "a button off from its template";
    EXPECT_EQ(root->FindDescendant("picture")->Get<Image>()->GetColor(), DisabledButtonLook::PictureTint);
    EXPECT_EQ(root->FindDescendant("inner")->Get<Panel>()->Fill(), Color::FromRgb(0xC19C54));
    // The wash is hidden through its graphic alpha, not its fill, so turning the button on only
    // has to bring that alpha back to 1 and the fill's own AA transparency is kept.
    const auto wash = root->FindDescendant("wash")->Get<Panel>();
    EXPECT_EQ(wash->Alpha(), 0) << "a screen's own wash would take the label's contrast away";
    EXPECT_EQ(root->FindDescendant("frame")->Get<Panel>()->Alpha(), 1) << "a frame drawn by its border stays";
    cell->SetInteractable(true);
    EXPECT_EQ(wash->Alpha(), 1);

    // A copy of a button that is off gets its colours back when it is turned on, as the button does.
    cell->SetInteractable(false);
    // The copy is taken while the original shows disabled colours. Had it treated those as its
    // own, enabling it would leave it grey; it has to return to the white fill and the visible
    // wash instead.
    const Ref<Node> offCopy = Instantiate(Ref<Node>(&cell->GetNode()), root);
    offCopy->Get<Q7Button>()->SetInteractable(true);
    EXPECT_EQ(offCopy->Get<Panel>()->Fill(), Color::White());
    EXPECT_EQ(offCopy->FindDescendant("wash")->Get<Panel>()->Alpha(), 1);
    EXPECT_EQ(cell->GetNode().Get<Panel>()->Fill(), DisabledButtonLook::Face) << "the original stays off";

    // A template's original that is turned off before it ever shows hands its copies their own colours.
    const Ref<Node> prototype = root->FindDescendant("prototype");
    // The prototype is inactive from the markup on, so it is turned off before it has ever been
    // shown. Its own colours must be captured even then, or the copies would have nothing to
    // return to.
    prototype->Get<Q7Button>()->SetInteractable(false);
    const Ref<Node> copy = Instantiate(prototype, root);
    copy->SetActive(true);
    EXPECT_EQ(copy->Get<Panel>()->Fill(), DisabledButtonLook::Face);
    copy->Get<Q7Button>()->SetInteractable(true);
    // This is the fill of the primary style, reached by a copy that was never seen enabled before.
    EXPECT_EQ(copy->Get<Panel>()->Fill(), Color::FromRgb(0xC19C54));
}

// Looking disabled and refusing taps are separate states: looksDisabled changes the colours while
// the click handler keeps running.
TEST_F(WidgetsTest, AButtonThatOnlyLooksDisabledStillClicksAndASeasonsColoursWaitUntilItIsOn)
{
    Show(R"(<Q7Button id="park" style="primary" looksDisabled="true"><Text text="Park" style="label"/></Q7Button>)");
    const auto button = Find<Q7Button>("park");
    const auto label = button->GetNode().Children().front()->Get<Text>();
    int clicks = 0;
    button->OnClick(this, [&] { ++clicks; });
    Tap("park");
    EXPECT_EQ(clicks, 1) << "its tap may tell why it is off";
    EXPECT_EQ(label->GetColor(), DisabledButtonLook::Label);

    const Color season = Color::FromRgb(0x3A7BD5);
    // A colour set through SetGraphicColor while the look is off is stored as the one to restore,
    // not drawn. Once the look is on again, the same call takes effect at once, as the white set
    // at the end shows.
    Q7Button::SetGraphicColor(*label, season);
    EXPECT_EQ(label->GetColor(), DisabledButtonLook::Label) << "the label stays readable while the button is off";
    button->SetLooksDisabled(false);
    EXPECT_EQ(label->GetColor(), season);
    Q7Button::SetGraphicColor(*label, Color::White());
    EXPECT_EQ(label->GetColor(), Color::White());
}

// One call has to change the look, the cover and the handling of taps together, and the opposite
// call has to undo all three. Each case runs a full off and on cycle on the same button, so
// anything left over from one case would disturb the next.
TEST_F(WidgetsTest, ASwitchedOffButtonTakesItsLookItsCoverAndItsTapsTogetherAndGivesThemAllBack)
{
    Show(R"(<Q7Button id="button" width="200" height="100" fill="white">
        <Panel id="cover" anchor="fill" fill="@mist" raycastTarget="false">
            <Icon id="tick" icon="check" color="@gold" raycastTarget="false"/>
        </Panel>
    </Q7Button>)");
    const Ref<Q7Button> button = Find<Q7Button>("button");
    Node& cover = Find<Panel>("cover")->GetNode();
    const Ref<Icon> tick = Find<Icon>("tick");
    const Color gold = tick->GetColor();
    int clicks = 0;
    button->OnClick(this, [&] { ++clicks; });
    // takesTaps follows from the kind of off state alone: TellsWhy lets the tap through so that it
    // can explain itself, Refused does not. The cover has no say in it.
    struct Case {
        OffTap tap;
        bool withCover;
        bool takesTaps;
    };
    // The two cases with a cover come first for a reason. The cover starts active in the markup,
    // and switching on with it hides it; the cases that pass no cover then expect to find it
    // hidden.
    for (const Case& test : {Case{OffTap::Refused, true, false}, Case{OffTap::TellsWhy, true, true},
                             Case{OffTap::Refused, false, false}, Case{OffTap::TellsWhy, false, true}}) {
        const int before = clicks;
        SetSwitchedOn(*button, false, test.tap, test.withCover ? &cover : nullptr);
        EXPECT_EQ(button->GetNode().Get<Panel>()->Fill(), DisabledButtonLook::Face) << test.withCover;
        // A cover over a button that still takes taps is drawn in the look already, and keeps its own colours; a
        // button that refuses them is off with all that lies on it.
        EXPECT_EQ(tick->GetColor() == gold, test.withCover && test.takesTaps) << test.withCover;
        EXPECT_EQ(cover.IsActiveSelf(), test.withCover);
        TapAt(Reach("button"));
        // Waits for the shared button lock to end. A refused tap takes that lock too, so without
        // this wait the tap after switching on would be swallowed.
        Advance(0.35);
        EXPECT_EQ(clicks - before, test.takesTaps ? 1 : 0) << test.withCover;

        SetSwitchedOn(*button, true, test.tap, test.withCover ? &cover : nullptr);
        EXPECT_EQ(button->GetNode().Get<Panel>()->Fill(), Color::White());
        EXPECT_FALSE(button->LooksDisabled());
        EXPECT_FALSE(cover.IsActiveSelf());
        TapAt(Reach("button"));
        Advance(0.35);
        // The count runs over both halves of the case: a button that tells why has clicked once
        // while off and once while on, one that refuses has clicked just once.
        EXPECT_EQ(clicks - before, test.takesTaps ? 2 : 1);
    }
}

// Two independent facts hold one button off, each with its own cover and its own way of treating
// taps. The strictest fact decides about taps, while either one is enough for the disabled look.
TEST_F(WidgetsTest, AButtonHeldOffByTwoFactsIsOnOnlyOnceBothLetGoAndRefusesTapsWhileEitherRefuses)
{
    const Ref<Node> root = Show(R"(<Q7Button id="button" width="200" height="100" fill="white">
        <Panel id="refusing" anchor="fill" fill="#FFFFFF00" raycastTarget="false" active="false"/>
        <Panel id="telling" anchor="fill" fill="@mist" raycastTarget="false" active="false">
            <Icon id="tick" icon="check" color="@gold" raycastTarget="false"/>
        </Panel>
        <Panel id="other" anchor="fill" fill="#FFFFFF00" raycastTarget="false" active="false"/>
    </Q7Button>)");
    const Ref<Q7Button> button = Find<Q7Button>("button");
    Node& refusingCover = *root->FindDescendant("refusing");
    Node& tellingCover = *root->FindDescendant("telling");
    const Ref<Icon> tick = root->FindDescendant("tick")->Get<Icon>();
    const Color gold = tick->GetColor();
    // Plain enumerators of an unsigned type, so they can be passed directly as the number under
    // which a reason is kept.
    enum Fact : std::size_t { Closing, UsedUp };
    // Kept across the steps because it remembers which facts still hold; a fact that lets go must
    // not turn the button on while the other one remains.
    OffReasons reasons;
    struct Step {
        Fact fact;
        bool off;
        bool takesTaps;
        bool looksOff;
        bool refusingShown;
        bool tellingShown;
    };
    // In order: used up, taps still work; closing as well, taps refused with both covers shown; no
    // longer used up, still refused; used up again; no longer closing, so taps work again under
    // the disabled look; no longer used up, and the button is fully on. Either fact is thus
    // released while the other holds.
    for (const Step& step :
         {Step{UsedUp, true, true, true, false, true}, Step{Closing, true, false, true, true, true},
          Step{UsedUp, false, false, true, true, false}, Step{UsedUp, true, false, true, true, true},
          Step{Closing, false, true, true, false, true}, Step{UsedUp, false, true, false, false, false}}) {
        if (step.fact == Closing)
            reasons.Set(*button, Closing, step.off, OffTap::Refused, &refusingCover);
        else
            reasons.Set(*button, UsedUp, step.off, OffTap::TellsWhy, &tellingCover);
        const std::string at = std::to_string(step.fact) + (step.off ? " off" : " on");
        EXPECT_EQ(button->IsInteractable(), step.takesTaps) << at;
        EXPECT_EQ(button->GetNode().Get<Panel>()->Fill() == DisabledButtonLook::Face, step.looksOff) << at;
        EXPECT_EQ(refusingCover.IsActiveSelf(), step.refusingShown) << at;
        EXPECT_EQ(tellingCover.IsActiveSelf(), step.tellingShown) << at;
        // The cover of a button that only tells why keeps its colours; one that refuses is off with all on it.
        if (step.tellingShown)
            EXPECT_EQ(tick->GetColor() == gold, step.takesTaps) << at;
    }

    // A fact that comes with another cover takes its old one away.
    Node& otherCover = *root->FindDescendant("other");
    // The same fact is set twice with different covers. The second call must hide the first cover,
    // since nobody else would remember it, and the fact itself stays in force.
    reasons.Set(*button, Closing, true, OffTap::Refused, &refusingCover);
    reasons.Set(*button, Closing, true, OffTap::Refused, &otherCover);
    EXPECT_FALSE(refusingCover.IsActiveSelf());
    EXPECT_TRUE(otherCover.IsActiveSelf());
    EXPECT_TRUE(reasons.Holds(Closing));
    EXPECT_FALSE(button->IsInteractable());
}

// Two taps 0.1 s apart give one double click and no single one, so the first tap cannot report its
// click at once: it has to wait and see whether a second follows. A lone tap reports its click
// within 0.3 s.
TEST_F(WidgetsTest, ADoubleClickButtonTellsDoubleFromSingleClicks)
{
    Show(R"(<Q7Button id="twice" width="200" height="100" fill="white" activateDoubleClick="true"/>)");
    const auto button = Find<Q7Button>("twice");
    std::string events;
    button->OnClick(this, [&] { events += "click "; });
    button->onDoubleClick.Connect(this, [&] { events += "double "; });
    Advance(1);
    TapAt(Reach("twice"));
    Advance(0.1);
    TapAt(Reach("twice"));
    // Waits past the time in which a held-back single click would still arrive, so its absence
    // from the events is conclusive.
    Advance(0.5);
    EXPECT_EQ(events, "double ");
    TapAt(Reach("twice"));
    Advance(0.3);
    EXPECT_EQ(events, "double click ");
}

TEST_F(WidgetsTest, AHeldButtonFiresItsHoldAndNoClick)
{
    Show(R"(<Q7Button id="hold" width="200" height="100" fill="white" activateHold="true"/>)");
    const auto button = Find<Q7Button>("hold");
    std::string events;
    button->OnClick(this, [&] { events += "click "; });
    button->onHold.Connect(this, [&] { events += "hold "; });
    // One second is long enough to fire the hold. The 0.4 s after the release leave room for a
    // late click to show up, and the ordinary tap at the end proves that clicking still works
    // after a hold.
    LongPress("hold", 1);
    Advance(0.4);
    EXPECT_EQ(events, "hold ");
    Tap("hold");
    EXPECT_EQ(events, "hold click ");
}

// Covers which ways of setting a toggle notify, when its sound is played, and that its lock is
// separate from the one the buttons share.
TEST_F(WidgetsTest, AToggleReportsRealChangesOnceAndHasALockOfItsOwn)
{
    Show(R"(<Row gap="40">
        <Q7Toggle id="a" width="200" height="100" fill="white" onSe="OK" offSe="NG" stateTarget="#mark"
                  onColor="@gold" offColor="@mist"><Panel id="mark" width="40" height="40"/></Q7Toggle>
        <Q7Toggle id="b" width="200" height="100" fill="white" onSe="OK"/>
    </Row>)");
    Step(2);
    const auto a = Find<Q7Toggle>("a");
    std::vector<bool> changes;
    a->OnValueChanged(this, [&](bool on) { changes.push_back(on); });

    // The toggle starts off, so setting it to off is no change and stays silent. It is then turned
    // on without notice, which makes the tap below a change to off, the first one to be reported.
    a->SetIsOn(false);
    a->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    TapAt(Reach("a"));
    // Comes straight after the tap on "a" and is ignored, so toggles share a lock among themselves
    // just as buttons do.
    TapAt(Reach("b"));
    EXPECT_THAT(changes, testing::ElementsAre(false));
    EXPECT_FALSE(Find<Q7Toggle>("b")->IsOn());
    EXPECT_EQ(Find<Panel>("mark")->GetColor(), Color::Parse("#D5CFC3"));

    Advance(0.25);
    // Suppresses the sound of the next change but not its report: the listener gets true, while
    // the record still holds just the NG of the earlier tap.
    a->IsSeOneOff = true;
    TapAt(Reach("a"));
    EXPECT_THAT(changes, testing::ElementsAre(false, true));
    EXPECT_EQ(sounds, ToName(UISeType::NG) + " ");
    // The buttons' lock does not hold the toggles back.
    Q7Button::LockInput();
    Advance(0.25);
    TapAt(Reach("b"));
    EXPECT_TRUE(Find<Q7Toggle>("b")->IsOn());
}

// Skipping the notification must not skip the colours. The group's "b" takes the selected text
// colour and "a" shows the normal one, although no event was raised.
TEST_F(WidgetsTest, ATabTurnedOnWithoutAnEventTakesItsSelectedColours)
{
    Show(R"(<ToggleGroup layout="row">
        <PomletToggle id="a" width="200" height="80" text="#aText" normalTextColor="@softInk"
                      selectedTextColor="@ink"><Text id="aText" text="A"/></PomletToggle>
        <PomletToggle id="b" width="200" height="80" text="#bText" normalTextColor="@softInk"
                      selectedTextColor="@ink"><Text id="bText" text="B"/></PomletToggle>
    </ToggleGroup>)");
    Step(2);
    Find<PomletToggle>("b")->SetIsOnWithoutNotify(true);
    EXPECT_EQ(Find<Text>("bText")->GetColor(), Color::Parse("#6B5237"));
    EXPECT_EQ(Find<Text>("aText")->GetColor(), Color::Parse("#A08A6B"));
}

// The knob's stops lie at -28 and 28 from the middle. With a width of 120 and a knob of 56, that
// leaves 60 - 28 - 28 = 4 units between knob and edge on either side.
TEST_F(WidgetsTest, ASwitchSlidesItsKnobAndFlagsShowTheirState)
{
    Show(R"(<Column gap="40">
        <ToggleSwitch id="switch" width="120" height="64" radius="32" fill="@sand" handle="#knob">
          <Panel id="knob" width="56" height="56" radius="28" offset="-28 0" fill="white"/>
        </ToggleSwitch>
        <Node id="flag"><With.ToggledGraphic imageOn="#on" imageOff="#off"/>
          <Panel id="on" width="40" height="40"/><Panel id="off" width="40" height="40"/></Node>
    </Column>)");
    Step(2);
    const auto toggle = Find<ToggleSwitch>("switch");
    Tap("switch");
    Advance(0.3);
    EXPECT_FLOAT_EQ(Find<RectTransform>("knob")->AnchoredPosition().x, 28);
    // With false as the second argument the knob does not slide: it is at its other stop without
    // any time passing.
    toggle->SetIsOnWithoutNotify(false, false);
    EXPECT_FLOAT_EQ(Find<RectTransform>("knob")->AnchoredPosition().x, -28);

    const auto flag = Find("flag")->Get<ToggledGraphic>();
    // Starts in the off state, so one call has to show the "on" node and hide the "off" node.
    flag->Toggle();
    EXPECT_TRUE(IsShown("on"));
    EXPECT_FALSE(IsShown("off"));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

namespace {

/// Loaders that answer when the test says so.
TEST_F(WidgetsTest, ADragThatBeganOnAScreensPictureIsMeasuredOnItsCanvasAndElsewhereByTheCamera)
{
    // The camera is there for the second drag. Its size makes 100 canvas units equal one world
    // unit, so a drag of 120 by -60 has to come out as 1.2 by -0.6.
    const Ref<Camera> camera = Node::Create("camera")->Add<Camera>();
    camera->SetMain(true);
    camera->SetSize(6.67f);
    const Ref<Node> area = Show(R"(<TransformGesture id="area">
                                     <With.Q7StandardLayer/>
                                     <TouchArea id="picture" anchor="top" height="200"/>
                                   </TransformGesture>)");
    // Sums the movement over the steps of a drag, so the result does not depend on how many steps
    // the drag is split into.
    Vec2 moved{};
    area->Get<TransformGesture>()->onTransformed.Connect(
        this, [&moved](const TransformStep& step) { moved += step.worldDelta; });
    // This drag begins on the touch area laid over the gesture, so the delta stays in canvas
    // units; where a drag begins decides how it is measured.
    Drag("picture", {120, -60});
    EXPECT_NEAR(moved.x, 120, 0.01);
    EXPECT_NEAR(moved.y, -60, 0.01);
    moved = {};
    Drag("area", {120, -60});
    EXPECT_NEAR(moved.x, 1.2, 0.001);
    EXPECT_NEAR(moved.y, -0.6, 0.001);
}

// Replaces the loaders of both picture widgets with ones that record the request and leave it
// open. A test finds the matching subject by its position in the order of requests and decides
// when, and with what, it is answered.
class ImagesTest : public UiTest {
protected:
    ImagesTest()
    {
        Q7Image::SetLoadIcon(Resources::Load<Sprite>("emoji:⏳"));
        // The second function tells the widget what kind of item an id stands for: an id ending in
        // "-F" is fashion, and any other counts as zodovodi. The kind in turn determines the icon
        // type that is requested.
        Q7Image::SetLoadIconMethod(
            {this,
             [this](IconType type, IconSize size, const std::string& id, const std::string&) {
                 requests.push_back(std::to_string(static_cast<int>(type)) + " " + id);
                 sizes.push_back(size);
                 // Every request gets a subject of its own, so an older one can be answered after
                 // a newer one was made. Each is held by pointer, so it keeps its address while
                 // the vector grows.
                 return Observable<Ref<Sprite>>(*icons.emplace_back(std::make_unique<Subject<Ref<Sprite>>>()));
             }},
            [](const std::string& id) { return id.ends_with("-F") ? item_enum::fashion : item_enum::zodovodi; });
        Q7RawImage::SetLoadTextureMethod({this, [this](const std::string& url, bool) {
                                              requests.push_back(url);
                                              return Observable<Ref<Texture>>(
                                                  *textures.emplace_back(std::make_unique<Subject<Ref<Texture>>>()));
                                          }});
    }

    // Shared by both loaders: icon requests are written as the number of the icon type and the id,
    // texture requests as the plain address.
    std::vector<std::string> requests;
    std::vector<IconSize> sizes;
    std::vector<std::unique_ptr<Subject<Ref<Sprite>>>> icons;
    std::vector<std::unique_ptr<Subject<Ref<Texture>>>> textures;
};

} // namespace

// Follows one image through several items: a newer request replaces the older, an item already
// shown is not requested again, and an empty answer ends the loading.
TEST_F(ImagesTest, AThumbnailThatComesLateIsNotShownOverANewerOne)
{
    const auto image = Show(R"(<Q7Image width="120" height="120"/>)")->Get<Q7Image>();
    image->SetItemThumbnailAsync(IconSize::S, "1000-1-001-F");
    image->SetItemNoBgThumbnailAsync("2000-1-001-F", IconSize::M);
    const auto apple = Resources::Load<Sprite>("emoji:🍎");
    icons[0]->OnNext(Resources::Load<Sprite>("emoji:🍐"));
    icons[1]->OnNext(apple);
    EXPECT_EQ(image->GetSprite(), apple);

    // This is the item already shown, in the same type and size, with its id differing only in the
    // case of the last letter. It counts as the same picture: no request goes out, yet the
    // completion callback still runs.
    int finished = 0;
    image->SetItemThumbnailAsync(IconType::FashionNoBg, IconSize::M, "2000-1-001-f", false,
                                 {this, [&] { ++finished; }});
    image->SetItemThumbnailAsync(IconSize::S, "3000-1-001-T");
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(requests, testing::ElementsAre("2 1000-1-001-F", "11 2000-1-001-F", "0 3000-1-001-T"));

    // An item without a picture keeps the placeholder, but nothing is on its way any more.
    EXPECT_TRUE(image->IsLoading());
    icons[2]->OnNext(nullptr);
    EXPECT_EQ(image->GetSprite(), Q7Image::LoadingIcon());
    EXPECT_FALSE(image->IsLoading());
}

// The id alone does not identify a picture. A changed flag or a changed size leads to a new
// request, while a repeat with all values equal does not.
TEST_F(ImagesTest, AnotherKindOrSizeOfTheSamePictureIsAskedFor)
{
    // The recipe book's card of a medicine made for the first time turns from its silhouette to its picture.
    const auto image = Show(R"(<Q7Image width="120" height="120"/>)")->Get<Q7Image>();
    image->SetMedicineThumbnailAsync(IconSize::S, "8000-1-004-MED", true);
    icons[0]->OnNext(Resources::Load<Sprite>("emoji:❔"));
    image->SetMedicineThumbnailAsync(IconSize::S, "8000-1-004-MED", false);
    // Stops the test here if the second request was not made, because the next steps index into
    // icons.
    ASSERT_EQ(icons.size(), 2u);
    const auto potion = Resources::Load<Sprite>("emoji:🧪");
    icons[1]->OnNext(potion);
    EXPECT_EQ(image->GetSprite(), potion);

    // Identical to the picture on display, so it adds nothing; the change to size L after it
    // accounts for the third request.
    image->SetMedicineThumbnailAsync(IconSize::S, "8000-1-004-MED", false);
    image->SetMedicineThumbnailAsync(IconSize::L, "8000-1-004-MED", false);
    EXPECT_EQ(icons.size(), 3u);
    EXPECT_THAT(sizes, testing::ElementsAre(IconSize::S, IconSize::S, IconSize::L));
}

// The icon is drawn by a sprite renderer in the world instead of a canvas image, so it is fitted
// by scaling, to the node's rectangle of 1.5 by 1.5 or to a size given with the call.
TEST_F(ImagesTest, AnItemInTheWorldAsksForItsOwnKindOfIconAndKeepsItsFitWhenTheItemChanges)
{
    const Ref<Node> node = Node::Create("drop");
    const auto renderer = node->Add<SpriteRenderer>();
    renderer->SetEnabled(false);
    const auto icon = node->Add<ItemIconSprite>();
    RectTransform::Of(*node)->SetSize({1.5f, 1.5f});

    icon->SetItemNoBgThumbnailAsync("1000-1-001-F", IconSize::L);
    icon->SetItemThumbnailAsync(item_enum::air_lottery_ticket, IconSize::M, "4000-1-001-A");
    icon->SetItemThumbnailAsync(IconSize::M, "5000-1-001-Z");
    EXPECT_THAT(requests, testing::ElementsAre("11 1000-1-001-F", "0 4000-1-001-A", "0 5000-1-001-Z"));
    EXPECT_EQ(sizes[0], IconSize::S) << "the icon without background comes in one size";
    EXPECT_EQ(renderer->GetSprite(), Q7Image::LoadingIcon());

    // Answers the latest request with nothing. The renderer, disabled at the start, must be on by
    // then and show the placeholder at a scale of 1.
    icons[2]->OnNext(nullptr);
    EXPECT_TRUE(renderer->IsEnabled());
    EXPECT_EQ(renderer->GetSprite(), Q7Image::LoadingIcon()) << "a failed load leaves the placeholder";
    EXPECT_EQ(node->LocalScale(), Vec3(1));

    // Two items in a row check that the fit starts afresh. If the second were scaled on top of the
    // first one's scale, its bounds would drift away from 1.5.
    for (const char* id : {"6000-1-001-F", "7000-1-001-F"}) {
        icon->SetItemThumbnailAsync(IconSize::M, id);
        icons.back()->OnNext(Resources::Load<Sprite>("emoji:🍎"));
        const Rect drawn = *renderer->WorldBounds();
        EXPECT_NEAR(drawn.width, 1.5f, 1e-4) << id;
        EXPECT_NEAR(drawn.height, 1.5f, 1e-4) << id;
    }
    icon->SetItemThumbnailAsync(IconSize::M, "7000-1-001-f");
    // Three requests from the start plus two from the loop make five; the same id in another
    // letter case adds none.
    EXPECT_EQ(requests.size(), 5U) << "the item already shown is not loaded again";

    for (const char* id : {"8000-1-001-F", "9000-1-001-F"}) {
        icon->SetItemThumbnailAsync(IconSize::M, id, 80.0f);
        icons.back()->OnNext(Resources::Load<Sprite>("emoji:🍐"));
        const Rect drawn = *renderer->WorldBounds();
        // A size given with the call takes the place of the rectangle: 80 corresponds to 0.8 world
        // units on the longer side, so the bounds are multiplied by 100 to compare.
        EXPECT_NEAR(std::max(drawn.width, drawn.height) * 100, 80, 1e-3) << id;
    }
}

// A failed load is asked for again after a wait measured on the server clock, and a new address
// cancels the wait that belonged to the old one.
TEST_F(ImagesTest, ARemotePictureRetriesOnTheServerClockUntilANewRequest)
{
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 1).UnixMilliseconds());
    // The root object feeds the server clock every frame.
    const auto RunClock = [this](double seconds) {
        // Moves in tenths of a second and updates the server clock after each, so a retry comes
        // due as it would over many frames. Rounding keeps a product just below a whole number
        // from losing a step.
        for (long tenth = std::lround(seconds * 10); tenth > 0; --tenth) {
            Advance(0.1);
            TimeUtility::Update();
        }
    };
    const auto picture = Show(R"(<Q7RawImage width="300" height="200"/>)")->Get<Q7RawImage>();
    picture->SetTextureAsync("http://pictures/banner.png", 3);
    textures[0]->OnNext(nullptr);
    // After 3.5 s there is no retry yet; one more second brings it, so it falls between 3.5 and
    // 4.5 s after the failure.
    RunClock(3.5);
    EXPECT_EQ(requests.size(), 1u);
    RunClock(1);
    ASSERT_EQ(requests.size(), 2u);
    // This failure would lead to another retry of the first address, but the new address is set
    // right after it. Five more seconds then add no request, and the total stays at three.
    textures[1]->OnNext(nullptr);
    picture->SetTextureAsync("http://pictures/other.png");
    RunClock(5);
    EXPECT_EQ(requests.size(), 3u);

    const auto texture = Make<Texture>(Bitmap(30, 20));
    textures[2]->OnNext(texture);
    EXPECT_EQ(picture->GetTexture(), texture);
    EXPECT_EQ(picture->CurrentUrl(), "http://pictures/other.png");
    // A refresh keeps the picture until the new one is there, and after a failure.
    picture->RefreshTextureAsync();
    EXPECT_EQ(picture->GetTexture(), texture);
    textures[3]->OnNext(nullptr);
    EXPECT_EQ(picture->GetTexture(), texture);
}

// A picture without content switches its node off, which frees its place in the column. The framed
// one sits in a Stack of fixed height, so its room is kept even while it is off.
TEST_F(ImagesTest, ARemotePictureWithNothingToShowIsSwitchedOffAndASizedParentKeepsItsPlace)
{
    const auto root = Show(R"(
      <Column anchor="top-center" width="400">
        <Q7RawImage id="banner" height="200"/>
        <Stack height="120"><Q7RawImage id="framed" anchor="fill"/></Stack>
        <Q7Button id="below" height="88" fill="white"/>
      </Column>)");
    const auto banner = Find<Q7RawImage>("banner");
    const auto framed = root->FindDescendant("framed")->Get<Q7RawImage>();
    banner->SetTextureAsync("http://pictures/banner.png");
    framed->SetTextureAsync("http://pictures/framed.png");
    EXPECT_FALSE(banner->GetNode().IsActiveSelf()) << "a size of its own does not keep an empty picture on";
    EXPECT_FALSE(framed->GetNode().IsActiveSelf());

    // The framed picture comes into the room that its parent held, and what follows stays under the finger.
    const Rect waiting = BoundsOf("below");
    int taps = 0;
    Find<Q7Button>("below")->OnClick(this, [&] { ++taps; });
    // Requests were made in the order banner, framed, so index 1 answers the framed picture first.
    textures[1]->OnNext(Make<Texture>(Bitmap(40, 20)));
    EXPECT_TRUE(framed->GetNode().IsActiveSelf());
    EXPECT_EQ(BoundsOf("below"), waiting);
    TapAt(waiting.Center());
    EXPECT_EQ(taps, 1);
    textures[0]->OnNext(Make<Texture>(Bitmap(40, 20)));
    EXPECT_TRUE(banner->GetNode().IsActiveSelf());
    // The y axis points up, so a smaller y means that the banner's 200 units have pushed the
    // button down.
    EXPECT_LT(BoundsOf("below").y, waiting.y) << "the banner takes its room once it is there";

    // A failed load of another address shows the error picture, or with none switches the picture off.
    const auto error = Make<Texture>(Bitmap(10, 10));
    framed->SetErrorTexture(error);
    // Both widgets already show a picture here. Unlike a refresh of the same address, a failed
    // load of a new one does not leave the old picture standing.
    banner->SetTextureAsync("http://pictures/gone.png");
    framed->SetTextureAsync("http://pictures/gone.png");
    textures[2]->OnNext(nullptr);
    textures[3]->OnNext(nullptr);
    EXPECT_FALSE(banner->GetNode().IsActiveSelf());
    EXPECT_TRUE(framed->GetNode().IsActiveSelf());
    EXPECT_EQ(framed->GetTexture(), error);
    EXPECT_EQ(BoundsOf("below"), waiting);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

namespace {

using DisplaysTest = UiTest;

} // namespace

// Seven texts are collected: the one before any time has passed and one after each of six seconds.
// The count reaches 0 after five, so the sixth must neither go below it nor report the limit a
// second time.
TEST_F(DisplaysTest, ACountdownShowsEachSecondAndTellsItsLimitOnce)
{
    const auto counter =
        Show(R"(<Text id="left"><With.CountingTimeText text="#self" value="5" mode="Decrement"/></Text>)")
            ->Get<CountingTimeText>();
    int limits = 0;
    counter->onCountLimit.Connect(this, [&] { ++limits; });
    counter->StartCount();
    std::vector<std::string> shown{TextOf("left")};
    for (int second = 0; second < 6; ++second) {
        Advance(1);
        shown.push_back(TextOf("left"));
    }
    EXPECT_THAT(shown, testing::ElementsAre("5", "4", "3", "2", "1", "0", "0"));
    EXPECT_EQ(limits, 1);
    // A countdown that already stands at its end does not start again, and a value below that end
    // is raised to 0.
    counter->StartCount();
    EXPECT_FALSE(counter->IsRunning());
    counter->SetValue(-5);
    EXPECT_EQ(counter->Value(), 0);
}

// Setting the value is enough to write the text; the counters are never started. Each case pairs
// markup options and a number of seconds with the exact wording.
TEST_F(DisplaysTest, ATimeLeftIsWordedByItsFormat)
{
    // The day and hour words come from the localized texts, so these have to be loaded before the
    // first case.
    LocalizeManager::Instance().Initialize();
    struct Case {
        const char* attributes;
        int seconds;
        bool timeOnly;
        const char* shown;
    };
    // Two cases traced: 90061 seconds are 86400 + 3600 + 60 + 1, one day and 01:01:01. 75 minutes
    // are 4500 seconds, shown as 1:15:00 when leading zeros are dropped and as 01:15 in hours and
    // minutes. The flag for time only leaves out the leading word of the sentence, and two hours
    // in the minutes and seconds format are worded in hours instead.
    const Case cases[] = {
        {"", 3 * 86400, false, "あと 3日"},
        {"", 86400 + 5 * 3600, false, "あと 1日5時間"},
        {"", 3599, true, "00:59:59"},
        {"", 3599, false, "あと 00:59:59"},
        {"HMSFormat='HMS' isErace0='true'", 5, true, "5"},
        {"HMSFormat='HMS' isErace0='true'", 75 * 60, true, "1:15:00"},
        {"HMSFormat='HM'", 75 * 60, true, "01:15"},
        {"HMSFormat='MS'", 65, true, "01:05"},
        {"HMSFormat='MS'", 7200, true, "2時間"},
        {"HMSFormat='HMS' isEraceHourIf0='true'", 65, true, "01:05"},
        {"isDay='true'", 90061, true, "1日, 01:01:01"},
    };
    for (const Case& each : cases) {
        const auto root = Show(Format(R"(<Text><With.CountingTimeText text="#self" type="TimeSpan" valueToStop="-1"
                                           mode="Decrement" {0}/></Text>)",
                                      each.attributes));
        root->Get<CountingTimeText>()->SetValue(each.seconds, each.timeOnly);
        EXPECT_EQ(root->Get<Text>()->GetText(), each.shown) << each.attributes << " " << each.seconds;
        // Removes the layout before the next case builds its own, so one counter exists at a time.
        root->Destroy();
    }
}

TEST_F(DisplaysTest, ABalloonShowsOnceAtATimeAndColoursAreClamped)
{
    const auto root = Show(R"(<Node><Node id="balloon" states="Idle; Open: Clips/Pop">
          <With.TextBalloon label="#words" balloonAnimator="#self"/><Text id="words"/></Node>
        <Image id="tinted" sprite="emoji:🍓" material="shader:UI/Hsv"><With.UIHsv/></Image></Node>)");
    Step();
    const auto balloon = root->Find("balloon")->Get<TextBalloon>();
    balloon->SetText("こんにちは");
    balloon->Play();
    Advance(0.1);
    // Asks for the balloon again while it is still open. It stays visible, and half a second later
    // it has closed and switched its node off.
    balloon->Play();
    EXPECT_TRUE(IsShown("words"));
    Advance(0.5);
    EXPECT_FALSE(root->Find("balloon")->IsActiveSelf());

    const auto hsv = Find("tinted")->Get<UIHsv>();
    // Hue is limited to 360 and value to no less than 0, so 400 and -1 end at the two limits. The
    // value is read back from the material, which shows that the limited number reaches the
    // shader.
    hsv->SetHsv(400, 0.5f, -1);
    EXPECT_EQ(hsv->Hue(), 360);
    EXPECT_EQ(Find("tinted")->Get<Graphic>()->GetMaterial()->GetFloat("_Val"), 0);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

namespace {

using ScrollAndSliderTest = UiTest;

} // namespace

// The rows are 3 x 300 + 2 x 10 = 920 high in a view of 600, which leaves 320 to scroll. Both ends
// can therefore be pulled past, each with a trigger distance of its own.
TEST_F(ScrollAndSliderTest, APullPastTheStartRefreshesOnceAndTheEndAsksForMoreOnce)
{
    const auto root = Show(R"(<Node anchor="center" width="600" height="600">
        <Q7ScrollRect id="list" anchor="fill"><Column id="rows" gap="10">
          <Panel height="300" color="@sand"/><Panel height="300" color="@mint"/><Panel height="300" color="@sky"/>
        </Column></Q7ScrollRect>
        <With.PomletScrollRefresh scrollRect="#list" refreshDistance="100" moreDistance="60"/></Node>)");
    const auto refresh = root->Get<PomletScrollRefresh>();
    int refreshes = 0;
    int mores = 0;
    refresh->onRefresh.Connect(this, [&] { ++refreshes; });
    refresh->onMore.Connect(this, [&] { ++mores; });

    // A pull of 60 stays short of the refresh distance of 100 and must do nothing. The pull of 400
    // after it goes well past and refreshes once.
    Drag("list", {0, -60});
    Advance(1);
    EXPECT_EQ(refreshes, 0);
    Drag("list", {0, -400});
    Advance(1);
    EXPECT_EQ(refreshes, 1);
    refresh->Reset();

    // Dragging by 900 runs far beyond the 320 that can be scrolled. The second pull, with no Reset
    // between the two, must not ask for more again.
    for (int pull = 0; pull < 2; ++pull) {
        Drag("list", {0, 900});
        Advance(1);
    }
    EXPECT_EQ(mores, 1);
}

// The button waits 0.5 s before it starts to move the slider, so that a short press does not run
// the value away.
TEST_F(ScrollAndSliderTest, AHeldPlusButtonMovesTheSliderAfterAMomentUntilItIsLetGo)
{
    Show(R"(<Column gap="40" width="600">
        <Q7Slider id="amount" height="88" maxValue="100"><Panel height="16"><Panel id="fillRect"/>
          <Panel id="handleRect" width="48" height="48"/></Panel></Q7Slider>
        <Q7Button id="plus" width="120" height="120" fill="white">
          <With.LongPressSliderButton slider="#amount" speed="1" delaySecondBeforeStart="0.5"/></Q7Button>
    </Column>)");
    const auto slider = Find<Q7Slider>("amount");
    PressPointer(Reach("plus"));
    // At 0.4 s the delay is still running and the value is untouched. At 0.9 s the slider has been
    // moving for about 0.4 s and has passed 10 of its 100.
    Advance(0.4);
    EXPECT_EQ(slider->Value(), 0);
    Advance(0.5);
    const float moved = slider->Value();
    EXPECT_GT(moved, 10);
    ReleasePointer();
    // A few more frames after the release show that the movement has really stopped and does not
    // run on.
    Step(5);
    EXPECT_EQ(slider->Value(), moved);

    // A tap on the slider itself must not make the value jump to the place that was touched.
    TapAt(Reach("amount"));
    EXPECT_EQ(slider->Value(), moved);
}

} // namespace Verant::Pomlet
