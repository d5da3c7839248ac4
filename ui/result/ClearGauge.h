#pragma once
// The result screen's two gauges: the star bank (15 stars pay a reward) and the mode gauge of the
// hundred-ball and classic games (30 stars). Both grow from 0 to kGaugeFullWidth design units.

inline constexpr int kGaugeFullWidth = 506;

// The width that shows `count` stars of a gauge of `size`, truncated as the float product gives it;
// 0 means the gauge sprite is hidden.
int GaugeWidth(int count, int size);

// The mode gauge's run over `addedStars` (> 0) stars: its width `seconds` after it started, going
// from `startWidth` to `endWidth`. A run lasts addedStars / 4 s up to 4 stars; longer runs speed up
// (0.78 s for 5 stars, 1.74 s for 30).
int ModeGaugeRunWidth(float seconds, int addedStars, int startWidth, int endWidth);
