/*
 * Tests the editing session that Keyboard::Open starts, with no field or screen around it. Keys
 * and text go in through Input, and the tests read back the session's text, selection and status.
 */
#include "engine/text/Keyboard.h"

#include "support/EngineTest.h"

namespace Engine {
namespace {

using KeyboardTest = EngineTest;

void Press(Key key, bool shift = false)
{
    Input::Send(KeyInput{.key = key, .shift = shift});
}

TEST_F(KeyboardTest, EditsWholeCharacters)
{
    const auto keyboard = Keyboard::Open({.text = "a👨‍👩‍👧b"});
    // Left steps over the b, and one Backspace removes the whole family, which is several joined
    // code points. The line feed and the control character are dropped from what is typed next.
    Press(Key::Left);
    Press(Key::Backspace);
    Input::SendText("🍎\n\x01");
    EXPECT_EQ(keyboard->GetText(), "a🍎b");

    Press(Key::Left, true);
    EXPECT_EQ(keyboard->Selection(), (TextRange{1, 2}));
    Input::SendText("あ");
    Press(Key::Home);
    Press(Key::Delete);
    EXPECT_EQ(keyboard->GetText(), "あb");
}

TEST_F(KeyboardTest, LeavesKeysToTheInputMethodWhileItComposes)
{
    const auto keyboard = Keyboard::Open({.text = "x"});
    Input::Send(CompositionInput{"にほん", 3});
    Press(Key::Backspace);
    Press(Key::Enter);
    EXPECT_EQ(keyboard->GetText(), "x");

    Input::SendText("日本");
    Press(Key::Enter);
    EXPECT_EQ(keyboard->GetText(), "x日本");
    EXPECT_EQ(keyboard->Status(), KeyboardStatus::Done);
}

// A chat line typed on a desktop: Enter sends it, Shift+Enter breaks the line, and a pasted line feed stays.
TEST_F(KeyboardTest, EnterFinishesALineThatShiftEnterBreaks)
{
    const auto keyboard = Keyboard::Open({.text = "one", .multiLine = true, .enterFinishes = true});
    Press(Key::Enter, true);
    Input::SendText("two\nthree");
    EXPECT_EQ(keyboard->GetText(), "one\ntwo\nthree");
    EXPECT_EQ(keyboard->Status(), KeyboardStatus::Visible);
    Press(Key::Enter);
    EXPECT_EQ(keyboard->Status(), KeyboardStatus::Done);
    EXPECT_EQ(keyboard->GetText(), "one\ntwo\nthree");
}

TEST_F(KeyboardTest, CopiesAndPastesButNeverASecret)
{
    const auto plain = Keyboard::Open({.text = "one\ntwo", .multiLine = true});
    Press(Key::SelectAll);
    Press(Key::Cut);
    EXPECT_EQ(plain->GetText(), "");

    const auto secure = Keyboard::Open({.text = "secret", .secure = true});
    EXPECT_EQ(plain->Status(), KeyboardStatus::LostFocus);
    Press(Key::SelectAll);
    // Copying a secret must leave the clipboard alone: otherwise the paste over the selection
    // would bring "secret" back. It brings the text cut before, without its line feed, as this
    // keyboard has one line.
    Press(Key::Copy);
    Press(Key::Paste);
    EXPECT_EQ(secure->GetText(), "onetwo");
}

} // namespace
} // namespace Engine
