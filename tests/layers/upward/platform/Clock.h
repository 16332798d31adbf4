/*
 * Declares an empty type that the neighbouring layer headers include.
 */
#pragma once

struct Clock {};
