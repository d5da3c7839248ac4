/*
 * Loads a packed table by name, deciphers it and repairs its UTF-8, in that order, since the
 * repair needs the plain text. Callers see each failure as an empty string.
 */
#include "core/tables/CsvReader.h"

#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

std::string CsvReader::Read(std::string_view file) const {
    // "Achievement_Rovivo.csv" becomes "DataBase/Achievement_Rovivo"; a name without a dot is used
    // whole.
    const std::string_view name = file.substr(0, file.find('.'));
    const auto text = loader ? loader("DataBase/" + std::string(name)) : std::nullopt;
    if (!text) {
        logging::Error("CsvReader.Read: no resource DataBase/{0}", name);
        return {};
    }
    auto plain = cryptography.DecryptAES256(*text);
    if (!plain) {
        logging::Error("CsvReader.Read: DataBase/{0} could not be deciphered", name);
        return {};
    }
    if (text::RepairUtf8InPlace(*plain)) {
        logging::Warning("CsvReader.Read: DataBase/{0} is not all UTF-8; its bad bytes read as U+FFFD", name);
    }
    return std::move(*plain);
}
