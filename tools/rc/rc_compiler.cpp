/*
 * Turns the line-based text of resource sources into a model of strings, dialogs, menus,
 * accelerator tables, bitmaps and data blobs. Each source gets its own SourceParser, which splits
 * a line into tokens and dispatches them by the innermost open block; the id maps and the model
 * belong to the Compiler, so duplicates are found across sources too. A rejected line adds a
 * diagnostic and parsing goes on, so one run can report many errors. Dialogs, menus and
 * accelerator tables are built in parser members and reach the model at their 'end'. Finish comes
 * after the last source: it sorts the model and returns the overall result.
 */
#include "rc_compiler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "host/keys.h"
#include "rc_text.h"

namespace skat_rc {

namespace res = host::res;

std::string Diagnostic::Format() const {
  if (line > 0) return file + ":" + std::to_string(line) + ": " + reason;
  return file + ": " + reason;
}

namespace {

// The quoted flag keeps a text apart from a word with the same characters: the word bytes starts
// inline data, while the text "bytes" is a file name.
struct Token {
  bool quoted = false;
  std::string value;  // a quoted token holds its text with the escapes resolved (UTF-8)
};

// Splits one line into words and quoted texts; '#' outside a text starts a
// comment. Returns false with a reason for a malformed line.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  // On failure the tokens found so far stay in the vector, so a caller must not use them after a
  // false result. A line with nothing but blanks or a comment succeeds with no tokens.
  tokens.clear();
  size_t i = 0;
  // Carriage return counts as a blank, so sources with CRLF line ends parse the same as those with
  // LF, because the caller cuts lines at '\n' alone.
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    const char c = line[i];
    if (isBlank(c)) {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token token;
    if (c == '"') {
      // Set before the content is read, so that "" still yields a token: an empty text is a valid
      // argument, unlike a missing one.
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i];
        if (d == '"') {
          closed = true;
          ++i;
          break;
        }
        if (d == '\\') {
          if (i + 1 >= line.size()) {
            error = "bad escape '\\' at the end of the line";
            return false;
          }
          const char e = line[i + 1];
          switch (e) {
            case '\\': token.value.push_back('\\'); break;
            case '"': token.value.push_back('"'); break;
            case 't': token.value.push_back('\t'); break;
            case 'n': token.value.push_back('\n'); break;
            case 'r': token.value.push_back('\r'); break;
            default:
              error = std::string("bad escape '\\") + e + "'";
              return false;
          }
          // Steps over the backslash and the escaped character together; otherwise the quote in \"
          // would be seen as the end of the text.
          i += 2;
          continue;
        }
        // The cast matters where char is signed: the bytes of multi-byte UTF-8 characters would be
        // negative there and be rejected as control characters.
        if (static_cast<unsigned char>(d) < 0x20 || d == 0x7F) {
          error = "control character in text (write \\t, \\n or \\r)";
          return false;
        }
        token.value.push_back(d);
        ++i;
      }
      if (!closed) {
        error = "unterminated text (missing closing '\"')";
        return false;
      }
      // Two tokens must not touch, so "a""b" and "a"grayed are errors, but a comment may follow
      // the closing quote directly.
      if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        error = "missing blank after the closing '\"'";
        return false;
      }
    } else {
      // A '#' ends a word even without a blank before it: item#x gives the word item and a
      // comment. The '#' itself is left for the outer loop, which stops there.
      while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          error = "unexpected '\"' inside the word '" + token.value + "'";
          return false;
        }
        token.value.push_back(line[i]);
        ++i;
      }
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

// Changes A to Z only and leaves other bytes alone, independent of the locale. It is therefore
// usable on Windows-1252 menu names, where accented letters keep their case.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string Where(const SourcePos& pos) { return pos.file + ":" + std::to_string(pos.line); }

// Links a style word to the bits it sets. Styles compares the words exactly, so they are
// case-sensitive.
struct StyleName {
  const char* name;
  uint32_t bits;
};

// The array size must match the number of rows. Too small a size does not compile, but too large a
// one leaves rows with a null name, which the string comparison in Styles cannot take.
constexpr std::array<StyleName, 22> kStyleNames = {{
    {"visible", res::kStyleVisible},
    {"disabled", res::kStyleDisabled},
    {"tabstop", res::kStyleTabStop},
    {"group", res::kStyleGroup},
    {"border", res::kStyleBorder},
    {"vscroll", res::kStyleVerticalScroll},
    {"horizontal", res::kStyleHorizontal},
    {"right", res::kStyleAlignRight},
    {"center", res::kStyleAlignCenter},
    {"autocheck", res::kStyleAutoCheck},
    {"dropdownlist", res::kStyleDropDownList},
    {"multiline", res::kStyleMultiLine},
    {"password", res::kStylePassword},
    {"readonly", res::kStyleReadOnly},
    {"titlebar", res::kStyleCaption},
    {"sysmenu", res::kStyleSystemMenu},
    {"modalframe", res::kStyleModalFrame},
    {"child", res::kStyleChild},
    {"sizingframe", res::kStyleSizingFrame},
    {"hscroll", res::kStyleHScroll},
    {"minmaxbox", res::kStyleMinMaxBox},
    {"dblclicks", res::kStyleDoubleClicks},
}};

// Links the first word of a dialog item line to its kind. TopLevel uses the same table to tell a
// misplaced item from an unknown word.
struct KindName {
  const char* name;
  res::ItemKind kind;
};

constexpr std::array<KindName, 11> kItemKinds = {{
    {"pushbutton", res::ItemKind::PushButton},
    {"defpushbutton", res::ItemKind::DefaultPushButton},
    {"checkbox", res::ItemKind::CheckBox},
    {"radiobutton", res::ItemKind::RadioButton},
    {"static", res::ItemKind::StaticText},
    {"edit", res::ItemKind::EditField},
    {"combobox", res::ItemKind::ComboBox},
    {"listbox", res::ItemKind::ListBox},
    {"groupbox", res::ItemKind::GroupBox},
    {"picture", res::ItemKind::Picture},
    {"scrollbar", res::ItemKind::ScrollBar},
}};

// Names are stored in lower case because KeySpec lowers the key before comparing. Several names
// may share one code, and such aliases then count as the same key in the duplicate check.
struct KeyName {
  const char* name;
  uint16_t code;
};

// Host key codes of the keys an accelerator can name besides letters,
// digits and F1..F12.
constexpr std::array<KeyName, 21> kKeyNames = {{
    {"esc", host::kKeyEscape},     {"escape", host::kKeyEscape}, {"enter", host::kKeyReturn},
    {"return", host::kKeyReturn},  {"tab", host::kKeyTab},       {"space", host::kKeySpace},
    {"backspace", host::kKeyBack}, {"delete", host::kKeyDelete}, {"del", host::kKeyDelete},
    {"insert", host::kKeyInsert},  {"ins", host::kKeyInsert},    {"home", host::kKeyHome},
    {"end", host::kKeyEnd},        {"pageup", host::kKeyPageUp}, {"pgup", host::kKeyPageUp},
    {"pagedown", host::kKeyPageDown}, {"pgdn", host::kKeyPageDown}, {"left", host::kKeyLeft},
    {"up", host::kKeyUp},          {"right", host::kKeyRight},   {"down", host::kKeyDown},
}};

// Within a block such a word most likely means a forgotten 'end', and the block handlers use this
// test to say so. A new top-level statement belongs here as well as in TopLevel.
bool IsTopLevelKeyword(std::string_view word) {
  return word == "string" || word == "dialog" || word == "menu" || word == "accelerators" ||
         word == "bitmap" || word == "data";
}

const KindName* FindItemKind(std::string_view word) {
  for (const KindName& k : kItemKinds) {
    if (word == k.name) return &k;
  }
  return nullptr;
}

// An empty file gives an empty vector, which is a success; nullopt means that the file could not
// be opened or that reading it failed.
std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

// Parses one source text into the compiler's model.
class SourceParser {
 public:
  SourceParser(Compiler& compiler, const std::string& file, const std::string& baseDir)
      : c_(compiler), file_(file), baseDir_(baseDir) {}

  // Lines are counted from 1. Text after the last '\n' is a line too, so a file that ends with
  // '\n' gets one more, empty line, which ParseLine ignores.
  void Run(std::string_view content) {
    // Editors may put a byte-order mark in front of UTF-8 text.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    size_t start = 0;
    int lineNo = 0;
    while (start <= content.size()) {
      size_t end = content.find('\n', start);
      if (end == std::string_view::npos) end = content.size();
      ++lineNo;
      line_ = lineNo;
      ParseLine(content.substr(start, end - start));
      // The end equals the size only when no '\n' was left to find, so this was the last line.
      if (end == content.size()) break;
      start = end + 1;
    }
    // Goes from the innermost block outwards and reports each at the line that opened it. The
    // unfinished dialog, menu or table is not in the model, since that happens at 'end'.
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
      ErrorAt(it->pos.line, "'" + std::string(BlockWord(it->kind)) + "' block is not closed with 'end'");
    }
    blocks_.clear();
  }

 private:
  enum class BlockKind { Dialog, Menu, Popup, Accelerators };

  // One level of nesting. The entries pointer does not own its list: it points into menu_, into
  // the children of an entry there, or into scratch_, and must stay valid until the block is
  // popped.
  struct Block {
    BlockKind kind;
    SourcePos pos;
    std::vector<MenuEntryRes>* entries = nullptr;  // menus and popups
    bool keep = true;                              // false after a duplicate id
  };

  static const char* BlockWord(BlockKind kind) {
    switch (kind) {
      case BlockKind::Dialog: return "dialog";
      case BlockKind::Menu: return "menu";
      case BlockKind::Popup: return "popup";
      case BlockKind::Accelerators: return "accelerators";
    }
    return "";
  }

  SourcePos Here() const { return SourcePos{file_, line_}; }

  // Only records the error; the caller has to give up the line itself. The explicit line number
  // lets Run point at the start of a block instead of at the current line.
  void ErrorAt(int line, std::string reason) {
    c_.diagnostics_.push_back(Diagnostic{file_, line, std::move(reason)});
  }
  void Error(std::string reason) { ErrorAt(line_, std::move(reason)); }

  // --- token helpers -------------------------------------------------------

  bool NeedCount(const std::vector<Token>& t, size_t count, const char* usage) {
    // Must run before the statement indexes its tokens, because the count includes the keyword
    // itself: a string line needs 3.
    if (t.size() < count) {
      Error("missing arguments; expected: " + std::string(usage));
      return false;
    }
    return true;
  }

  bool NoMore(const std::vector<Token>& t, size_t used) {
    // The number of tokens used is also the index of the first one too many, which the message
    // quotes in the form it was written.
    if (t.size() > used) {
      const Token& extra = t[used];
      Error("unexpected " + std::string(extra.quoted ? "text \"" : "'") + extra.value +
            (extra.quoted ? "\"" : "'") + " at the end of the line");
      return false;
    }
    return true;
  }

  // Accepts decimal or 0x numbers with an optional sign, such as -5 or 0x1F, which is 31. The
  // limits are inclusive, and out is written only on success.
  bool Number(const Token& t, long min, long max, const char* what, long& out) {
    if (t.quoted) {
      Error(std::string(what) + " must be a number, not a text");
      return false;
    }
    std::string_view s = t.value;
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
      negative = s[0] == '-';
      s.remove_prefix(1);
    }
    int base = 10;
    // The length test leaves a bare "0x" to the decimal branch, where parsing stops at the x and
    // the word is reported as a bad number.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
      base = 16;
      s.remove_prefix(2);
    }
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    // The pointer check rejects trailing characters, such as 12ab. An overflow consumes all digits
    // and passes this test, so that it gets the range message below instead.
    if (s.empty() || ec == std::errc::invalid_argument || ptr != s.data() + s.size()) {
      Error("bad number '" + t.value + "' for " + what);
      return false;
    }
    if (negative) value = -value;
    // On overflow from_chars leaves value at 0, which may lie within the limits, so the error code
    // has to be tested as well.
    if (ec == std::errc::result_out_of_range || value < min || value > max) {
      Error(std::string(what) + " " + t.value + " is out of range (" + std::to_string(min) + ".." +
            std::to_string(max) + ")");
      return false;
    }
    out = static_cast<long>(value);
    return true;
  }

  // The narrowing loses nothing as long as the limits passed in fit an int; that holds for the
  // calls in this class, which stay within -32768 to 65535.
  bool Int(const Token& t, long min, long max, const char* what, int& out) {
    long v = 0;
    if (!Number(t, min, max, what, v)) return false;
    out = static_cast<int>(v);
    return true;
  }

  // A quoted text converted to Windows-1252.
  bool Text(const Token& t, const char* what, std::string& out) {
    if (!t.quoted) {
      Error(std::string(what) + " must be a quoted text, not '" + t.value + "'");
      return false;
    }
    std::string reason;
    if (!Utf8ToWindows1252(t.value, out, reason)) {
      Error(reason);
      return false;
    }
    return true;
  }

  // Needs four tokens from first on, which callers ensure with NeedCount. The chain stops at the
  // first bad value, so a line yields one error. Positions may be negative, sizes may not.
  bool Rect(const std::vector<Token>& t, size_t first, int& x, int& y, int& cx, int& cy) {
    return Int(t[first], -32768, 32767, "x", x) && Int(t[first + 1], -32768, 32767, "y", y) &&
           Int(t[first + 2], 0, 32767, "width", cx) && Int(t[first + 3], 0, 32767, "height", cy);
  }

  // Style words from t[first] on, ORed into `style`; "hidden" clears the
  // visible bit. Bare numbers add raw style bits.
  bool Styles(const std::vector<Token>& t, size_t first, bool allowHidden, uint32_t& style) {
    // Words apply from left to right, so of "hidden" and "visible" the later one wins. After an
    // error style may already hold some bits, and callers drop the item or dialog.
    for (size_t i = first; i < t.size(); ++i) {
      const Token& tok = t[i];
      if (tok.quoted) {
        Error("unexpected text \"" + tok.value + "\" where a style is expected");
        return false;
      }
      // With allowHidden false, as for the dialog line itself, "hidden" falls through to the
      // unknown style error.
      if (allowHidden && tok.value == "hidden") {
        style &= ~res::kStyleVisible;
        continue;
      }
      bool found = false;
      for (const StyleName& s : kStyleNames) {
        if (tok.value == s.name) {
          style |= s.bits;
          found = true;
          break;
        }
      }
      if (found) continue;
      // Requires a leading digit, so a signed number such as -1 is reported as an unknown style.
      if (!tok.value.empty() && tok.value[0] >= '0' && tok.value[0] <= '9') {
        long bits = 0;
        if (!Number(tok, 0, 0xFFFFFFFFL, "style bits", bits)) return false;
        style |= static_cast<uint32_t>(bits);
        continue;
      }
      Error("unknown style '" + tok.value + "'");
      return false;
    }
    return true;
  }

  // Adds to the flags already present, which lets the popup line set its popup flag first and keep
  // it.
  bool MenuFlags(const std::vector<Token>& t, size_t first, uint8_t& flags) {
    for (size_t i = first; i < t.size(); ++i) {
      const Token& tok = t[i];
      if (!tok.quoted && tok.value == "grayed") {
        flags |= res::kMenuGrayed;
      } else if (!tok.quoted && tok.value == "checked") {
        flags |= res::kMenuChecked;
      } else {
        Error("unknown menu flag '" + tok.value + "' (expected grayed or checked)");
        return false;
      }
    }
    return true;
  }

  bool Path(const Token& t, std::string& out) {
    if (!t.quoted) {
      Error("the file name must be a quoted text, not '" + t.value + "'");
      return false;
    }
    if (t.value.empty()) {
      Error("empty file name");
      return false;
    }
    // A relative name counts from baseDir_, not from the working directory. The normalising works
    // on the text alone: base res and name ../img/a.png give img/a.png.
    std::filesystem::path p(t.value);
    if (p.is_relative()) p = std::filesystem::path(baseDir_) / p;
    out = p.lexically_normal().string();
    return true;
  }

  // Errors show the name as written in the source, while the dependency list gets the resolved
  // path. The path is listed once the read succeeds, even if the statement is rejected afterwards.
  bool ReadReferenced(const std::string& path, const std::string& shown, std::vector<uint8_t>& bytes) {
    auto data = ReadBinaryFile(path);
    if (!data) {
      Error("cannot read '" + shown + "'");
      return false;
    }
    c_.dependencies_.push_back(path);
    bytes = std::move(*data);
    return true;
  }

  template <typename Key>
  bool Register(std::map<Key, SourcePos>& ids, const Key& key, const std::string& what) {
    // An existing entry is not replaced by emplace, so a third definition is also reported against
    // the first. Callers register an id after the rest of the line has passed its checks, so that
    // a rejected line does not occupy the id.
    auto [it, inserted] = ids.emplace(key, Here());
    if (!inserted) {
      Error("duplicate " + what + " (first defined at " + Where(it->second) + ")");
      return false;
    }
    return true;
  }

  // --- lines -----------------------------------------------------------------

  void ParseLine(std::string_view text) {
    std::vector<Token> t;
    std::string reason;
    if (!Tokenize(text, t, reason)) {
      Error(reason);
      return;
    }
    if (t.empty()) return;
    if (t[0].quoted) {
      Error("a line must start with a keyword, not with a text");
      return;
    }
    // Only the innermost block decides how a line is read; the same word can therefore mean
    // different things, such as "end" in a menu and in an accelerator table.
    if (blocks_.empty()) {
      TopLevel(t);
      return;
    }
    switch (blocks_.back().kind) {
      case BlockKind::Dialog: DialogLine(t); break;
      case BlockKind::Menu:
      case BlockKind::Popup: MenuLine(t); break;
      case BlockKind::Accelerators: AcceleratorLine(t); break;
    }
  }

  void TopLevel(const std::vector<Token>& t) {
    const std::string& w = t[0].value;
    if (w == "string") return StringStatement(t);
    if (w == "dialog") return DialogStatement(t);
    if (w == "menu") return MenuStatement(t);
    if (w == "accelerators") return AcceleratorsStatement(t);
    if (w == "bitmap") return BitmapStatement(t);
    if (w == "data") return DataStatement(t);
    if (w == "end") return Error("'end' without an open block");
    // These words are valid elsewhere, so the message names the right place instead of calling
    // them unknown.
    if (FindItemKind(w) || w == "caption" || w == "font") {
      return Error("'" + w + "' is only allowed inside a dialog block");
    }
    if (w == "popup" || w == "item" || w == "separator") {
      return Error("'" + w + "' is only allowed inside a menu block");
    }
    Error("unknown statement '" + w + "'");
  }

  void StringStatement(const std::vector<Token>& t) {
    if (!NeedCount(t, 3, "string ID \"text\"")) return;
    StringRes s;
    s.pos = Here();
    if (!Int(t[1], 0, 65535, "string id", s.id) || !Text(t[2], "the string", s.text) || !NoMore(t, 3)) {
      return;
    }
    if (!Register(c_.stringIds_, s.id, "string id " + std::to_string(s.id))) return;
    c_.model_.strings.push_back(std::move(s));
  }

  void DialogStatement(const std::vector<Token>& t) {
    // The block opens even when the line has errors, so that its body and
    // its 'end' are not misread as top-level lines.
    Block block{BlockKind::Dialog, Here()};
    // There is one dialog under construction at a time, so everything the previous one left behind
    // is reset here, including its item ids and the flags for caption and font.
    dialog_ = DialogRes{};
    dialog_.pos = Here();
    dialogItemIds_.clear();
    captionSeen_ = fontSeen_ = false;
    if (!NeedCount(t, 6, "dialog ID X Y WIDTH HEIGHT [styles]") ||
        !Int(t[1], 1, 65535, "dialog id", dialog_.id) ||
        !Rect(t, 2, dialog_.x, dialog_.y, dialog_.cx, dialog_.cy) || !Styles(t, 6, false, dialog_.style)) {
      block.keep = false;
    } else if (!Register(c_.dialogIds_, dialog_.id, "dialog id " + std::to_string(dialog_.id))) {
      block.keep = false;
    }
    blocks_.push_back(block);
  }

  void DialogLine(const std::vector<Token>& t) {
    const std::string& w = t[0].value;
    if (w == "end") {
      if (!NoMore(t, 1)) return;
      // A dialog whose opening line was rejected has had its body checked for errors like any
      // other, and is dropped here.
      if (blocks_.back().keep) c_.model_.dialogs.push_back(std::move(dialog_));
      blocks_.pop_back();
      return;
    }
    if (w == "caption") {
      if (!NeedCount(t, 2, "caption \"text\"")) return;
      if (captionSeen_) return Error("the dialog's caption is given twice");
      // Read into a local first, so that a faulty line changes neither the dialog nor
      // captionSeen_; a correct caption may still follow it. The font is handled the same way.
      std::string caption;
      if (!Text(t[1], "the caption", caption) || !NoMore(t, 2)) return;
      dialog_.caption = std::move(caption);
      captionSeen_ = true;
      return;
    }
    if (w == "font") {
      if (!NeedCount(t, 3, "font \"face\" POINTS")) return;
      if (fontSeen_) return Error("the dialog's font is given twice");
      std::string face;
      int points = 0;
      if (!Text(t[1], "the font face", face) || !Int(t[2], 1, 255, "point size", points) || !NoMore(t, 3)) {
        return;
      }
      dialog_.font = std::move(face);
      dialog_.pointSize = points;
      fontSeen_ = true;
      return;
    }
    const KindName* kind = FindItemKind(w);
    if (!kind) {
      if (IsTopLevelKeyword(w)) return Error("'" + w + "' inside a dialog block (missing 'end'?)");
      return Error("unknown item kind '" + w + "'");
    }
    // The text is required for each kind of item, also for one that shows none; it is then written
    // as "".
    if (!NeedCount(t, 7, "KIND ID \"text\" X Y WIDTH HEIGHT [styles]")) return;
    DialogItemRes item;
    item.kind = kind->kind;
    item.pos = Here();
    // Items start out visible, and the style word "hidden" takes the bit away again.
    item.style = res::kStyleVisible;
    if (!Int(t[1], -1, 65535, "item id", item.id) || !Text(t[2], "the item text", item.text) ||
        !Rect(t, 3, item.x, item.y, item.cx, item.cy) || !Styles(t, 7, true, item.style)) {
      return;
    }
    // Ids 0 and -1 may occur any number of times in a dialog, for items that need no id of their
    // own. Positive ids must be unique within the dialog, but another dialog may use them again.
    if (item.id > 0 &&
        !Register(dialogItemIds_, item.id,
                  "item id " + std::to_string(item.id) + " in dialog " + std::to_string(dialog_.id))) {
      return;
    }
    dialog_.items.push_back(std::move(item));
  }

  void MenuStatement(const std::vector<Token>& t) {
    Block block{BlockKind::Menu, Here()};
    menu_ = MenuRes{};
    menu_.pos = Here();
    // Set even if the line turns out to be bad: the body is then still parsed into menu_, and
    // MenuLine can rely on a valid pointer.
    block.entries = &menu_.entries;
    if (!NeedCount(t, 2, "menu NAME") || !MenuName(t[1], menu_.name) || !NoMore(t, 2)) {
      // Registered in lower case, so Main and MAIN are duplicates, while the model keeps the
      // spelling of the source.
      block.keep = false;
    } else if (!Register(c_.menuNames_, Lower(menu_.name), "menu name '" + menu_.name + "'")) {
      block.keep = false;
    }
    blocks_.push_back(block);
  }

  // Takes a bare word as well as a quoted text. Both go through the same conversion, so that main
  // and "main" give the same name.
  bool MenuName(const Token& t, std::string& out) {
    if (t.quoted) return Text(t, "the menu name", out);
    std::string reason;
    if (!Utf8ToWindows1252(t.value, out, reason)) {
      Error(reason);
      return false;
    }
    return true;
  }

  void MenuLine(const std::vector<Token>& t) {
    const std::string& w = t[0].value;
    std::vector<MenuEntryRes>& entries = *blocks_.back().entries;
    if (w == "end") {
      if (!NoMore(t, 1)) return;
      // Copied because pop_back destroys the block. A popup needs no further step at its end,
      // since its entries were added directly to the parent's children; a menu moves into the
      // model as a whole.
      const Block done = blocks_.back();
      blocks_.pop_back();
      if (done.kind == BlockKind::Menu && done.keep) c_.model_.menus.push_back(std::move(menu_));
      return;
    }
    if (w == "separator") {
      if (!NoMore(t, 1)) return;
      MenuEntryRes e;
      e.flags = res::kMenuSeparator;
      e.pos = Here();
      entries.push_back(std::move(e));
      return;
    }
    if (w == "item") {
      if (!NeedCount(t, 3, "item COMMAND \"text\" [grayed] [checked]")) return;
      MenuEntryRes e;
      e.pos = Here();
      if (!Int(t[1], 1, 65535, "command id", e.commandId) || !Text(t[2], "the item text", e.text) ||
          !MenuFlags(t, 3, e.flags)) {
        return;
      }
      entries.push_back(std::move(e));
      return;
    }
    if (w == "popup") {
      if (!NeedCount(t, 2, "popup \"text\" [grayed] [checked]")) return;
      MenuEntryRes e;
      e.pos = Here();
      e.flags = res::kMenuPopup;
      Block block{BlockKind::Popup, Here()};
      if (!Text(t[1], "the popup text", e.text) || !MenuFlags(t, 2, e.flags)) {
        // Parse the body all the same so that its 'end' closes it; the
        // entries go to a scratch list.
        scratch_.emplace_back();
        block.entries = &scratch_.back();
      } else {
        // The entry must be in the list before the address of its children is taken, as e itself
        // is gone after this line. The address stays valid because the parent's list cannot grow,
        // and so cannot move its elements, until this popup is closed.
        entries.push_back(std::move(e));
        block.entries = &entries.back().children;
      }
      blocks_.push_back(block);
      return;
    }
    if (IsTopLevelKeyword(w)) return Error("'" + w + "' inside a menu block (missing 'end'?)");
    Error("unknown menu entry '" + w + "' (expected popup, item, separator or end)");
  }

  void AcceleratorsStatement(const std::vector<Token>& t) {
    Block block{BlockKind::Accelerators, Here()};
    accel_ = AcceleratorTableRes{};
    accel_.pos = Here();
    // Key combinations must be unique within one table only, so each table starts with an empty
    // set.
    accelKeys_.clear();
    if (!NeedCount(t, 2, "accelerators ID") || !Int(t[1], 1, 65535, "accelerator table id", accel_.id) ||
        !NoMore(t, 2)) {
      block.keep = false;
    } else if (!Register(c_.acceleratorIds_, accel_.id, "accelerator table id " + std::to_string(accel_.id))) {
      block.keep = false;
    }
    blocks_.push_back(block);
  }

  void AcceleratorLine(const std::vector<Token>& t) {
    const std::string& w = t[0].value;
    // A lone "end" closes the table; "End" followed by a command is the key.
    if (w == "end" && t.size() == 1) {
      if (blocks_.back().keep) c_.model_.accelerators.push_back(std::move(accel_));
      blocks_.pop_back();
      return;
    }
    // Tested before the key is parsed, so that a forgotten 'end' is not reported as an unknown
    // key.
    if (IsTopLevelKeyword(w)) {
      return Error("'" + w + "' inside an accelerators block (missing 'end'?)");
    }
    AcceleratorRes a;
    a.pos = Here();
    size_t commandIndex = 1;
    std::string shown;
    if (w == "char") {
      if (!NeedCount(t, 3, "char CODE COMMAND")) return;
      // A quoted text means the character, a bare number its code: char "5" gives 53, char 5 gives
      // 5. The length is checked after the conversion to Windows-1252, so "é", two bytes in UTF-8,
      // counts as one character with code 233.
      if (t[1].quoted) {
        std::string c;
        if (!Text(t[1], "the character", c)) return;
        if (c.size() != 1) return Error("'char' takes exactly one character");
        a.key = static_cast<unsigned char>(c[0]);
      } else {
        int code = 0;
        if (!Int(t[1], 1, 255, "character code", code)) return;
        a.key = static_cast<uint16_t>(code);
      }
      shown = "char " + t[1].value;
      commandIndex = 2;
    } else {
      if (!NeedCount(t, 2, "KEY COMMAND (KEY such as Ctrl+N, F2, Esc)")) return;
      if (!KeySpec(w, a)) return;
      shown = w;
    }
    if (!Int(t[commandIndex], 1, 65535, "command id", a.commandId) || !NoMore(t, commandIndex + 1)) return;
    // The flags sit above the 16 bits of the key, so Ctrl+N and Shift+N differ, and so do char 65
    // and the key A. Del and Delete share a code and therefore collide.
    const uint32_t key = (static_cast<uint32_t>(a.flags) << 16) | a.key;
    // The cast is needed because Register deduces its key type from both the map and the argument,
    // and the two have to agree.
    if (!Register(accelKeys_, static_cast<int>(key),
                  "key " + shown + " in accelerator table " + std::to_string(accel_.id))) {
      return;
    }
    accel_.entries.push_back(a);
  }

  // "Ctrl+Shift+N", "Alt+F4", "F2", "Esc": modifiers joined by '+', then the key.
  bool KeySpec(const std::string& spec, AcceleratorRes& a) {
    a.flags = res::kAccelVirtualKey;
    std::string_view rest = spec;
    while (true) {
      const size_t plus = rest.find('+');
      // A '+' at the very end does not separate a modifier. "Ctrl+" stays whole and "Ctrl++"
      // leaves "+", and both end as an unknown key.
      if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
      const std::string mod = Lower(rest.substr(0, plus));
      uint8_t bit = 0;
      if (mod == "ctrl" || mod == "control") {
        bit = res::kAccelControl;
      } else if (mod == "shift") {
        bit = res::kAccelShift;
      } else if (mod == "alt") {
        bit = res::kAccelAlt;
      } else {
        Error("unknown modifier '" + std::string(rest.substr(0, plus)) + "' in key '" + spec + "'");
        return false;
      }
      if (a.flags & bit) {
        Error("modifier '" + std::string(rest.substr(0, plus)) + "' given twice in key '" + spec + "'");
        return false;
      }
      a.flags |= bit;
      rest.remove_prefix(plus + 1);
    }
    const std::string name = Lower(rest);
    // Letters and digits are computed from the first code of their range, which relies on the host
    // codes being consecutive: n gives kKeyA + 13. Since digits sort before letters in ASCII,
    // comparing with 'a' tells the two apart.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
      const char c = name[0];
      a.key = static_cast<uint16_t>(c >= 'a' ? host::kKeyA + (c - 'a') : host::kKey0 + (c - '0'));
      return true;
    }
    // The length test leaves the single letter F to the branch above. F12 gives kKeyF1 + 11, while
    // F13 or F1x falls through to the name table and ends as an unknown key.
    if (name.size() >= 2 && name[0] == 'f') {
      int n = 0;
      const auto [ptr, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
      if (ec == std::errc() && ptr == name.data() + name.size() && n >= 1 && n <= 12) {
        a.key = static_cast<uint16_t>(host::kKeyF1 + n - 1);
        return true;
      }
    }
    for (const KeyName& k : kKeyNames) {
      if (name == k.name) {
        a.key = k.code;
        return true;
      }
    }
    Error("unknown key '" + spec + "'");
    return false;
  }

  void BitmapStatement(const std::vector<Token>& t) {
    if (!NeedCount(t, 3, "bitmap ID \"file.png\"")) return;
    BitmapRes b;
    b.pos = Here();
    if (!Int(t[1], 0, 65535, "bitmap id", b.id) || !Path(t[2], b.path) || !NoMore(t, 3)) return;
    if (!ReadReferenced(b.path, t[2].value, b.png)) return;
    static constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The size is tested first because std::equal would read past the end of a shorter file. Only
    // these eight bytes are checked; the image is not decoded, and the model receives the file's
    // bytes unchanged.
    if (b.png.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), b.png.begin())) {
      return Error("'" + t[2].value + "' is not a PNG file");
    }
    if (!Register(c_.bitmapIds_, b.id, "bitmap id " + std::to_string(b.id))) return;
    c_.model_.bitmaps.push_back(std::move(b));
  }

  void DataStatement(const std::vector<Token>& t) {
    if (!NeedCount(t, 4, "data \"TYPE\" ID \"file\"  or  data \"TYPE\" ID bytes HH HH ...")) return;
    DataRes d;
    d.pos = Here();
    if (!t[1].quoted) return Error("the data type must be a quoted text of four characters, not '" + t[1].value + "'");
    const std::string& type = t[1].value;
    if (type.size() != 4 || !std::all_of(type.begin(), type.end(), [](char ch) { return ch >= 0x20 && ch <= 0x7E; })) {
      return Error("the data type \"" + type + "\" must be four plain ASCII characters");
    }
    // Packs the four characters with the first in the highest byte: "WAVE" becomes 0x57415645.
    // Ordering by this number is thus the same as ordering by the text.
    for (char ch : type) d.type = (d.type << 8) | static_cast<unsigned char>(ch);
    if (!Int(t[2], 0, 65535, "data id", d.id)) return;
    // The keyword itself fills the fourth place that NeedCount asks for, so a line that ends after
    // it defines a blob of zero bytes.
    if (!t[3].quoted && t[3].value == "bytes") {
      for (size_t i = 4; i < t.size(); ++i) {
        const std::string& h = t[i].value;
        const auto isHex = [](char ch) {
          return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        };
        // Exactly two digits per byte, without a 0x prefix: 0A ff gives 10 and 255. After this
        // check stoi has valid input and cannot throw.
        if (t[i].quoted || h.size() != 2 || !isHex(h[0]) || !isHex(h[1])) {
          return Error("bad byte '" + h + "' (write two hexadecimal digits)");
        }
        d.bytes.push_back(static_cast<uint8_t>(std::stoi(h, nullptr, 16)));
      }
    } else {
      if (!Path(t[3], d.path) || !NoMore(t, 4)) return;
      if (!ReadReferenced(d.path, t[3].value, d.bytes)) return;
    }
    // The key is the pair of type and id, so the same id may be used once under each type.
    if (!Register(c_.dataIds_, std::make_pair(d.type, d.id),
                  "data \"" + type + "\" id " + std::to_string(d.id))) {
      return;
    }
    c_.model_.data.push_back(std::move(d));
  }

  Compiler& c_;
  std::string file_;
  std::string baseDir_;
  int line_ = 0;
  // The innermost block is last. A dialog, menu or accelerator table can only be the first
  // element, as these open at top level; popups are the blocks that nest.
  std::vector<Block> blocks_;

  DialogRes dialog_;
  std::map<int, SourcePos> dialogItemIds_;
  bool captionSeen_ = false;
  bool fontSeen_ = false;
  // Open blocks point into this member, so it must not be replaced or moved from before its menu
  // is closed.
  MenuRes menu_;
  // A deque keeps its elements in place when one is added at the end. With a vector, a rejected
  // popup inside another rejected one could leave the outer block's entries pointer dangling.
  std::deque<std::vector<MenuEntryRes>> scratch_;  // bodies of rejected popups
  AcceleratorTableRes accel_;
  std::map<int, SourcePos> accelKeys_;
};

// With a new parser per source, a block cannot continue in the next source. The id maps and the
// model in the Compiler carry over.
void Compiler::AddSource(const std::string& file, std::string_view content, const std::string& baseDir) {
  SourceParser parser(*this, file, baseDir);
  parser.Run(content);
}

void Compiler::AddFile(const std::string& path) {
  auto bytes = ReadBinaryFile(path);
  if (!bytes) {
    // An unreadable file is recorded like any other error, so a caller can go on adding the
    // remaining files. It is not listed as a dependency.
    diagnostics_.push_back(Diagnostic{path, 0, "cannot read the file"});
    return;
  }
  dependencies_.push_back(path);
  const std::string content(bytes->begin(), bytes->end());
  const std::string base = std::filesystem::path(path).parent_path().string();
  // A path without a directory has an empty parent, and names in that source then count from the
  // current directory.
  AddSource(path, content, base.empty() ? "." : base);
}

bool Compiler::Finish() {
  // Sorting makes the order of the model independent of the order of sources and statements.
  // Register has kept duplicates out, so no two elements compare equal, and it does not matter
  // that std::sort is not stable. Items in a dialog, entries in a menu and keys in a table keep
  // their source order.
  const auto byId = [](const auto& a, const auto& b) { return a.id < b.id; };
  std::sort(model_.strings.begin(), model_.strings.end(), byId);
  std::sort(model_.dialogs.begin(), model_.dialogs.end(), byId);
  std::sort(model_.accelerators.begin(), model_.accelerators.end(), byId);
  std::sort(model_.bitmaps.begin(), model_.bitmaps.end(), byId);
  // Compares the same lowered names that were registered; a different comparison could let the
  // order depend on the spelling.
  std::sort(model_.menus.begin(), model_.menus.end(),
            [](const MenuRes& a, const MenuRes& b) { return Lower(a.name) < Lower(b.name); });
  std::sort(model_.data.begin(), model_.data.end(), [](const DataRes& a, const DataRes& b) {
    return a.type != b.type ? a.type < b.type : a.id < b.id;
  });
  return ok();
}

}  // namespace skat_rc
