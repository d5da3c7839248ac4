#pragma once
// A stage the editor may load or save: a stage number 1..maximum (12000 unless the settings say
// otherwise) or one of the ten hundred-ball maps "ball100_1".."ball100_10". Nothing else that a
// designer types ever reaches a file name or a server request.

#include <optional>
#include <string>
#include <string_view>

#include "editor/board/BoardFamily.h"

class StageId {
public:
    static constexpr int kDefaultMaximum = 12000;
    static constexpr int kHundredBallMaps = 10;

    // Surrounding blanks are trimmed; a number must be plain decimal (no sign, no leading zero).
    static std::optional<StageId> Parse(std::string_view typed, int maximum = kDefaultMaximum);
    static StageId Stage(int number);        // number >= 1, unchecked
    static StageId HundredBall(int index);   // 1..10, unchecked

    bool IsHundredBall() const { return hundredBall; }
    int Number() const { return number; }   // the stage number, or the map's index 1..10
    std::string Name() const;               // "150", "ball100_3"
    std::string FileName() const { return Name() + ".txt"; }
    // Odd stages are played on the 9-column board; even ones and the hundred-ball maps on 11.
    BoardFamily Family() const;

    bool operator==(const StageId&) const = default;

private:
    StageId(int number, bool hundredBall) : number(number), hundredBall(hundredBall) {}
    int number = 1;
    bool hundredBall = false;
};
