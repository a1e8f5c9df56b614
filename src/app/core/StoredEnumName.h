#pragma once

#include <string>
#include <string_view>

namespace google::protobuf {
class EnumDescriptor;
}

namespace Verant::Pomlet {

/// A protocol enumerator's name as the device's settings store it: "FRIENDPOINT_DESC" is "FriendpointDesc".
std::string StoredEnumName(std::string_view protocolName);

/// The value of `type` whose stored name is exactly `stored`, or `fallback` for a name that none has.
int ParseStoredEnum(const google::protobuf::EnumDescriptor& type, std::string_view stored, int fallback);

} // namespace Verant::Pomlet
