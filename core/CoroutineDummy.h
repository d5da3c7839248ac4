#pragma once
// An empty kept host for routines that must outlive the scene that starts them.

#include "core/Singleton.h"

class CoroutineDummy : public Singleton<CoroutineDummy> {
public:
    void OnCreate() override;
};
