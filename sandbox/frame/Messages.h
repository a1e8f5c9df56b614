#pragma once

#include <google/protobuf/message.h>

#include <memory>

namespace Sandbox {

using Message = google::protobuf::Message;

/// An empty message of the same type.
inline std::unique_ptr<Message> NewLike(const Message& prototype)
{
    return std::unique_ptr<Message>(prototype.New());
}

} // namespace Sandbox
