/*
 * Opens one gRPC channel from the settings at construction and starts every call on it;
 * credentials and arguments are built just once, so later changes to the settings do not reach it.
 */
#include "engine/online/WireChannel.h"

#include "engine/online/Addresses.h"
#include "engine/online/WireCall.h"

#include <grpcpp/channel.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

namespace Engine {

namespace {

std::shared_ptr<grpc::ChannelCredentials> Credentials(const RpcChannelSettings& settings)
{
    if (settings.security == RpcSecurity::PlainText)
        return grpc::InsecureChannelCredentials();
    // Every security value but PlainText ends up here, with TLS. No client certificate is set, so
    // only the server proves who it is.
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
    // A proxy would look for a loopback address on its own machine, so these channels connect
    // directly.
    if (Addresses::IsLoopback(settings.address))
        arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    return arguments;
}

} // namespace

WireChannel::WireChannel(const RpcChannelSettings& settings)
    : channel(grpc::CreateCustomChannel(settings.address, Credentials(settings), Arguments(settings)))
{}

WireChannel::~WireChannel() = default;

Ref<RpcCall> WireChannel::Start(const CallSetup& setup)
{
    return WireCall::Start(channel, setup);
}

// Passing false only looks: an idle channel does not start to connect because of it.
RpcChannelState WireChannel::State() const
{
    // The enumerations list the states in the same order.
    return static_cast<RpcChannelState>(channel->GetState(false));
}

// Ends the wait between failed attempts; a working connection stays as it is.
void WireChannel::Reconnect()
{
    grpc::experimental::ChannelResetConnectionBackoff(channel.get());
}

} // namespace Engine
