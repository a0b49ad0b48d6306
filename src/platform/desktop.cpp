/*
 * Hands out the desktop that was set, or a shared recording one otherwise.
 */
#include "platform/desktop.h"

namespace {
RecordingDesktop& Fallback() {
  static RecordingDesktop d;
  return d;
}
Desktop* g_desktop = nullptr;
}  // namespace

Desktop& GetDesktop() { return g_desktop ? *g_desktop : Fallback(); }
// The pointer is not owned; null brings back the fallback.
void SetDesktop(Desktop* d) { g_desktop = d; }
