#pragma once
// A preference store that ends its process (SIGKILL) right after a chosen write has landed, so a
// test can stop a purchase at each state it leaves on the device. Every other call goes to the
// real store underneath.

#include <signal.h>

#include "platform/prefs/PreferenceStore.h"

namespace purchaseflows {

// Counts the writes that last (the game's and the phone store's) once armed, and kills the
// process after write number `killAfter` (none when 0).
struct KillSwitch {
    void Wrote() {
        if (!armed) return;
        ++writes;
        if (writes == killAfter) raise(SIGKILL);
    }

    bool armed = false;
    int killAfter = 0;
    int writes = 0;
};

class KillingPreferenceStore : public prefs::PreferenceStore {
public:
    KillingPreferenceStore(prefs::PreferenceStore& inner, KillSwitch& killSwitch) : inner(inner), killSwitch(killSwitch) {}

    int GetInt(std::string_view key, int fallback) const override { return inner.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override { return inner.GetFloat(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner.GetString(key, fallback);
    }
    prefs::Bytes GetBytes(std::string_view key, const prefs::Bytes& fallback) const override {
        return inner.GetBytes(key, fallback);
    }
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback) const override {
        return inner.GetInt64(key, fallback);
    }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }

    bool SetInt(std::string_view key, int value) override { return Wrote(inner.SetInt(key, value)); }
    bool SetFloat(std::string_view key, float value) override { return Wrote(inner.SetFloat(key, value)); }
    bool SetString(std::string_view key, std::string_view value) override {
        return Wrote(inner.SetString(key, value));
    }
    bool SetBytes(std::string_view key, const prefs::Bytes& value) override {
        return Wrote(inner.SetBytes(key, value));
    }
    bool SetInt64(std::string_view key, std::int64_t value) override { return Wrote(inner.SetInt64(key, value)); }
    bool DeleteKey(std::string_view key) override { return Wrote(inner.DeleteKey(key)); }
    // A group's writes land when it ends: a kill inside the group leaves none of them, a kill right
    // after its end leaves them all.
    void BeginGroup() override { inner.BeginGroup(); }
    bool EndGroup() override { return Wrote(inner.EndGroup()); }

private:
    bool Wrote(bool stored) {
        killSwitch.Wrote();
        return stored;
    }

    prefs::PreferenceStore& inner;
    KillSwitch& killSwitch;
};

}  // namespace purchaseflows
