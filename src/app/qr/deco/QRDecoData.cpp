/*
 * Turns the server's decoration list into QRDecoData records that the model can filter by
 * category. The list is set only by a successful load, while the failure flag tells about the
 * latest one.
 */
#include "app/qr/deco/QRDecoData.h"

#include "app/network/INetworkHandler.h"
#include "app/qr/IGetQRHandlers.h"
#include "myprofilecard/myprofilecard.client.h"

namespace Verant::Pomlet {

QRDecoData QRDecoData::FromWire(std::string id, int wireType)
{
    using ::myprofile_card_enum::DecorationType;
    QRDecoData data{.Id = std::move(id)};
    // Any type other than the stamp, even an unknown number, ends up as FRAME.
    data.Category = wireType == DecorationType::DECO_TYPE_STAMP ? DecoCategory::STICKER : DecoCategory::FRAME;
    data.IsCollab = wireType == DecorationType::DECO_TYPE_FRAME_ORBELI;
    return data;
}

std::vector<QRDecoData> QRDecoDataModel::CategoryFilteredList(DecoCategory category) const
{
    std::vector<QRDecoData> filtered;
    for (const QRDecoData& data : list) {
        if (data.Category == category)
            filtered.push_back(data);
    }
    return filtered;
}

QRDecoDataLoader::QRDecoDataLoader(Ref<IGetQRHandlers> qrHandlers) : handlers(std::move(qrHandlers)) {}

Task<> QRDecoDataLoader::LoadAsync()
{
    // Cleared before the wait, so false also means "still loading".
    isFailed = false;
    const auto result = co_await handlers->GetNetworkHandler().AsyncUnaryCallTask(
        [](CallInvoker& invoker) {
            return ::myprofilecard::MyProfileCardClient(invoker).GetDecoration(::common::Empty());
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error) {
        isFailed = true;
        // The list from an earlier successful load stays in place.
        co_return;
    }
    std::vector<QRDecoData> list;
    for (const auto& decoration : result.Result->decorations())
        list.push_back(QRDecoData::FromWire(decoration.id(), decoration.type()));
    // An empty answer still gives a present, empty list.
    decoDataList = std::move(list);
}

} // namespace Verant::Pomlet
