#include "host/qt/qt_backend.h"
