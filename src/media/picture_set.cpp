/*
 * Keeps the list of card designs and the two kinds of library behind the game's pictures: one deck
 * library per design and one picture library for the table. LoadDeckLibraries reads just a small
 * catalogue from each design file; the pictures are loaded in DeckModule when a design is first
 * selected or asked for. Loaded modules are handed to the resource layer as bare pointers, while
 * this class owns them, so the layer has to be told before a module goes. The design tables share
 * one index, and designCount_ is both their length and the next free slot.
 */
#include "media/picture_set.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "host/text.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/string_list.h"
#include "platform/resources.h"

namespace media {

uint8_t GermanSuitsFlag = 0;

namespace {

constexpr int16_t kMessageList = 1000;
constexpr int16_t kNoDesignMessage = 255;        // 1255
constexpr int16_t kNoPictureLibraryMessage = 261;  // 1261

// "-3", " 12 " and "7" are kinds; anything else gives -1.
int16_t ParseKind(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The whole trimmed text must be a number that fits 16 bits: "3x" stops at the x and "40000" is
  // too large, so both give -1, the same answer as an empty text.
  int value = -1;
  if (text.empty()) return -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < INT16_MIN || value > INT16_MAX) return -1;
  return int16_t(value);
}

}  // namespace

LibraryFolders DefaultLibraryFolders() {
  LibraryFolders f;
  // A variable that is set but empty counts as not set, so the build's folder, if there is one,
  // still applies.
  if (const char* dir = std::getenv("SKAT_DATA_DIR"); dir != nullptr && *dir != '\0') {
    f.installFolder = dir;
  } else {
#ifdef SKAT_BUILD_DATA_DIR
    f.installFolder = SKAT_BUILD_DATA_DIR;
#endif
  }
  // The error code overload keeps a failed lookup from throwing; programFolder then stays empty
  // and the searches skip it.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) f.programFolder = exe.parent_path();
  return f;
}

// ------------------------------------------------------------------ CardDeckSet

bool CardDeckSet::Init(platform::Preferences* settings) {
  settings_ = settings;
  baseDeckFile_.reset();
  for (auto& f : designFiles_) f.reset();
  ClearDesigns();
  // The base class loads no library, hence false; it only puts the tables into their empty state.
  return false;
}

platform::Picture* CardDeckSet::GetPicture(int id) {
  return static_cast<platform::Picture*>(platform::GetResource(platform::kPictType, int16_t(id)));
}

bool CardDeckSet::SelectDesign(int index) {
  // After ClearDesigns the selected index is 0 although no design exists, so code that uses
  // selectedDesign_ must check it against designCount_ as well.
  if (index < 0 || index >= designCount_) return false;
  selectedDesign_ = int16_t(index);
  return true;
}

std::string CardDeckSet::DesignName(int index) const {
  if (index < 0 || index >= designCount_) return {};
  // The field always ends in a zero byte, because AddDesign clears all 34 bytes and copies at most
  // 33.
  return std::string(designNames_[index].data());
}

int16_t CardDeckSet::DesignKind(int index) const {
  if (index < 0 || index >= designCount_) return -1;
  return designKinds_[index];
}

void CardDeckSet::ClearDesigns() {
  designCount_ = 0;
  selectedDesign_ = 0;
  for (auto& n : designNames_) n.fill(0);
  designKinds_.fill(-1);
}

// Does not check for room: the caller must make sure that designCount_ is below kMaxDesigns. Data
// of the same design in other tables has to be stored before this call, since it moves
// designCount_ on.
void CardDeckSet::AddDesign(std::string_view name, int16_t kind) {
  auto& field = designNames_[designCount_];
  field.fill(0);
  const size_t n = std::min(name.size(), size_t(kDesignNameBytes - 1));
  std::copy_n(name.data(), n, field.data());
  designKinds_[designCount_] = kind;
  ++designCount_;
}

bool CardDeckSet::AddScannedDesign(std::shared_ptr<ScannedFile> file, std::string_view name, int16_t kind) {
  if (designCount_ >= kMaxDesigns) return false;
  // Stored at the index the design is about to get, so it must come before AddDesign raises the
  // count.
  designFiles_[designCount_] = std::move(file);
  AddDesign(name, kind);
  return true;
}

// ------------------------------------------------------------------ PictureSetWin

PictureSetWin::PictureSetWin() : folders_(DefaultLibraryFolders()) {}

PictureSetWin::~PictureSetWin() { FreeLibraries(); }

// Names given by SetDesignFileNames replace the string table completely. Otherwise the first empty
// string ends the list: with 2600 and 2601 filled and 2602 empty there are two names, whatever
// follows.
std::vector<std::string> PictureSetWin::DesignFileNames() const {
  if (!fileNames_.empty()) return fileNames_;
  std::vector<std::string> names;
  for (int id = kFirstDesignFileString;; ++id) {
    const std::string_view name = platform::FindStringResource(id);
    if (name.empty()) break;
    names.emplace_back(name);
  }
  return names;
}

void PictureSetWin::Refuse(const std::string& error) const {
  // A file that is there but damaged is refused like a missing one; the
  // reason goes to the log so that it can be put right.
  std::fprintf(stderr, "skat: %s\n", error.c_str());
  refusals_.push_back(error);
}

std::unique_ptr<LibraryModule> PictureSetWin::TryLoad(const std::filesystem::path& folder,
                                                      const std::string& name) const {
  if (folder.empty()) return nullptr;
  const std::filesystem::path path = folder / name;
  std::error_code ec;
  // A missing file is normal and leaves no message; only a file that exists but cannot be loaded
  // is reported. Both give null, so the caller goes on to its next folder.
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::string error;
  std::unique_ptr<LibraryModule> module = LibraryModule::Load(path, &error);
  if (!module) Refuse(error);
  return module;
}

std::vector<std::filesystem::path> PictureSetWin::SearchedFolders(bool programFolderToo) const {
  std::vector<std::filesystem::path> folders;
  if (!folders_.installFolder.empty()) folders.push_back(folders_.installFolder);
  // With both folders the same, the message would otherwise name that folder twice.
  if (programFolderToo && !folders_.programFolder.empty() && folders_.programFolder != folders_.installFolder)
    folders.push_back(folders_.programFolder);
  if (!folders_.cdRoot.empty()) folders.push_back(folders_.cdRoot / "extensin");
  return folders;
}

namespace {

// A stop alert of the message list with a second line that says where the
// program looked (and for what).
void StopAlertSearched(int16_t index, std::string_view what, const std::vector<std::filesystem::path>& folders) {
  std::string text = platform::ComposeAlertText(kMessageList, index, {});
  text += "\nGesucht";
  if (!what.empty()) {
    text += ": ";
    text += what;
  }
  text += folders.empty() ? " (kein Ordner)" : " in ";
  for (size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) text += "; ";
    // The alert text is Windows-1252, while folder names come as UTF-8.
    text += host::Utf8ToCp1252(folders[i].string());
  }
  platform::StopAlertText(text);
}

}  // namespace

// Tries install folder, program folder, then CD, and the first library that loads wins.
// SearchedFolders repeats this order for the alert, so a change here belongs there too.
std::unique_ptr<LibraryModule> PictureSetWin::FindLibrary(const std::string& name, bool programFolderToo) {
  std::unique_ptr<LibraryModule> module = TryLoad(folders_.installFolder, name);
  if (!module && programFolderToo && folders_.programFolder != folders_.installFolder)
    module = TryLoad(folders_.programFolder, name);
  if (!module && !folders_.cdRoot.empty()) module = TryLoad(folders_.cdRoot / "extensin", name);
  return module;
}

// Reads only the three descriptive strings, not the pictures. A damaged file in the install folder
// is noted and the CD copy is tried next. The catalogue is written only on success, together with
// a non-empty path.
std::filesystem::path PictureSetWin::FindDesign(const std::string& name, LibraryCatalogue* catalogue) {
  static constexpr int kDesignStrings[] = {kDesignNameString, kDesignGermanString, kDesignKindString};
  std::filesystem::path folders[2] = {folders_.installFolder, {}};
  if (!folders_.cdRoot.empty()) folders[1] = folders_.cdRoot / "extensin";
  for (const std::filesystem::path& folder : folders) {
    if (folder.empty()) continue;
    const std::filesystem::path path = folder / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    std::string error;
    std::optional<LibraryCatalogue> c = LibraryFile::ReadCatalogue(path, kDesignStrings, &error);
    if (!c) {
      Refuse(error);
      continue;
    }
    *catalogue = std::move(*c);
    return path;
  }
  return {};
}

bool PictureSetWin::LoadDeckLibraries(platform::Preferences* settings) {
  FreeLibraries();
  refusals_.clear();
  // The qualified name matters: a plain Init call would reach the override, which calls this
  // method again without end.
  CardDeckSet::Init(settings);

  for (const std::string& name : DesignFileNames()) {
    if (designCount_ >= kMaxDesigns) break;  // the tables hold 28 designs
    LibraryCatalogue catalogue;
    std::filesystem::path path = FindDesign(name, &catalogue);
    if (path.empty()) continue;  // not installed: skipped without a message
    // The view points into this round's catalogue and dies with it; AddDesign copies the name. A
    // string the library lacks reads as empty, which means no name, kind -1 and no German suits.
    auto text = [&](int id) -> std::string_view {
      auto it = catalogue.strings.find(id);
      return it == catalogue.strings.end() ? std::string_view() : std::string_view(it->second);
    };
    // These entries use designCount_ as the new design's index, before AddDesign raises it. Files
    // not found take no index: if the first and third are installed, they become designs 0 and 1.
    designPaths_[designCount_] = std::move(path);
    designGerman_[designCount_] = !text(kDesignGermanString).empty();
    deckRefused_[designCount_] = false;
    AddDesign(text(kDesignNameString), ParseKind(text(kDesignKindString)));
  }
  // After the quit request the method still goes on to load the picture library, and the answer
  // depends on that library alone.
  if (designCount_ == 0) {
    StopAlertSearched(kNoDesignMessage, {}, SearchedFolders(false));
    platform::RequestQuit();
  }
  return LoadPictureLibrary() != nullptr;
}

const LibraryModule* PictureSetWin::LoadPictureLibrary() {
  const std::string name = fourPlayers_ ? "town4per.dll" : "town3per.dll";
  // The library in use stays when it is the one asked for: switching the
  // game kind to the same number of seats (as the start does) reads nothing.
  // The old module goes before a new one is read, so that the two large
  // files are never held at once.
  if (pictureModule_ && pictureName_ == name) {
    platform::SetPictureLibrary(pictureModule_.get());
    return pictureModule_.get();
  }
  // Must come before the reset, or the resource layer would hold a pointer to a freed module.
  if (platform::PictureLibrary() == pictureModule_.get()) platform::SetPictureLibrary(nullptr);
  pictureModule_.reset();
  pictureName_.clear();
  pictureModule_ = FindLibrary(name, true);
  // The name is kept only for a library that loaded, so that after a failure the next call
  // searches again.
  if (pictureModule_) pictureName_ = name;
  platform::SetPictureLibrary(pictureModule_.get());
  if (!pictureModule_) {
    StopAlertSearched(kNoPictureLibraryMessage, name, SearchedFolders(true));
    platform::RequestQuit();
  }
  return pictureModule_.get();
}

// Each design is not yet loaded, loaded, or refused. The refusal is remembered so that a damaged
// file is read and logged once, not at every picture request. The caches are mutable because this
// const method fills them.
const LibraryModule* PictureSetWin::DeckModule(int index) const {
  if (index < 0 || index >= designCount_) return nullptr;
  std::unique_ptr<LibraryModule>& module = deckModules_[index];
  if (!module && !deckRefused_[index] && !designPaths_[index].empty()) {
    std::string error;
    module = LibraryModule::Load(designPaths_[index], &error);
    // A design whose pictures prove damaged keeps its place in the list and
    // shows the program's own card pictures.
    if (!module) {
      deckRefused_[index] = true;
      Refuse(error);
    }
  }
  return module.get();
}

bool PictureSetWin::SelectDesign(int index) {
  if (!CardDeckSet::SelectDesign(index)) return false;
  // The module can be null for a damaged design; the selection still counts as made.
  platform::SetDeckLibrary(DeckModule(index));
  // The cards are loaded from this design from now on: the suit names the
  // windows show follow its faces.
  HasGermanSuits();
  return true;
}

platform::Picture* PictureSetWin::GetPicture(int id) {
  // Routed anew at each call, since design 0 is selected from the start without passing through
  // SelectDesign. The first request is then what loads its library.
  platform::SetDeckLibrary(DeckModule(selectedDesign_));
  return static_cast<platform::Picture*>(platform::GetResource(platform::kPictType, int16_t(id)));
}

bool PictureSetWin::HasGermanSuits() {
  // The check against designCount_ gives false for an empty list, where selectedDesign_ is still
  // 0.
  const bool german = selectedDesign_ >= 0 && selectedDesign_ < designCount_ && designGerman_[selectedDesign_];
  GermanSuitsFlag = german ? 1 : 0;
  return german;
}

void PictureSetWin::FreeLibraries() {
  // The resource layer must not keep a module that is about to go.
  const platform::ResourceModule* deck = platform::DeckLibrary();
  for (const auto& m : deckModules_)
    if (m && deck == m.get()) platform::SetDeckLibrary(nullptr);
  if (pictureModule_ && platform::PictureLibrary() == pictureModule_.get()) platform::SetPictureLibrary(nullptr);
  for (auto& m : deckModules_) m.reset();
  // Without paths DeckModule can load nothing more and answers null, although the names and
  // designCount_ stay until ClearDesigns.
  for (auto& p : designPaths_) p.clear();
  deckRefused_.fill(false);
  designGerman_.fill(false);
  pictureModule_.reset();
  pictureName_.clear();
  for (auto& f : designFiles_) f.reset();
  baseDeckFile_.reset();
}

}  // namespace media
