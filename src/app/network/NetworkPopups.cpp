/*
 * Builds the parameters of the client's own error popups and derives the number that some of them
 * show. The two failure popups share one builder and differ in their text and number, while the
 * offline popup also offers a retry.
 */
#include "app/network/NetworkPopups.h"

#include "app/localization/LocalizeManager.h"
#include "app/network/GrpcClientException.h"

#include <string_view>
#include <typeinfo>

namespace Verant::Pomlet::NetworkPopups {

namespace {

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

ErrorPopupParam ClientFailure(std::uint32_t resultCode)
{
    // Shown in upper-case hexadecimal: the generic code appears as [0x80131500].
    return Failure(Localize("通信エラーが発生しました\nタイトルに戻ります\n[0x{0:X}]", resultCode));
}

// The number depends on the type alone: two failures of one type with different messages get the
// same one.
std::uint32_t ResultCode(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const GrpcClientException&) {
        // Handlers are tried in order, so this one has to stand before the one for std::exception
        // to keep server call errors out of the hash.
        return GenericResultCode;
    } catch (const std::exception& failure) {
        // Each kind of failure has its own number: FNV-1a over the name of its type.
        std::uint32_t hash = 2166136261U;
        // typeid on a reference gives the type of the object that was thrown, so a derived failure
        // is hashed under its own name, not as std::exception.
        for (const char letter : std::string_view(typeid(failure).name()))
            hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619U;
        return hash;
    } catch (...) {
        return GenericResultCode;
    }
}

} // namespace Verant::Pomlet::NetworkPopups
