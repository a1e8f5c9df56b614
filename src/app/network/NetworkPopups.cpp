#include "app/network/NetworkPopups.h"

#include "app/localization/LocalizeManager.h"

namespace Verant::Pomlet::NetworkPopups {

namespace {

/// The result code of a failure that has no more specific one.
constexpr unsigned GenericResultCode = 0x80131500;

ErrorPopupParam Failure(std::string message)
{
    return {.title = Localize("通信エラー"), .message = std::move(message), .returnTitle = true};
}

} // namespace

ErrorPopupParam Offline(Callback<> retry)
{
    return {.select = true,
            .onClose = std::move(retry),
            .title = Localize("エラー"),
            .message = Localize("通信環境を確認してください"),
            .returnTitle = true};
}

ErrorPopupParam ServerFailure(int statusCode)
{
    return Failure(Localize("通信エラーが発生しました\nタイトルに戻ります\n[{0}]", statusCode));
}

ErrorPopupParam ClientFailure()
{
    return Failure(Localize("通信エラーが発生しました\nタイトルに戻ります\n[0x{0:X}]", GenericResultCode));
}

} // namespace Verant::Pomlet::NetworkPopups
