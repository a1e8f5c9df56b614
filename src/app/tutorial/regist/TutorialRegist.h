#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/tutorial/TutorialDefine.h"
#include "engine/core/Callback.h"

#include <string>

namespace Engine {
class RectTransform;
class Sprite;
class Text;
} // namespace Engine

namespace master {
class ClientPomletMaster;
}

namespace Verant::Pomlet {
class Q7Button;
class Q7Image;
class Q7InputField;
class Q7Toggle;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Tutorial {

/// The owner's registration: the received creature, the three names and the owner terms. The back button and the
/// back key wait a second after the form opens; an emoji typed into a name is refused as it is typed.
class TutorialRegist : public AbstractSubLayer {
public:
    using Submit = Callback<void(std::string homName, std::string pomletName, std::string islandName)>;

    void Describe(Fields& fields) override;
    void Setup(Submit onSubmit, Callback<> onBack, Callback<void(std::string)> onError, const TutorialData& data,
               Ref<const ::master::ClientPomletMaster> master);
    void SetInteractableSubmitButton(bool value);

    /// The problems of the form, one line each in the order of the fields, or empty when it may be sent.
    static std::string Problems(const std::string& homName, const std::string& pomletName,
                                const std::string& islandName, bool agreed);
    /// Whether a name holds nothing but white space, ideographic spaces included.
    static bool IsBlank(const std::string& text);
    /// The name without white space at either end.
    static std::string Trimmed(const std::string& text);

protected:
    void OnCreate() override;
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Task<> EnableBackLater();
    /// Refuses an emoji typed into the field; anything else is the field's last accepted text.
    void FilterEmoji(Q7InputField& field, std::string& validated, const std::string& text);
    void ValidateWhiteSpace(const std::string& text, Q7InputField& inputField, Q7Image& inputBg);
    void CheckField();

    Ref<RectTransform> bg;
    Ref<RectTransform> header;
    Ref<RectTransform> footer;
    Ref<Q7Image> pomletImage;
    Ref<Text> kindName;
    Ref<Text> scientificName;
    Ref<Text> period;
    Ref<Text> birthday;
    Ref<Q7InputField> homNameInput;
    Ref<Q7Image> homNameInputImage;
    Ref<Q7InputField> pomletNameInput;
    Ref<Q7Image> pomletNameInputImage;
    Ref<Q7InputField> islandNameInput;
    Ref<Q7Image> islandNameInputImage;
    Ref<Q7Toggle> agreeToggle;
    Ref<Q7Button> submitButton;
    Ref<Q7Button> backButton;
    Ref<Sprite> inputBaseSprite;
    Ref<Sprite> inputActiveSprite;

    Submit onSubmit;
    Callback<> onBack;
    Callback<void(std::string)> OnError;
    std::string validatedHomName;
    std::string validatedPomletName;
    std::string validatedIslandName;
};

} // namespace Verant::Pomlet::Tutorial
