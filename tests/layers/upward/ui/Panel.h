/*
 * Declares an empty type whose header includes Clock and Profile.
 */
#pragma once

#include "platform/Clock.h"
#include "player/Profile.h"

struct Panel {};
