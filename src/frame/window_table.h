// Closing, laying out and refreshing the program's child windows, and
// applying a confirmed change of the settings to them.
#pragma once

#include "host/types.h"

namespace frame {

// 2 x the dialog-frame width, plus 2 x the vertical scroll-bar width with
// the flag.
int DialogFrameWidth(bool withScrollBar);
// 2 x the dialog-frame height + the caption, + the menu with the menu
// flag, + a horizontal scroll bar with the scroll-bar flag.
int DialogFrameHeight(bool withScrollBar, bool withMenu);

// Refused (false) while a voice plays or a Delay runs. The table window
// first offers to save a changed game (Cancel or a failed save: false) and
// takes every other child window with it.
bool CloseChildWindow(host::WindowId window, int flag);
// With all, or when the table window is active: every child window;
// otherwise only the active child window.
bool CloseAllWindows(bool all);
void CloseOpenCardsWindows();
void CloseInfoWindows();
// Closes the windows of slots 1..15 (the table then leaves for the
// reception).
void GoToReception();

// Sizes the table and the card windows to their views' content after a
// change of the display settings.
void RelayoutWindows(bool smallChanged, bool bigChanged, bool sizeChanged);
// After a confirmed settings dialog; answers the result of writing the
// settings file.
bool ApplySettingsChange(bool sizeChanged, bool smallChanged, bool bigChanged, bool modeChanged);
// While the competition runs the tables: refreshes the score windows.
void RefreshScoreWindows(bool withTables);

}  // namespace frame
