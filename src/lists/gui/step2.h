#pragma once
// STEP-2 of the "list" page: the frame lists with their filter and start
// position.
#include "lists/listforms.h"

// Writes the frame lists from ListSeed, opens the filter file and writes the
// uncorrected list.
void Button16Click();
// The texts, the selection and the check state of STEP-2's controls.
FrameListForm ReadFrameListControls();
