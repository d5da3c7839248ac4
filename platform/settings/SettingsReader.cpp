/*
 * Flattens a JSON text into a SettingsLayer while the library's SAX parser walks through it. Each
 * event updates `name` and the stack of open containers, and each plain value is put into the
 * layer under the current name. An event that returns false stops the parse, after a log line, and
 * Read then drops the half-filled layer.
 */
#include "platform/settings/SettingsReader.h"

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace settings {
namespace {

using Json = nlohmann::ordered_json;

// The parser's events in, dotted names and values out. `name` is always the name of the value
// being read: set by each key, and by each element of an array before it is read.
class FlatteningHandler {
public:
    explicit FlatteningHandler(std::string_view origin) : origin(origin) {}

    SettingsLayer TakeLayer() { return std::move(layer); }

    // The public methods from here to parse_error are the interface sax_parse calls, so their
    // names and signatures are fixed by the library.
    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(Json::number_integer_t value) { return Value(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(value); }
    bool string(Json::string_t& value) { return Value(std::move(value)); }
    bool binary(Json::binary_t&) { return true; }  // JSON text has none

    bool start_object(std::size_t) { return Enter(false); }
    bool start_array(std::size_t) { return Enter(true); }
    bool end_object() { return Leave(); }
    bool end_array() { return Leave(); }

    bool key(Json::string_t& key) {
        // Cuts off the previous sibling's name: after "a.b" in the object "a" the name shrinks to
        // "a", and the key "c" makes it "a.c".
        name.resize(containers.back().nameLength);
        if (!name.empty()) name += '.';
        name += key;
        return NameFits();
    }

    bool parse_error(std::size_t byte, const std::string& /*token: may be a secret*/,
                     const nlohmann::detail::exception& error) {
        // A number such as 1e999 is well-formed JSON but too large for a double; the library
        // reports it with this exception type, so it gets its own message.
        if (dynamic_cast<const Json::out_of_range*>(&error)) {
            return Refuse(logging::Format("the number at {0} is out of range", Place()));
        }
        logging::Warning(
            "Settings: {0} is not valid JSON (error at byte {1}, near {2}); its values are not used", origin,
            byte, Place());
        return false;
    }

private:
    struct Container {
        bool isArray = false;
        std::size_t nextIndex = 0;
        std::size_t nameLength = 0;  // the length of the container's own name
    };

    bool Enter(bool isArray) {
        if (containers.empty() && isArray) return NotAnObject();
        if (containers.size() >= SettingsReader::kMaxDepth) {
            return Refuse(
                logging::Format("{0} is nested deeper than {1} levels", Place(), SettingsReader::kMaxDepth));
        }
        containers.push_back({isArray, 0, name.size()});
        // The first element is named before it is read. In an empty array that name goes unused,
        // and Leave cuts it off again.
        return !isArray || NameNextElement();
    }

    bool Leave() {
        name.resize(containers.back().nameLength);
        // Popped before ValueDone, so that the step to the next element is taken in the parent: in
        // [[1], 2] under "list", the 2 becomes "list.1".
        containers.pop_back();
        return ValueDone();
    }

    // Two spellings can meet in one name: {"a.b": 1, "a": {"b": 2}} puts "a.b" twice, and the
    // later value 2 stays.
    template <typename T>
    bool Value(T&& value) {
        if (containers.empty()) return NotAnObject();
        // A value without a name ({"": 1}) cannot be asked for: it is dropped.
        if (!name.empty()) layer.Put(name, Json(std::forward<T>(value)));
        return ValueDone();
    }

    bool ValueDone() { return containers.empty() || !containers.back().isArray || NameNextElement(); }

    bool NameNextElement() {
        Container& array = containers.back();
        name.resize(array.nameLength);
        if (!name.empty()) name += '.';
        name += std::to_string(array.nextIndex++);
        return NameFits();
    }

    bool NameFits() {
        if (name.size() <= SettingsReader::kMaxNameLength) return true;
        constexpr std::size_t kShown = 64;
        return Refuse(logging::Format("the name {0}... is longer than {1} characters", name.substr(0, kShown),
                                      SettingsReader::kMaxNameLength));
    }

    std::string Place() const { return name.empty() ? std::string("the top level") : name; }

    bool NotAnObject() {
        logging::Warning("Settings: {0} is not a JSON object; its values are not used", origin);
        return false;
    }

    bool Refuse(const std::string& why) {
        logging::Warning("Settings: {0} is refused: {1}; its values are not used", origin, why);
        return false;
    }

    std::string_view origin;
    std::vector<Container> containers;
    std::string name;
    SettingsLayer layer;
};

}  // namespace

std::optional<SettingsLayer> SettingsReader::Read(std::string_view json, std::string_view origin) {
    FlatteningHandler handler(origin);
    if (!Json::sax_parse(json.begin(), json.end(), &handler)) return std::nullopt;
    return handler.TakeLayer();
}

}  // namespace settings
