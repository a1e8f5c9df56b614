#include "support/game/FaultLoop.h"

#include "app/model/IUserModel.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/scene/Node.h"
#include "sandbox/state/photo.pb.h"
#include "support/RecordingDevice.h"

namespace Verant::Pomlet {

namespace {

/// A photo saved: a new player opens photo mode from the Diz's menu, takes a photo of the island, passes the tip that
/// follows it, saves the photo once and goes back to the island.
class FaultLoopPhotoJourney : public FaultLoop {
protected:
    void Begin() override
    {
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
    }

    void ResetRun() override { savedAtStart = device.photos.saved.size(); }

    bool Saved() { return device.photos.saved.size() > savedAtStart; }
    bool InPhotoMode() { return IsShown("screenShotButton") || IsShown("saveButton"); }

    bool AtTheGoal() override { return Saved() && !InPhotoMode() && IsShown("reloadButton"); }

    const char* NextGoal() const override { return "the photo saved and the island again"; }

    std::vector<std::string_view> KeyCalls() const override { return {"/TakePhoto"}; }

    bool ShowsOwnDialog() override
    {
        // The save's and the leaving's questions are popups as a failure's are; a failure's may stand over the tip.
        if (Open<PopupLayer>())
            return ShowsText("保存が完了しました") || ShowsText("撮影に戻ってよろしいですか");
        return IsShown("submitButton");
    }

    void StepOn() override
    {
        if (Open<PopupLayer>() && ShowsText("保存が完了しました")) {
            // No share: the photo is saved.
            Answer("noButton");
        } else if (Open<PopupLayer>() && ShowsText("撮影に戻ってよろしいですか")) {
            Answer("yesButton");
        } else if (IsShown("submitButton")) {
            // The tip that follows a photo.
            Answer("closeButton");
        } else if (IsShown("saveButton")) {
            if (Saved())
                Answer("closeModeButton");
            else if (TapWhenStill("saveButton"))
                StepUntil([&] { return Saved() || ShowsOwnDialog() || PopupShown(); }, 10);
        } else if (IsShown("screenShotButton")) {
            if (Saved())
                Answer("closeModeButton");
            else if (TapWhenStill("screenShotButton"))
                StepUntil([&] { return IsShown("saveButton") || PopupShown(); }, 10);
        } else if (TouchPointOf("photoButton")) {
            if (TapWhenStill("photoButton"))
                StepUntil([&] { return InPhotoMode() || PopupShown(); }, 10);
        } else if (IsShown("reloadButton") && !IsLoading()) {
            TapTheDiz();
        } else {
            Wander();
        }
    }

    void Answer(const char* button)
    {
        if (TapWhenStill(button, Popups::Wait))
            StepUntil([&] { return !IsShown(button) || PopupShown(); }, 5);
    }

    /// The Diz on the island, whose menu offers photo mode, once it stands still.
    void TapTheDiz()
    {
        const auto dizzes = FindAll("Diz");
        if (dizzes.empty()) {
            lastTrouble = "the island shows no Diz";
            Advance(0.5);
            return;
        }
        const Ref<Node> diz = dizzes.front();
        const auto point = [&]() -> std::optional<Vec2> { return OnScreen(diz->WorldPosition() + Vec3(0, 4.8f, 0)); };
        if (TapWhenStill(point, "the Diz", Popups::Stop) &&
            !StepUntil([&] { return TouchPointOf("photoButton") || PopupShown(); }, 3))
            lastTrouble = "the Diz was tapped, but its menu did not open";
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        // One photo saved, and the tip that followed it counted as shown once.
        EXPECT_EQ(device.photos.saved.size(), savedAtStart + 1) << run;
        const auto tips = sandbox.State<stored::PhotoTips>();
        const std::set<std::string> distinct(tips.shown().begin(), tips.shown().end());
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(tips.shown_size())) << run;
        EXPECT_EQ(tips.shown_size(), 1) << run;
    }

    std::size_t savedAtStart = 0;
};

TEST_P(FaultLoopPhotoJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopPhotoJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
