#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>

namespace Engine {
class Sprite;
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {
class ILayerHandler;
class MasterHandler;
class Q7Button;
class Q7RawImage;
class SeasonalTargetManager;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// What a virtual character's avatar says of itself on its card.
struct ParkVirtualHomTextInfo {
    std::string HomName;
    std::string PomletName;
    std::string Description;
    std::string IslandName;
    std::string TreeName;
};

/// What a virtual character's creature says of itself on its record.
struct ParkVirtualPomletTextInfo {
    std::string HomName;
    std::string PomletName;
    std::string Description;
    std::string Birthday;
    std::string PomletType;
    std::string BleedingStartDate;
};

/// The base of the two small cards of a park's virtual characters: a sheet from the bottom over a clear curtain, with
/// the character's pictures and texts, the season's look and one button that closes it.
class ParkVirtualProfileLayerBase : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return Color{0, 0, 0, 0}; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    void ApplySeasonal(const MasterHandler& master);
    static void Show(Q7RawImage& slot, const Ref<Texture>& picture);

    Ref<Q7Button> closeButton;
    Ref<RectTransform> background;
    Ref<SeasonalTargetManager> seasonalManager;
};

/// The card of a virtual character's avatar.
class ParkVirtualMiniProfileLayer final : public ParkVirtualProfileLayerBase {
public:
    static Task<Ref<ParkVirtualMiniProfileLayer>> Open(Ref<ILayerHandler> layers, Ref<const MasterHandler> master,
                                                       ParkVirtualHomTextInfo textInfo, Ref<Texture> homThumbnail,
                                                       Ref<Texture> pomletThumbnail);
    void Describe(Fields& fields) override;
    void Init(const MasterHandler& master, const ParkVirtualHomTextInfo& textInfo, const Ref<Texture>& homPicture,
              const Ref<Texture>& pomletPicture);
    void SetText(const ParkVirtualHomTextInfo& textInfo);

private:
    Ref<Q7RawImage> homThumbnail;
    Ref<Q7RawImage> pomletThumbnail;
    Ref<Text> homName;
    Ref<Text> pomletName;
    Ref<Text> description;
    Ref<Text> islandName;
    Ref<Text> treeName;
};

/// The record of a virtual character's creature.
class ParkVirtualBioRecordLayer final : public ParkVirtualProfileLayerBase {
public:
    static Task<Ref<ParkVirtualBioRecordLayer>> Open(Ref<ILayerHandler> layers, Ref<const MasterHandler> master,
                                                     ParkVirtualPomletTextInfo textInfo, Ref<Texture> pomletThumbnail);
    void Describe(Fields& fields) override;
    void Init(const MasterHandler& master, const ParkVirtualPomletTextInfo& textInfo,
              const Ref<Texture>& pomletPicture);
    void SetText(const ParkVirtualPomletTextInfo& textInfo);

private:
    Ref<Q7RawImage> pomletThumbnail;
    Ref<Text> homName;
    Ref<Text> pomletName;
    Ref<Text> description;
    Ref<Text> birthday;
    Ref<Text> pomletType;
    Ref<Text> bleedingStartDate;
};

} // namespace Verant::Pomlet::Park
