/*
 * Obtains an invitation link from the server, draws it as a QR picture with an icon mixed in, and
 * pairs that picture with a card picture read from the device. QRCodeTextureHolder::Get does not
 * fetch the link itself: the caller passes it in. The link is used just when no readable code is
 * kept under the given name, and what is then drawn is saved under that name. The card picture is
 * read here and not made, so it stays null when loading gives none.
 */
#include "app/qr/saveshare/QRCodeGenerator.h"

#include "app/core/device/NativeImageUtils.h"
#include "app/core/device/QRCodeUtils.h"
#include "app/network/INetworkHandler.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "invitelink/invitelink.client.h"

namespace Verant::Pomlet {

Task<std::optional<std::string>> QRCodeGenerator::GetDynamicLinks(Ref<INetworkHandler> network,
                                                                  invite_enum::InviteCampaignType campaign)
{
    ::invite::GenerateInviteDynamicLinksRequest request;
    request.set_campaign_num(campaign);
    const auto result = co_await network->AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::invite::InviteLinkClient(invoker).GenerateInviteDynamicLinks(request);
    });
    if (result.Error)
        co_return std::nullopt;
    co_return result.Result->invitation_link();
}

Task<Ref<Texture>> QRCodeGenerator::GenerateQR(std::optional<std::string> link)
{
    // An absent link, which is what GetDynamicLinks gives after a failed call, ends here just as
    // an empty one does, before anything is drawn.
    if (!link || link->empty())
        co_return nullptr;
    const Ref<Texture> code =
        QRCodeUtils::GenerateQRCode(*link, QRTextureSize, QRCodeVersion, QRCodeUtils::ErrorCorrectionLevel::High);
    if (!code) {
        Log::Warning("The invitation link does not fit the card's code: {0} bytes", link->size());
        co_return nullptr;
    }
    const Ref<Texture> icon = Resources::TryLoad<Texture>(IconImagePath);
    co_return QRCodeUtils::GenerateMixIcon(code, icon);
}

Task<QRCodeTextureHolder> QRCodeTextureHolder::Get(std::string qrOnlyName, std::string cardName,
                                                   std::optional<std::string> link)
{
    QRCodeTextureHolder holder;
    holder.QRCode = co_await GetQRCodeImage(std::move(qrOnlyName), std::move(link));
    holder.ProfileCard = GetProfileCardImage(cardName);
    co_return holder;
}

Task<Ref<Texture>> QRCodeTextureHolder::GetQRCodeImage(std::string name, std::optional<std::string> link)
{
    // Made once for each player on a device: later openings read the kept one, whatever link the server gives.
    if (NativeImageUtils::IsExistImages(name)) {
        // A file that exists but does not load falls through to the drawing below, so a damaged
        // picture does not block the card.
        if (Ref<Texture> kept = NativeImageUtils::LoadImage(name))
            co_return kept;
        Log::Warning("The kept code {0} cannot be read; it is made anew", name);
    }
    Ref<Texture> made = co_await QRCodeGenerator::GenerateQR(std::move(link));
    // A null result is not saved, so the next opening tries again with the link it is given.
    if (made)
        NativeImageUtils::SaveImage(name, *made, false);
    co_return made;
}

Ref<Texture> QRCodeTextureHolder::GetProfileCardImage(const std::string& name)
{
    return NativeImageUtils::LoadImage(name);
}

} // namespace Verant::Pomlet
