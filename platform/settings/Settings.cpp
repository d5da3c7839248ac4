/*
 * Keeps configuration values in three layers and answers typed questions about them. A JSON text
 * passes through SettingsReader into a new layer, which takes the old one's place only when the
 * whole text was read; environment values and Set write into `overrides`. The getters look a name
 * up through Find, which asks `overrides` first and `defaults` last, then convert the stored JSON
 * or give the caller's fallback. ApplyEnvironment asks for names that are already loaded, so it
 * has to run after the files. DisplayValue and Redact rely on IsSensitive to decide what to hide.
 */
#include "platform/settings/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "platform/log/Log.h"
#include "platform/settings/SettingsReader.h"

namespace settings {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kRedacted = "<redacted>";

// Secrets that must never ship, by full name; any setting whose last part is "password" is one too.
constexpr std::array<std::string_view, 1> kSecretNames = {"levelServer.password"};
// Keys that have to ship with the game (it needs them to work) but stay out of the log.
constexpr std::array<std::string_view, 2> kShippedKeyNames = {"rankingServer.connectionKey", "dataTables.textKey"};

// Binary mode keeps the bytes as they are in the file, so the byte position in a parse error fits
// the file. An empty file counts as read; the JSON reader then turns the empty text down.
bool ReadWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The whole text must be the number: "12" gives 12, "12px" stops before the end, and " 12" or
// "+12" is refused because from_chars skips neither blanks nor a plus sign.
template <typename Number>
std::optional<Number> ParseWholeText(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// A JSON whole number, or a text holding one (environment values are texts).
std::optional<std::int64_t> WholeNumber(const Json* value) {
    if (!value) return std::nullopt;
    // Unsigned is asked first because is_number_integer is also true for unsigned values:
    // 9223372036854775808, one above the int64 maximum, must end here and not turn negative.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (value->is_string()) return ParseWholeText<std::int64_t>(value->get<std::string>());
    return std::nullopt;
}

}  // namespace

bool Settings::LoadDefaultsText(std::string_view json, std::string_view origin) {
    std::optional<SettingsLayer> loaded = SettingsReader::Read(json, origin);
    if (!loaded) return false;
    // Filled aside, so that `defaults` is replaced in one step and the names that remain keep
    // their order.
    SettingsLayer withoutSecrets;
    for (const auto& [name, value] : loaded->Entries()) {
        if (IsSecret(name)) {
            logging::Warning(
                "Settings: {0} may not hold the secret {1}; it is ignored (give it in the user settings or {2})",
                origin, name, EnvironmentVariable(name));
            continue;
        }
        withoutSecrets.Put(name, value);
    }
    defaults = std::move(withoutSecrets);
    return true;
}

bool Settings::LoadUserText(std::string_view json, std::string_view origin) {
    std::optional<SettingsLayer> loaded = SettingsReader::Read(json, origin);
    if (!loaded) return false;
    user = std::move(*loaded);
    return true;
}

bool Settings::LoadDefaultsFile(const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, &text)) {
        logging::Warning("Settings: cannot read the defaults {0}", path);
        return false;
    }
    return LoadDefaultsText(text, path);
}

bool Settings::LoadUserFile(const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, &text)) {
        logging::Warning("Settings: cannot read the user settings {0}", path);
        return false;
    }
    return LoadUserText(text, path);
}

void Settings::ApplyEnvironment(const EnvironmentLookup& lookup) {
    if (!lookup) return;
    std::vector<std::string> names = Names();
    // The defaults drop these names, so Names lacks them unless the user file or code gave them;
    // without this step their variables would not be asked for.
    for (std::string_view secret : kSecretNames) {
        if (std::find(names.begin(), names.end(), secret) == names.end()) names.emplace_back(secret);
    }
    for (const std::string& name : names) {
        // The value is stored as a text even for a number or bool, and the getters parse it. A
        // variable that is set but empty still hides the files' value, so GetInt then gives the
        // caller's fallback.
        if (std::optional<std::string> value = lookup(EnvironmentVariable(name))) Set(name, *value);
    }
}

// Missing defaults do not stop the later steps; the result tells only about the defaults. Values
// already in `overrides` stay through a reload and still win.
bool Settings::Load(const std::string& defaultsPath, const std::string& userPath,
                    const EnvironmentLookup& environment) {
    const bool defaultsLoaded = LoadDefaultsFile(defaultsPath);
    if (!userPath.empty()) LoadUserFile(userPath);
    ApplyEnvironment(environment);
    return defaultsLoaded;
}

void Settings::Set(std::string_view name, nlohmann::ordered_json value) {
    overrides.Put(std::string(name), std::move(value));
}

// A JSON null in an upper layer is a found value: it hides the lower layers, Has says true and the
// getters give their fallback. The pointer leads into a layer's storage, so use it before the next
// Set or load.
const nlohmann::ordered_json* Settings::Find(std::string_view name) const {
    for (const SettingsLayer* layer : {&overrides, &user, &defaults}) {
        if (const Json* value = layer->Find(name)) return value;
    }
    return nullptr;
}

bool Settings::Has(std::string_view name) const { return Find(name) != nullptr; }

std::string Settings::GetString(std::string_view name, std::string_view fallback) const {
    const Json* value = Find(name);
    if (!value) return std::string(fallback);
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number() || value->is_boolean()) return value->dump();
    return std::string(fallback);
}

std::int64_t Settings::GetInt64(std::string_view name, std::int64_t fallback) const {
    // A JSON number written with a fraction, even 3.0, is no whole number here and gives the
    // fallback.
    return WholeNumber(Find(name)).value_or(fallback);
}

int Settings::GetInt(std::string_view name, int fallback) const {
    const std::optional<std::int64_t> number = WholeNumber(Find(name));
    // Checked before narrowing: 3000000000 fits an int64 but not a 32-bit int, so it gives the
    // fallback instead of a changed number.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(*number);
}

float Settings::GetFloat(std::string_view name, float fallback) const {
    const Json* value = Find(name);
    if (!value) return fallback;
    if (value->is_number()) {
        const auto number = value->get<double>();
        // Beyond a float's range the conversion is undefined.
        return std::fabs(number) <= std::numeric_limits<float>::max() ? static_cast<float>(number) : fallback;
    }
    if (value->is_string()) {
        // "inf" and "nan" read as numbers but are no setting.
        const std::optional<float> number = ParseWholeText<float>(value->get<std::string>());
        return number && std::isfinite(*number) ? *number : fallback;
    }
    return fallback;
}

float Settings::GetPositiveFloat(std::string_view name, float fallback) const {
    const float value = GetFloat(name, fallback);
    // A name that is not set arrives here as the fallback, so with a fallback above 0 it passes
    // without a log line.
    if (value > 0.0f) return value;
    logging::WriteOnce(logging::Level::Warning,
                       logging::Format("Settings > {0} must be above 0; {1} is used", name, fallback));
    return fallback;
}

bool Settings::GetBool(std::string_view name, bool fallback) const {
    const Json* value = Find(name);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        return number == 0 || number == 1 ? number == 1 : fallback;
    }
    if (value->is_string()) {
        // Lower case first, so that "TRUE" or "False" counts; a text such as "yes" ends at the
        // fallback.
        std::string text = value->get<std::string>();
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
    }
    return fallback;
}

std::vector<std::string> Settings::Names() const {
    std::vector<std::string> names;
    // Views of the names inside the layers, which do not change during this call; views into
    // `names` would dangle when that vector grows.
    std::set<std::string_view> seen;
    for (const SettingsLayer* layer : {&defaults, &user, &overrides}) {
        for (const auto& [name, value] : layer->Entries()) {
            if (seen.insert(name).second) names.push_back(name);
        }
    }
    return names;
}

bool Settings::IsSecret(std::string_view name) {
    if (std::find(kSecretNames.begin(), kSecretNames.end(), name) != kSecretNames.end()) return true;
    // Only the part after the last dot counts: "mail.password" and a plain "password" are secrets,
    // "password.hint" is not.
    const std::size_t dot = name.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? name : name.substr(dot + 1);
    return last == "password";
}

bool Settings::IsSensitive(std::string_view name) {
    return IsSecret(name) ||
           std::find(kShippedKeyNames.begin(), kShippedKeyNames.end(), name) != kShippedKeyNames.end();
}

// Each character gives one character, so "a.b" and "a_b" share QELVO_A_B, and names that differ
// only in case share a variable too.
std::string Settings::EnvironmentVariable(std::string_view name) {
    std::string variable = "QELVO_";
    for (char c : name) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c));
        variable += plain ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    }
    return variable;
}

std::optional<std::string> Settings::SystemEnvironment(const std::string& variable) {
    const char* value = std::getenv(variable.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string Settings::DisplayValue(std::string_view name) const {
    if (!Has(name)) return "(not set)";
    if (IsSensitive(name)) return std::string(kRedacted);
    // GetString already turns numbers and bools into text, which leaves this fallback for values
    // such as null.
    return GetString(name, "(not a text)");
}

std::string Settings::Redact(std::string_view text) const {
    std::string result(text);
    for (const std::string& name : Names()) {
        if (!IsSensitive(name)) continue;
        const std::string secret = GetString(name);
        // An empty text is found at every position, so replacing it would never end.
        if (secret.empty()) continue;
        // The search goes on behind the inserted mark: a secret "red" also occurs inside
        // "<redacted>" and would otherwise be replaced again and again.
        for (std::size_t at = result.find(secret); at != std::string::npos;
             at = result.find(secret, at + kRedacted.size())) {
            result.replace(at, secret.size(), kRedacted);
        }
    }
    return result;
}

namespace {
Settings*& Installed() {
    static Settings* settings = nullptr;
    return settings;
}
}  // namespace

// The built-in object is made on the first call. A reference taken earlier does not follow a later
// SetCurrent, so ask again instead of keeping it.
Settings& Current() {
    static Settings builtIn;
    Settings* settings = Installed();
    return settings ? *settings : builtIn;
}

// The object must stay alive while it is installed: install nullptr or another one before
// destroying it.
void SetCurrent(Settings* settings) { Installed() = settings; }

}  // namespace settings
