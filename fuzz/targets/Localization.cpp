// The localisation texts file (Localization/texts.tsv).
#include "platform/text/Localization.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    text::Localization dictionary;
    // A text the loader refuses is an ordinary outcome for fuzzing, so the run just ends.
    if (!dictionary.LoadText(fuzz::Text(data, size), "fuzz.tsv")) return 0;
    // The loop walks its own copy of the list while SetLanguage changes the dictionary.
    const std::vector<std::string> languages = dictionary.Languages();
    for (const std::string& language : languages) {
        dictionary.SetLanguage(language);
        dictionary.Get("KEY");
        dictionary.Get("TITLE", "US");
    }
    return 0;
}
