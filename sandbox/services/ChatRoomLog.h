#pragma once

#include "chatgen1/chatlog/chatlog.pb.h"
#include "sandbox/frame/Context.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stored {
class ParkChatLogHead;
class ParkChatLogPage;
} // namespace stored

namespace Sandbox {

/// A chat room's log as the server keeps it: its newest comments, oldest first. They lie in pages of their own, so that
/// a line said reads and writes one page however long the room has talked, and the oldest go once the log holds
/// `MostKept`. A log kept whole by an earlier version is moved into pages when it is first reached.
class ChatRoomLog {
public:
    /// The most comments a room's log keeps: as many as a bulletin board's thread holds.
    static constexpr int MostKept = 1000;
    /// Comments a stored page holds; as many as the game reads back at a time.
    static constexpr int PageSize = 50;

    ChatRoomLog(Context& transaction, const std::string& roomId);

    /// How many comments are kept.
    int Size() const;

    /// Adds the newest comment, letting the oldest go once there are more than `MostKept`.
    void Append(::chatlog::CommentInfo comment);

    /// The kept comment at `index`, 0 being the oldest kept.
    ::chatlog::CommentInfo& At(int index);

    /// The kept comment with that id, or null.
    ::chatlog::CommentInfo* Find(std::string_view commentId);

    /// Every kept comment, oldest first.
    std::vector<::chatlog::CommentInfo> Comments();

private:
    ::stored::ParkChatLogPage& Page(std::int64_t number);
    void TakeInWholeLog();

    Context& context;
    std::string key;
    ::stored::ParkChatLogHead& head;
};

} // namespace Sandbox
