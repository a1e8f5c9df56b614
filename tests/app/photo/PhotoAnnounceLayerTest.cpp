#include "app/photo/screens/PhotoAnnounceLayer.h"

#include "engine/scene/Node.h"
#include "support/game/ScreenTest.h"

#include "enum/common_enum.pb.h"
#include "popup/popup.pb.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

class PhotoAnnounceLayerTest : public ScreenTest {
protected:
    /// Opens the popup for this announcement and keeps what its callbacks are handed.
    Ref<PhotoAnnounceLayer> OpenFor(const ::popup::PopupData& announcement)
    {
        const auto popup =
            Open(layers->AddLayerAsync<PhotoAnnounceLayer>(LayerType::Middle, SubLayerType::PhotoAnnouncePopupLayer));
        popup->Setup(announcement, {this, [this](const std::string& tags) { sent.push_back("share " + tags); }},
                     {this, [this](const std::string& url) { sent.push_back("web " + url); }},
                     {this, [this](const std::string& link) { sent.push_back("scheme " + link); }},
                     {this, [this] { sent.push_back("closed"); }});
        Advance(0.5);
        return popup;
    }

    /// The pictures the popup holds for its announcement: the copies of its hidden template that stand shown.
    std::vector<Ref<Node>> ShownItems(PhotoAnnounceLayer& popup)
    {
        std::vector<Ref<Node>> shown;
        for (const Ref<Node>& child : popup.GetNode().FindDescendant("content")->Children())
            if (child->IsActiveSelf())
                shown.push_back(child);
        return shown;
    }

    std::vector<std::string> sent;
};

} // namespace

// Without a picture the item keeps its place in the popup with its image hidden, and a share button hands over each
// tag that is not empty after an ideographic space.
TEST_F(PhotoAnnounceLayerTest, AnAnnouncementWithoutAPictureHidesTheImageAndItsShareButtonHandsTheTagsOver)
{
    ::popup::PopupData announcement;
    announcement.set_header_text("夏のフォトキャンペーン");
    ::popup::PopupButtonData& button = *announcement.add_button_list();
    button.set_label("シェアする");
    button.set_link_type(::common_enum::SNS_SHARE);
    for (const char* tag : {"#ポムレット", "", "#なつやすみ"})
        button.add_share_text(tag);
    const Ref<PhotoAnnounceLayer> popup = OpenFor(announcement);

    const std::vector<Ref<Node>> items = ShownItems(*popup);
    ASSERT_EQ(items.size(), 1U) << "the picture's item stands whether or not the announcement has a picture";
    EXPECT_FALSE(items.front()->FindDescendant("image")->IsActiveSelf());
    EXPECT_EQ(TextOf("title"), "夏のフォトキャンペーン");

    Tap("submitButton");
    Advance(0.5);
    EXPECT_EQ(sent, std::vector<std::string>{"share \u3000#ポムレット\u3000#なつやすみ"});
    EXPECT_TRUE(IsShown("closeButton")) << "the popup stays after its button";
    Tap("closeButton");
    Advance(0.5);
    EXPECT_EQ(sent.back(), "closed");
}

} // namespace Verant::Pomlet
