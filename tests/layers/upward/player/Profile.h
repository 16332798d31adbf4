/*
 * Declares an empty type whose header includes Clock and Panel.
 */
#pragma once

#include "platform/Clock.h"
#include "ui/Panel.h"

struct Profile {};
