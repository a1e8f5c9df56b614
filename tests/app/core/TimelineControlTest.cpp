/*
 * Plays a three-second timeline and records the markers it passes as a string of letters, from
 * which the path of the playhead can be read. Spawn builds the timeline around the clips of a case
 * and attaches the receiver. The tests then advance time, jump or freeze, and compare letters or
 * the position of a bound node.
 */
#include "app/core/timeline/NotifyMaker.h"
#include "app/core/timeline/TimelineService.h"
#include "engine/animation/Timeline.h"
#include "engine/assets/FolderSource.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {

class TimelineControlTest : public EngineTest {
protected:
    /// A timeline with the markers a, b and c in its first three seconds.
    Ref<Timeline> Spawn(std::string_view clips)
    {
        // Raises y evenly from 0 to 30, so y is ten times the playhead in seconds.
        TestFiles().Add("Rise.anim", R"(<Clip length="3" ease="Linear"><Set y="0; 30"/></Clip>)");
        const auto timeline = LoadTemplate(Format(R"(<Timeline>
            <TimelineTrack name="StateControl">
              <LabelPlayableAsset name="second" start="1"/><LabelPlayableAsset name="third" start="2"/>
            </TimelineTrack>
            <TimelineTrack>
              <NotifyMaker time="0.5" message="a"/><NotifyMaker time="1" message="b"/><NotifyMaker time="2.5" message="c"/>
            </TimelineTrack>
            <TimelineTrack name="body">{0}</TimelineTrack></Timeline>)",
                                                  clips))
                                  ->Instantiate<Timeline>();
        heard.clear();
        timeline->GetNode().Add<NotifyMakerReceiver>()->SetDelegate(
            {this, [this](const std::string& message) { heard += message; }});
        return timeline;
    }

    std::string heard;
};

TEST_F(TimelineControlTest, ClipsSteerThePlayhead)
{
    // Markers lie at 0.5, 1 and 2.5 seconds, and 5.8 seconds are played. The endless loop over
    // second 1 to 2 sends b at 1, 2, 3, 4 and 5. A jump sends the marker at its target but not
    // those it skips: from 0.7 to "third", at 2, b is left out. An unknown label changes nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"", "abc"},
        {R"(<LoopPlayableAsset start="1" loop="1"/>)", "abc"},
        {R"(<LoopPlayableAsset start="1" loop="3"/>)", "abbbc"},
        {R"(<LoopPlayableAsset start="1" loop="0"/>)", "abbbbb"},
        {R"(<EndPlayableAsset start="2"/>)", "abcccc"},
        {R"(<GotoPlayableAsset start="0.7" duration="0.01" label="third"/>)", "ac"},
        {R"(<GotoPlayableAsset start="2" label="second" timing="End"/>)", "abcbcb"},
        {R"(<GotoPlayableAsset start="0.7" label="nowhere"/>)", "abc"},
        {R"(<LoopPlayableAsset loop="2"/><GotoPlayableAsset start="1" label="third"/>)", "aac"},
    };
    for (const auto& [clips, expected] : cases) {
        const auto timeline = Spawn(clips);
        Advance(5.8);
        EXPECT_EQ(heard, expected) << clips;
        // A timeline left alive would go on adding its letters during the next case.
        timeline->GetNode().Destroy();
    }
}

TEST_F(TimelineControlTest, AJumpFromOutsideEscapesARepeatingEnd)
{
    const auto timeline = Spawn(R"(<EndPlayableAsset start="2"/>)");
    Advance(2.2);
    // By now the playhead is inside the repeating end; setting it to 0 leaves that stretch, and a
    // is heard again.
    timeline->SetPlayhead(0);
    Advance(0.6);
    EXPECT_EQ(heard, "aba");
}

TEST_F(TimelineControlTest, TheServiceBindsATrackAndFreezesIt)
{
    const auto timeline = Spawn(R"(<TimelineAnimation duration="3" clip="Rise"/>)");
    const auto service = timeline->GetNode().Add<TimelineService>();
    const Ref<Node> body = Node::Create("body");
    EXPECT_THAT([&] { service->Bind("legs", body); },
                testing::ThrowsMessage<Error>("not found timeline track => legs"));

    service->Bind("body", body);
    // The argument is a share of the length: half of three seconds puts y at 15. Neither the jump
    // past a and b nor the frozen time after it sends a marker.
    service->PlayPause(0.5f);
    Advance(2);
    EXPECT_EQ(body->LocalPosition().y, 15);
    EXPECT_EQ(heard, "");
}

} // namespace Verant::Pomlet
