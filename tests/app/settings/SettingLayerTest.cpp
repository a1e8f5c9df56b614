/*
 * Checks which entries each kind of settings menu shows, what the menu reports and how a season
 * recolours it, and how the transfer ID's screen takes passwords. The entry rules and the
 * character filter are static and tested without a screen. The other tests open a layer and call
 * its Setup; where they tap and type, a callback records what comes out. Handlers, where the menu
 * is given them, go in before Setup.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/master/MasterHandler.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/settings/AccountRegisterLayer.h"
#include "app/settings/IGetSettingHandlers.h"
#include "app/settings/SettingLayer.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "master/seasonal_master.pb.h"

#include <google/protobuf/text_format.h>

#include <stdexcept>

namespace Verant::Pomlet {

namespace {

using Kind = SettingLayer::Kind;
using Type = SettingLayer::Type;
using SettingLayerTest = ScreenTest;

// Asks the rule about every value below Count, so the result is in the enum's order and a new
// entry is covered without a change here.
std::vector<Type> ShownEntries(Kind kind, bool hasAccount, const std::string& language)
{
    std::vector<Type> shown;
    for (int value = 0; value < static_cast<int>(Type::Count); ++value) {
        if (SettingLayer::IsShown(static_cast<Type>(value), kind, hasAccount, language))
            shown.push_back(static_cast<Type>(value));
    }
    return shown;
}

/// The handlers as far as the menu itself reaches them: the master data and the layers.
class MenuHandlers final : public Object, public IGetSettingHandlers {
public:
    explicit MenuHandlers(LayerHandler& layers) : layers(layers) {}

    MasterHandler& GetMasterHandler() const override { return *masters; }
    ILayerHandler& GetLayerHandler() const override { return layers; }
    // Throwing makes a test fail if the menu should ever turn to the server, instead of letting it
    // pass unseen.
    INetworkHandler& GetNetworkHandler() const override { throw std::logic_error("the menu calls no server"); }
    UserPrefs& GetLocalData() const override { return *prefs; }

    // An empty network handler will do, since the test puts the master data in by hand.
    Ref<MasterHandler> masters = Make<MasterHandler>(Weak<INetworkHandler>());
    Ref<UserPrefs> prefs = Make<UserPrefs>("secret");

private:
    // Borrowed from the test's fixture, which must outlive this object.
    LayerHandler& layers;
};

} // namespace

TEST(SettingLayer, EachKindShowsItsEntries)
{
    using enum Type;
    struct Case {
        Kind kind;
        bool hasAccount;
        const char* language;
        std::vector<Type> shown;
    };
    // The Title rows differ in the account alone, which adds MyCode. The Setting and Other rows
    // change account and language together: the second Setting row gains MyCode and Notification,
    // and the second Other row loses Guideline.
    const Case cases[] = {
        {Kind::Title, false, "ja", {Sound, AssetDownload, CacheClear, FAQ, Contact, Graphics, Emoji}},
        {Kind::Title, true, "ja", {MyCode, Sound, AssetDownload, CacheClear, FAQ, Contact, Graphics, Emoji}},
        {Kind::Setting,
         false,
         "ja",
         {Account, Sound, BlockList, Hint, Graphics, Skin, Language, Secede, Park, Emoji, NewBadge, AnimateFood}},
        {Kind::Setting,
         true,
         "en",
         {Account, MyCode, Sound, BlockList, Hint, Graphics, Notification, Skin, Language, Secede, Park, Emoji,
          NewBadge, AnimateFood}},
        {Kind::Other,
         true,
         "ja",
         {Terms, Privacy, License, FAQ, Contact, DuroBalance, Review, LoginBonusHistoryList, Guideline,
          TranslateDisclaimer, Picturebook}},
        {Kind::Other,
         false,
         "en",
         {Terms, Privacy, License, FAQ, Contact, DuroBalance, Review, LoginBonusHistoryList, TranslateDisclaimer,
          Picturebook}},
    };
    for (const Case& row : cases) {
        std::vector<Type> expected = row.shown;
        // The rows are written in reading order, while ShownEntries answers in the enum's; sorting
        // makes the two comparable.
        std::ranges::sort(expected);
        EXPECT_EQ(ShownEntries(row.kind, row.hasAccount, row.language), expected)
            << static_cast<int>(row.kind) << " " << row.hasAccount << " " << row.language;
    }
}

TEST_F(SettingLayerTest, TheMenuReportsTheTappedEntryAndTitlesTheOtherMenu)
{
    const auto menu = Open(layers->AddLayerAsync<SettingLayer>(LayerType::Middle, SubLayerType::SettingLayer));
    std::vector<SettingLayer::Type> tapped;
    menu->Setup(Kind::Title, false, {this, [&](SettingLayer::Type type) { tapped.push_back(type); }}, {});
    Advance(0.5);
    Screenshot("title");
    EXPECT_EQ(TextOf("titleText"), "設定");
    EXPECT_FALSE(IsShown("accountButton"));
    // A spacer is hidden or shown with its entry: the account's is gone, the sound's stays.
    EXPECT_FALSE(IsShown("accountSpacer"));
    EXPECT_TRUE(IsShown("soundSpacer"));
    Tap("soundButton");
    Tap("faqButton");
    // Both taps are reported, in order, and the menu stays open for the second.
    EXPECT_EQ(tapped, (std::vector{SettingLayer::Type::Sound, SettingLayer::Type::FAQ}));

    // Set up again, as when the menu is opened a second time, it becomes the other menu.
    menu->Setup(Kind::Other, true, {this, [&](SettingLayer::Type type) { tapped.push_back(type); }}, {});
    // Read with no time in between: Setup swaps title and entries at once.
    EXPECT_EQ(TextOf("titleText"), "その他");
    EXPECT_FALSE(IsShown("soundButton"));
    Advance(0.5);
    Screenshot("other");
    Tap("closeButton");
    WaitForGone("titleText");
}

TEST_F(SettingLayerTest, TheSeasonRecoloursTheMenuOnlyWithItsOwnReplacements)
{
    // Lies inside the schedule's term below, which runs from 0 to 253402300799000 milliseconds.
    TimeUtility::UpdateServerTime(1'800'000'000'000);
    const auto handlers = Make<MenuHandlers>(*layers);
    auto reply = MakeShared<::master::ClientSeasonalMstReply>();
    // Both tags begin with Setting, but the second stands under the feature Title. The menu must
    // therefore take the background's colour and leave the close button alone.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(R"(checksum: "1"
        schedule_list { term { start_time: 0 end_time: 253402300799000 }
          feat_list { feat_type_str: "Setting"
                      replace_list { tag: "Setting_bg" type_str: "ColorCode" param: "#DDEEFF" } }
          feat_list { feat_type_str: "Title"
                      replace_list { tag: "Setting_close" type_str: "ColorCode" param: "#FF0000" } } })",
                                                              reply.Get()));
    // The data and the switch are in place before the menu opens and Setup runs.
    handlers->masters->Seasonal().UpdateMaster(reply);
    SeasonalUtils::SetEnable(true);

    const auto menu = Open(layers->AddLayerAsync<SettingLayer>(LayerType::Middle, SubLayerType::SettingLayer));
    menu->SetHandlers(*handlers);
    menu->Setup(Kind::Setting, true, {}, {});
    Advance(0.5);
    EXPECT_EQ(Find<Panel>("bg")->GetColor(), *Color::Parse("#DDEEFF"));
    EXPECT_EQ(Find<Panel>("closeButton")->GetColor(), Color::White()) << "another feature's replacement";
    Screenshot("seasonal");
}

TEST(AccountRegisterLayer, TakesOnlyPrintableAsciiWithoutSpaces)
{
    // Validate answers 0 to refuse a character and the character itself to take it. '!' and '~'
    // are the two ends of printable ASCII once the space is left out; U+3000 is the full-width
    // space.
    for (const char32_t refused : {U' ', U'\u3000', U'あ', U'\t', U'é'})
        EXPECT_EQ(AccountRegisterLayer::Validate("", 0, refused), 0U) << static_cast<int>(refused);
    for (const char32_t taken : {U'!', U'a', U'Z', U'0', U'~'})
        EXPECT_EQ(AccountRegisterLayer::Validate("", 0, taken), taken);
}

/// The transfer ID's screen, opened for an ID, with what its decision sends.
class AccountRegisterLayerTest : public ScreenTest {
protected:
    Ref<AccountRegisterLayer> OpenFor(const std::string& id)
    {
        const auto screen =
            Open(layers->AddLayerAsync<AccountRegisterLayer>(LayerType::Front, SubLayerType::AccountRegister));
        // Joins ID and password into one string, so a single comparison checks both and the number
        // of calls.
        screen->Setup(id, {this, [this](const std::string& sentId, const std::string& password) {
                               sent.push_back(sentId + "/" + password);
                           }});
        Advance(0.5);
        return screen;
    }

    std::vector<std::string> sent;
};

TEST_F(AccountRegisterLayerTest, TheDecisionWaitsForLongEnoughAgreeingPasswords)
{
    OpenFor("momo-island");
    const auto decision = Find<Q7Button>("decisionButton");
    EXPECT_FALSE(decision->IsInteractable());
    // The hint stands in the same text as the errors do, and comes back once the passwords agree.
    EXPECT_EQ(TextOf("password1Message"), "半角英数字6文字以上で入力してください");

    // Five characters, then six: only the short one is marked.
    Type("password1Input", "abcde");
    Type("password2Input", "abcdef");
    // Tapping another field ends the edit, and the messages are judged after that.
    Tap("idInput");
    EXPECT_EQ(Find<Text>("password1Message")->GetColor(), AccountRegisterLayer::ErrorColor);
    EXPECT_EQ(Find<Text>("password2Message")->GetColor(), AccountRegisterLayer::NormalColor);
    EXPECT_FALSE(decision->IsInteractable());

    // Six each, differing in the last: both say so.
    Type("password1Input", "abcdeg");
    Tap("idInput");
    EXPECT_EQ(TextOf("password1Message"), "パスワード欄とパスワード確認欄に同じ文字列が入力されていません");
    EXPECT_EQ(TextOf("password2Message"), "パスワード欄とパスワード確認欄に同じ文字列が入力されていません");
    EXPECT_EQ(Find<Text>("password2Message")->GetColor(), AccountRegisterLayer::ErrorColor);
    EXPECT_FALSE(decision->IsInteractable());
    Screenshot("mismatch");

    Type("password1Input", "abcdef");
    Tap("idInput");
    EXPECT_EQ(TextOf("password1Message"), "半角英数字6文字以上で入力してください");
    EXPECT_TRUE(decision->IsInteractable());
    Tap("decisionButton");
    // The ID comes from Setup, since the test types none.
    EXPECT_EQ(sent, (std::vector<std::string>{"momo-island/abcdef"}));
}

// The click that ends the last field's edit lands on the decision as that edit leaves it: one click decides.
TEST_F(AccountRegisterLayerTest, OneClickOnTheDecisionEndsTheLastEditAndDecides)
{
    OpenFor("momo-island");
    Type("password1Input", "abcdef");
    Type("password2Input", "abcdef");
    // Both passwords already agree at six characters; what holds the button back is the focus
    // still in the second field.
    EXPECT_FALSE(Find<Q7Button>("decisionButton")->IsInteractable()) << "the repetition is still being typed";
    Tap("decisionButton");
    EXPECT_EQ(sent, (std::vector<std::string>{"momo-island/abcdef"}));
}

TEST_F(AccountRegisterLayerTest, ALongIdWrapsInsideItsFieldRatherThanRunOffItsEdge)
{
    OpenFor("");
    // 79 characters, which take two lines; the passwords have 37 and must fit their fields as
    // well.
    const std::string id = "momo-island-of-the-sunny-south-sea-2026-momo-island-of-the-sunny-south-sea-2026";
    const std::string password = "pass-word-of-the-sunny-south-sea-2026";
    Type("idInput", id);
    Type("password1Input", password);
    Type("password2Input", password);
    // Leaves the last password field, so that its edit is over before the picture is taken.
    Tap("idInput");
    Advance(0.5);
    Screenshot("long");
    const auto idInput = Find<Q7InputField>("idInput");
    EXPECT_EQ(idInput->GetText(), id);
    EXPECT_EQ(idInput->LineCount(), 2);
    for (const char* field : {"idInput", "password1Input", "password2Input"})
        EXPECT_FALSE(Find<Q7InputField>(field)->Label().Overflows()) << field;
}

} // namespace Verant::Pomlet
