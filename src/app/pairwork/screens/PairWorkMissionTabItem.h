#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class PairWorkAccountLayoutData;
class Q7Button;
class Q7RawImage;

/// One numbered step of a pair's work, with both owners' marks: where each is, what each has done, and what each has
/// done since the player last looked.
class PairWorkMissionTabItem : public UiComponent {
public:
    /// Answers whether a step done since the last look is marked.
    bool Setup(int tabNo, const PairWorkAccountLayoutData& seniorData, const PairWorkAccountLayoutData& rookieData,
               Callback<void(int)> onTap);
    bool SetProgressIcon(int tabNo, const PairWorkAccountLayoutData& seniorData,
                         const PairWorkAccountLayoutData& rookieData);
    void SetOn(bool isOn);
    /// Sets it on only while it is not locked.
    void OnTapOn(bool isOn);
    void SetLock(bool isLock);
    int TabNo() const { return tabNo; }
    bool IsLock() const { return isLock; }
    bool IsOn() const { return isOn; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    struct Side {
        Ref<Node> bg;
        Ref<Node> check;
        Ref<Node> faceObj;
        Ref<Node> checkObj;
        Ref<Q7RawImage> thumbnail;
    };

    bool SetSide(const Side& side, int tabNo, const PairWorkAccountLayoutData& owner);

    Ref<Q7Button> button;
    Ref<Text> tabDefaultNo;
    Ref<Text> tabSelectNo;
    Ref<Node> defaultSelectObj;
    Ref<Node> selectObj;
    Ref<Node> lockObj;
    Ref<Node> seniorBg;
    Ref<Node> seniorCheck;
    Ref<Node> seniorFaceObj;
    Ref<Node> seniorCheckObj;
    Ref<Q7RawImage> seniorThumbnail;
    Ref<Node> rookieBg;
    Ref<Node> rookieCheck;
    Ref<Node> rookieFaceObj;
    Ref<Node> rookieCheckObj;
    Ref<Q7RawImage> rookieThumbnail;
    Ref<Texture> defaultTexture;

    int tabNo = 0;
    bool isLock = false;
    bool isOn = false;
    Callback<void(int)> onTap;
};

} // namespace Verant::Pomlet
