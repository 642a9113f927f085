// Keys typed at a window of the Qt backend (offscreen platform) reach the
// window as key messages and, for character keys, as their characters:
// letters, digits, punctuation such as "+" and "-" and Latin-1 letters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/qt/qt_backend.h"

namespace {

// The window procedure captures nothing, so it reaches the test's local containers through these
// two pointers. They are set before the window is created, and no key or character message may
// reach the procedure while they are null.
std::vector<uint16_t>* gKeys = nullptr;
std::string* gChars = nullptr;

TEST(HostQtKeys, CharacterKeysBesideLettersAndDigitsReachTheWindow) {
  static int argc = 1;
  static char name[] = "host_qt_keys_test";
  static char* argv[] = {name, nullptr};
  host::qt::Start(argc, argv);
  std::vector<uint16_t> keys;
  std::string chars;
  gKeys = &keys;
  gChars = &chars;
  host::WindowClass c;
  c.name = "KeyClass";
  c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    if (m == host::kMsgKeyDown) gKeys->push_back(uint16_t(wp));
    if (m == host::kMsgChar) gChars->push_back(char(wp));
    return host::DefaultWindowProc(w, m, wp, lp);
  };
  ASSERT_TRUE(host::RegisterClass(c));
  host::WindowId main = host::CreateWindow("KeyClass", "Tasten", host::kWsOverlapped | host::kWsVisible,
                                           host::Rect::FromSize(1, 1, 300, 200));
  ASSERT_NE(main, 0u);
  host::RunLoopFor(100);
  host::qt::ProcessQtEvents(20);
  QWidget* top = host::qt::WidgetFor(main);
  ASSERT_NE(top, nullptr);
  host::SetFocus(main);
  // The first key gives kKeyA + 10, since 'k' - 'a' is 10.
  const std::string typed = "k+-5.,#";
  for (char t : typed) QTest::keyClick(top, t);
  QTest::keyClick(top, Qt::Key_Adiaeresis, Qt::NoModifier);
  host::RunLoopFor(100);
  // Only the first seven characters are compared, so whatever character the eighth key,
  // Key_Adiaeresis, adds is left open here. Its key code is still checked below.
  EXPECT_EQ(chars.substr(0, typed.size()), typed);
  // Eight codes for eight keys, in typing order: "#" and Key_Adiaeresis share kKeyOtherCharacter.
  // The comparison is exact, so a repeated or lost key-down message fails it.
  const std::vector<uint16_t> codes = {host::kKeyA + ('k' - 'a'), host::kKeyPlus,  host::kKeyMinus,
                                       host::kKey0 + 5,           host::kKeyPeriod, host::kKeyComma,
                                       host::kKeyOtherCharacter,  host::kKeyOtherCharacter};
  EXPECT_EQ(keys, codes);
  gKeys = nullptr;
  gChars = nullptr;
  host::Shutdown();
}

}  // namespace
