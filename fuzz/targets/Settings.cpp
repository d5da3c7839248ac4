// The user settings file (--settings FILE).
#include "platform/settings/Settings.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    settings::Settings loaded;
    if (!loaded.LoadUserText(fuzz::Text(data, size), "fuzz.json")) return 0;
    for (const std::string& name : loaded.Names()) {
        loaded.GetString(name);
        loaded.GetInt(name);
        loaded.GetInt64(name);
        loaded.GetFloat(name);
        loaded.GetBool(name);
        loaded.DisplayValue(name);
    }
    loaded.Redact("ftp://editor:secret@files.local/");
    return 0;
}
