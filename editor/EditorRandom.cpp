/*
 * Plays back queued numbers as draws, fitted to the range asked for.
 */
#include "editor/EditorRandom.h"

#include <algorithm>
#include <cmath>

double ScriptedEditorRandom::Next(double fallback) {
    if (queue.empty()) return fallback;
    double value = queue.front();
    queue.pop_front();
    return value;
}

int ScriptedEditorRandom::R(int a, int b) {
    // Drawn before the range test, so an empty range still uses up a queued value.
    const double value = Next(a);
    if (b <= a) return a;
    // For R(1, 5) a queued 7.9 becomes 7, then 4.
    return static_cast<int>(std::clamp(std::floor(value), static_cast<double>(a), static_cast<double>(b - 1)));
}

float ScriptedEditorRandom::Rf(float a, float b) {
    const double value = Next(std::min(a, b));
    return static_cast<float>(std::clamp(value, static_cast<double>(std::min(a, b)), static_cast<double>(std::max(a, b))));
}
