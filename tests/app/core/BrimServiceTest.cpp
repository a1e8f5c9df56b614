/*
 * Runs the Brim service against a recorder of library calls and compares the logged text, order
 * included. Services are made from a template held in memory, while the static functions are
 * called directly. The recorder belongs to the fixture, so the log starts anew with each test.
 */
#include "support/EngineTest.h"

#include "app/core/contentsdk/BrimNativeSDK.h"
#include "app/core/contentsdk/BrimService.h"
#include "engine/assets/FolderSource.h"
#include "engine/device/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "support/RecordingDevice.h"

using namespace Verant::Pomlet;

namespace {

class BrimServiceTest : public Engine::EngineTest {
protected:
    // The attributes are pasted into the tag as they are, so they must be well-formed XML; an
    // empty text leaves every setting unset. The step lets the new node start before the log is
    // read.
    Ref<Node> CreateService(std::string_view attributes)
    {
        source->Add("service.xml", "<Node><With.BrimService " + std::string(attributes) + "/></Node>");
        const Ref<Node> node = source->Load<Engine::Template>("service")->Instantiate();
        Step();
        return node;
    }

    Engine::RecordingContentSdk sdk;
    Ref<Engine::MemorySource> source = Make<Engine::MemorySource>();
};

} // namespace

TEST_F(BrimServiceTest, TheConfigurationKeepsTheLibrarysOrderAndSpacing)
{
    EXPECT_EQ(BrimNativeSDK::Configuration(true, false, 123, "ja", "key"),
              R"({"debug":true,"sandbox":false,"appid":123,"lang":"ja","securekey":"key", "contentviewurl":""})");
    // A quote in a setting stays inside its string.
    EXPECT_EQ(BrimNativeSDK::Configuration(false, true, 1, "en", "a\"b"),
              R"({"debug":false,"sandbox":true,"appid":1,"lang":"en","securekey":"a\"b", "contentviewurl":""})");
}

TEST_F(BrimServiceTest, ActionsAreReportedWithTheirKeysAndCounts)
{
    // None leaves no entry, so three reports give two calls.
    BrimService::actionPlayed(BrimActionType::WateringDaily);
    BrimService::actionPlayed(BrimActionType::None);
    BrimService::actionPlayed(BrimActionType::TutorialClear);
    EXPECT_THAT(sdk.calls,
                testing::ElementsAre("performAction(POMLET_WATER_5, D, 5)", "performAction(POMLET_START, T, 1)"));
}

TEST_F(BrimServiceTest, TheLibraryStartsOnceAndHearsTheGameComeAndGo)
{
    const Ref<Node> first = CreateService(R"(mConfigAppidForAndroid="123" mConfigSecureKey="key")");
    const Ref<Node> second = CreateService(R"(mConfigAppidForAndroid="456")");
    // Two services leave three calls, all from the first: the second one's id, 456, appears
    // nowhere. The size is asserted because the reads by index below depend on it.
    ASSERT_EQ(sdk.calls.size(), 3);
    EXPECT_EQ(sdk.calls[0], "setActivity()");
    EXPECT_EQ(
        sdk.calls[1],
        R"(initialize({"debug":true,"sandbox":true,"appid":123,"lang":"ja","securekey":"key", "contentviewurl":""}))");
    // A successful start loads the fingerprint.
    EXPECT_EQ(sdk.calls[2], "loadWebFingerPrintId()");

    sdk.calls.clear();
    Engine::Application::OnPause().Emit(true);
    EXPECT_EQ(sdk.calls.size(), 2);
    EXPECT_EQ(sdk.calls[0], "onApplicationDidEnterBackground()");
}

TEST_F(BrimServiceTest, WithoutAnAppIdTheLibraryIsNotStarted)
{
    CreateService("");
    EXPECT_THAT(sdk.calls, testing::ElementsAre("setActivity()"));
    // The log keeps its single line, so showing content does not reach a library that was not
    // started.
    sdk.answer = false;
    BrimService::showBrimContent();
    EXPECT_EQ(sdk.calls.size(), 1);
}
