#pragma once

#include <google/protobuf/message.h>

#include <memory>
#include <optional>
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

/// The bytes of a message of that type whose texts are not all UTF-8, which therefore does not parse, with each such
/// text emptied, also in the messages it holds; none when the bytes are no message at all.
std::optional<std::string> WithMalformedTextsEmptied(const google::protobuf::Descriptor& type,
                                                     const std::string& bytes);

} // namespace Sandbox
