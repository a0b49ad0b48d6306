#pragma once
// The fixed-encounter searcher with its IV sets solved in batches (as
// SearchStatic runs) or one at a time (the plain path), so that the
// benchmarks and tests can hold the two side by side. Both find the same
// rows in the same order.
#include "fixed/fixed.h"

StaticOutcome SearchStaticBy(const StaticSearchRequest& r, const StaticRowsSink& onRows, bool batchedRecovery);
