#pragma once
// A tiny synthesiser for the game's effect clips: oscillators with pitch glides, a seeded noise
// source, and attack/decay envelopes, mixed into one mono buffer. Same recipe, same samples.

#include <cstdint>
#include <vector>

namespace sounds {

enum class Wave { Sine, Triangle, SoftSquare, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    double start = 0.0;     // seconds into the clip
    double length = 0.1;    // seconds
    double pitchFrom = 440.0;  // Hz at the start of the voice
    double pitchTo = 440.0;    // Hz at its end (exponential glide)
    double attack = 0.005;  // seconds to full level
    double decay = 8.0;     // exponential decay rate per second after the attack
    double level = 1.0;
    double vibratoDepth = 0.0;  // fraction of the pitch
    double vibratoRate = 0.0;   // Hz
};

class SoundSynthesizer {
public:
    static constexpr int sampleRate = 22050;

    explicit SoundSynthesizer(std::uint32_t noiseSeed = 1) : noiseState(noiseSeed) {}

    void Add(const Voice& voice);
    // The mix scaled so that its loudest sample sits at `peak` of full scale, as 16-bit samples.
    std::vector<std::int16_t> Render(double peak = 0.7) const;

private:
    double NextNoise();

    std::vector<double> mix;
    std::uint32_t noiseState;
};

}  // namespace sounds
