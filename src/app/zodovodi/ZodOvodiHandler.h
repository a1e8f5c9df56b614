#pragma once

#include "app/core/AbstractHandler.h"
#include "app/zodovodi/ZodOvodiListLayoutData.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class GlobalTelopBar;
class ZodOvodiDetailLayer;
class ZodOvodiListLayer;
class ZodOvodiReceiveAnimLayer;

/// The player's catalogue of the Diz's tricks, a row for every level that brings tricks, and the details of each. The
/// island, a visited island and every park room keep one. Opening the list marks the player's new tricks as seen,
/// after it has shown their NEW marks, and celebrates the highest level reached since the list was last open.
class ZodOvodiHandler final : public AbstractHandler {
public:
    using AbstractHandler::AbstractHandler;

    void OpenZodOvodiListLayer();
    Task<> OpenZodOvodiListLayerAsync();
    /// The rows, in ascending order of level, with the player's state now.
    std::vector<ZodOvodiListLayoutData> GetZodOvodiListLayoutData() const;
    std::optional<ZodOvodiListLayoutItemData> CreateZodOvodiListLayoutItem(const std::string& spellId) const;
    /// The level that an opening celebrates: the highest open level above the last one seen; -1 when none.
    static int ShowLevelUpAnimationLevel(const std::vector<ZodOvodiListLayoutData>& rows, int lastOpenLevel);
    /// Tells the player of a trick obtained, by its spell, with the way to the list; nothing for a spell the master
    /// does not explain, and then `onClose` is never heard.
    void OpenZodOvodiGetPopupLayer(const std::string& spellId, Callback<void(bool)> onClose = {});
    Task<> OpenZodOvodiGetPopupLayerAsync(std::string spellId, Callback<void(bool)> onClose);
    /// A trick that came in a gift: the Diz receives it on screen, then the popup names it. The Diz leaves with the
    /// popup, at once when the player goes on to the list.
    void OpenZodOvodiReceiveAnimLayer(const std::string& spellId);
    Task<> OpenZodOvodiReceiveAnimLayerAsync(std::string spellId);
    /// Closes the receive animation, with the Diz's exit when `isAnimation`; nothing when none is up.
    Task<> CloseZodOvodiReceiveAnimLayer(bool isAnimation);
    /// Removes the list and its details at once, without transitions: the scene unloads.
    Task<> Unload();

private:
    Task<> OnDetail(ZodOvodiListLayoutItemData data, Vec3 worldPosition);
    void OnCloseDetail();
    Task<> OnHelp();
    void OnClose();

    Weak<ZodOvodiListLayer> zodOvodiListLayer;
    Weak<ZodOvodiDetailLayer> zodOvodiDetailLayer;
    Weak<GlobalTelopBar> telopBar;
    Weak<ZodOvodiReceiveAnimLayer> zodOvodiReceiveAnimLayer;
};

} // namespace Verant::Pomlet
