// The pictures of the small dialogs: about, keyboard, operating hints, the
// end of a series, the rooms' intro and the strength comparison. Each is
// painted at the pixel size of the dialog item that shows it.
#pragma once

#include <QImage>

namespace dialog_pictures {

QImage About();             // program bitmap 100
QImage Keyboard();          // program bitmap 3006
QImage OperatingHints();    // program bitmap 3014
QImage SeriesEnd();         // program bitmap 3030
QImage Intro();             // program bitmap 11419
QImage StrengthLevel(int level);  // library pictures 1450 + level, level 0..2

}  // namespace dialog_pictures
