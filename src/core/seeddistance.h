#pragma once
// How many steps of the handheld games' generator lead from one seed to
// another, found bit by bit in 32 rounds instead of by stepping.
#include <cstdint>

// The n in 0 .. 2^32 - 1 with JumpAhead(from, n) == to. The generator runs
// through every 32-bit seed once per period, so n always exists and is unique.
uint32_t SeedDistance(uint32_t from, uint32_t to);
// The same by stepping one seed at a time (reference; up to 2^32 steps).
uint32_t SeedDistanceByStepping(uint32_t from, uint32_t to);
