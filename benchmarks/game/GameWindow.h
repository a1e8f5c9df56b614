#pragma once

// The game in a window of its own against a sandbox in a process of its own, as the figures of whole screens measure
// it, and the bare programs that those figures are measured against.

#include "app/boot/ApplicationManager.h"
#include "app/core/Configuration.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/home/PotScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/Time.h"
#include "engine/core/TimeZone.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/input/PointerRouter.h"
#include "support/Figure.h"
#include "support/Programs.h"

#include <epoxy/gl.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace Bench {

using namespace Verant::Pomlet;

inline constexpr double FrameSeconds = 1.0 / 60;
inline constexpr double LongestWaitSeconds = 120;
inline constexpr double SettleSeconds = 3;
inline constexpr int BareRuns = 3;
/// How high above the screen's bottom edge a tap closes a login bonus calendar.
inline constexpr float CalendarCloseHeight = 40;
/// The moment, in UTC, at which the servers' clock and the device's start for every figure of the game: the park's
/// gate, its rooms and their furniture follow the hour, and the shops the season, so that a figure taken in the
/// evening would time another picture than one taken at noon. It is the journeys' moment, a spring afternoon outside
/// every seasonal term, by day both on the device's clock, kept in UTC, and in Japan, and it stays so for the hours a
/// run of the figures takes.
inline constexpr const char* FiguresMoment = "2026-05-16 06:00";

/// The game as a new player sees it after signing up: its own window, the real boot, a sandbox in a process of its
/// own, so that the memory counted is the game's alone.
class GameAtHome {
public:
    /// What the sample world does that a figure leaves out.
    enum class World {
        AsShipped,
        /// Nobody changes the island from outside: the visiting researcher never calls, and no neighbour waters the
        /// player's tree or picks its fruit. The sample world's schedule brings him three minutes after the player
        /// first comes home, for twenty, and the neighbours who tend others' trees come by every ten or fifteen
        /// minutes, so that a figure taken over many minutes would meet the island with his party, or its tree's bar
        /// filled further, at one count and not at the next.
        LeftAlone,
    };

    explicit GameAtHome(World world = World::AsShipped)
    {
        // The frame loop draws into a window of its own unless the game's is open before the first frame. It stays
        // open for the next figure, as a window does for the run of the program.
        if (!Window::Shown())
            Application::OpenWindow({.title = "bench", .width = 0, .height = 0});
        std::filesystem::create_directories(folder / "data");
        Files::SetRoot(folder / "data");
        // The device shows the same day and hour as the servers, on a clock kept in UTC whatever the machine's zone.
        TimeZone::SetLocal(TimeZone::Fixed({}));
        Time::OverrideUnixMilliseconds(DateTime::Parse(FiguresMoment, "yyyy-MM-dd HH:mm")->UnixMilliseconds());
        const Files::Path configuration = folder / "configuration.json";
        std::vector<std::string> command{
            (Resources::BuildFolder() / "bin/pomlet-sandbox").string(), "--rpc-port", "0", "--web-port", "0",
            "--database", (folder / "sandbox.sqlite").string(), "--write-config", configuration.string(), "--now",
            FiguresMoment,
            // The figures measure a player who has played the first-run tutorial, and the others in the park too.
            "--furnished"};
        if (world == World::LeftAlone) {
            const Files::Path copy = folder / "world";
            std::filesystem::copy(Resources::BuildFolder() / "sandbox-world", copy,
                                  std::filesystem::copy_options::recursive);
            // A call that lasts no time is never made.
            Files::Write(copy / "researcher/schedule.txtpb", "# proto-message: stored.ResearcherSchedule\nstay: 0\n");
            // A neighbour still visits, without the options of a habit that have him tend the tree.
            for (const auto& neighbour : std::filesystem::directory_iterator(copy / "neighbours")) {
                const Files::Path habits = neighbour.path() / "resident.txtpb";
                if (!Files::Exists(habits))
                    continue;
                std::string text = Files::Read(habits);
                for (const std::string_view option :
                     {R"(options { key: "water" value: "true" })", R"(options { key: "harvest" value: "true" })"})
                    for (auto at = text.find(option); at != std::string::npos; at = text.find(option))
                        text.erase(at, option.size());
                Files::Write(habits, text);
            }
            command.insert(command.end(), {"--world", copy.string()});
        }
        sandbox.emplace(std::move(command));
        RunUntil([&] { return Files::Exists(configuration) && !Files::Read(configuration).empty(); }, "the sandbox");
        ApplicationManager::SetConfiguration(Configuration::Load(configuration));
        Scenes::Load("Start").Forget();
        TapWhenThere("signupButton");
        TapWhenThere("agreeButton");
        RunUntil(
            [] {
                // The day's login bonus calendars open before the island, one after another, and a tap anywhere
                // but on a day goes on: below the calendar, where it says so.
                if (Find("cells") || Find("LoginBonusCamera"))
                    TapAt({Screen::Width / 2.0f, CalendarCloseHeight});
                // The island's button shows once its scene is bound to the game's services, which a scene that
                // has only just been made is not yet.
                const auto homes = Scenes::FindAll<PotScene>();
                return Find("reloadButton") && !homes.empty() && !homes.front()->SceneHandler().IsLoading();
            },
            "the home island");
        RunFor(SettleSeconds);
    }

    ~GameAtHome()
    {
        ResetGlobals();
        sandbox.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// One frame at the frame rate, finished by the graphics card.
    static void Frame()
    {
        FrameLoop::Step(FrameSeconds);
        glFinish();
    }

    static Ref<Node> Find(std::string_view name)
    {
        Ref<Node> found;
        Scenes::ForEachRoot([&](Node& root) {
            if (!found && root.IsActiveSelf())
                found = root.FindDescendant(name, Search::ActiveOnly);
        });
        return found;
    }

    /// Steps the frames in real time.
    static void RunUntil(FunctionRef<bool()> condition, std::string_view what)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        for (auto last = start; !condition();) {
            if (Clock::now() - start > std::chrono::duration<double>(LongestWaitSeconds)) {
                // What the screen showed then, for the message.
                const Files::Path picture = Resources::BuildFolder().parent_path() / "screenshots/bench/failure.png";
                Files::Write(picture, Screen::Capture().EncodePng());
                throw Error("The game did not reach {0} (the screen then: {1})", what, picture.string());
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds / 4));
            const auto now = Clock::now();
            FrameLoop::Step(std::chrono::duration<double>(now - std::exchange(last, now)).count());
        }
    }

    static void RunFor(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        RunUntil([&] { return std::chrono::steady_clock::now() > end; }, "the end of a pause");
    }

    /// Taps a point of the screen, in its logical pixels from the bottom left, and lets the game answer.
    static void TapAt(Vec2 point)
    {
        Input::Send(PointerInput{PointerPhase::Down, point});
        FrameLoop::Step(FrameSeconds);
        Input::Send(PointerInput{PointerPhase::Up, point});
        RunFor(0.5);
    }

    /// Taps the button once it is there and nothing covers it, as a player would.
    static void TapWhenThere(std::string_view name)
    {
        RunUntil(
            [&] {
                const Ref<Node> button = Find(name);
                if (!button)
                    return false;
                const Vec2 center = button->Get<RectTransform>()->ScreenBounds().Center();
                const Ref<Node> target = PointerRouter::PressTargetAt(center);
                if (!target || !target->IsWithin(*button))
                    return false;
                TapAt(center);
                return true;
            },
            name);
    }

    /// The address of the sandbox's game API and chat.
    std::string RpcAddress() const
    {
        const auto configuration = nlohmann::json::parse(Files::Read(folder / "configuration.json"));
        return configuration["servers"][0]["api"].get<std::string>();
    }

private:
    Files::Path folder = Bench::OwnFolder("home");
    std::optional<Bench::BackgroundProgram> sandbox;
};

/// The resident memory of this process above that of a program that only opens a window and shows a frame, in
/// mebibytes: rounds that each read ours and then start the bare program once.
inline Reading MebibytesAboveBareWindow()
{
    return MedianOf(BareRuns, [] {
        const double ours = ResidentKilobytes() / 1024.0;
        return ours -
               RunToFirstFrame({(Resources::BuildFolder() / "bin/bench-bare-window").string()}).kilobytes / 1024.0;
    });
}

/// Draws four quads over the whole window, each blended over the ones below, as a bare program would.
class FourQuads {
public:
    FourQuads()
    {
        const GLuint vertexShader = Compile(GL_VERTEX_SHADER, "#version 300 es\nin vec2 corner;\n"
                                                              "void main() { gl_Position = vec4(corner, 0, 1); }\n");
        const GLuint fragmentShader =
            Compile(GL_FRAGMENT_SHADER, "#version 300 es\nprecision mediump float;\nuniform vec4 tint;\n"
                                        "out vec4 colour;\nvoid main() { colour = tint; }\n");
        program = glCreateProgram();
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glBindAttribLocation(program, 0, "corner");
        glLinkProgram(program);
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        tint = glGetUniformLocation(program, "tint");
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        constexpr float Corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glBufferData(GL_ARRAY_BUFFER, sizeof Corners, Corners, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
        glBindVertexArray(0);
    }

    ~FourQuads()
    {
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
    }

    void Frame() const
    {
        const Vec2Int size = Window::Shown()->PixelSize();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vertexArray);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (int quad = 0; quad < 4; ++quad) {
            glUniform4f(tint, 0.2f * quad, 0.5f, 1 - 0.2f * quad, 0.5f);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glBindVertexArray(0);
        Window::Shown()->Present();
        glFinish();
    }

private:
    static GLuint Compile(GLenum kind, const char* source)
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    GLuint program = 0;
    GLint tint = -1;
    GLuint vertexArray = 0;
    GLuint buffer = 0;
};

} // namespace Bench
