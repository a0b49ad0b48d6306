#pragma once
// STEP-2 of the "list" page: the frame lists with their filter and start
// position.

// Writes the frame lists from ListSeed, opens the filter file and writes the
// uncorrected list.
void Button16Click();
// Fills strShinyFilter from the filter group of STEP-2.
void ReadFrameListFilter();
