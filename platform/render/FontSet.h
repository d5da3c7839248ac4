#pragma once
// The fonts text is drawn with: one face list per script (Latin, Hangul, Japanese, Simplified
// Chinese, Arabic, Thai, Devanagari), found at run time among the system's font files. Each code
// point is drawn with the first face of its script that has the glyph, then with any face that has
// it; a script with no face found falls back to the others with one log line. Han characters take
// the Japanese faces unless Chinese ones are asked for (the same code points are drawn differently
// in the two). Opened fonts are kept by (face, size, outline).

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace render {

enum class Script { Latin, Hangul, Japanese, Arabic, Thai, Devanagari, Chinese };

// The script a code point belongs to; punctuation, digits and spaces count as Latin, Han and kana
// as Japanese.
Script ScriptOf(char32_t codePoint);
// True for code points that read with any script (spaces, digits, ASCII punctuation): they keep
// the face of the text around them.
bool IsNeutral(char32_t codePoint);

struct FontCandidate {
    Script script;
    std::string path;
    int faceIndex = 0;  // the face inside a collection (.ttc)
};

// The ISO 15924 tag a face's text is shaped under ("Thai", "Deva", ...), or "Zzzz" to leave the
// shaping to the font's defaults (Arabic arrives already shaped, as presentation forms).
const char* ShapingScript(Script script);

// The font files this game looks for, best first per script (Debian's DejaVu and Noto packages).
std::vector<FontCandidate> DefaultFontCandidates();

class FontSet {
public:
    // Opens the candidates that exist; logs a line for each script left without a face of its own.
    explicit FontSet(std::vector<FontCandidate> candidates = DefaultFontCandidates());
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool HasAnyFace() const { return !faces.empty(); }
    int FaceCount() const { return static_cast<int>(faces.size()); }
    // The face that draws `codePoint`, preferring `preferred` when it has the glyph; -1 without fonts.
    int FaceFor(char32_t codePoint, int preferred = -1) const;
    bool HasGlyph(int face, char32_t codePoint) const;
    // Han, kana and CJK punctuation from the Simplified Chinese faces (true) or the Japanese ones.
    // True when that changed what FaceFor answers.
    bool PreferChineseHan(bool chinese);
    bool PrefersChineseHan() const { return chineseHan; }
    Script FaceScript(int face) const;
    // The face whose line height every line takes: the first Latin one (else the first).
    int ReferenceFace() const;
    const std::string& FacePath(int face) const;

    // The font of `face` at `size` pixels with an outline of `outline` pixels, shaping its text
    // under its script, or null.
    TTF_Font* Font(int face, int size, int outline);

private:
    struct Face {
        FontCandidate candidate;
        TTF_Font* probe = nullptr;  // a small instance used only for glyph questions
    };
    std::vector<Face> faces;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
    bool ttfStarted = false;
    bool shapingChecked = false;
    bool chineseHan = false;
};

}  // namespace render
