/*
 * Drives the controls with a simulated finger, then checks what they report and where their parts
 * end up. A test shows a small screen from markup, finds nodes by id, attaches its handlers and
 * then taps, presses or drags. Where values matter, the handlers append to one list of strings, so
 * a single comparison at the end covers the order of the reports and also proves that nothing
 * extra was sent. Handlers therefore have to be attached before the first gesture. Points are
 * measured from the bottom left of the canvas.
 */
#include "support/UiTest.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

namespace Engine {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class ControlsTest : public UiTest {
protected:
    // GoogleTest builds a new fixture for each test, so the list starts out empty every time.
    std::vector<std::string> events;
};

TEST_F(ControlsTest, AButtonClicksOnlyWhenReleasedOverItAndAllowedTo)
{
    // The root has to carry a CanvasGroup, because the end of the test fetches it to switch off
    // everything inside.
    const Ref<Node> root = Show("<Stack alpha='1'><Button id='ok' width='100' height='100'><Panel/></Button></Stack>");
    const Ref<Button> button = Find<Button>("ok");
    const Vec2 center = Reach("ok");
    int clicks = 0;
    button->OnClick(this, [&] { ++clicks; });

    PressPointer(center);
    // The button is 100 wide, so its edge lies 50 from the center: 200 is off it and 20 is back on
    // it. Sliding off only suspends the press, and returning before the release still gives a
    // click.
    MovePointer(center + Vec2(200, 0));
    EXPECT_FALSE(button->IsPressed());
    MovePointer(center + Vec2(20, 0));
    EXPECT_TRUE(button->IsPressed());
    ReleasePointer();
    EXPECT_EQ(clicks, 1);

    // From here on no press may count: one is released outside, one is cancelled, one meets a
    // disabled button and one a disabled group. The count stays at 1.
    Drag("ok", {200, 0});
    PressPointer(center);
    Input::CancelPointers();
    button->SetInteractable(false);
    TapAt(center);
    // Enabled again first, so that the group alone can be what stops the last tap.
    button->SetInteractable(true);
    root->Get<CanvasGroup>()->SetInteractable(false);
    TapAt(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AScreenMayGoInItsOwnClickOrUnderAFinger)
{
    const Ref<Node> first = Show("<Button id='close'/>");
    // The handler destroys the very button whose click is being delivered, so whatever raised the
    // click must cope with its node being gone on return.
    Find<Button>("close")->OnClick(this, [&] { first->DestroyImmediately(); });
    Tap("close");
    EXPECT_FALSE(IsShown("close"));

    const Ref<Node> second = Show("<Scroll><Button id='row' height='5000'/></Scroll>");
    PressPointer({300, 300});
    MovePointer({300, 400});
    // The finger is still down here, so the move and the release that follow belong to a press
    // whose target is gone. No expectation comes after them: this half passes by running to its
    // end.
    second->Destroy();
    MovePointer({300, 500}, 2);
    ReleasePointer();
}

TEST_F(ControlsTest, AGroupReportsTheOldToggleOffAndThenTheNewOneOn)
{
    Show(R"(<ToggleGroup layout="row" align="stretch">
              <Toggle id="a" grow="1" isOn="true"><Panel id="lit" when="on"/></Toggle>
              <Toggle id="b" grow="1"><Panel id="lit" when="on"/></Toggle>
            </ToggleGroup>)");
    // The name is captured by value, since the loop's string ends with each turn while the handler
    // lives on.
    for (const std::string name : {"a", "b"})
        Find<Toggle>(name)->OnValueChanged(this, [this, name](bool on) { events.push_back(name + (on ? "+" : "-")); });

    Tap("b");
    // Tapping the toggle that is already on neither turns it off nor reports anything.
    Tap("b");
    EXPECT_TRUE(IsShown("b/lit") && !IsShown("a/lit"));
    // The group still keeps a single toggle on, so b goes off as a comes on, and neither change is
    // reported.
    Find<Toggle>("a")->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(IsShown("a/lit") && !IsShown("b/lit"));
    EXPECT_THAT(events, ElementsAre("a-", "b+"));
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAndReportsRealChanges)
{
    Show(R"(<Slider id="slider" anchor="bottom-left" width="400" height="80" maxValue="4" wholeNumbers="true">
              <Panel id="fillRect"/><Panel id="handleRect" width="80" height="60"/>
            </Slider>)");
    const Ref<Slider> slider = Find<Slider>("slider");
    slider->OnValueChanged(this, [this](float value) { events.push_back(Format("{0}", value)); });

    // The value follows the full width of 400, so each whole number takes 100: a tap at 110 gives
    // 1.1, which rounds to 1. The handle is then centered at 100, and dragging it by 200 passes 2
    // on the way to 3.
    TapAt({110, 40});
    Drag("handleRect", {200, 0});
    EXPECT_EQ(BoundsOf("fillRect"), (Rect{0, 0, 300, 80}));
    EXPECT_EQ(BoundsOf("handleRect"), (Rect{260, 10, 80, 60}));
    // 3.2 rounds to the 3 already held, so nothing is reported. 99 is clamped to 4, and the
    // narrower range then pulls that down to 2; both are real changes.
    slider->SetValue(3.2f);
    slider->SetValue(99);
    slider->SetRange(0, 2);
    slider->SetValueWithoutNotify(0);
    EXPECT_THAT(events, ElementsAre("1", "2", "3", "4", "2"));
}

TEST_F(ControlsTest, ADropdownListsItsOptionsOverEverything)
{
    Show(R"(<Panel fill="#EEE">
              <Dropdown id="color" options="Red, Green, Blue" anchor="top" margin="80" padding="24" radius="16"><Text/></Dropdown>
            </Panel>)");
    Find<Dropdown>("color")->OnValueChanged(this, [this](int index) { events.push_back(std::to_string(index)); });
    Tap("color");
    Screenshot();
    TapText("Blue");
    EXPECT_EQ(TextOf("color"), "Blue");

    Tap("color");
    // A tap away from the open list closes it without a choice, so the index 2 of Blue, counted
    // from 0, stays the one report.
    TapAt({10, 10});
    EXPECT_FALSE(ShowsText("Red"));
    EXPECT_THAT(events, ElementsAre("2"));
}

TEST_F(ControlsTest, TypingReplacesWhatAFieldHolds)
{
    Show("<InputField id='name' anchor='top' height='88'><Text/></InputField>");
    Type("name", "first");
    Type("name", "second");
    EXPECT_EQ(TextOf("name"), "second");
}

TEST_F(ControlsTest, AFailedStepSaysWhatWasInTheWay)
{
    // Children of a Stack overlap with later ones on top, so the curtain takes the touch meant for
    // the button.
    Show(R"(<Stack>
              <Button id="ok"><Text text="Hello"/></Button><Panel id="curtain"/>
              <Stack id="menu" active="false"><Button id="item"/></Stack>
            </Stack>)");
    EXPECT_THAT([&] { Tap("ok"); }, ThrowsMessage<Error>(HasSubstr("covered by canvas/Test/curtain")));
    // The message names the ancestor that is switched off, not the item that was asked for.
    EXPECT_THAT([&] { Tap("item"); }, ThrowsMessage<Error>(HasSubstr("canvas/Test/menu is inactive")));
    EXPECT_THAT([&] { WaitForText("ok", "Bye"); }, ThrowsMessage<Error>(HasSubstr("It reads \"Hello\"")));
}

TEST_F(ControlsTest, ADialogNeedsNoPositionsAndNoArt)
{
    Show(R"(<Panel fill="#BFE6F5" gradient="#F5EFD5">
      <Column anchor="center" width="640" padding="32" gap="24" fill="#FFF8E7" radius="40" shadow="18">
        <Text text="A title that is long enough to need a second line in this dialog" align="center"/>
        <ToggleGroup layout="row" fill="#F0E3C4" radius="99" padding="6">
          <Toggle grow="1" height="76" isOn="true"><Panel when="on" radius="99" shadow="6"/><Text text="Food" align="center"/></Toggle>
          <Toggle grow="1" height="76"><Panel when="on" radius="99" shadow="6"/><Text text="Toys" align="center"/></Toggle>
        </ToggleGroup>
        <Scroll maxHeight="220"><Grid columns="3" gap="12">
          <Panel aspect="1.2" radius="20" border="3" borderColor="#E5D2A5"/><Panel radius="20 0" fill="#F9C9D4"/>
          <Panel radius="999" fill="#CDE8C0"/><Panel aspect="1.2" radius="20" fill="#D5CFF2"/>
        </Grid></Scroll>
        <Slider height="88" value="0.4">
          <Panel height="16" margin="0 24" radius="8" fill="#F0E3C4">
            <Panel id="fillRect" radius="8" fill="#C19C54"/><Panel id="handleRect" width="48" height="48" radius="24" shadow="6"/>
          </Panel>
        </Slider>
        <Row gap="16">
          <Button grow="1" height="88" radius="44" border="3" borderColor="#C19C54" interactable="false"><Text text="No" align="center"/></Button>
          <Button id="yes" grow="1" height="88" radius="44" fill="#E0BF7A" gradient="#C19C54" shadowOffset="0 -6"><Text text="Yes" align="center"/></Button>
        </Row>
        <Button anchor="top-right" margin="-20" width="88" height="88" radius="44" shadow="8"/>
      </Column>
    </Panel>)");
    // 640 less a padding of 32 on both sides is 576, and less the gap of 16 is 560, which two
    // equal shares split into 280 each.
    EXPECT_EQ(BoundsOf("yes").Size(), Vec2(280, 88));
    Screenshot();
}

} // namespace

} // namespace Engine
