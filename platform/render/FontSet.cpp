/*
 * Finds the usable font files, picks a face for each code point and opens sized fonts on demand.
 * The constructor keeps one entry per candidate that opens, with a small probe font, and the index
 * in that list is the face number the other methods take. FaceFor chooses by script and asks the
 * probes for glyphs, while Font opens the fonts used for drawing and keeps them for reuse. SDL_ttf
 * is started before the first font opens and shut down after the last one closes.
 */
#include "platform/render/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/log/Log.h"

namespace render {

// Code points outside the listed ranges, such as Greek or Cyrillic, end up as Latin. Chinese is
// never returned: U+4E2D gives Japanese, and FaceFor then brings in the Chinese faces.
Script ScriptOf(char32_t c) {
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
        (c >= 0xAC00 && c <= 0xD7FF)) {
        return Script::Hangul;
    }
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)) {
        return Script::Japanese;
    }
    if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF)) {
        return Script::Devanagari;
    }
    // The last two ranges are the presentation forms, which already shaped Arabic text consists
    // of.
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
        return Script::Arabic;
    }
    return Script::Latin;
}

// Within ASCII everything but the letters is neutral, control characters included. Beyond it only
// the no-break space and the block from U+2000 to U+206F count, which holds the dashes and curly
// quotes.
bool IsNeutral(char32_t c) {
    if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return c == 0x00A0 || (c >= 0x2000 && c <= 0x206F);
}

// The order within a script is the order of preference, since FaceFor takes the first face that
// has the glyph. The CJK collections are listed once per script with a different face index,
// because one file holds the Japanese (0), Korean (1) and Simplified Chinese (2) faces.
std::vector<FontCandidate> DefaultFontCandidates() {
    const std::string truetype = "/usr/share/fonts/truetype/";
    const std::string opentype = "/usr/share/fonts/opentype/";
    // Bold faces read better on small, outlined game labels; regular ones are the fall-back.
    return {
        {Script::Latin, truetype + "noto/NotoSans-Bold.ttf", 0},
        {Script::Latin, truetype + "dejavu/DejaVuSans-Bold.ttf", 0},
        {Script::Latin, truetype + "noto/NotoSans-Regular.ttf", 0},
        {Script::Latin, truetype + "dejavu/DejaVuSans.ttf", 0},
        {Script::Hangul, opentype + "noto/NotoSansCJK-Bold.ttc", 1},
        {Script::Hangul, opentype + "noto/NotoSansCJK-Regular.ttc", 1},
        {Script::Hangul, truetype + "noto/NotoSansCJK-Regular.ttc", 1},
        {Script::Japanese, opentype + "noto/NotoSansCJK-Bold.ttc", 0},
        {Script::Japanese, opentype + "noto/NotoSansCJK-Regular.ttc", 0},
        {Script::Japanese, truetype + "noto/NotoSansCJK-Regular.ttc", 0},
        {Script::Japanese, truetype + "droid/DroidSansFallbackFull.ttf", 0},
        // The Simplified Chinese face of the same collections.
        {Script::Chinese, opentype + "noto/NotoSansCJK-Bold.ttc", 2},
        {Script::Chinese, opentype + "noto/NotoSansCJK-Regular.ttc", 2},
        {Script::Chinese, truetype + "noto/NotoSansCJK-Regular.ttc", 2},
        {Script::Arabic, truetype + "noto/NotoSansArabic-Bold.ttf", 0},
        {Script::Arabic, truetype + "noto/NotoNaskhArabic-Bold.ttf", 0},
        {Script::Arabic, truetype + "noto/NotoSansArabic-Regular.ttf", 0},
        {Script::Thai, truetype + "noto/NotoSansThai-Bold.ttf", 0},
        {Script::Thai, truetype + "noto/NotoSansThai-Regular.ttf", 0},
        {Script::Devanagari, truetype + "noto/NotoSansDevanagari-Bold.ttf", 0},
        {Script::Devanagari, truetype + "noto/NotoSansDevanagari-Regular.ttf", 0},
    };
}

// Japanese and Chinese share the Han tag; what tells them apart is the face, not the shaping.
const char* ShapingScript(Script script) {
    switch (script) {
        case Script::Latin: return "Latn";
        case Script::Hangul: return "Hang";
        case Script::Japanese: return "Hani";
        case Script::Chinese: return "Hani";
        case Script::Thai: return "Thai";
        case Script::Devanagari: return "Deva";
        case Script::Arabic: return "Zzzz";
    }
    return "Zzzz";
}

namespace {
const char* ScriptName(Script script) {
    switch (script) {
        case Script::Latin: return "Latin";
        case Script::Hangul: return "Hangul";
        case Script::Japanese: return "Japanese";
        case Script::Arabic: return "Arabic";
        case Script::Thai: return "Thai";
        case Script::Devanagari: return "Devanagari";
        case Script::Chinese: return "Chinese";
    }
    return "?";
}
}  // namespace

// When SDL_ttf does not start, the set simply stays without faces: FaceFor then answers -1 and
// Font answers null.
FontSet::FontSet(std::vector<FontCandidate> candidates) {
    if (TTF_Init() != 0) {
        logging::Error("Render.Fonts > TTF_Init failed: {0}", TTF_GetError());
        return;
    }
    // Tells the destructor that there is a successful TTF_Init to undo.
    ttfStarted = true;
    for (auto& candidate : candidates) {
        std::error_code error;
        // The error_code overload reports a bad path as "not a file" instead of throwing. Absent
        // files are passed over without a log line, as a system need not have every candidate.
        if (!std::filesystem::is_regular_file(candidate.path, error)) continue;
        TTF_Font* probe = TTF_OpenFontIndex(candidate.path.c_str(), 16, candidate.faceIndex);
        if (probe == nullptr) {
            logging::Warning("Render.Fonts > cannot open {0}: {1}", candidate.path, TTF_GetError());
            continue;
        }
        // The candidate is moved only here, after its path has served for opening and for the
        // warning.
        faces.push_back({std::move(candidate), probe});
    }
    for (Script script : {Script::Latin, Script::Hangul, Script::Japanese, Script::Arabic, Script::Thai,
                          Script::Devanagari, Script::Chinese}) {
        bool found = std::any_of(faces.begin(), faces.end(),
                                 [script](const Face& face) { return face.candidate.script == script; });
        if (!found) logging::Warning("Render.Fonts > no font for {0} text; other fonts stand in", ScriptName(script));
    }
}

// The fonts must be closed before TTF_Quit, which frees the library they depend on.
FontSet::~FontSet() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    for (auto& face : faces) TTF_CloseFont(face.probe);
    if (ttfStarted) TTF_Quit();
}

// A face number out of range answers false, so FaceFor can pass its default of -1 straight in.
bool FontSet::HasGlyph(int face, char32_t codePoint) const {
    if (face < 0 || face >= FaceCount()) return false;
    return TTF_GlyphIsProvided32(faces[face].probe, codePoint) != 0;
}

// The choice is stored even when there are no Chinese faces, but the answer is then false, because
// FaceFor picks the same faces either way.
bool FontSet::PreferChineseHan(bool chinese) {
    if (chinese == chineseHan) return false;
    chineseHan = chinese;
    return std::any_of(faces.begin(), faces.end(),
                       [](const Face& face) { return face.candidate.script == Script::Chinese; });
}

// Searches in three rounds: the preferred face, the faces of the code point's script, then all
// faces in list order.
int FontSet::FaceFor(char32_t codePoint, int preferred) const {
    if (faces.empty()) return -1;
    // Comes before any look at the script, so a Han character within Hangul text stays in the
    // Hangul face if that has the glyph.
    if (HasGlyph(preferred, codePoint)) return preferred;
    Script script = ScriptOf(codePoint);
    std::vector<Script> scripts{script};
    // Makes the list Chinese, Japanese or Japanese, Chinese. The second script is still tried
    // before the unrelated faces.
    if (script == Script::Japanese) scripts.insert(chineseHan ? scripts.begin() : scripts.end(), Script::Chinese);
    for (Script wanted : scripts) {
        for (int index = 0; index < FaceCount(); ++index) {
            if (faces[index].candidate.script == wanted && HasGlyph(index, codePoint)) return index;
        }
    }
    for (int index = 0; index < FaceCount(); ++index) {
        if (HasGlyph(index, codePoint)) return index;
    }
    return 0;  // draws the missing-glyph box of the first face
}

// Throws std::out_of_range for a number outside the list, including the -1 that FaceFor gives
// without fonts.
Script FontSet::FaceScript(int face) const { return faces.at(face).candidate.script; }

int FontSet::ReferenceFace() const {
    for (int index = 0; index < FaceCount(); ++index) {
        if (faces[index].candidate.script == Script::Latin) return index;
    }
    return faces.empty() ? -1 : 0;
}

const std::string& FontSet::FacePath(int face) const { return faces.at(face).candidate.path; }

// The set owns the returned font and closes it in its destructor, so callers must neither close it
// nor keep it longer than the set.
TTF_Font* FontSet::Font(int face, int size, int outline) {
    if (face < 0 || face >= FaceCount() || size <= 0) return nullptr;
    // Clamping comes before the key is built, so requests for sizes 300 and 256 share one font.
    size = std::min(size, 256);
    outline = std::clamp(outline, 0, 16);
    auto key = std::make_tuple(face, size, outline);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    const FontCandidate& candidate = faces[face].candidate;
    // A separate font is opened because outline and script are settings of the font itself. A
    // failure is not stored, so the next request tries again.
    TTF_Font* font = TTF_OpenFontIndex(candidate.path.c_str(), size, candidate.faceIndex);
    if (font == nullptr) {
        logging::Warning("Render.Fonts > cannot open {0} at size {1}: {2}", candidate.path, size, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    // Without its script the shaper would leave Thai marks unstacked and Devanagari letters unjoined.
    if (TTF_SetFontScriptName(font, ShapingScript(candidate.script)) != 0 && !shapingChecked) {
        logging::Warning("Render.Fonts > this SDL_ttf shapes no text: Thai and Devanagari are drawn unjoined");
    }
    // The first font opened settles the question, so the warning appears at most once.
    shapingChecked = true;
    fonts.emplace(key, font);
    return font;
}

}  // namespace render
