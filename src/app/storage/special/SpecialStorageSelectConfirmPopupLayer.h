/*
 * Declares the confirmation popup, which holds one kind and one candidate between Setup and the
 * player's answer.
 */
#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/storage/special/SpecialStorageDefines.h"

#include <memory>

namespace Engine {
class Text;
class Texture;
} // namespace Engine

namespace pomlet {
class SpReceivablePomletInfo;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// Shows the chosen candidate again and asks whether to take it in.
class SpecialStorageSelectConfirmPopupLayer final : public ScalePopupLayer {
public:
    using Kind = SpecialStorageDefines::SpecialStorageListLayoutData;
    using Candidate = ::pomlet::SpReceivablePomletInfo;

    void Setup(Kind kind, Candidate candidate, Ref<Texture> texture,
               Callback<void(Kind, Candidate, Ref<Texture>)> onOk);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7RawImage> pomletImage;
    Ref<Text> kindName;
    Ref<Text> birthday;

    // An optional needs the complete type, which SpecialStorageDefines.h provides.
    std::optional<Kind> layoutData;
    // A shared_ptr can be declared with the candidate type only forward declared, which keeps the
    // protobuf header out of here. An optional could not.
    std::shared_ptr<Candidate> receiveInfo;
    Callback<void(Kind, Candidate, Ref<Texture>)> onOk;
};

} // namespace Verant::Pomlet
