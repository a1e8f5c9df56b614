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

/// The lab's welcome to a new owner, with the way to its introduction video. The back key does nothing here.
class TutorialGreeting : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> onSubmit) { this->onSubmit = std::move(onSubmit); }

protected:
    bool IgnoreBack() const override { return true; }
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    Ref<RectTransform> bg;
    Ref<RectTransform> scroll;
    Ref<RectTransform> footer;
    Ref<Q7Button> submitButton;
    Ref<Q7Button> movieButton;
    Callback<> onSubmit;
};

/// The door to the lab, after the greeting: its button leads to the choice of the starter species.
class TutorialEntrance : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> onSubmit) { this->onSubmit = std::move(onSubmit); }

protected:
    bool IgnoreBack() const override { return true; }
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    Ref<RectTransform> bg;
    Ref<Q7Button> submitButton;
    Ref<RectTransform> footer;
    Callback<> onSubmit;
};

} // namespace Verant::Pomlet::Tutorial
