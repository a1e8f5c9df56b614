/*
 * Sends translate requests through LocalizeManager to the sandbox server and checks which of them
 * really go out. The tests compare the awaited text with the requests the sandbox recorded and
 * with the network's sent counter. LocalizeManager is a shared instance that keeps its language
 * between calls, so each test sets the language before its first request.
 */
#include "support/game/SignedInTest.h"

#include "app/localization/LocalizeManager.h"
#include "translate/translate.client.h"

using namespace Verant::Pomlet;

namespace {

class TranslationTest : public SignedInTest {
protected:
    std::optional<std::string> Translate(const std::string& text)
    {
        return Await(LocalizeManager::Instance().SendHomeProfileTranslateRequest(*network, text, "ABC123"));
    }
};

} // namespace

TEST_F(TranslationTest, EachTextIsTranslatedOnceForEachLanguage)
{
    LocalizeManager::Instance().SetCurrentLang("en");
    EXPECT_EQ(Translate("こんにちは"), "Hello");
    const auto sent = sandbox.Requests(::translate::Translate::Translate);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].language(), ::translate_enum::ENGLISH);
    EXPECT_EQ(sent[0].data_category(), ::translate_enum::HOME_PROFILE);
    EXPECT_EQ(sent[0].user_param().mycode(), "ABC123");

    // A board reply with the same text leaves the counter at 1, so the kind of text plays no part
    // in the cache lookup.
    EXPECT_EQ(Await(LocalizeManager::Instance().SendBoardReplyTranslateRequest(*network, "こんにちは", "t", "c")),
              "Hello")
        << "any kind of text comes from the cache";
    EXPECT_EQ(network->sent, 1);

    LocalizeManager::Instance().SetCurrentLang("zh-TW");
    EXPECT_EQ(Translate("こんにちは"), "你好");
    EXPECT_EQ(sandbox.Requests(::translate::Translate::Translate).back().language(),
              ::translate_enum::CHINESE_TRADITIONAL);
}

TEST_F(TranslationTest, AFailedCallGivesNothingAndIsNotKept)
{
    LocalizeManager::Instance().SetCurrentLang("ja");
    // The refusal is used up by one call. Had the failure been kept, the second identical request
    // would give nullopt again.
    sandbox.Inject(::translate::Translate::Translate, Sandbox::Fault::Refuse("Busy", "busy").Times(1));
    EXPECT_EQ(Translate("Hello"), std::nullopt);
    EXPECT_EQ(Translate("Hello"), "こんにちは");
    EXPECT_EQ(sandbox.Requests(::translate::Translate::Translate).back().language(), ::translate_enum::JAPAN);
}

TEST_F(TranslationTest, AReplyIsKeptForTheLanguageThatAskedForIt)
{
    LocalizeManager::Instance().SetCurrentLang("en");
    sandbox.Inject(::translate::Translate::Translate, Sandbox::Fault::Hold());
    const auto pending =
        LocalizeManager::Instance().SendHomeProfileTranslateRequest(*network, "ありがとう！", "ABC123");
    // The request has to reach the sandbox while the language is still "en"; only then does the
    // switch below happen with a reply outstanding.
    RunUntil([&] { return sandbox.CallCount(::translate::Translate::Translate) == 1; });
    LocalizeManager::Instance().SetCurrentLang("zh-TW");
    sandbox.Release();
    EXPECT_EQ(Await(pending), "Thank you!");
    sandbox.ClearFaults();
    // The Chinese answer shows that the late English reply was not stored under the language
    // current at its arrival.
    EXPECT_EQ(Translate("ありがとう！"), "謝謝！");
}
