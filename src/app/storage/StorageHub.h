#pragma once

#include "app/Prelude.h"

#include <string>

namespace island {
class VisitorHomeReply;
}

namespace Verant::Pomlet {

class IApplicationProvider;
class SpecialStorageHandler;
class StorageHandler;

/// What a scene needs to offer storage: the storage handler and the special storage's, built for one load of the
/// scene with the uploads and the link router that they use, and taken down with it.
class StorageHub final : public Object {
public:
    /// On a visited island `visitParam` is its reply, to which storage returns when it closes.
    StorageHub(IApplicationProvider& provider, Callback<void(const std::string&)> onScheme,
               Ref<const ::island::VisitorHomeReply> visitParam = nullptr);

    StorageHandler& Storage() const { return *storage; }
    /// Opened only by the gift box, with a special gift.
    SpecialStorageHandler& SpecialStorage() const { return *specialStorage; }
    /// Opens storage when the creature's dress-up asked for it on the way out; whether it did.
    bool OpenIfNeeded();
    Task<> Unload();

private:
    Ref<StorageHandler> storage;
    Ref<SpecialStorageHandler> specialStorage;
    /// The GP shop over storage, when GP runs short.
    Ref<class ZevozuzShopHandler> gpShop;
};

} // namespace Verant::Pomlet
