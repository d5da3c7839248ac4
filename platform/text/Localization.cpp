/*
 * Keeps the texts as rows by key, each row holding one cell per entry of `languages` in the same
 * order. LoadText parses into local containers and moves them into the members only at its end, so
 * a refused table changes nothing. Get turns a language into a column index and works through the
 * fallbacks. SetLanguage switches the current language and calls the listeners, which may alter
 * the listener list meanwhile. The free functions at the end choose between an installed
 * dictionary and a built-in one.
 */
#include "platform/text/Localization.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

namespace text {
namespace {

// Returns at least one cell, so front() is valid on the result. Neighbouring or trailing tabs give
// empty cells, which keeps the columns aligned: "A\t\tB" becomes "A", "" and "B". The cells are
// views into `line`.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

// Reads an escape as a pair, so an escaped backslash followed by an n stays a backslash and an n
// rather than turning into a line break. A backslash before another character, or at the very end,
// is kept as it is.
std::string Unescape(std::string_view cell) {
    std::string result;
    result.reserve(cell.size());
    for (std::size_t at = 0; at < cell.size(); ++at) {
        if (cell[at] == '\\' && at + 1 < cell.size()) {
            const char next = cell[at + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                result += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                ++at;
                continue;
            }
        }
        result += cell[at];
    }
    return result;
}

}  // namespace

bool Localization::LoadText(std::string_view table, std::string_view origin) {
    // A UTF-8 byte order mark would otherwise stick to the first cell, and the comparison with
    // "KEY" would fail.
    if (table.starts_with("\xEF\xBB\xBF")) table.remove_prefix(3);

    std::vector<std::string> loadedLanguages;
    std::map<std::string, std::vector<std::string>, std::less<>> loadedTexts;
    bool haveHeader = false;
    int lineNumber = 0;
    std::size_t start = 0;
    // With `<=`, a table that ends in '\n' gives one more, empty line, which is skipped. After a
    // last line without '\n', `start` is size + 1 and the loop ends.
    while (start <= table.size()) {
        // npos is the largest size_t, so min turns "no further line break" into the end of the
        // table.
        const std::size_t end = std::min(table.find('\n', start), table.size());
        std::string_view line = table.substr(start, end - start);
        start = end + 1;
        // Counted before anything is skipped, so the numbers in the log match the lines of the
        // file.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue;

        std::vector<std::string_view> cells = SplitCells(line);
        if (!haveHeader) {
            if (cells.front() != "KEY") {
                logging::Warning("Localization: {0} does not start with a header \"KEY\\tUS\\t...\"; not loaded", origin);
                return false;
            }
            for (std::size_t index = 1; index < cells.size(); ++index) {
                const std::string name(cells[index]);
                // Unique names make the first match in LanguageIndex the only one.
                if (name.empty() || std::find(loadedLanguages.begin(), loadedLanguages.end(), name) != loadedLanguages.end()) {
                    logging::Warning("Localization: {0} has an empty or repeated language \"{1}\"; not loaded", origin, name);
                    return false;
                }
                loadedLanguages.push_back(name);
            }
            if (std::find(loadedLanguages.begin(), loadedLanguages.end(), kFallbackLanguage) == loadedLanguages.end()) {
                logging::Warning("Localization: {0} has no \"US\" column to fall back to; not loaded", origin);
                return false;
            }
            haveHeader = true;
            continue;
        }

        const std::string key(cells.front());
        if (key.empty()) {
            logging::Warning("Localization: {0} line {1} has no key; skipped", origin, lineNumber);
            continue;
        }
        if (loadedTexts.contains(key)) {
            logging::Warning("Localization: {0} line {1} repeats the key \"{2}\"; the first row stays", origin,
                             lineNumber, key);
            continue;
        }
        if (cells.size() > loadedLanguages.size() + 1) {
            logging::Warning("Localization: {0} line {1} has more cells than languages; the extra ones are ignored",
                             origin, lineNumber);
        }
        // Sized by the languages, not by the cells, so Get can index a row with a column number
        // from LanguageIndex. With the languages US and KR, a row that has only the cell "OK" is
        // stored as {"OK", ""}.
        std::vector<std::string> row(loadedLanguages.size());
        for (std::size_t index = 0; index < row.size() && index + 1 < cells.size(); ++index) {
            // Only this cell is lost: it stays empty, and Get falls back for it as for a cell left
            // blank.
            if (!IsValidUtf8(cells[index + 1])) {
                logging::Warning("Localization: {0} line {1} ({2}) is not valid UTF-8; that cell is left empty",
                                 origin, lineNumber, loadedLanguages[index]);
                continue;
            }
            row[index] = Unescape(cells[index + 1]);
        }
        loadedTexts.emplace(key, std::move(row));
    }
    if (!haveHeader) {
        logging::Warning("Localization: {0} is empty; not loaded", origin);
        return false;
    }
    languages = std::move(loadedLanguages);
    texts = std::move(loadedTexts);
    // The current language has to be a column of the new table; "US" is certain to be one, since
    // the header check demands it.
    if (!HasLanguage(language)) language = kFallbackLanguage;
    return true;
}

bool Localization::LoadFile(const std::string& path) {
    // Binary mode hands over the bytes untouched; LoadText removes the '\r' of each line itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logging::Warning("Localization: cannot read {0}", path);
        return false;
    }
    const std::string table{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return LoadText(table, path);
}

int Localization::LanguageIndex(std::string_view key) const {
    auto found = std::find(languages.begin(), languages.end(), key);
    return found == languages.end() ? -1 : static_cast<int>(found - languages.begin());
}

bool Localization::HasLanguage(std::string_view key) const { return LanguageIndex(key) >= 0; }

bool Localization::SetLanguage(std::string_view key) {
    if (!HasLanguage(key)) {
        logging::Warning("Localization: no language \"{0}\"; the language stays {1}", key, language);
        return false;
    }
    // Setting the same language again succeeds without calling the listeners.
    if (language == key) return true;
    language = std::string(key);
    // Listeners may unsubscribe (themselves or others) while being told; those added now wait for
    // the next change.
    std::vector<Subscription> toTell;
    for (const auto& entry : listeners) toTell.push_back(entry.first);
    // A copy, so the reference given to the listeners keeps its value even if one of them changes
    // the language.
    const std::string told = language;
    for (Subscription subscription : toTell) {
        // Looked up by number for each call, because an earlier listener may have removed this
        // one, and changes to the vector would invalidate a stored iterator.
        auto found = std::find_if(listeners.begin(), listeners.end(),
                                  [&](const auto& entry) { return entry.first == subscription; });
        if (found == listeners.end()) continue;
        Listener listener = found->second;  // a copy: the listener may unsubscribe itself
        listener(told);
    }
    return true;
}

std::vector<std::string> Localization::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const auto& [key, row] : texts) keys.push_back(key);
    return keys;
}

// The map's std::less<> lets find take a string_view without building a string first.
bool Localization::HasKey(std::string_view key) const { return texts.find(key) != texts.end(); }

// Tries the asked language, then "US", then returns the key. For the row {"OK", ""} with the
// languages US and KR, asking for KR gives "OK". An unknown language has index -1 and goes
// straight to "US".
std::string Localization::Get(std::string_view key, std::string_view otherLanguage) const {
    auto found = texts.find(key);
    if (found == texts.end()) return std::string(key);
    const std::vector<std::string>& row = found->second;
    const int index = LanguageIndex(otherLanguage);
    if (index >= 0 && !row[static_cast<std::size_t>(index)].empty()) return row[static_cast<std::size_t>(index)];
    const int fallback = LanguageIndex(kFallbackLanguage);
    if (fallback >= 0 && !row[static_cast<std::size_t>(fallback)].empty()) return row[static_cast<std::size_t>(fallback)];
    return std::string(key);
}

Localization::Subscription Localization::Subscribe(Listener listener) {
    // Numbers only go up and are not handed out again after Unsubscribe, so an old subscription
    // cannot remove a later listener.
    const Subscription subscription = nextSubscription++;
    listeners.emplace_back(subscription, std::move(listener));
    return subscription;
}

bool Localization::Unsubscribe(Subscription subscription) {
    auto found = std::find_if(listeners.begin(), listeners.end(),
                              [&](const auto& entry) { return entry.first == subscription; });
    if (found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

namespace {
// A static inside a function is ready at its first use, whatever the order in which other globals
// are initialised.
Localization*& Installed() {
    static Localization* dictionary = nullptr;
    return dictionary;
}
}  // namespace

Localization& CurrentLocalization() {
    static Localization builtIn;
    Localization* dictionary = Installed();
    return dictionary ? *dictionary : builtIn;
}

// The pointer is handed out later without a check, so it must be replaced or reset with nullptr
// before the dictionary is destroyed.
void SetCurrentLocalization(Localization* dictionary) { Installed() = dictionary; }

}  // namespace text
