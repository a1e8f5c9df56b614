/*
 * Watches what native texts send to the platform plugin and which images they show. A
 * WatchedPlugin stands in front of the desktop's plugin, recording each batch and counting
 * measurements and images while the real work is still done behind it. Tests open a layout, change
 * a text and step enough frames for the service to act. They then look at the batches, at the
 * counters or at the texture found through ImageOf.
 */
#include "framework/text/NativeText.h"

#include "NativeTextFixture.h"
#include "engine/device/NativeTextPlugin.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "framework/text/NativeTextRect.h"

#include <nlohmann/json.hpp>

namespace Trellis {
namespace {

using testing::ElementsAre;
using Records = std::vector<std::string>;

/// Passes everything on to the desktop's plugin, and keeps what it was sent.
struct WatchedPlugin final : NativeTextPlugin::StandIn {
    struct Batch {
        Records removals;
        Records layouts;
        Records texts;
    };

    void Init() override { Desktop().Init(); }
    void DestroyViews() override { Desktop().DestroyViews(); }
    void ShowKeyboardIn(int id, const Ref<Keyboard>& keyboard) override { Desktop().ShowKeyboardIn(id, keyboard); }
    float GetDisplayWidth(const std::string& record) override
    {
        // Shared by width and height, so a test can tell that a text was not measured again in
        // either direction.
        ++measureCount;
        return Desktop().GetDisplayWidth(record);
    }

    float GetDisplayHeight(const std::string& record, float width, float height) override
    {
        ++measureCount;
        return Desktop().GetDisplayHeight(record, width, height);
    }

    void Update(const std::string& removals, const std::string& layouts, const std::string& texts) override
    {
        using nlohmann::json;
        // Each argument is a JSON array of strings, and each of those strings is a record in JSON
        // itself. Parsing stops at the outer level, so tests compare the records character by
        // character, order of keys included. Malformed input throws here before the desktop sees
        // it.
        batches.push_back({json::parse(removals), json::parse(layouts), json::parse(texts)});
        Desktop().Update(removals, layouts, texts);
    }

    std::optional<std::string> CreateViewImage(const std::string& record, float width, float height,
                                               int quality) override
    {
        // Counts attempts, so refused ones are included. A test that wants only later images has
        // to reset it.
        ++imageCount;
        return drawsImages ? Desktop().CreateViewImage(record, width, height, quality) : std::nullopt;
    }

    std::vector<Batch> batches;
    int imageCount = 0;
    int measureCount = 0;
    // When false, each request for an image comes back empty, which plays a plugin that fails to
    // draw.
    bool drawsImages = true;
};

class NativeTextTest : public NativeTextFixture {
protected:
    Ref<Texture> ImageOf(std::string_view id) const
    {
        const auto image = Named<NativeText>(id).GetNode().GetInChildren<RawImage>();
        // A disabled image counts as none, so a texture left on a hidden component is not mistaken
        // for one that is shown.
        return image && image->IsEnabled() ? image->GetTexture() : nullptr;
    }

    // Being a member, it exists before a test calls Open, which initialises the service and sends
    // the first batches.
    WatchedPlugin plugin;
};

TEST_F(NativeTextTest, SendsEachChangeAndThenFallsSilent)
{
    Open(R"(<NativeTextRect id="box" anchor="top-left" width="300" height="200">
        <NativeText id="label" parentRect="#box" anchor="top-left" offset="10 -20" width="200" color="white" text="a"/>
    </NativeTextRect>)");
    const int box = Named<NativeTextRect>("box").Id();
    const int label = Named<NativeText>("label").Id();
    // A change is sent twice, so opening the layout yields two batches, and the first is compared
    // in full.
    ASSERT_EQ(plugin.batches.size(), 2u);
    // The container comes before the text that names it as parent. The offset of 10 and -20
    // becomes x 10 and y 20, because y counts downwards in the records. The text gives no height,
    // so its 37 is measured.
    EXPECT_THAT(
        plugin.batches[0].layouts,
        ElementsAre(
            fmt::format(R"({{"id":{},"parentId":0,"type":1,"fit":false,"x":0,"y":0,"w":300,"h":200}})", box),
            fmt::format(R"({{"id":{},"parentId":{},"type":0,"fit":true,"x":10,"y":20,"w":200,"h":37}})", label, box)));
    EXPECT_THAT(plugin.batches[0].texts,
                ElementsAre(fmt::format(R"({{"id":{},"active":true,"text":"a","font_size":14.0,"line_spacing":1.0,)"
                                        R"("single_line":false,"gravity":19,"color":-1,"backgroundColor":0,)"
                                        R"("truncate_height":false}})",
                                        label)));
    // Measured once as it starts: its first report of its place is no change of its width.
    EXPECT_EQ(plugin.measureCount, 1);

    plugin.batches.clear();
    // Setting the same text is no change: it must cause neither a batch nor a measurement.
    Named<NativeText>("label").SetText("a");
    Step(SettleFrames);
    EXPECT_TRUE(plugin.batches.empty());
    EXPECT_EQ(plugin.measureCount, 1);

    NativeTextService::Clear();
    Step(SettleFrames);
    // Unlike a change, a removal is sent once. The text goes before the container that holds it.
    ASSERT_EQ(plugin.batches.size(), 1u);
    EXPECT_THAT(plugin.batches[0].removals, ElementsAre(fmt::format(R"({{"id":{},"type":0}})", label),
                                                        fmt::format(R"({{"id":{},"type":1}})", box)));
}

TEST_F(NativeTextTest, DrawsViewsAndImagesAndFitsThem)
{
    Open(R"(<Column fill="#FFF8E7" padding="32" gap="24" align="start">
        <NativeText id="live" width="400" text="ライブの文字 🍎 wraps within its width &lt;b>as typed&lt;/b>"/>
        <NativeText id="png" renderType="png" width="400" text="&lt;size=40>大きな&lt;/size>画像の文字 🌸 on nothing"/>
        <NativeText id="jpeg" renderType="jpeg" wrap="false" maximumWidth="300" text="JPEG 🍰"/>
        <NativeText id="fixed" renderType="png" notAdjust="true" width="200" height="40" overflow="truncate" text="Cut after one line"/>
        <NativeTextRect id="box" width="200" height="50" fill="white">
          <NativeText parentRect="#box" anchor="top" text="Clipped by its container"/>
        </NativeTextRect>
    </Column>)");
    Step(SettleFrames);
    Screenshot("kinds");
    // A single line measured 37 high in the test before this one, so more than 70 shows that the
    // text has wrapped.
    EXPECT_GT(Named<NativeText>("live").Rectangle().Height(), 70);
    EXPECT_EQ(ImageOf("png")->Size(), Named<NativeText>("png").Rectangle().Size());
    // With notAdjust the given size stands, whatever the text would need.
    EXPECT_EQ(ImageOf("fixed")->Size(), Vec2(200, 40));

    Named<NativeText>("jpeg").SetText("A line that is wider than the maximum");
    // No frame has passed yet: the outdated image disappears with the change itself and not when
    // its successor is ready.
    EXPECT_FALSE(ImageOf("jpeg"));
    Named<NativeText>("png").Rectangle().SetWidth(600);
    Step(SettleFrames);
    // The longer line would be wider, but maximumWidth holds the image at 300, while the PNG is
    // drawn anew for its wider rectangle.
    EXPECT_EQ(ImageOf("jpeg")->Width(), 300);
    EXPECT_EQ(ImageOf("png")->Width(), 600);
}

TEST_F(NativeTextTest, SharesImagesAndTriesAgainAfterAFailure)
{
    plugin.drawsImages = false;
    Open(
        R"(<Column><NativeText id="a" renderType="png" text="same"/><NativeText id="b" renderType="png" text="same"/></Column>)");
    EXPECT_FALSE(ImageOf("a"));

    plugin.drawsImages = true;
    // Reset because the refused attempts during Open were counted too.
    plugin.imageCount = 0;
    Step(SettleFrames);
    // Neither text was touched, so the new attempt comes from the service alone. One image serves
    // both, since they have the same content and settings.
    EXPECT_EQ(plugin.imageCount, 1);
    EXPECT_TRUE(ImageOf("a") && ImageOf("a") == ImageOf("b"));

    NativeTextService::SetActiveGroup(screen->GetId(), false);
    Named<NativeText>("a").SetText("changed while hidden");
    Step(SettleFrames);
    // The changed text is not drawn while its group is inactive; it is caught up on once the group
    // is active again.
    EXPECT_EQ(plugin.imageCount, 1);
    NativeTextService::SetActiveGroup(screen->GetId(), true);
    Step(SettleFrames);
    // "b" keeps the shared image while "a" gets its own, so changing one text does not disturb the
    // other.
    EXPECT_TRUE(ImageOf("a") && ImageOf("b") && ImageOf("a") != ImageOf("b"));
}

TEST_F(NativeTextTest, TrimmingTheCacheSparesImagesThatAreShown)
{
    Open(R"(<Column align="start"><NativeText id="a" renderType="png" width="60" text="old"/>
                                  <NativeText id="b" renderType="png" width="60" text="kept"/></Column>)");
    // These references do not keep the textures alive; they turn false when the cache destroys
    // one.
    const Ref<Texture> oldest = ImageOf("a");
    const Ref<Texture> shown = ImageOf("b");
    // With "old", "kept" and the numbers 0 to 38, 41 different images are made in all. The frames
    // in each turn let every number be drawn before the next replaces it.
    for (int number = 0; number < 39; ++number) {
        Named<NativeText>("a").SetText(std::to_string(number));
        Step(SettleFrames);
    }
    EXPECT_FALSE(oldest);
    // "kept" is as old as the image that was dropped, so being shown, and not its age, is what
    // saved it.
    EXPECT_TRUE(shown && ImageOf("a"));
}

} // namespace
} // namespace Trellis
