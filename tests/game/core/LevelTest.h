#pragma once

// The level fixture is shared by the tests of every folder.
#include "support/LevelTest.h"
