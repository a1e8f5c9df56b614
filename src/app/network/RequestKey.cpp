#include "app/network/RequestKey.h"

#include "engine/core/Crypto.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr std::size_t KeyBytes = 16;

} // namespace

std::string NewRequestKey()
{
    return Crypto::ToHex(Crypto::RandomBytes(KeyBytes));
}

bool ChangesState(std::string_view methodPath)
{
    // "/package.Service/Method" is declared as "package.Service.Method". A method that no file declares, as in a test,
    // is taken to act.
    std::string name(methodPath.substr(methodPath.starts_with('/') ? 1 : 0));
    std::ranges::replace(name, '/', '.');
    const google::protobuf::MethodDescriptor* method =
        google::protobuf::DescriptorPool::generated_pool()->FindMethodByName(name);
    return !method || method->options().idempotency_level() != google::protobuf::MethodOptions::NO_SIDE_EFFECTS;
}

Ref<RpcCall> RequestKeyStamp::Start(CallSetup setup)
{
    if (setup.method.kind == RpcKind::Unary && !key.empty() && ChangesState(setup.method.path))
        setup.headers.emplace_back(RequestKeyHeader, key);
    return next.Start(std::move(setup));
}

} // namespace Verant::Pomlet
