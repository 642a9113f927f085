// The game document: the one object through which a game is saved and
// opened. It is a byte-swapping file stream that knows the three game
// objects, the settings and the score sheet of the running game, keeps the
// record of the current deal (filled step by step by the recorded game
// classes below) and writes and reads the saved-game file (saved_game.h).
// The recorded game classes are the classes the program instantiates for
// its three game objects.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/card_game.h"
#include "game/deal_record.h"
#include "game/saved_game.h"
#include "game/skat_game.h"
#include "platform/core/file_stream.h"
#include "platform/core/memory.h"

namespace game {

class GameDocument : public platform::SwappingFileStream {
 public:
  GameDocument() = default;
  // Closes the document's file.
  ~GameDocument() override;

  // Closes the stream when the document has its file open.
  int16_t Close() override;
  // Links the games and the settings and resets the deal record; the file
  // is forgotten. The deal state keeps its value.
  virtual void Bind(CardGame* skat, CardGame* doppelkopf, CardGame* schafkopf, Settings* settings);
  // Hooks of the portable Save As and Open: the path to use, empty for
  // none (the document has no file dialog of its own).
  virtual std::string PlatformSave() { return {}; }
  virtual std::string PlatformOpen() { return {}; }
  // Stores the table phase and writes the whole file: into the document's
  // own file when it has one, else into the path the Save hook names.
  // False on no path, or when the file cannot be written completely; the
  // old file then stays as it was.
  virtual bool SaveAs(int tablePhase, int flag);
  // Asks the Open hook for a path and opens it for reading; false on no
  // path or a file that cannot be opened.
  virtual bool Open(int flag);
  // Opens the path through the stream for reading (or as access says).
  virtual bool OpenPath(const char* path, platform::FileAccess access);
  virtual void SetDealFromRecord(const uint8_t* compact, bool withState);
  // Converts a competition player list of 15-byte entries into 16-byte
  // entries with a cleared count word; false when it cannot be resized.
  virtual bool UpgradePlayerList(platform::Handle* list);
  virtual void SetGameKind(int kind) { deal_.SetGameKind(kind); }
  virtual void CopyRecordFrom(const GameDocument& other);
  virtual void SetDealState(int state) { deal_.SetDealState(state); }
  virtual void SetGameMask(int mask) { deal_.SetGameMask(mask); }
  virtual void SetDeal(const uint8_t* deck) { deal_.SetDeal(deck); }
  virtual void SetBids(int bid0, int bid1, int bid2) { deal_.SetBids(bid0, bid1, bid2); }
  virtual void SetDeclarer(int seat) { deal_.SetDeclarer(seat); }
  virtual void SetSkat(int card1, int card2) { deal_.SetSkat(card1, card2); }
  virtual void AddTrick(int n, const uint8_t cards[3], int winner) { deal_.AddTrick(n, cards, winner); }
  virtual void SetScoreSheet(platform::Handle sheet) { scoreSheetHandle_ = sheet; }
  // Reads a 2- or 4-byte value from the stream and reverses its bytes.
  virtual bool ReadSwappedValue(void* value, int size);
  // ReadSwappedValue of `size` bytes, then drops the rest of `total`.
  virtual bool ReadSwappedValueSkip(void* value, int total, int size);
  // A length (swapped, 4 bytes) and that many bytes into *handle; length 0
  // disposes the handle.
  virtual bool ReadSwappedHandle(platform::Handle* handle);

  // The document's file: set by a successful save or open.
  bool fileOpen() const { return fileOpen_ != 0; }
  int32_t version() const { return version_; }
  // The path as the title shows it: the file's path, or "..." without one.
  std::string Title() const;

  DealRecord& deal() { return deal_; }
  const DealRecord& deal() const { return deal_; }
  int gameKind() const { return deal_.gameKind(); }
  CardGame* skatGame() const { return skatGame_; }
  CardGame* doppelkopfGame() const { return doppelkopfGame_; }
  CardGame* schafkopfGame() const { return schafkopfGame_; }
  // The Skat game when the Skat slot holds one.
  SkatGame* skat() const { return dynamic_cast<SkatGame*>(skatGame_); }
  Settings* settings() const { return settings_; }
  platform::Handle scoreSheet() const { return scoreSheetHandle_; }

  // The data of the parts that have no object of their own in the game
  // layer: the competition's block and lists, and the four-player games.
  CompetitionData& competition() { return competition_; }
  const CompetitionData& competition() const { return competition_; }
  FourPlayerData& doppelkopfData() { return doppelkopf_; }
  FourPlayerData& schafkopfData() { return schafkopf_; }
  const FourPlayerData& doppelkopfData() const { return doppelkopf_; }
  const FourPlayerData& schafkopfData() const { return schafkopf_; }
  // The rule records of the four-player games (null: none); by default the
  // program's own.
  void SetRuleRecords(uint8_t* doppelkopf, uint8_t* schafkopf);
  uint8_t* doppelkopfRules() const;
  uint8_t* schafkopfRules() const;
  // Called by the writer after the competition block, so that the stored
  // pairings carry the running tables' score sheets.
  std::function<void(GameDocument&)> collectTableResults;
  // Counts of the competition's pairings for UpgradePlayerList: called with
  // each player byte of a pairing whose first flag bit is set.
  const std::vector<uint8_t>* pairingListForUpgrade = nullptr;

  // The document keeps the file it names: used after a save or an open.
  void AdoptFile(const std::string& path);
  void ForgetFile();
  // Opens the path, reads the whole game from it and closes it again; on
  // success the document keeps that file. A refused file shows its alert
  // and changes nothing, not even the document's own file.
  bool ReadFile(const std::string& path, bool withSettings);

 protected:
  // Writes the whole game to a temporary file beside `path` and puts it in
  // the place of `path` only when it is complete on the disk.
  bool WriteFileReplacing(const std::string& path);

  uint8_t fileOpen_ = 0;
  int32_t version_ = kGameFileVersion;
  CardGame* skatGame_ = nullptr;
  CardGame* doppelkopfGame_ = nullptr;
  CardGame* schafkopfGame_ = nullptr;
  Settings* settings_ = nullptr;
  platform::Handle scoreSheetHandle_ = nullptr;
  DealRecord deal_;
  uint8_t spareByte_ = 0;

  CompetitionData competition_;
  FourPlayerData doppelkopf_;
  FourPlayerData schafkopf_;
  bool ownRuleRecords_ = true;
  uint8_t* doppelkopfRules_ = nullptr;
  uint8_t* schafkopfRules_ = nullptr;
  std::string filePath_;

  friend bool WriteGameFile(GameDocument& document);
  friend bool ReadGameFile(GameDocument& document, bool withSettings);
};

// The Skat game that records its deal into the document.
class RecordedSkatGame : public SkatGame {
 public:
  // Links the document, starts the game (counting into the statistics) and
  // hands the document the game's score sheet.
  virtual bool AttachDocument(Settings* settings, GameDocument* document, int flag);

  bool NewDeal(bool repeat) override;
  void SetDeclarer(int seat, int handCode) override;
  bool AnnounceGame(int card1, int card2, int mask) override;
  void BeginPlay() override;
  void EndTrick() override;
  void GetTitle(std::string& out) override;

  GameDocument* document() const { return document_; }
  // Points the recording at another document (Save As under a new name).
  void RelinkDocument(GameDocument* document) { document_ = document; }

 private:
  GameDocument* document_ = nullptr;
  int32_t attachFlag_ = 0;
};

// The four-player games have no game object of their own in this build:
// their recorded classes only link the document and give its title.
class RecordedDoppelkopfGame : public CardGame {
 public:
  virtual void AttachDocument(Settings* settings, GameDocument* document);
  void GetTitle(std::string& out) override;
  void RelinkDocument(GameDocument* document) { document_ = document; }

 private:
  GameDocument* document_ = nullptr;
};

class RecordedSchafkopfGame : public CardGame {
 public:
  virtual void AttachDocument(Settings* settings, GameDocument* document);
  void GetTitle(std::string& out) override;
  void RelinkDocument(GameDocument* document) { document_ = document; }

 private:
  GameDocument* document_ = nullptr;
};

}  // namespace game
