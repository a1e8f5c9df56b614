#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>

namespace Engine {
class Texture;
}

namespace invite_enum {
enum InviteCampaignType : int;
}

namespace Verant::Pomlet {

class INetworkHandler;
class QRDataHolder;

/// The player's invitation link, asked of the server, and the card's QR picture made from it.
namespace QRCodeGenerator {

/// The silhouette in the middle of every card's code, among the built-in pictures.
inline constexpr const char* IconImagePath = "UI/Pomlet/QR/qr_icon_pigmy";
/// The code's symbol: version 5 at error correction H holds 44 bytes at most.
inline constexpr int QRCodeVersion = 5;
inline constexpr int QRTextureSize = 512;

/// The link exactly as the server made it, or nothing after a failed call, which the player has been told of.
Task<std::optional<std::string>> GetDynamicLinks(Ref<INetworkHandler> network,
                                                 invite_enum::InviteCampaignType campaign);
/// The 512 × 512 code in the card's brown with the icon in its middle. Nothing for an empty link, one that the symbol
/// cannot hold, or a missing icon.
Task<Ref<Texture>> GenerateQR(std::optional<std::string> link);

} // namespace QRCodeGenerator

/// The two pictures of a card: its code, and the card picture kept on the device, if any.
struct QRCodeTextureHolder {
    Ref<Texture> QRCode;
    Ref<Texture> ProfileCard;

    /// The kept code, or one made from the link and kept for next time; and the kept card picture.
    static Task<QRCodeTextureHolder> Get(std::string qrOnlyName, std::string cardName, std::optional<std::string> link);
    static Task<Ref<Texture>> GetQRCodeImage(std::string name, std::optional<std::string> link);
    static Ref<Texture> GetProfileCardImage(const std::string& name);
};

} // namespace Verant::Pomlet
