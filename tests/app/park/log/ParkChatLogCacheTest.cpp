#include "app/park/log/ParkChatLogModel.h"
#include "chatgen1/chatlog/chatlog.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

/// A reply of the log's server: the ids oldest first, as it sends them.
::chatlog::ChatLogRes Page(const std::vector<std::string>& ids, int nextOffset)
{
    ::chatlog::ChatLogRes page;
    for (const std::string& id : ids)
        page.add_comment_infos()->set_comment_id(id);
    page.set_next_offset(nextOffset);
    page.mutable_chat_log_info()->set_comment_num(static_cast<int>(ids.size()));
    return page;
}

std::vector<std::string> Ids(const auto& comments)
{
    std::vector<std::string> ids;
    ids.reserve(comments.size());
    for (const ChatLogComment& comment : comments)
        ids.push_back(comment->comment_id());
    return ids;
}

TEST(ParkChatLogCache, GrowsNewestFirstAtBothEndsAndHoldsEachCommentOnce)
{
    ParkChatLogCache cache;
    EXPECT_EQ(Ids(cache.AddOlderPage(Page({"c1", "c2", "c3"}, 3))), (std::vector<std::string>{"c3", "c2", "c1"}));
    EXPECT_EQ(Ids(cache.AddOlderPage(Page({"c-1", "c0"}, 5))), (std::vector<std::string>{"c0", "c-1"}));
    EXPECT_EQ(Ids(cache.Comments()), (std::vector<std::string>{"c3", "c2", "c1", "c0", "c-1"}));

    // New comments: those already read are passed over, and the older pages start further back by as many.
    EXPECT_EQ(Ids(cache.AddNewComments(Page({"c3", "c4"}, 0))), std::vector<std::string>{"c4"});
    EXPECT_EQ(cache.NextOffset(), 6);
    EXPECT_TRUE(cache.AddNewComments(Page({"c3", "c4"}, 0)).empty());
    EXPECT_EQ(cache.NextOffset(), 6);

    // More lines were said than one fetch of new ones asks for, so the next older page overlaps what was read.
    EXPECT_EQ(Ids(cache.AddOlderPage(Page({"c-3", "c-2", "c-1", "c0"}, -1))), (std::vector<std::string>{"c-2", "c-3"}));
    EXPECT_EQ(Ids(cache.Comments()), (std::vector<std::string>{"c4", "c3", "c2", "c1", "c0", "c-1", "c-2", "c-3"}));
    EXPECT_EQ(cache.NextOffset(), -1);
    EXPECT_TRUE(cache.AddNewComments(Page({"c5"}, 0)).size() == 1);
    EXPECT_EQ(cache.NextOffset(), -1) << "the start of the log stays where it is";

    cache.SetDeleted("c2");
    EXPECT_TRUE(cache.Comments()[3]->is_delete());
    EXPECT_FALSE(cache.Comments()[2]->is_delete());
}

} // namespace
} // namespace Verant::Pomlet::Park
