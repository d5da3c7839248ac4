/*
 * Finds line and grapheme cluster boundaries with ICU. ICU counts in UTF-16 units while callers
 * count code points, so FindBreakPoints converts the paragraph and keeps a table from each unit
 * back to its code point. MarkBoundaries then walks an iterator over the text and translates its
 * positions through that table.
 */
#include "platform/text/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/log/Log.h"

namespace text {
namespace {

// The iterators are costly to make: one of each kind per thread, reused.
icu::BreakIterator* SharedIterator(bool lines) {
    thread_local std::unique_ptr<icu::BreakIterator> lineIterator;
    thread_local std::unique_ptr<icu::BreakIterator> clusterIterator;
    std::unique_ptr<icu::BreakIterator>& held = lines ? lineIterator : clusterIterator;
    if (!held) {
        UErrorCode status = U_ZERO_ERROR;
        held.reset(lines ? icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status)
                         : icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            logging::Error("Text.LineBreaks > cannot start the {0} breaker: {1}", lines ? "line" : "cluster",
                           u_errorName(status));
            // Left null after a failure, so the next call on this thread tries again.
            held.reset();
        }
    }
    return held.get();
}

// Marks in `marks` the code points at which `iterator` puts a boundary of `utf16`.
void MarkBoundaries(icu::BreakIterator* iterator, const icu::UnicodeString& utf16,
                    const std::vector<std::size_t>& codePointAt, std::vector<bool>& marks) {
    // The reused iterator keeps a reference to this string, so it must get the new text before it
    // is moved.
    iterator->setText(utf16);
    for (int32_t at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        // The start and the end count as boundaries too; the end has no entry in `codePointAt`.
        if (at > 0 && at < utf16.length()) marks[codePointAt[static_cast<std::size_t>(at)]] = true;
    }
}

}  // namespace

BreakPoints FindBreakPoints(std::u32string_view paragraph) {
    BreakPoints points;
    points.lineBreakBefore.assign(paragraph.size(), false);
    points.clusterStart.assign(paragraph.size(), true);
    if (paragraph.empty()) return points;

    icu::UnicodeString utf16;
    std::vector<std::size_t> codePointAt;  // by UTF-16 unit
    for (std::size_t index = 0; index < paragraph.size(); ++index) {
        utf16.append(static_cast<UChar32>(paragraph[index]));
        // Gives each unit just added the current index: a letter, an emoji outside the BMP and a
        // letter yield 0, 1, 1, 2, so a boundary at unit 3 means code point 2.
        codePointAt.resize(static_cast<std::size_t>(utf16.length()), index);
    }

    if (icu::BreakIterator* lines = SharedIterator(true)) {
        MarkBoundaries(lines, utf16, codePointAt, points.lineBreakBefore);
    }
    if (icu::BreakIterator* clusters = SharedIterator(false)) {
        // Without an iterator the earlier all-true marks stay, and each code point counts as its
        // own cluster.
        points.clusterStart.assign(paragraph.size(), false);
        points.clusterStart[0] = true;
        MarkBoundaries(clusters, utf16, codePointAt, points.clusterStart);
    }
    return points;
}

}  // namespace text
