#pragma once

#include <string>

namespace google::protobuf {
class FileDescriptor;
}

namespace ProtocPlugin {

/// The text of a file's `.client.h`. For each service `Store` it holds a namespace `Store` of method descriptors
/// and a class `StoreClient` that starts those methods on an `Engine::CallInvoker`. Empty without services.
std::string WriteClientHeader(const google::protobuf::FileDescriptor& file);

/// The file's path without its extension, to which generated files add theirs.
std::string OutputStem(const google::protobuf::FileDescriptor& file);

} // namespace ProtocPlugin
