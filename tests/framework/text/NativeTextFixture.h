#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "framework/layer/ISubLayer.h"
#include "framework/text/NativeTextService.h"
#include "support/UiTest.h"

namespace Trellis {

/// A screen for native texts, with the service running as the layer handler runs it.
class NativeTextFixture : public UiTest {
protected:
    struct PlainScreen final : Component, ISubLayer {
        int GetId() const override { return InstanceId(); }
    };

    /// Enough frames for a change to be sent twice and its image to be made.
    static constexpr int SettleFrames = 8;

    void Open(const std::string& xml)
    {
        NativeTextService::Init(Screen::Size());
        FrameLoop::On(Phase::Tasks).Connect(this, [] {
            if (Time::FrameCount() % 2 == 0)
                NativeTextService::Update();
        });
        screen = Canvas::Create("Screen")->GetNode().Add<PlainScreen>();
        LoadTemplate(xml)->Instantiate(screen->GetNode());
        Step(SettleFrames);
    }

    template<typename T>
    T& Named(std::string_view id) const
    {
        return *screen->GetNode().FindDescendant(id)->Get<T>();
    }

    Ref<PlainScreen> screen;
};

} // namespace Trellis
