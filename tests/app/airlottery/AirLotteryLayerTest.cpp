#include "support/game/InTheirBoxes.h"
#include "support/game/ScreenTest.h"

#include "app/airlottery/AirLotteryLayer.h"
#include "app/airlottery/AirLotteryLayoutData.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "engine/ui/Text.h"
#include "street/streetairlottery.pb.h"

namespace Verant::Pomlet {

namespace {

using AirLotteryLayerTest = ScreenTest;

} // namespace

// A lottery drawn today lays its note beside a draw button in the off look, which still takes the tap that the handler
// refuses with its reason; the note and the label keep within their boxes in every language.
TEST_F(AirLotteryLayerTest, ADrawNotOpenNowLooksOffBesideItsNoteAndStillTakesTheTap)
{
    ::street::StreetAirLotteryInfo lottery;
    lottery.set_title("ふうせんのエアー抽選器");
    lottery.set_text("こもれびの小道に、ふうせんがふわふわまう抽選器がやってきました。");
    const AirLotteryLayoutData data(lottery, "おひとり様1日1回引くことができます", {}, 0);
    for (const char* language : {"ja", "en", "zh-TW"}) {
        SCOPED_TRACE(language);
        LocalizeManager::Instance().SetCurrentLang(language);
        int draws = 0;
        const auto layer =
            Open(layers->AddLayerAsync<AirLotteryLayer>(LayerType::Middle, SubLayerType::AirLotteryLayer));
        layer->Setup(data, {}, {this, [&draws] { ++draws; }}, {}, false);
        Advance(0.5);
        EXPECT_TRUE(IsShown("drawDisableImage"));
        EXPECT_EQ(Find("drawButton")->GetAllInChildren<Text>().front()->GetColor(), DisabledButtonLook::Label);
        ExpectEverythingInItsBox(layer->GetNode(), language);
        Screenshot(std::string("drawn-today-") + language);
        Tap("drawButton");
        EXPECT_EQ(draws, 1);
        Advance(0.5);
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet
