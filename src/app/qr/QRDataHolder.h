#pragma once

#include <optional>
#include <string>

namespace Verant::Pomlet {

/// What every screen of the profile card shares: the player's own code, the form of an invitation link and the names
/// under which the card's pictures are kept. One instance at a time; the card's main screen discards it as it goes,
/// and the next `QRSceneHandler` fills a fresh one.
class QRDataHolder {
public:
    /// How a read card's owner stands to the reader.
    enum class UserRelation {
        Invalid = 0,
        NotFriend = 1,
        Friend = 2,
        Applying = 3,
        Blocking = 4,
        Blocked = 5,
        Myself = 6,
        Unreadable = 7,
        Npc = 8,
        Seceded = 9,
    };

    static constexpr const char* InviteAPIName = "invitation";
    static constexpr const char* MycodeParameterName = "id";
    static constexpr const char* CampaignTypeParameterName = "c";
    static constexpr const char* SaveNameQROnlyPrefix = "qrOnly";
    static constexpr const char* SaveNameMyQRCodePrefix = "myQR";

    static QRDataHolder& Instance();
    static void DisposeInstance();

    /// "https://" + the invitation host + "/": how every invitation link begins. Empty where no host is configured.
    static std::string ContentPrefix();

    /// Empty in a fresh holder until a `QRSceneHandler` writes it.
    const std::optional<std::string>& MyMycode() const { return myMycode; }
    void SetMyMycode(std::string mycode) { myMycode = std::move(mycode); }

    /// The kept QR picture: "qrOnly_" + the code.
    std::string GetSaveNameQROnly() const;
    /// The kept card picture: "myQR_" + the code.
    std::string GetSaveNameMyQRCode() const;

private:
    std::optional<std::string> myMycode;
};

} // namespace Verant::Pomlet
