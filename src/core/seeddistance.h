#pragma once
// How many steps of the handheld games' generator lead from one seed to
// another, found by arithmetic instead of by stepping.
#include <cstdint>

// The n in 0 .. 2^32 - 1 with JumpAhead(from, n) == to. The generator runs
// through every 32-bit seed once per period, so n always exists and is unique.
// Two table reads and a few multiplications (the tables, 640 KB, are made on
// first use).
uint32_t SeedDistance(uint32_t from, uint32_t to);
// The same bit by bit: the low k bits of the seed repeat every 2^k steps, so
// a jump of 2^k steps leaves them alone and flips bit k; going up from bit 0,
// the jump is taken when bit k still differs (32 rounds, no tables).
uint32_t SeedDistanceByBits(uint32_t from, uint32_t to);
// The same by stepping one seed at a time (reference; up to 2^32 steps).
uint32_t SeedDistanceByStepping(uint32_t from, uint32_t to);
