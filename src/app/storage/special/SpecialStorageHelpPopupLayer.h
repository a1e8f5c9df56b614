#pragma once

#include "app/core/layer/BottomSheetLayer.h"

#include <vector>

namespace item_type_enum {
enum ItemType : int;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// How the special storage works, for the selectable cage or its light variant, with the gift's icon.
class SpecialStorageHelpPopupLayer final : public BottomSheetLayer {
public:
    void Setup(const std::string& itemId, ::item_type_enum::ItemType itemType);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Image> itemImage;
    Ref<Q7Button> closeButton;
    std::vector<Ref<Node>> specialStorageObjects;
    std::vector<Ref<Node>> specialStorageLightObjects;
};

} // namespace Verant::Pomlet
