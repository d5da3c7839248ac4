/*
 * Keeps its own object across scene loads from its creation on.
 */
#include "core/CoroutineDummy.h"

void CoroutineDummy::OnCreate() { engine::KeepAcrossScenes(GetObject()); }
