#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/storage/StorageDefine.h"

#include <vector>

namespace Engine {
class Graphic;
class Image;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// One species on offer.
struct ReceivableListLayoutCellData {
    std::string pomletId;
    std::string pomletName;
    std::string scientificName;
    /// Until when a limited species is handed out, in server milliseconds; 0 for no end.
    std::int64_t activateTime = 0;
    Color color = Color::White();
    bool limitedTime = false;
    bool limitedQuantit = false;
};

/// A heading over the species of one kind of offer.
struct ReceivableListLayoutGroupData {
    std::vector<ReceivableListLayoutCellData> cellDatas;
    std::string title;
    std::string note;
    StorageDefine::ReceivableLimitedType receivableLimitedType = StorageDefine::ReceivableLimitedType::Normal;
};

/// A species cell: its picture on its own colour, its names, and for a limited offer its deadline.
class ReceivableListLayoutCell final : public UiComponent {
public:
    void Setup(ReceivableListLayoutCellData data, Callback<void(std::string)> onSelect, bool isLimited);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> selectButton;
    Ref<Node> deadlineBadge;
    Ref<Graphic> deadlineImage;
    Ref<Text> deadlineText;
    Ref<Graphic> background;
    Ref<Node> limitedTimeStamp;
    Ref<Node> limitedQuantityStamp;
    Ref<Text> nameText;
    Ref<Text> scientificNameText;
    Ref<Q7Image> thumbnail;

    std::optional<ReceivableListLayoutCellData> data;
    Callback<void(std::string)> onSelect;
};

/// A group of species under its heading.
class ReceivableListLayoutGroup final : public UiComponent {
public:
    void Setup(ReceivableListLayoutGroupData group, Callback<void(std::string)> onSelect, bool isLimited);

    void Describe(Fields& fields) override;

private:
    Ref<Text> titleText;
    Ref<Text> noteText;
    Ref<ReceivableListLayoutCell> cellTemplate;
    Ref<Node> cellParent;
};

/// The species that the player may take in now: those handed out for a while first, with their deadlines, then the
/// ordinary ones. A tap on a species reports its id.
class ReceivableListLayer final : public AbstractSubLayer {
public:
    /// `groups` holds the limited group, then the normal one. An empty limited group is left out.
    void Setup(std::vector<ReceivableListLayoutGroupData> groups, Callback<void(std::string)> onSelect,
               Callback<> onHelp, Callback<> onClose);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Node> header;
    Ref<Node> bg;
    Ref<Node> scrollArea;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Node> content;
    Ref<ReceivableListLayoutGroup> limitedGroupTemplate;
    Ref<ReceivableListLayoutGroup> normalGroupTemplate;

    Callback<> onClose;
    Callback<> onHelp;
};

} // namespace Verant::Pomlet
