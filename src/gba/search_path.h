#pragma once
// The GBA searchers with their IV sets solved in batches (as SearchGbaWild
// and SearchGbaStatic run) or one at a time (the plain path), so that the
// benchmarks and tests can hold the two side by side. Both find the same
// rows in the same order.
#include "gba/gba.h"

GbaOutcome SearchGbaWildBy(const GbaSearchRequest& r, const GbaRowsSink& onRows, bool batchedRecovery);
GbaOutcome SearchGbaStaticBy(const GbaStaticSearchRequest& r, const GbaRowsSink& onRows, bool batchedRecovery);
