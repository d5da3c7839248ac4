#pragma once
// Reads a settings text into dotted names: a JSON object whose nested objects and arrays give the
// parts of the names ({"rankingServer": {"host": ...}, "list": [7]} gives "rankingServer.host" and
// "list.0"). The text is read in one pass, without building the document and without recursion.
//
// A text is refused whole, with a log line that names its origin and the place (a dotted name,
// never a value: values may be secrets), when it is not a JSON object, is not valid JSON, holds a
// number beyond the range of a double, nests deeper than kMaxDepth or makes a name longer than
// kMaxNameLength.

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/settings/SettingsLayer.h"

namespace settings {

class SettingsReader {
public:
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxNameLength = 256;

    static std::optional<SettingsLayer> Read(std::string_view json, std::string_view origin);
};

}  // namespace settings
