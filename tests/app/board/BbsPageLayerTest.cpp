#include "support/game/ScreenTest.h"

#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsPageLayer.h"
#include "bbs/bbs.pb.h"
#include "engine/core/Shared.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {
namespace {

/// The thread page on its own, fed pages by hand as the handler feeds it.
class BbsPageLayerTest : public ScreenTest {
protected:
    using Comments = std::vector<std::pair<std::string, std::int64_t>>;

    static Ref<const ::bbs::ThreadReply> Page(const Comments& comments)
    {
        ::bbs::ThreadReply page;
        page.mutable_thread_info()->set_thread_id("thread");
        page.mutable_thread_info()->set_title("ミミの掲示板");
        for (const auto& [id, time] : comments) {
            ::bbs::CommentInfo& comment = *page.add_comment_infos();
            comment.set_comment_id(id);
            comment.set_create_time(time);
            comment.set_message("こんにちは " + id);
            comment.mutable_user_info()->set_mycode("mimi");
        }
        return Share(std::move(page));
    }

    Ref<BbsPageLayer> OpenPage(const Comments& first)
    {
        const auto page = Open(layers->AddLayerAsync<BbsPageLayer>(LayerType::Middle, SubLayerType::BbsPageLayer));
        Await(page->Setup({.threadReply = Page(first)}));
        return page;
    }

    /// The comments in the page's order, the footer's place marked by "-".
    static std::vector<std::string> Order(const BbsPageLayer& page)
    {
        std::vector<std::string> ids;
        for (const Ref<BbsCommentInfo>& entry : page.Entries())
            ids.push_back(entry->CommentInfo() ? entry->CommentInfo()->comment_id() : "-");
        return ids;
    }
};

} // namespace

// The page keeps the server's order within a page and sorts nothing: a reload whose first new comment is newer than
// the oldest shown goes after the last, an older page before the first, and comments shown already are not repeated.
TEST_F(BbsPageLayerTest, PagesKeepTheServersOrderAndGoAfterOrBeforeWhatIsShown)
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

} // namespace Verant::Pomlet
