/*
 * Plays an input field as a player does, with taps, typed text, keys and composition input, and
 * checks its text, its label and the events it raises. Open shows one field with a button beside
 * it, logs the field's end and submit events in one list and taps the field; tests that need
 * another screen build it with Show. What depends on layout, such as scrolling, is read after a
 * Step. The last test needs no screen and feeds ValidateCharacter directly.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/core/Unicode.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "support/UiTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class InputFieldTest : public UiTest {
protected:
    // The attributes are pasted into the field's tag as they are. The listeners are connected
    // before the tap that gives the field the focus, so the log holds what happens from then on.
    void Open(std::string_view attributes)
    {
        const auto screen = Show(Format(R"(<Column fill="#FFF8E7" padding="48" gap="24">
            <InputField id="field" width="400" padding="24" fill="white" radius="20" border="2" {0}>
              <Text/><Text text="なまえ" color="grey"/>
            </InputField>
            <Button id="other" height="88" fill="#C19C54"/>
        </Column>)",
                                        attributes));
        field = screen->GetInChildren<InputField>();
        field->onEndEdit.Connect(this, [this](const std::string& text) { events.push_back("end " + text); });
        field->onSubmit.Connect(this, [this](const std::string& text) { events.push_back("submit " + text); });
        Tap("field");
    }

    static void Press(Key key, bool shift = false) { Input::Send(KeyInput{.key = key, .shift = shift}); }

    Ref<InputField> field;
    std::vector<std::string> events;
};

// Enter logs "end one" and then "submit one". Escape drops "two" and ends with the old "one",
// without a submit. The press on the button ends the third round with "one<b>", and "lost" then
// reaches no field.
TEST_F(InputFieldTest, EnterSubmitsEscapeRestoresAndAPressElsewhereEnds)
{
    Open("");
    Input::SendText("one");
    EXPECT_FALSE(field->Placeholder()->IsEnabled());
    Press(Key::Enter);

    Tap("field");
    Input::SendText("two");
    Press(Key::Escape);
    EXPECT_TRUE(field->WasCancelled());

    Tap("field");
    Input::SendText("<b>");
    Tap("other");
    Input::SendText("lost");
    EXPECT_THAT(events, ElementsAre("end one", "submit one", "end one", "end one<b>"));
    // Typed markup stays visible as letters instead of turning the label bold.
    EXPECT_EQ(field->Label().PlainText(), "one<b>");
}

// The three old letters leave room for two more. The x takes one place, but the apple needs more
// than the one that is left, and the y after it is dropped too. SetText cuts the end off instead.
TEST_F(InputFieldTest, TheLimitRefusesNewTextAndKeepsTheOld)
{
    Open(R"(characterLimit="5" value="abc")");
    Press(Key::Home);
    Input::SendText("x🍎y");
    EXPECT_EQ(field->GetText(), "xabc");
    field->SetText("1234567");
    EXPECT_EQ(field->GetText(), "12345");
}

// The listener calls SetText while the field is still reporting the change. The caret must come
// back to between a and b, so that the dash typed next gives "a-b" and not "ab-".
TEST_F(InputFieldTest, AListenerCanUndoAKeystroke)
{
    Open(R"(value="ab")");
    field->onValueChanged.Connect(this, [this](const std::string& text) {
        if (text == "a🍎b")
            field->SetText("ab");
    });
    Press(Key::Left);
    Input::SendText("🍎");
    Input::SendText("-");
    EXPECT_EQ(field->GetText(), "a-b");
}

TEST_F(InputFieldTest, ShowsCompositionAndFollowsTheCaret)
{
    Open(R"(value="A text that is wider than its field: ")");
    Press(Key::End);
    Input::Send(CompositionInput{"にほんご", 4});
    Step();
    Screenshot("composing");
    EXPECT_TRUE(field->Label().GetText().ends_with("にほんご"));
    EXPECT_GT(field->Label().Scroll()->x, 100);

    // Committed text takes the place of the composition, which until then shows in the label. Home
    // then has to scroll the label all the way back.
    Input::SendText("日本語");
    Press(Key::Home);
    Step();
    EXPECT_TRUE(field->GetText().ends_with("日本語"));
    EXPECT_EQ(field->Label().Scroll()->x, 0);
}

TEST_F(InputFieldTest, MovesBetweenWrappedLines)
{
    Open(R"(lineType="multi-line-newline")");
    Input::SendText("あいうえおかきくけこさしすせ");
    // The fourteen letters wrap into eight and six, so Shift+Up from the end selects back to the
    // sixth letter of the first line. Enter replaces that selection with a line feed, which leaves
    // six letters and the break.
    Press(Key::Up, true);
    Step();
    Screenshot("selection");
    EXPECT_EQ(field->LineCount(), 2);
    Press(Key::Enter);
    EXPECT_EQ(field->GetText(), "あいうえおか\n");
}

TEST_F(InputFieldTest, WhatIsTypedShowsWholeWhereTheLabelWouldShortenIt)
{
    // A label that keeps to one line and ends in "…", and one of two lines that a space and a long word outrun: while
    // the player types, every letter is laid out and the field scrolls to the caret; once done, the label shortens.
    struct Case {
        const char* attributes;
        const char* label;
        const char* typed;
        const char* picture;
    };
    const Case cases[] = {
        {"", R"(maxLines="1" overflow="ellipsis" minFontSize="20")", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "one-line"},
        {R"(lineType="multi-line-submit" height="92")", R"(maxLines="2")", " WWWWWWWWWWWWWWWWWW", "two-lines"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.label);
        const auto screen = Show(Format(R"(<Column fill="#FFF8E7" padding="48">
            <InputField id="field" width="400" padding="0 24" fill="white" {0}><Text fontSize="30" {1}/></InputField>
        </Column>)",
                                        each.attributes, each.label));
        const Ref<InputField> typedInto = screen->GetInChildren<InputField>();
        Tap("field");
        Input::SendText(each.typed);
        Step();
        Screenshot(each.picture);
        // Counts the letters alone, because the space that leads the second text gets no glyph.
        const auto letters = static_cast<std::size_t>(std::ranges::count(std::string_view(each.typed), 'W'));
        EXPECT_EQ(typedInto->Label().Layout().Glyphs().size(), letters) << "the typing is cut short";
        Press(Key::Enter);
        Step();
        EXPECT_LT(typedInto->Label().Layout().Glyphs().size(), letters);
        // Both cases name their field "field", so the old screen has to be gone before the next
        // tap looks for that id.
        screen->Destroy();
        Step();
    }
}

// The pin refuses the letter, which leaves two dots for "12". The label stays masked after Enter
// too, while GetText gives the real digits.
TEST_F(InputFieldTest, APasswordIsNeverShown)
{
    Open(R"(contentType="pin")");
    Input::SendText("1a2");
    Step();
    EXPECT_EQ(field->Label().GetText(), "●●");
    Press(Key::Enter);
    EXPECT_EQ(field->Label().GetText(), "●●");
    EXPECT_EQ(field->GetText(), "12");
}

TEST_F(InputFieldTest, TabMovesToTheNextFieldOfItsScreenAndRoundWithoutSubmitting)
{
    Show(R"(<Column fill="#FFF8E7" padding="48" gap="24">
        <Column id="form" gap="24">
          <InputField id="first" width="400" height="88" fill="white"><Text/></InputField>
          <Button id="button" height="88" fill="#C19C54"/>
          <InputField id="locked" width="400" height="88" fill="white" interactable="false"><Text/></InputField>
          <InputField id="second" width="400" height="88" fill="white"><Text/></InputField>
        </Column>
        <Column id="behind"><InputField id="other" width="400" height="88" fill="white"><Text/></InputField></Column>
    </Column>)");
    // The results are dropped, so the calls are made for what they do to the two columns. The
    // checks expect Tab to go round inside "form", past the button and the locked field, without
    // reaching "other" in "behind".
    CanvasGroup::Of(*Find("form"));
    CanvasGroup::Of(*Find("behind"));
    const auto first = Find<InputField>("first");
    const auto second = Find<InputField>("second");
    for (const auto& each : {first, second}) {
        each->onEndEdit.Connect(this, [this](const std::string& text) { events.push_back("end " + text); });
        each->onSubmit.Connect(this, [this](const std::string& text) { events.push_back("submit " + text); });
    }

    Tap("first");
    Input::SendText("ab");
    Press(Key::Tab);
    EXPECT_TRUE(second->IsFocused());
    Input::SendText("cd");
    Press(Key::Tab);
    EXPECT_TRUE(first->IsFocused());
    Press(Key::Tab, true);
    EXPECT_TRUE(second->IsFocused());
    Press(Key::Enter);
    EXPECT_FALSE(Find<InputField>("other")->IsFocused());
    // Each of the three Tab presses ends the field it leaves, and Enter alone adds a submit.
    EXPECT_THAT(events, ElementsAre("end ab", "end cd", "end ab", "end cd", "submit cd"));
}

TEST(InputRules, ValidateTextTypedAtTheEnd)
{
    using enum CharacterValidation;
    const std::tuple<CharacterValidation, const char*, const char*> cases[] = {
        {Integer, "-1-2.3", "-123"},
        {Decimal, "1.2,3.", "1.23"},
        {Alphanumeric, "a 1_あＺ", "a1"},
        {Name, " aNN  o'neil'", "Ann O'neil"},
        {EmailAddress, "a..b+@c@.d ", "a.b+@c.d"},
    };
    for (const auto& [validation, typed, expected] : cases) {
        std::string text;
        for (const char32_t character : ToUtf32(typed)) {
            // A result of zero means refused. The character may also come back changed: the Name
            // case turns "aNN" into "Ann".
            if (const char32_t accepted = ValidateCharacter(validation, text, Utf16Length(text), character, {}))
                text += ToUtf8(accepted);
        }
        EXPECT_EQ(text, expected);
    }
    // A digit may not go in front of the minus, unless the selection covers the minus and so
    // replaces it.
    EXPECT_EQ(ValidateCharacter(Integer, "-5", 0, '1', {0, 0}), U'\0');
    EXPECT_EQ(ValidateCharacter(Integer, "-5", 0, '1', {0, 1}), U'1');
}

} // namespace
} // namespace Engine
