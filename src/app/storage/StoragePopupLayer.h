#pragma once

#include "app/core/layer/ScalePopupLayer.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class GpSaleSpriteHolder;
class IUserNoticeModel;
class Q7Button;
enum class NoticeType;

/// Asks whether to spend GP on one more cage, with the price, the player's GP and a badge while a GP sale runs. It
/// also leads to the creatures waiting to be received and to the GP shop. Every button closes it after its action.
class StoragePopupLayer final : public ScalePopupLayer {
public:
    void Setup(std::string text, std::string gpValue, const IUserNoticeModel& notices, Callback<> onOk,
               Callback<> onCancel, Callback<> onList, Callback<> onOpenShop);
    /// The sale whose badge shows: the largest that is announced, or none.
    static std::optional<NoticeType> SaleType(const IUserNoticeModel& notices);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    void Bind(Q7Button& button, const Callback<>* action);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> listButton;
    Ref<Q7Button> shopButton;
    Ref<Text> messageText;
    Ref<Text> gpText;
    Ref<Image> saleImage;
    Ref<GpSaleSpriteHolder> gpSaleSpriteHolder;

    Callback<> onOk;
    Callback<> onCancel;
    Callback<> onList;
    Callback<> onOpenShop;
};

} // namespace Verant::Pomlet
