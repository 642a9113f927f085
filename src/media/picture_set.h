// The card designs and the picture library: the list of installed designs
// with their display names and kinds, the selected design, the loaded
// library files, and pictures by id through the resource routing of the
// toolbox services (platform/resources.h).
//
// Class chain CardDeckSet -> PictureSet -> PictureSetWin; one PictureSetWin
// exists, made at start-up by CreateMediaObjects.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "media/library_module.h"
#include "platform/core/card_pictures.h"

namespace platform {
class Preferences;
struct Picture;
}

namespace media {

class ScannedFile;

// Set when the selected design shows German suits (Schellen, Rot, Grün,
// Eichel); the sound player and the card and score windows read it.
extern uint8_t GermanSuitsFlag;

inline constexpr int kMaxDesigns = 28;
inline constexpr int kDesignNameBytes = 34;  // at most 33 characters and the terminator
inline constexpr int kFirstDesignFileString = 2600;
inline constexpr int kDesignNameString = 2620;
inline constexpr int kDesignGermanString = 2621;
inline constexpr int kDesignKindString = 2622;

// Where the libraries are looked for, in this order. Empty entries are
// skipped. The CD folder takes the name below "extensin".
struct LibraryFolders {
  std::filesystem::path installFolder;
  std::filesystem::path programFolder;
  std::filesystem::path cdRoot;  // empty: no CD
  // The user's data folder, where copied movies lie (empty: none).
  std::filesystem::path userFolder;
};
// Install folder: $SKAT_DATA_DIR, else the build's data folder; program
// folder: the folder of the running program; no CD.
LibraryFolders DefaultLibraryFolders();

class CardDeckSet {
 public:
  CardDeckSet() = default;
  virtual ~CardDeckSet() = default;
  CardDeckSet(const CardDeckSet&) = delete;
  CardDeckSet& operator=(const CardDeckSet&) = delete;

  // Slot 3; the Windows class replaces it by LoadDeckLibraries.
  virtual bool Init(platform::Preferences* settings);
  // Slot 4; the Windows class replaces it.
  virtual platform::Picture* GetPicture(int id);

  // Index 0..designCount-1 becomes the selected design (true); any other
  // index changes nothing (false).
  virtual bool SelectDesign(int index);

  int16_t DesignCount() const { return designCount_; }
  int16_t SelectedDesign() const { return selectedDesign_; }
  // The display name (Windows-1252, at most 33 characters).
  std::string DesignName(int index) const;
  int16_t DesignKind(int index) const;
  const char* DesignNameField(int index) const { return designNames_[index].data(); }

  // Used by the deck-file scanner.
  const ScannedFile* BaseDeckFile() const { return baseDeckFile_.get(); }
  void SetBaseDeckFile(std::shared_ptr<ScannedFile> file) { baseDeckFile_ = std::move(file); }
  // Appends a design found by scanning; false when the tables are full.
  bool AddScannedDesign(std::shared_ptr<ScannedFile> file, std::string_view name, int16_t kind);
  void SetScanning(bool on) { scanning_ = on; }
  bool Scanning() const { return scanning_; }

 protected:
  // Stores the next design's name (cut to 33 characters) and kind.
  void AddDesign(std::string_view name, int16_t kind);
  void ClearDesigns();

  platform::Preferences* settings_ = nullptr;
  std::shared_ptr<ScannedFile> baseDeckFile_;
  std::array<std::shared_ptr<ScannedFile>, kMaxDesigns> designFiles_{};
  int16_t designCount_ = 0;
  std::array<std::array<char, kDesignNameBytes>, kMaxDesigns> designNames_{};
  std::array<int16_t, kMaxDesigns> designKinds_{};
  int16_t selectedDesign_ = 0;
  bool scanning_ = false;
};

// The portable layout's person-picture tables; not filled on this platform.
class PictureSet : public CardDeckSet {
 public:
  virtual void ChoosePersonSet(int person) {}

 protected:
  int16_t currentPersonSet_ = 0;
};

class PictureSetWin : public PictureSet {
 public:
  PictureSetWin();
  ~PictureSetWin() override;  // FreeLibraries

  // Where the libraries are looked for (before LoadDeckLibraries).
  void SetFolders(LibraryFolders folders) { folders_ = std::move(folders); }
  const LibraryFolders& Folders() const { return folders_; }
  // The design file names; by default strings 2600, 2601, ... of the
  // program's string table up to the first empty or missing one.
  void SetDesignFileNames(std::vector<std::string> names) { fileNames_ = std::move(names); }
  // The picture library's file name: "town3per.dll", or "town4per.dll" for
  // the four-player games.
  void SetFourPlayerGame(bool on) { fourPlayers_ = on; }

  // Slot 3 of the chain: finds every design library, numbered densely in
  // list order, and reads its name, kind and suit mark; then loads the
  // picture library. A design's pictures are taken in only when it is
  // selected or asked for (DeckModule), so that start-up reads the one
  // design in use. No design: stop alert 1255 and a quit request. Answers
  // whether the picture library was found.
  bool Init(platform::Preferences* settings) override { return LoadDeckLibraries(settings); }
  bool LoadDeckLibraries(platform::Preferences* settings);
  // The picture library (the module, or null after stop alert 1261 and a
  // quit request). The one already loaded is kept when it is the same file.
  const LibraryModule* LoadPictureLibrary();

  // Makes the selected design the card-picture source and answers the
  // picture of that id (release with platform::ReleaseResource kind 2).
  platform::Picture* GetPicture(int id) override;
  // Also routes the card pictures to the selected design's library.
  bool SelectDesign(int index) override;
  virtual bool HasBigCards() { return true; }
  // Whether string 2621 of the selected design is non-empty; stored in
  // GermanSuitsFlag.
  bool HasGermanSuits();
  virtual bool HasAllSizes() { return true; }
  // Frees every library and leaves the resource layer without them.
  void FreeLibraries();

  // The set's answers in the form the settings object asks for them
  // (install with platform::SetCardDesignCatalog).
  platform::CardDesignCatalog* Catalog() { return &catalog_; }

  // The design's library, loaded at the first call; null for an index
  // outside the list or a library that turned out damaged.
  const LibraryModule* DeckModule(int index) const;
  const LibraryModule* PictureModule() const { return pictureModule_.get(); }
  // The messages of the libraries that were found but refused as damaged.
  const std::vector<std::string>& Refusals() const { return refusals_; }

 private:
  std::unique_ptr<LibraryModule> TryLoad(const std::filesystem::path& folder, const std::string& name) const;
  std::unique_ptr<LibraryModule> FindLibrary(const std::string& name, bool programFolderToo);
  // The folders FindLibrary (with programFolderToo) and FindDesign look in,
  // in their order, for the messages that say where nothing was found.
  std::vector<std::filesystem::path> SearchedFolders(bool programFolderToo) const;
  // The first folder (install, then CD) holding a design library whose
  // catalogue can be read; empty when there is none.
  std::filesystem::path FindDesign(const std::string& name, LibraryCatalogue* catalogue);
  void Refuse(const std::string& error) const;
  std::vector<std::string> DesignFileNames() const;

  class DesignCatalog final : public platform::CardDesignCatalog {
   public:
    explicit DesignCatalog(PictureSetWin* set) : set_(set) {}
    int DesignCount() override { return set_->DesignCount(); }
    void SelectDesign(int index) override { set_->SelectDesign(index); }
    bool HasBigCards() override { return set_->HasBigCards(); }
    bool HasAllSizes() override { return set_->HasAllSizes(); }

   private:
    PictureSetWin* set_;
  };

  DesignCatalog catalog_{this};
  LibraryFolders folders_;
  std::vector<std::string> fileNames_;
  bool fourPlayers_ = false;
  // Loaded on demand (DeckModule); the paths and suit marks are known from
  // the start.
  mutable std::array<std::unique_ptr<LibraryModule>, kMaxDesigns> deckModules_{};
  mutable std::array<bool, kMaxDesigns> deckRefused_{};
  std::array<std::filesystem::path, kMaxDesigns> designPaths_{};
  std::array<bool, kMaxDesigns> designGerman_{};
  std::unique_ptr<LibraryModule> pictureModule_;
  std::string pictureName_;  // the file name pictureModule_ was read from
  mutable std::vector<std::string> refusals_;
};

}  // namespace media
