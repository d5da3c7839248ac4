#pragma once
// The generator's random numbers: R(a, b) whole numbers with a <= v < b (a when b <= a) and
// Rf(a, b) reals with a <= v <= b. Seeded for stages that must come out the same on every run,
// scripted for tests that pin exact cells.

#include <cstdint>
#include <deque>

#include "platform/engine/RandomSource.h"

class EditorRandom {
public:
    virtual ~EditorRandom() = default;
    virtual int R(int a, int b) = 0;
    virtual float Rf(float a, float b) = 0;
};

class SeededEditorRandom : public EditorRandom {
public:
    explicit SeededEditorRandom(std::uint64_t seed) : source(seed) {}
    int R(int a, int b) override { return source.R(a, b); }
    float Rf(float a, float b) override { return source.Rf(a, b); }

private:
    engine::RandomSource source;
};

// Hands out the queued values in order, each clamped into its range (a when the range is empty);
// once the queue is empty every draw gives the lower bound.
class ScriptedEditorRandom : public EditorRandom {
public:
    ScriptedEditorRandom() = default;
    ScriptedEditorRandom(std::initializer_list<double> values) : queue(values) {}
    void Push(double value) { queue.push_back(value); }
    int R(int a, int b) override;
    float Rf(float a, float b) override;
    std::size_t Remaining() const { return queue.size(); }

private:
    double Next(double fallback);
    std::deque<double> queue;
};
