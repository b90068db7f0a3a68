#pragma once

#include "platform/ScreenMetrics.h"

class MainFrm;

// Start-up: the display checks and the choice of layout.
namespace UserFormValue {

// 1 while the full layout is shown, 2 for the compact one; 0 before Main.
extern unsigned char MainFormType;

extern const char* const DpiMessage;
extern const char* const ResolutionMessage;

// Checks the display, then shows the layout that fits it. Returns the shown
// window, or nullptr when a check failed and the program was ended.
MainFrm* Main(const ScreenMetrics& screen);

}  // namespace UserFormValue
