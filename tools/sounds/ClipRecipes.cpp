#include "tools/sounds/ClipRecipes.h"

#include <array>
#include <initializer_list>

#include "tools/sounds/SoundSynthesizer.h"

namespace sounds {
namespace {

// Notes of the equal-tempered scale, A4 = 440 Hz.
constexpr double C4 = 261.63, E4 = 329.63, G4 = 392.00, A4 = 440.00;
constexpr double C5 = 523.25, E5 = 659.25, G5 = 783.99, A5 = 880.00, B5 = 987.77;
constexpr double C6 = 1046.50, E6 = 1318.51, G6 = 1567.98, C7 = 2093.00;

Voice Note(Wave wave, double start, double length, double pitch, double decay, double level = 1.0) {
    Voice voice;
    voice.wave = wave;
    voice.start = start;
    voice.length = length;
    voice.pitchFrom = pitch;
    voice.pitchTo = pitch;
    voice.decay = decay;
    voice.level = level;
    return voice;
}

Voice Glide(Wave wave, double start, double length, double from, double to, double decay, double level = 1.0) {
    Voice voice = Note(wave, start, length, from, decay, level);
    voice.pitchTo = to;
    return voice;
}

// A bell-like note: the tone with a quieter octave above, for chimes.
void Chime(SoundSynthesizer& synth, double start, double length, double pitch, double decay, double level = 1.0) {
    synth.Add(Note(Wave::Sine, start, length, pitch, decay, level));
    synth.Add(Note(Wave::Sine, start, length * 0.6, pitch * 2.0, decay * 1.8, level * 0.3));
}

std::vector<std::int16_t> Clear() {
    // A bright rising arpeggio that settles on a held chord.
    SoundSynthesizer synth;
    double start = 0.0;
    for (double pitch : {C5, E5, G5, C6}) {
        Chime(synth, start, 0.5, pitch, 5.0, 0.8);
        start += 0.11;
    }
    for (double pitch : {C5, E5, G5, C6}) {
        Chime(synth, 0.46, 0.9, pitch, 3.0, 0.5);
    }
    return synth.Render();
}

std::vector<std::int16_t> Lose() {
    // Three falling notes with a slow wobble: gentle, not harsh.
    SoundSynthesizer synth;
    double start = 0.0;
    for (double pitch : {G4, E4, C4}) {
        Voice voice = Note(Wave::Triangle, start, start < 0.5 ? 0.3 : 0.7, pitch, 3.5);
        voice.vibratoDepth = 0.012;
        voice.vibratoRate = 5.0;
        synth.Add(voice);
        start += 0.24;
    }
    return synth.Render(0.6);
}

std::vector<std::int16_t> BallCollect() {
    SoundSynthesizer synth;
    synth.Add(Glide(Wave::Sine, 0.0, 0.16, 600.0, 1800.0, 12.0));
    synth.Add(Glide(Wave::Sine, 0.0, 0.12, 1200.0, 3600.0, 18.0, 0.25));
    return synth.Render();
}

std::vector<std::int16_t> BrickMissilePlus() {
    // A soft whoosh rising into a ping.
    SoundSynthesizer synth;
    synth.Add(Glide(Wave::Noise, 0.0, 0.3, 400.0, 3000.0, 4.0, 0.8));
    synth.Add(Glide(Wave::Sine, 0.0, 0.3, 220.0, 1320.0, 5.0, 0.6));
    Chime(synth, 0.22, 0.2, E6, 14.0, 0.5);
    return synth.Render();
}

std::vector<std::int16_t> RovivoTurn() {
    // A quick swirl of two alternating tones.
    SoundSynthesizer synth;
    double start = 0.0;
    for (double pitch : {A5, E6, A5, E6}) {
        synth.Add(Note(Wave::Triangle, start, 0.07, pitch, 20.0, 0.8));
        start += 0.05;
    }
    return synth.Render(0.6);
}

std::vector<std::int16_t> ButtonCancel() {
    SoundSynthesizer synth;
    synth.Add(Glide(Wave::Sine, 0.0, 0.09, E5, A4, 25.0));
    return synth.Render();
}

std::vector<std::int16_t> ButtonNormal() {
    SoundSynthesizer synth;
    synth.Add(Note(Wave::Sine, 0.0, 0.06, A5, 40.0));
    synth.Add(Note(Wave::Sine, 0.0, 0.04, A5 * 2.0, 60.0, 0.2));
    return synth.Render();
}

std::vector<std::int16_t> Popup() {
    // A round pop: a fast upward glide that dies away.
    SoundSynthesizer synth;
    synth.Add(Glide(Wave::Sine, 0.0, 0.12, 280.0, 900.0, 22.0));
    return synth.Render();
}

std::vector<std::int16_t> Reward() {
    SoundSynthesizer synth;
    double start = 0.0;
    for (double pitch : {C6, E6, G6, C7}) {
        Chime(synth, start, 0.45, pitch, 7.0, 0.7);
        start += 0.08;
    }
    return synth.Render();
}

std::vector<std::int16_t> Warning() {
    // Two soft beeps, low enough not to be shrill when they repeat.
    SoundSynthesizer synth;
    synth.Add(Note(Wave::SoftSquare, 0.0, 0.15, A4, 4.0, 0.7));
    synth.Add(Note(Wave::SoftSquare, 0.22, 0.15, A4, 4.0, 0.7));
    return synth.Render(0.55);
}

std::vector<std::int16_t> ShopBallSell() {
    // A coin: two quick notes, the second held.
    SoundSynthesizer synth;
    synth.Add(Note(Wave::SoftSquare, 0.0, 0.08, B5, 6.0, 0.6));
    synth.Add(Note(Wave::SoftSquare, 0.07, 0.3, E6, 9.0, 0.6));
    return synth.Render(0.55);
}

std::vector<std::int16_t> BrickHit() {
    // A soft thud: a falling low sine with a breath of dark noise. Short, since hits come fast.
    SoundSynthesizer synth(7);
    Voice body = Glide(Wave::Sine, 0.0, 0.09, 170.0, 70.0, 30.0);
    body.attack = 0.002;
    synth.Add(body);
    Voice knock = Note(Wave::Noise, 0.0, 0.03, 900.0, 90.0, 0.5);
    knock.attack = 0.001;
    synth.Add(knock);
    return synth.Render(0.65);
}

std::vector<std::int16_t> ItemLine() {
    // A zap sweeping down across the board.
    SoundSynthesizer synth;
    synth.Add(Glide(Wave::Triangle, 0.0, 0.16, 1600.0, 320.0, 10.0));
    synth.Add(Glide(Wave::Sine, 0.0, 0.16, 2400.0, 480.0, 14.0, 0.3));
    return synth.Render(0.6);
}

constexpr std::array recipes{
    ClipRecipe{"clear", Clear},
    ClipRecipe{"lose", Lose},
    ClipRecipe{"sound_ball_collect", BallCollect},
    ClipRecipe{"sound_brick_missileplus", BrickMissilePlus},
    ClipRecipe{"sound_rovivo_turn", RovivoTurn},
    ClipRecipe{"sound_btn_cancel", ButtonCancel},
    ClipRecipe{"sound_btn_nomal", ButtonNormal},
    ClipRecipe{"sound_popup", Popup},
    ClipRecipe{"sound_reward", Reward},
    ClipRecipe{"sound_warning", Warning},
    ClipRecipe{"sound_shop_ball_sell", ShopBallSell},
    ClipRecipe{"sound_brick_hit", BrickHit},
    ClipRecipe{"sound_Item_xy", ItemLine},
};

}  // namespace

std::span<const ClipRecipe> ClipRecipes() { return recipes; }

}  // namespace sounds
