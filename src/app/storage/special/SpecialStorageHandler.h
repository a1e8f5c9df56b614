#pragma once

#include "app/core/AbstractHandler.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/storage/special/SpecialStorageDefines.h"

#include <string>
#include <vector>

namespace item_type_enum {
enum ItemType : int;
}

namespace master {
class ClientPomletMaster;
}

namespace pomlet {
class GetSpReceivablePomletKindListResultData;
class PomletInfo;
class GetSpReceivablePomletListResultData;
class SpReceivablePomletInfo;
class SpReceivablePomletKindInfo;
} // namespace pomlet

namespace Engine {
class Texture;
}

namespace Verant::Pomlet {

class GlobalTelopBar;
class ISoundHandler;
class SpecialStorageListLayer;
class SpecialStorageSelectPopupLayer;

/// The special storage, where a special gift lets the player choose one creature of the kinds it offers: the list of
/// kinds, sorted and filtered by the server, the candidates of a kind, the confirmation and the welcome. Every call
/// names the gift; the client neither shows nor checks a price.
class SpecialStorageHandler final : public AbstractHandler {
public:
    using Kind = SpecialStorageDefines::SpecialStorageListLayoutData;
    using Setting = SpecialStorageDefines::SpecialStorageFilterSetting;
    using Candidate = ::pomlet::SpReceivablePomletInfo;

    SpecialStorageHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                          Callback<void(const std::string&)> onScheme, ThumbnailCreator::PomletUpload uploadThumbnail,
                          ThumbnailCreator::RemoveCache removeThumbnailCacheFunc);

    /// Opens the list of the gift's kinds and returns at once. Without a gift key or item id nothing opens.
    void OpenSpecialStorageList(std::string giftKey, std::string itemId, ::item_type_enum::ItemType itemType,
                                Callback<> onFinish);
    Task<> Unload();

    // The screens' events.
    Task<> OpenSortLayer();
    void OnSelectSortSetting(Setting setting);
    Task<> OpenSpecialStorageSelectPopupLayer(Kind kind, bool isReload);
    Task<> OpenSpecialStorageSelectConfirmPopupLayer(Kind kind, Candidate candidate, Ref<Texture> texture);
    Task<> ReceivePomlet(Kind kind, Candidate candidate, Ref<Texture> texture);
    Task<> OpenHelp();
    void OnClose();
    void OnFinish(const std::string& scheme);

    const Setting& FilterSetting() const { return filterSetting; }
    static Kind CreateStorageLayoutData(const ::pomlet::SpReceivablePomletKindInfo& info,
                                        const ::master::ClientPomletMaster& species);

private:
    Task<> UpdateSpecialStorageList(Setting setting, ::item_type_enum::ItemType type);
    Task<Ref<const ::pomlet::GetSpReceivablePomletKindListResultData>> GetSpecialStorageList(Setting setting);
    Task<Ref<const ::pomlet::GetSpReceivablePomletListResultData>> GetSpecialStoragePomletList(std::string pomletId);
    void ShowFirstTimeHelp(::item_type_enum::ItemType type);
    Task<> RenewThumbnail(::pomlet::PomletInfo pomlet);

    ISoundHandler& soundHandler;
    Callback<void(const std::string&)> onScheme;
    ThumbnailCreator::PomletUpload uploadThumbnail;
    ThumbnailCreator::RemoveCache removeThumbnailCacheFunc;
    Weak<SpecialStorageListLayer> specialStorageListLayer;
    Weak<SpecialStorageSelectPopupLayer> specialStorageSelectPopupLayer;
    Weak<GlobalTelopBar> telopBar;
    Setting filterSetting;
    std::string giftKey;
    std::string itemId;
    ::item_type_enum::ItemType itemType{};
    Callback<> onFinish;
    bool unLoaded = false;
    bool isOpening = false;
};

} // namespace Verant::Pomlet
