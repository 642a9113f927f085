// The Qt Widgets backend: a top-level widget per top-level window showing
// its backing image, native controls mirroring the dialog items, a
// QMenuBar, QMessageBox, QFileDialog and Qt Multimedia for waves and
// movies. Getting a message waits on Qt's event loop.
#pragma once

#include <QWidget>

#include "host/backend.h"

namespace host::qt {

// Starts the host with the Qt backend; creates the QApplication when
// there is none (argc and argv must outlive it).
void Start(int& argc, char** argv);
// The widget that shows a window or item (nullptr when none).
QWidget* WidgetFor(WindowId window);
// Processes Qt's pending events (paints the widgets) without taking host
// messages.
void ProcessQtEvents(int milliseconds = 0);

}  // namespace host::qt
