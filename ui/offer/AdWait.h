#pragma once
// AdWait: a wait on an ad, counted up from its start in the seconds it is given. It is due once
// more than its limit has passed, and then ends by itself. The continue offer reads a closed ad's
// reward a moment after the close (the reward flag comes with it or just after), and stops
// waiting for an ad that never answers.

class AdWait {
public:
    explicit AdWait(float limit) : limit(limit) {}

    void Start() {
        running = true;
        elapsed = 0.0f;
    }
    void Stop() { running = false; }
    bool IsRunning() const { return running; }
    float Elapsed() const { return elapsed; }

    // Adds `seconds` while running; true once, when the limit is passed.
    bool Advance(float seconds) {
        if (!running) return false;
        elapsed += seconds;
        if (elapsed <= limit) return false;
        running = false;
        return true;
    }

private:
    float limit;
    bool running = false;
    float elapsed = 0.0f;
};
