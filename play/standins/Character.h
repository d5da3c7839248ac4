#pragma once
// The launcher figure has landed; kept so that older includes still find it.

#include "ball/Character.h"
