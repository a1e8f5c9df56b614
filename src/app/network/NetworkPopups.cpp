#include "app/network/NetworkPopups.h"

#include "app/localization/LocalizeManager.h"

namespace Verant::Pomlet::NetworkPopups {

ErrorPopupParam Offline(Callback<> retry)
{
    return {.select = true,
            .onClose = std::move(retry),
            .title = Localize("エラー"),
            .message = Localize("通信環境を確認してください"),
            .returnTitle = true};
}

ErrorPopupParam ConnectionFailure()
{
    return {.title = Localize("通信エラー"), .message = Localize("通信エラーが発生しました"), .returnTitle = true};
}

} // namespace Verant::Pomlet::NetworkPopups
