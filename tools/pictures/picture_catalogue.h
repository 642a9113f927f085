// Every picture the generator makes: its id, what it shows and how to paint
// it. The library ids are stored as the resource layer asks for them (the
// picture id + 10000, English variants + 20000).
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace catalogue {

struct Picture {
  int id;             // as stored
  std::string what;   // one line for the list in docs/pictures.md
  std::function<QImage()> paint;
};

std::vector<Picture> LibraryPictures(bool fourPlayers);
std::vector<Picture> ProgramBitmaps();

}  // namespace catalogue
