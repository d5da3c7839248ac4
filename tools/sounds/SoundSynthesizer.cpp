/*
 * Sums voices sample by sample into one buffer of doubles, which grows to the end of the latest
 * voice, and turns it into 16-bit samples only in Render. Voices may therefore overlap and be
 * added in any order of start, and their levels matter only relative to each other, since Render
 * scales the whole mix to its loudest sample. The noise state runs on from voice to voice, so
 * changing the order of noise voices changes the samples.
 */
#include "tools/sounds/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {
namespace {

double Oscillator(Wave wave, double phase) {
    // Phase counts whole turns, not radians; only the fraction matters.
    const double turn = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * turn);
        case Wave::Triangle:
            // Rises from -1 at turn 0 to 1 at 0.5, then falls back to -1.
            return turn < 0.5 ? 4.0 * turn - 1.0 : 3.0 - 4.0 * turn;
        case Wave::SoftSquare: {
            // The first three odd harmonics: a square's colour without its harsh edges.
            const double angle = 2.0 * std::numbers::pi * turn;
            return (std::sin(angle) + std::sin(3.0 * angle) / 3.0 + std::sin(5.0 * angle) / 5.0) * 0.8;
        }
        case Wave::Noise:
            return 0.0;
    }
    return 0.0;
}

}  // namespace

// Gives values from just above -1 to just below 1. The seed must not be zero: shifts and xors keep
// zero at zero, and every call would return -1.
double SoundSynthesizer::NextNoise() {
    // xorshift32: a fixed sequence for a fixed seed.
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return double(noiseState) / 2147483648.0 - 1.0;
}

void SoundSynthesizer::Add(const Voice& voice) {
    // Start and length must not be negative, as the cast to an unsigned size would wrap.
    const auto first = std::size_t(std::lround(voice.start * sampleRate));
    const auto count = std::size_t(std::lround(voice.length * sampleRate));
    if (mix.size() < first + count) {
        mix.resize(first + count, 0.0);
    }
    // Short fades at both ends so that no voice clicks.
    const double edge = 0.004;
    double phase = 0.0;
    double smoothedNoise = 0.0;
    for (std::size_t index = 0; index < count; ++index) {
        const double time = double(index) / sampleRate;
        const double progress = voice.length > 0.0 ? time / voice.length : 0.0;
        // Equal times give equal pitch ratios: 600 to 1800 Hz passes about 1039 Hz halfway. Both
        // pitches must be above zero.
        double pitch = voice.pitchFrom * std::pow(voice.pitchTo / voice.pitchFrom, progress);
        pitch *= 1.0 + voice.vibratoDepth * std::sin(2.0 * std::numbers::pi * voice.vibratoRate * time);
        // Adding up small steps keeps the wave continuous while the pitch moves; pitch times time
        // would jump.
        phase += pitch / sampleRate;

        double envelope = time < voice.attack ? time / voice.attack : std::exp(-voice.decay * (time - voice.attack));
        envelope *= std::min(1.0, (voice.length - time) / edge);
        // With an attack the ramp already starts at zero; without one the voice would begin at
        // full level.
        if (voice.attack <= 0.0) {
            envelope *= std::min(1.0, time / edge);
        }

        double sample;
        if (voice.wave == Wave::Noise) {
            // One-pole low-pass whose corner follows the pitch: a soft, dark noise.
            const double smoothing = std::min(1.0, 2.0 * std::numbers::pi * pitch / sampleRate);
            smoothedNoise += smoothing * (NextNoise() - smoothedNoise);
            sample = smoothedNoise;
        } else {
            sample = Oscillator(voice.wave, phase);
        }
        mix[first + index] += voice.level * envelope * sample;
    }
}

std::vector<std::int16_t> SoundSynthesizer::Render(double peak) const {
    double loudest = 0.0;
    for (double sample : mix) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent mix gets scale 0 instead of a division by zero.
    const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (double sample : mix) {
        samples.push_back(std::int16_t(std::clamp(std::lround(sample * scale), -32767L, 32767L)));
    }
    return samples;
}

}  // namespace sounds
