#include "support/game/ScreenTest.h"

#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsPageLayer.h"
#include "app/board/reply/BbsChildLayer.h"
#include "bbs/bbs.pb.h"
#include "bbs/child_comment.pb.h"
#include "engine/core/Shared.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {
namespace {

/// The thread page and the reply page on their own, fed pages by hand as the handler feeds them.
class BbsPagesTest : public ScreenTest {
protected:
    BbsPagesTest() = default;
    explicit BbsPagesTest(const Rect& safeArea) : ScreenTest(safeArea) {}

    using Comments = std::vector<std::pair<std::string, std::int64_t>>;

    static void Fill(::bbs::CommentInfo& comment, const std::string& id, std::int64_t time)
    {
        comment.set_comment_id(id);
        comment.set_create_time(time);
        comment.set_message("こんにちは " + id);
        comment.mutable_user_info()->set_mycode("mimi");
    }

    static Ref<const ::bbs::ThreadReply> Page(const Comments& comments)
    {
        ::bbs::ThreadReply page;
        page.mutable_thread_info()->set_thread_id("thread");
        page.mutable_thread_info()->set_title("ミミの掲示板");
        for (const auto& [id, time] : comments)
            Fill(*page.add_comment_infos(), id, time);
        return Share(std::move(page));
    }

    static Ref<const ::bbs::CommentDetailReply> Replies(const Comments& replies)
    {
        ::bbs::CommentDetailReply page;
        Fill(*page.mutable_parent(), "parent", 100);
        for (const auto& [id, time] : replies)
            Fill(*page.add_children(), id, time);
        return Share(std::move(page));
    }

    Ref<BbsPageLayer> OpenPage(const Comments& first)
    {
        const auto page = Open(layers->AddLayerAsync<BbsPageLayer>(LayerType::Middle, SubLayerType::BbsPageLayer));
        Await(page->Setup({.threadReply = Page(first)}));
        return page;
    }

    /// The comments in the page's order, the footer's place marked by "-".
    template<typename Page>
    static std::vector<std::string> Order(const Page& page)
    {
        std::vector<std::string> ids;
        for (const Ref<BbsCommentInfo>& entry : page.Entries())
            ids.push_back(entry->CommentInfo() ? entry->CommentInfo()->comment_id() : "-");
        return ids;
    }
};

} // namespace

// The pages keep the server's order within a page and sort nothing: a page whose first new comment is newer than the
// oldest shown goes after the last, an older page before the first, and comments shown already are not repeated.
TEST_F(BbsPagesTest, PagesKeepTheServersOrderAndGoAfterOrBeforeWhatIsShown)
{
    const Ref<BbsPageLayer> page = OpenPage({{"a", 1000}, {"c", 3000}, {"b", 2000}});
    EXPECT_EQ(Order(*page), (std::vector<std::string>{"a", "c", "b", "-"}));

    page->AddList(Page({{"b", 2000}, {"e", 5000}, {"d", 4000}}));
    EXPECT_EQ(Order(*page), (std::vector<std::string>{"a", "c", "b", "e", "d", "-"}));

    page->AddMoreList(Page({{"y", 500}, {"x", 200}, {"a", 1000}}));
    EXPECT_EQ(Order(*page), (std::vector<std::string>{"y", "x", "a", "c", "b", "e", "d", "-"}));
    Advance(0.5);
    Screenshot();
}

TEST_F(BbsPagesTest, ReplyPagesKeepTheServersOrderAndGoAfterOrBeforeWhatIsShown)
{
    const auto page = Open(layers->AddLayerAsync<BbsChildLayer>(LayerType::Middle, SubLayerType::BbsChildLayer));
    Await(page->Setup({.commentDetailReply = Replies({{"a", 1000}, {"c", 3000}, {"b", 2000}}), .threadId = "thread"}));
    EXPECT_EQ(Order(*page), (std::vector<std::string>{"a", "c", "b", "-"}));

    page->AddList("thread", Replies({{"b", 2000}, {"e", 5000}, {"d", 4000}}));
    EXPECT_EQ(Order(*page), (std::vector<std::string>{"a", "c", "b", "e", "d", "-"}));
    EXPECT_TRUE(page->Entries()[4]->IsLast());

    page->AddMoreList("thread", Replies({{"y", 500}, {"x", 200}, {"a", 1000}}));
    EXPECT_EQ(Order(*page), (std::vector<std::string>{"y", "x", "a", "c", "b", "e", "d", "-"}));
    Advance(0.5);
    Screenshot();
}

namespace {

/// The reply page on a phone whose safe area leaves a notch at the top and a bar at the foot of the screen.
class BbsReplyPageOnANotchedScreenTest : public BbsPagesTest {
protected:
    BbsReplyPageOnANotchedScreenTest() : BbsPagesTest(SafeAreaOfAPhone(true)) {}

    Rect Bounds(std::string_view name) { return Find<RectTransform>(name)->ScreenBounds(); }
};

} // namespace

// The header's paper goes on up behind the notch and the footer's down behind the bar, while the buttons on them stay
// within the safe area where a thumb reaches them.
TEST_F(BbsReplyPageOnANotchedScreenTest, ThePaperReachesBothEdgesAndTheButtonsStayWithin)
{
    const auto page = Open(layers->AddLayerAsync<BbsChildLayer>(LayerType::Middle, SubLayerType::BbsChildLayer));
    Await(page->Setup({.commentDetailReply = Replies({{"a", 1000}}), .threadId = "thread"}));
    Advance(0.5);
    EXPECT_NEAR(Bounds("bg").y, 0, 0.5);
    EXPECT_NEAR(Bounds("bg").Max().y, Screen::Height, 0.5);
    EXPECT_NEAR(Bounds("header").Max().y, Screen::Height, 0.5);
    EXPECT_NEAR(Bounds("footer").y, 0, 0.5);
    EXPECT_LE(Bounds("closeButton").Max().y, Screen::Height - Notch);
    EXPECT_GE(Bounds("postButton").y, BottomBar);
    Screenshot("notched");
}

} // namespace Verant::Pomlet
