#pragma once
// What the stand-in runtime knows across environments: the controllers it
// made (a browser process exit makes the host create new ones), and the
// counters the scenario waits on.

#include <string>
#include <vector>

#include "com_base.h"
#include "web_view.h"

namespace standin {

struct Browser {
    int environments = 0;
    // The user's text size (Settings > Accessibility > Text size), which the
    // runtime combines with the monitor's DPI scale into its rasterization
    // scale; it outlasts a browser process.
    double text_scale = 1.0;
    // Plays a runtime of WebView2's first release, whose objects answer
    // E_NOINTERFACE for every later version (KAVRI_STANDIN_FIRST_RELEASE).
    bool first_release = false;
    // Times the main window's system menu opened.
    int window_menus = 0;
    std::vector<ComPtr<StandinController>> controllers;
    // Calls of Navigate or Reload on any web view, MoveFocus and
    // NotifyParentWindowPositionChanged on any controller.
    int loads_asked = 0;
    int move_focus_calls = 0;
    int position_notices = 0;
    int replies = 0;
    int documents = 0;

    StandinController* current() const { return controllers.empty() ? nullptr : controllers.back().get(); }
};

Browser& browser();

// Called when a web view committed a document; starts the scenario at the
// first one.
void document_committed(StandinWebView& web_view);

}  // namespace standin
