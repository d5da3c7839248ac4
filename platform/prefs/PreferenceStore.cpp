/*
 * Holds one program-wide pointer to the installed store; while it is null, Current gives a
 * built-in memory store, which keeps its values between swaps.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/MemoryPreferenceStore.h"

namespace prefs {
namespace {
PreferenceStore*& Installed() {
    static PreferenceStore* store = nullptr;
    return store;
}
}  // namespace

PreferenceStore& Current() {
    static MemoryPreferenceStore builtIn;
    PreferenceStore* store = Installed();
    return store ? *store : builtIn;
}

void SetCurrent(PreferenceStore* store) { Installed() = store; }

}  // namespace prefs
