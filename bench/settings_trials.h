#pragma once
// Web view settings that the bench can try on top of the shipped ones, one
// name each, to measure what they do to memory and start-up before any of
// them is adopted. For the probes only: the shipped program tries nothing.

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

namespace kavri::bench {

struct SettingsTrial {
    const char* name;
    const char* what;
    void (*apply_to_context)(WebKitWebContext*);  // before any web process exists; may be null
    void (*apply_to_view)(WebKitWebView*);        // before the first navigation; may be null
};

const std::vector<SettingsTrial>& settings_trials();

// The trials named in `names`, or an error naming the first unknown one.
// A name "feature:Identifier" turns off that WebKitFeature (see
// webkit_settings_get_all_features) instead.
struct ChosenTrials {
    std::vector<const SettingsTrial*> trials;
    std::vector<std::string> features_off;
    std::string unknown;
};

// Turns off the features named in `chosen`; false when one has no such name.
bool turn_off_features(WebKitWebView* view, const ChosenTrials& chosen);
ChosenTrials choose_trials(const std::vector<std::string>& names);

}  // namespace kavri::bench
