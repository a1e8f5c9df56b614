#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Callback.h"

namespace Engine {
class RectTransform;
}

namespace Verant::Pomlet {
class Q7Button;
}

namespace Verant::Pomlet::Tutorial {

/// A full page of the lab with one way on, its submit button. The back key does nothing here.
class TutorialLabPage : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> onSubmit) { this->onSubmit = std::move(onSubmit); }

protected:
    bool IgnoreBack() const override { return true; }
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    Ref<RectTransform> bg;
    Ref<RectTransform> footer;
    Ref<Q7Button> submitButton;
    Callback<> onSubmit;
};

/// The lab's welcome to a new owner, with the way to its introduction video.
class TutorialGreeting : public TutorialLabPage {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    Ref<RectTransform> scroll;
    Ref<Q7Button> movieButton;
};

/// The door to the lab, after the greeting: its button leads to the choice of the starter species.
class TutorialEntrance : public TutorialLabPage {};

} // namespace Verant::Pomlet::Tutorial
