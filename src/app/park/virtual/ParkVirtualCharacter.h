#pragma once

#include "app/park/IClickableParkObject.h"
#include "app/park/virtual/ParkVirtualLook.h"
#include "app/park/virtual/ParkVirtualProfileLayers.h"
#include "app/rigs/AvatarDef.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture;
}

namespace Verant::Pomlet {
class ICellMap;
class ISoundHandler;
class PotObject;
class ThumbnailCreator;
class VizirivOverhead;
class Diz;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class IGetParkHandlers;
class ParkPomlet;

/// The texts of an authored Diz's card, as written; each read gives them in the player's language.
struct ParkVirtualHomTexts {
    std::string homName, pomletName, description, islandName, treeName;

    ParkVirtualHomTextInfo Translated() const;
    ParkVirtualHomTextInfo AsWritten() const { return {homName, pomletName, description, islandName, treeName}; }
    void Describe(Fields& fields);
};

/// The texts of an authored creature's record, as written.
struct ParkVirtualPomletTexts {
    std::string homName, pomletName, description, birthday, pomletType, bleedingStartDate;

    ParkVirtualPomletTextInfo Translated() const;
    ParkVirtualPomletTextInfo AsWritten() const
    {
        return {homName, pomletName, description, birthday, pomletType, bleedingStartDate};
    }
    void Describe(Fields& fields);
};

/// A Diz or a creature that belongs to no player: part of a park scene, built from authored values with the rigs
/// that show the players' own, with a name plate that shows for a while and a read-only card on a tap.
class ParkVirtualCharacter : public Component,
                             public IParkObjectController,
                             public IGetExtensionResources,
                             public IClickableParkObject {
public:
    static constexpr std::string_view LayerName = "Pot";
    /// Seconds a shown name plate stays before it fades.
    static constexpr float NameHideDelayTime = 4;

    bool IsCharacter() const override { return true; }
    void SetHandlers(IGetParkHandlers& handlers) override { roomHandlers = &handlers; }
    virtual Task<> CreateAsync() = 0;
    virtual Task<> CreateNameplateAsync() = 0;
    /// Shows the name plate for four seconds of real time; a second call starts the four seconds again.
    void ShowName();

    const Ref<Texture>& Thumbnail() const { return thumbnailImage; }
    const Ref<PotObject>& GetPotObject() const { return potObject; }
    void SetPotObject(Ref<PotObject> object) { potObject = std::move(object); }
    const Ref<VizirivOverhead>& Nameplate() const { return nameplate; }

    /// Releases the renderer that every virtual character shares; a later picture makes a new one.
    static void Dispose();

protected:
    /// The renderer of every virtual character's picture, one at a time.
    static ThumbnailCreator& SharedThumbnailCreator();
    Task<> CreateNameplate(std::string name, Ref<Node> parent);
    Task<> HideNameLater(CancellationToken token);
    void OnDestroy() override;

    IGetParkHandlers* roomHandlers = nullptr;
    Ref<Texture> thumbnailImage;
    Ref<PotObject> potObject;
    Ref<VizirivOverhead> nameplate;
    std::optional<CancellationSource> nameplateHideDelay;
};

class ParkVirtualPomlet;

/// An authored Diz of a park scene, standing where its scene places it.
class ParkVirtualHom final : public ParkVirtualCharacter {
public:
    void Describe(Fields& fields) override;

    void Init(float value) { scale = value; }
    Task<> CreateAsync() override;
    Task<> CreateNameplateAsync() override;
    std::vector<std::string> GetResources() const override;
    void OnClick() override;
    void ConnectPomlet(Ref<ParkVirtualPomlet> value) { pomlet = std::move(value); }
    const Ref<ParkVirtualPomlet>& ConnectedPomlet() const { return pomlet; }

    ParkVirtualHomTextInfo TextInfo() const { return textInfo.Translated(); }
    const std::string& PomletObjectId() const { return pomletObjectId; }
    const Ref<Verant::Pomlet::Diz>& Diz() const { return hom; }
    ::fashion::Coordinate CreateCoordinate() const;

    /// The authored look, to be read in from a copied text.
    SerializableHomColorInfo baseColorInfo;
    SerializableHomColorInfo expandColorInfo;
    SerializableHomFaceAdjustInfo faceAdjustInfo;
    std::vector<Color> pomletColors{Color::White(), Color::White(), Color::White()};
    ParkVirtualHomAttachItems items;

private:
    Task<> CreateThumbnailAsync();
    Task<> OpenProfile();

    ParkVirtualHomTexts textInfo;
    AvatarDef::Direction direction = AvatarDef::Direction::LEFT_DOWN;
    std::string pomletObjectId;
    float scale = 1;
    Ref<Verant::Pomlet::Diz> hom;
    Ref<ParkVirtualPomlet> pomlet;
};

/// An authored creature of a park scene, which walks about the room unless it is told to stand.
class ParkVirtualPomlet final : public ParkVirtualCharacter {
public:
    static constexpr int VirtualPomletSatiation = 100;

    void Describe(Fields& fields) override;

    void Init(float value, ICellMap& map, ISoundHandler* sounds);
    Task<> CreateAsync() override;
    Task<> CreateNameplateAsync() override;
    std::vector<std::string> GetResources() const override;
    void OnClick() override;

    ParkVirtualPomletTextInfo TextInfo() const { return textInfo.Translated(); }
    const Ref<ParkPomlet>& Pomlet() const { return pomlet; }

    /// The creature's kind; the template's "id" names nodes, so the scene writes it as `pomletId`.
    std::string pomletId;
    const std::string& Id() const { return pomletId; }
    std::vector<Color> colors{Color::White(), Color::White(), Color::White()};
    ParkVirtualPomletAttachItems items;

private:
    Task<> CreateThumbnailAsync();
    Task<> OpenRecord();

    ParkVirtualPomletTexts textInfo;
    AvatarDef::Direction direction = AvatarDef::Direction::LEFT_DOWN;
    bool isMove = true;
    float scale = 1;
    ICellMap* cellMap = nullptr;
    ISoundHandler* soundHandler = nullptr;
    Ref<ParkPomlet> pomlet;
};

} // namespace Verant::Pomlet::Park
