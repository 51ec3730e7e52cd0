/*
 * Holds a table of named WebKit settings to try out and turns a list of names into entries of it.
 * An entry acts on either the web context or the web view and leaves the other slot null, so test
 * a slot before calling it. Names that start with "feature:" bypass the table: choose_trials
 * collects their identifiers, and turn_off_features looks them up in WebKit's own feature list.
 */
#include "settings_trials.h"

namespace kavri::bench {
namespace {

WebKitSettings* settings_of(WebKitWebView* view) { return webkit_web_view_get_settings(view); }

}  // namespace

const std::vector<SettingsTrial>& settings_trials() {
    // Built on the first call and never changed afterwards, so the entry pointers that
    // choose_trials hands out stay valid while the program runs.
    static const std::vector<SettingsTrial> trials{
        {"document-viewer", "web context cache model for a document viewer (smallest caches)",
         [](WebKitWebContext* context) { webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER); },
         nullptr},
        {"web-browser", "web context cache model for a web browser (the largest caches)",
         [](WebKitWebContext* context) { webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_WEB_BROWSER); },
         nullptr},
        {"no-page-cache", "no back-forward cache",
         nullptr, [](WebKitWebView* view) { webkit_settings_set_enable_page_cache(settings_of(view), FALSE); }},
        {"network-memory-pressure", "network process memory limit of 50 MB, checked every second",
         [](WebKitWebContext*) {
             WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
             webkit_memory_pressure_settings_set_memory_limit(pressure, 50);
             webkit_memory_pressure_settings_set_poll_interval(pressure, 1.0);
             // Takes no context, because the limit holds for the whole program and covers network
             // processes launched after this call. WebKit copies the settings, so they can be
             // freed right away.
             webkit_website_data_manager_set_memory_pressure_settings(pressure);
             webkit_memory_pressure_settings_free(pressure);
         },
         nullptr},
        {"no-media", "no media elements, media source, WebAudio, WebGL or WebRTC",
         nullptr, [](WebKitWebView* view) {
             WebKitSettings* web = settings_of(view);
             webkit_settings_set_enable_media(web, FALSE);
             webkit_settings_set_enable_mediasource(web, FALSE);
             webkit_settings_set_enable_webaudio(web, FALSE);
             webkit_settings_set_enable_webgl(web, FALSE);
             webkit_settings_set_enable_webrtc(web, FALSE);
             webkit_settings_set_enable_encrypted_media(web, FALSE);
             webkit_settings_set_enable_media_capabilities(web, FALSE);
         }},
        {"no-smooth-scrolling", "no smooth scrolling",
         nullptr, [](WebKitWebView* view) { webkit_settings_set_enable_smooth_scrolling(settings_of(view), FALSE); }},
        {"no-site-quirks", "no site-specific quirks",
         nullptr, [](WebKitWebView* view) { webkit_settings_set_enable_site_specific_quirks(settings_of(view), FALSE); }},
        {"no-2d-canvas-acceleration", "no accelerated 2D canvas",
         nullptr, [](WebKitWebView* view) { webkit_settings_set_enable_2d_canvas_acceleration(settings_of(view), FALSE); }},
    };
    return trials;
}

// Keeps the order and any repeats of the names. The first name that matches no trial ends the
// search with the result only partly filled, so check unknown before using the rest.
ChosenTrials choose_trials(const std::vector<std::string>& names) {
    ChosenTrials chosen;
    for (const std::string& name : names) {
        if (name.starts_with("feature:")) {
            // The prefix is 8 characters long, so "feature:Abc" yields "Abc"; whether WebKit has
            // that feature is not checked until turn_off_features.
            chosen.features_off.push_back(name.substr(8));
            continue;
        }
        const SettingsTrial* found = nullptr;
        for (const SettingsTrial& trial : settings_trials()) {
            if (name == trial.name) found = &trial;
        }
        if (found == nullptr) {
            chosen.unknown = name;
            return chosen;
        }
        chosen.trials.push_back(found);
    }
    return chosen;
}

// An identifier that WebKit does not list makes the result false without stopping the loop: given
// one known and one unknown, the known one is still turned off. An empty list gives true.
bool turn_off_features(WebKitWebView* view, const ChosenTrials& chosen) {
    WebKitFeatureList* all = webkit_settings_get_all_features();
    bool all_found = true;
    for (const std::string& identifier : chosen.features_off) {
        bool found = false;
        for (gsize i = 0; i < webkit_feature_list_get_length(all); ++i) {
            WebKitFeature* feature = webkit_feature_list_get(all, i);
            if (identifier == webkit_feature_get_identifier(feature)) {
                webkit_settings_set_feature_enabled(webkit_web_view_get_settings(view), feature, FALSE);
                found = true;
            }
        }
        all_found = all_found && found;
    }
    // Released only after the loop, since the features read from the list belong to it.
    webkit_feature_list_unref(all);
    return all_found;
}

}  // namespace kavri::bench
