#pragma once
// The localisation dictionary: every text of the game's screens by key, one column per language
// ("US", "KR", "JP", "AR", ...), and the current language.
//
// Read from a UTF-8 tab-separated file: a header row "KEY\tUS\tKR\t...", then one row per key.
// Empty lines and lines starting with '#' are skipped; "\n", "\t" and "\\" in a cell stand for a
// line break, a tab and a backslash. An empty cell falls back to the "US" text; a key that is not
// there at all shows the key itself, so a missing text is visible on screen instead of blank.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace text {

class Localization {
public:
    using Listener = std::function<void(const std::string& language)>;
    using Subscription = std::uint64_t;

    static constexpr std::string_view kFallbackLanguage = "US";

    // Replaces the whole dictionary when the text is a usable table (header with "KEY" and "US");
    // otherwise logs why and keeps the dictionary as it was. Faulty rows are logged and skipped.
    bool LoadText(std::string_view table, std::string_view origin = "texts");
    bool LoadFile(const std::string& path);

    const std::string& Language() const { return language; }
    bool HasLanguage(std::string_view key) const;
    const std::vector<std::string>& Languages() const { return languages; }
    // Makes `key` the current language and, when it changed, tells every listener in the order they
    // subscribed. An unknown language is logged and changes nothing (false).
    bool SetLanguage(std::string_view key);

    bool HasKey(std::string_view key) const;
    // Every key of the dictionary, in order.
    std::vector<std::string> Keys() const;
    // The text of `key` in the current language (or in `otherLanguage`), with the fallbacks above.
    std::string Get(std::string_view key) const { return Get(key, language); }
    std::string Get(std::string_view key, std::string_view otherLanguage) const;

    Subscription Subscribe(Listener listener);
    // False when the subscription is not (or no longer) there. Safe inside a listener.
    bool Unsubscribe(Subscription subscription);

private:
    int LanguageIndex(std::string_view key) const;

    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>, std::less<>> texts;
    std::string language{kFallbackLanguage};
    std::vector<std::pair<Subscription, Listener>> listeners;
    Subscription nextSubscription = 1;
};

// The dictionary the game uses; starts empty (every text shows its key) until the app loads it.
Localization& CurrentLocalization();
// Installs `dictionary` (not owned) as the current one; nullptr restores the built-in one.
void SetCurrentLocalization(Localization* dictionary);

}  // namespace text
