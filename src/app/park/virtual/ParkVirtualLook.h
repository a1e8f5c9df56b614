#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {
class Fields;
}
namespace fashion {
class ColorInfo;
class Coordinate;
class FaceAdjustInfo;
class FaceAdjustItem;
class Wearing;
class WearingItem;
} // namespace fashion
namespace common {
class PomletWearingItem;
}

namespace Verant::Pomlet::Park {

/// One worn item of an authored character: its id (empty for none) and its place in the order of putting on.
struct SerializableWearingItem {
    static constexpr std::string_view NoneAttachItemString = "NONE";

    std::string id;
    int order = 0;

    const std::string& Id() const { return id; }
    void SetData(const std::string& itemId, int itemOrder)
    {
        id = itemId;
        order = itemOrder;
    }
    void Describe(Fields& fields);
};

/// The palette indices of an authored Diz's body, eyes, eyebrows, mouth and cheeks.
struct SerializableHomColorInfo {
    int bodyIndex = 0;
    int eyeIndex = 0;
    int eyeBrowIndex = 0;
    int mouthIndex = 0;
    int cheekIndex = 0;

    ::fashion::ColorInfo ToColorInfo() const;
    void Describe(Fields& fields);
};

/// An authored Diz's face: where its parts sit, and how large its eyes are.
struct SerializableHomFaceAdjustInfo {
    Vec2 eyePosition{0};
    float eyeScale = 1;
    Vec2 eyeBrowPosition{0};
    Vec2 nosePosition{0};
    Vec2 mouthPosition{0};
    Vec2 cheekPosition{0};

    /// The eyes take the authored scale; the other parts keep theirs.
    ::fashion::FaceAdjustInfo ToFaceAdjustInfo() const;
    static ::fashion::FaceAdjustItem CreateFaceAdjustItem(Vec2 position, float scale);
    void Describe(Fields& fields);
};

/// What an authored Diz wears: twelve single slots, then five lists, in the order of the fashion protocol.
struct ParkVirtualHomAttachItems {
    SerializableWearingItem shape, eye, eyeBrow, nose, mouth, cheek, frontHair, backHair, tops, bottoms, onepiece,
        shoes;
    std::vector<SerializableWearingItem> inners, outers, accessories, skins, hairAccessories;

    /// Every single slot, an empty one too, then every listed item.
    ::fashion::Wearing ToWearing() const;
    /// The ids to download before the Diz is built, in slot order, without empty ones.
    std::vector<std::string> ResourceIds() const;
    void Describe(Fields& fields);
};

/// What an authored creature wears.
struct ParkVirtualPomletAttachItems {
    std::vector<SerializableWearingItem> accessories;

    std::vector<::common::PomletWearingItem> ToWearingItems() const;
    void Describe(Fields& fields);
};

} // namespace Verant::Pomlet::Park
