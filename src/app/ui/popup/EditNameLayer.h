#pragma once

#include "app/core/layer/BottomSheetLayer.h"

#include <string>
#include <vector>

namespace Engine {
class InputField;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// A sheet that edits three names at once, the player's and two more. It refuses emoji as they are typed, checks the
/// lengths when an edit ends, and hands the names to its caller, which closes it.
class EditNameLayer : public BottomSheetLayer {
public:
    static constexpr int maxNameLength = 12;

    using OnUpdate = Callback<void(const std::string&, const std::string&, const std::string&)>;

    void Setup(const std::string& userName, const std::string& durizodaName1, const std::string& durizodaName2,
               OnUpdate onUpdate);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    /// Puts a field back to its last text without emoji.
    struct InputDataSet {
        Ref<InputField> input;
        std::optional<std::string> validText;
    };

    void UpdateSummitButton();
    bool CheckNameField(const std::string& text, Text& label);
    bool CheckNameMultiField(const std::string& main, const std::string& other, Text& label);
    void CancelProfile() { Close(); }
    void UpdateProfile();
    void Guard(const Ref<InputField>& input);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> submitButton;
    Ref<InputField> inputNickname;
    Ref<InputField> inputViziriv1;
    Ref<InputField> inputViziriv2;
    Ref<Text> errorNickname;
    Ref<Text> errorViziriv;

    OnUpdate onUpdateNames;
    std::vector<std::shared_ptr<InputDataSet>> inputDataSets;
};

} // namespace Verant::Pomlet
