#pragma once
// The game's deployment settings: server addresses and ports, ids, links, keys.
//
// Layers, later ones winning: the shipped defaults (assets/settings.default.json), the user settings
// file (--settings FILE), then environment variables QELVO_<NAME> (the dotted name in upper case
// with '.' as '_': "levelServer.password" -> QELVO_LEVELSERVER_PASSWORD). Nested JSON objects give
// dotted names ("rankingServer.host"). Secrets never ship: the defaults file cannot set them.
// No log line shows a secret's value; DisplayValue and Redact exist for the lines that mention them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/settings/SettingsLayer.h"

namespace settings {

class Settings {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& variable)>;

    // Loads the three layers in order. False when the defaults could not be read (then the
    // settings stay as they were); a missing or bad user file is logged and skipped.
    bool Load(const std::string& defaultsPath, const std::string& userPath = "",
              const EnvironmentLookup& environment = SystemEnvironment);

    // Each replaces its layer when `json` is a valid JSON object; otherwise logs where it is wrong
    // (never a value) and keeps the layer. The rules of a readable text are in SettingsReader.h.
    bool LoadDefaultsText(std::string_view json, std::string_view origin = "defaults");
    bool LoadUserText(std::string_view json, std::string_view origin = "user settings");
    bool LoadDefaultsFile(const std::string& path);
    bool LoadUserFile(const std::string& path);
    // Takes QELVO_<NAME> for every known name (defaults, user file, secrets).
    void ApplyEnvironment(const EnvironmentLookup& environment = SystemEnvironment);
    // For tests and tools: sets one value in the top layer.
    void Set(std::string_view name, nlohmann::ordered_json value);

    bool Has(std::string_view name) const;
    // A text setting; a number or bool setting gives its JSON text.
    std::string GetString(std::string_view name, std::string_view fallback = "") const;
    // Numbers, or texts that are whole numbers (environment values are texts). Out of range: fallback.
    int GetInt(std::string_view name, int fallback = 0) const;
    std::int64_t GetInt64(std::string_view name, std::int64_t fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    // A length of time or a limit, which must be above 0: one that is not gives the fallback and
    // says so once in the log.
    float GetPositiveFloat(std::string_view name, float fallback) const;
    // true/false, 1/0, or the texts "true"/"false"/"1"/"0".
    bool GetBool(std::string_view name, bool fallback = false) const;
    // Every name that has a value, in load order.
    std::vector<std::string> Names() const;

    // Settings that must not ship with the game: only the user file or the environment gives them.
    static bool IsSecret(std::string_view name);
    // Settings whose value no log line may show: the secrets and the keys that ship with the game.
    static bool IsSensitive(std::string_view name);
    static std::string EnvironmentVariable(std::string_view name);
    static std::optional<std::string> SystemEnvironment(const std::string& variable);

    // The value as a log line may show it: "<redacted>" for sensitive settings.
    std::string DisplayValue(std::string_view name) const;
    // `text` with every value of a sensitive setting replaced by "<redacted>".
    std::string Redact(std::string_view text) const;

private:
    const nlohmann::ordered_json* Find(std::string_view name) const;

    SettingsLayer defaults;
    SettingsLayer user;
    SettingsLayer overrides;  // the environment, and values set by code
};

// The settings the game uses; starts empty until the app loads them.
Settings& Current();
// Installs `settings` (not owned) as the current ones; nullptr restores the built-in object.
void SetCurrent(Settings* settings);

}  // namespace settings
