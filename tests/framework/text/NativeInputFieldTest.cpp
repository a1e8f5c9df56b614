/*
 * Types into a NativeInputField through simulated input and checks the text, the events and the
 * focus that result. Edit builds a screen around the field, records its events and taps it, so
 * each test begins with the field focused. Most tests go through the screen keyboard; the last two
 * allow editing in place and hand key events straight to the field.
 */
#include "framework/text/NativeInputField.h"

#include "NativeTextFixture.h"
#include "engine/device/Clipboard.h"
#include "engine/ui/controls/ScrollView.h"

namespace Trellis {
namespace {

using testing::ElementsAre;

class NativeInputFieldTest : public NativeTextFixture {
protected:
    void Edit(std::string_view attributes)
    {
        Open(Format(R"(<Column fill="#FFF8E7" padding="48" gap="24">
            <NativeInputField id="field" height="200" padding="24" fill="white" radius="20" border="2" {0}>
              <NativeText id="textComponent" align="top-left"/><Text id="placeholder" text="コメント" align="top-left"/>
            </NativeInputField>
            <Button id="other" height="88" fill="#C19C54"/>
            <NativeInputField id="next" height="88" fill="white"><NativeText id="textComponent"/></NativeInputField>
        </Column>)",
                    attributes));
        field = Named<NativeInputField>("field");
        // Connected after the layout is open, so the initial value leaves no event. A change is
        // recorded as "length/limit", the end of editing as "end" and the text.
        field->onChangedCharacter.Connect(
            this, [this](int length, int limit) { events.push_back(Format("{0}/{1}", length, limit)); });
        field->onEndEdit.Connect(this, [this](const std::string& text) { events.push_back("end " + text); });
        Tap("field");
        Step();
        // A failed ASSERT leaves only this helper; the calling test would still run on.
        ASSERT_TRUE(field->IsFocused());
    }

    void Type(const std::string& text)
    {
        // The whole string goes in as one input, so it brings at most one change event however
        // long it is.
        Input::SendText(text);
        Step();
    }

    void Press(Key key)
    {
        Input::Send(KeyInput{.key = key});
        Step();
    }

    Ref<NativeInputField> field;
    std::vector<std::string> events;
};

TEST_F(NativeInputFieldTest, KeepsABufferPastTheLimitAndRestoresOnCancel)
{
    Edit(R"(characterLimit="10" characterLimitBuffer="5" value="old")");
    Type("👨‍👩‍👧456789");
    // The limit counts visible characters: "old", one family and six digits make 10. The event
    // counts UTF-16 units, where the family takes 8, hence 3 + 8 + 6 = 17.
    EXPECT_TRUE(field->IsValidCharacterLimit());
    Type("abcdefgh");
    EXPECT_FALSE(field->IsValidCharacterLimit());
    // The buffer allows 10 + 5 = 15 visible characters, so only "abcde" of the eight letters fits,
    // and the length rises from 17 to 22.
    EXPECT_EQ(field->TouchScreenKeyboard()->GetText(), "old👨‍👩‍👧456789abcde");

    Press(Key::Escape);
    EXPECT_THAT(events, ElementsAre("17/10", "22/10", "3/10", "end old"));
    EXPECT_FALSE(Keyboard::Current());
}

TEST_F(NativeInputFieldTest, ASubmittingLineFeedDoesNotLetTextPastTheLimit)
{
    Edit(R"(lineType="multi-line-submit" characterLimit="3")");
    Type("abcdef\nghi");
    // The text is cut to three characters before the line feed submits it, what follows the line
    // feed is dropped, and no change event comes.
    EXPECT_THAT(events, ElementsAre("end abc"));
}

TEST_F(NativeInputFieldTest, LimitsLinesAndScrollsAfterTheCaret)
{
    Edit(R"(lineType="multi-line-newline" lineLimit="7")");
    Type("1\n2\n3\n4\n5\n6\n7\n8\n9");
    Input::Send(CompositionInput{"にほん", 3});
    Step(SettleFrames);
    Screenshot("scrolled");
    // Seven lines allow six line feeds. Later ones are dropped but their digits stay, so 7, 8 and
    // 9 share the last line. The unfinished composition is not part of the text.
    EXPECT_EQ(field->GetText(), "1\n2\n3\n4\n5\n6\n789");
    EXPECT_NEAR(Named<ScrollView>("scroll").VerticalNormalizedPosition(), 0, 0.01);

    Tap("other");
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(NativeInputFieldTest, PresetsValidateAndMask)
{
    Edit(R"(contentType="pin")");
    Type("1-x2");
    Press(Key::Enter);
    EXPECT_EQ(field->GetText(), "12");
    // The mask lives only in the text component; the field itself still returns the real
    // characters.
    EXPECT_EQ(field->TextComponent()->GetText(), "**");

    // Changing one setting of a preset turns the content type into Custom. The field still holds a
    // single line, so the tab and the line feed are removed.
    field->SetCharacterValidation(CharacterValidation::None);
    field->SetText("a\tb\nc");
    EXPECT_EQ(field->GetContentType(), ContentType::Custom);
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(NativeInputFieldTest, ALockedFieldKeepsItsValueAndLetsTheKeyboardGo)
{
    Edit(R"(readOnly="true" value="fixed")");
    Type("x");
    EXPECT_EQ(field->TouchScreenKeyboard()->GetText(), "fixed");

    field->SetInteractable(false);
    Tap("other");
    EXPECT_FALSE(Keyboard::Current());
}

TEST_F(NativeInputFieldTest, TabTakesTheTypingToTheNextField)
{
    Edit(R"(value="one")");
    Press(Key::Tab);
    EXPECT_THAT(events, ElementsAre("end one"));
    EXPECT_TRUE(Named<NativeInputField>("next").IsFocused());
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(NativeInputFieldTest, CommandsEditInPlaceAtTheEndOfTheText)
{
    // Allowed before Edit, because the tap in there already starts the editing.
    Keyboard::SetInPlaceEditingAllowed(true);
    Edit(R"(characterLimit="4" value="a🍎")");
    field->ProcessEvent({.key = KeyCode::Home});
    field->ProcessEvent({.key = KeyCode::Backspace});
    // Home does not move the caret from the end, so Backspace removes the whole apple and not the
    // "a".
    EXPECT_EQ(field->GetText(), "a");

    // The literal is split because c, d, e and f are hexadecimal digits and would otherwise be
    // read as part of the escape.
    Clipboard::Get().SetText("b\x01"
                             "cdef");
    field->ProcessEvent({.key = KeyCode::V, .control = true});
    field->ProcessEvent({.character = 'z'});
    field->ProcessEvent({.key = KeyCode::Escape});
    // The paste skips the control character and stops at four, with one event per character taken.
    // The "z" finds no room, and Escape marks the field as cancelled without restoring the old
    // value.
    EXPECT_EQ(field->GetText(), "abcd");
    EXPECT_THAT(events, ElementsAre("1/4", "2/4", "3/4", "4/4"));
    EXPECT_TRUE(field->IsFocused() && field->WasCanceled());
}

// A player may write in any script whose letters the text can draw, not only in those of the interface's languages.
TEST_F(NativeInputFieldTest, TakesTheLettersOfEveryScriptThatTheTextDraws)
{
    Keyboard::SetInPlaceEditingAllowed(true);
    Edit("");
    // One letter each of Latin, Hebrew, Arabic, Armenian, Georgian and Hiragana.
    for (const char32_t letter : {U'a', U'\u05D0', U'\u0628', U'\u0531', U'\u10D0', U'\u3042'})
        field->ProcessEvent({.character = letter});
    EXPECT_EQ(field->GetText(), "a\u05D0\u0628\u0531\u10D0\u3042");
}

} // namespace
} // namespace Trellis
