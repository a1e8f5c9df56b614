#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

/// The full screens of the middle canvas that are open at once, the back-most first, when they are the screens of two
/// features or more: screens there that span the canvas, are shown and have not begun to close, with no curtain
/// between them nor over them on a canvas in front, so that the player sees, and can touch, more than the front one.
/// The screens of one feature count as one, as the parts of its screen; the headers, footers and bars that stand with
/// a screen, the popups over one and the system's layers are none. Empty while no such pair is open.
std::vector<std::string> FullScreensOfTheMiddleOpenAtOnce();

/// Watches the screens over a long run for what a player should never see: the full screens of two features open at
/// once on the middle canvas, and a screen that still stands long after it began to close.
class ScreenWatch {
public:
    /// What to note now, with a word for its picture.
    struct Note {
        std::string words;
        std::string picture;
    };

    /// Looks after an action, `lastAction` being what it did; `changingScene` while a curtain covers a scene's change,
    /// whose screens go together. Each moment that a set of full screens is open at once is a note for the first
    /// few moments of that set, and each screen that has stood closing too long one note.
    std::vector<Note> Look(int action, const std::string& lastAction, bool changingScene, double now);
    /// A line for each set of full screens that were open at once, and each screen that stood closing too long.
    std::vector<std::string> Summary() const;

private:
    struct Moments {
        int count = 0;
        int first = 0;
        std::string after;
    };

    std::vector<std::string> openNow;
    std::map<std::string, Moments> sets;
    std::map<int, double> closingSince;
    std::set<int> lingeringNoted;
    std::map<std::string, int> lingering;
};

} // namespace Verant::Pomlet
