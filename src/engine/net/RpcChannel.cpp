#include "engine/net/RpcChannel.h"

#include "engine/net/Url.h"
#include "engine/net/WireCall.h"

#include <grpcpp/channel.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

namespace Engine {

namespace {

std::shared_ptr<grpc::ChannelCredentials> Credentials(const RpcChannelSettings& settings)
{
    if (settings.security == RpcSecurity::PlainText)
        return grpc::InsecureChannelCredentials();
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = settings.rootCertificates;
    return grpc::SslCredentials(tls);
}

grpc::ChannelArguments Arguments(const RpcChannelSettings& settings)
{
    grpc::ChannelArguments arguments;
    for (const auto& [name, value] : settings.options) {
        if (const int* number = std::get_if<int>(&value))
            arguments.SetInt(name, *number);
        else
            arguments.SetString(name, std::get<std::string>(value));
    }
    // A new channel must not inherit the failed connection of the one it replaces.
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    if (IsLoopback(settings.address))
        arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    return arguments;
}

} // namespace

RpcChannel::RpcChannel(const RpcChannelSettings& settings)
    : channel(grpc::CreateCustomChannel(settings.address, Credentials(settings), Arguments(settings)))
{}

Ref<RpcCall> RpcChannel::Start(CallSetup setup)
{
    if (!channel)
        throw Error("The channel is shut down.");
    std::erase_if(calls, [](const Weak<RpcCall>& call) { return !call; });
    const Ref<RpcCall> call = WireCall::Start(channel, setup);
    calls.emplace_back(call);
    return call;
}

RpcChannelState RpcChannel::State() const
{
    // The enumerations list the states in the same order.
    return channel ? static_cast<RpcChannelState>(channel->GetState(false)) : RpcChannelState::Shutdown;
}

void RpcChannel::Reconnect()
{
    if (channel)
        grpc::experimental::ChannelResetConnectionBackoff(channel.get());
}

void RpcChannel::Shutdown()
{
    channel.reset();
    for (const Weak<RpcCall>& call : std::exchange(calls, {})) {
        if (call)
            call->Cancel();
    }
}

} // namespace Engine
