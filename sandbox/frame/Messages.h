#pragma once

#include <google/protobuf/message.h>

#include <memory>
#include <string>

namespace Sandbox {

using Message = google::protobuf::Message;

/// An empty message of the same type.
inline std::unique_ptr<Message> NewLike(const Message& prototype)
{
    return std::unique_ptr<Message>(prototype.New());
}

/// The message's bytes, written the same way whatever order its maps were filled in.
std::string DeterministicBytes(const Message& message);

} // namespace Sandbox
