/*
 * Turns a string-list item with its parameters, or a ready text, into a message box and hands back
 * the button pressed. Functions that start from a list item build the text with ComposeAlertText,
 * then choose caption, buttons and icon for Show, which also covers runs without a host. Boxes
 * raised by Show belong to the window last given to SetAlertOwner, while DebugMessage calls the
 * host directly with no owner.
 */
#include "platform/core/alerts.h"

#include <cstdio>
#include <string>

#include "host/backend.h"
#include "host/message_box.h"
#include "platform/core/globals.h"
#include "platform/core/string_list.h"
#include "platform/core/text_utils.h"

namespace platform {
namespace {

host::WindowId gOwner = 0;

std::string_view NoteCaption() { return EnglishBuild != 0 ? "Note" : "Hinweis"; }
std::string_view QuestionCaption() { return EnglishBuild != 0 ? "Question" : "Frage"; }

// Shows the box through the host; without a running host (a plain
// command-line run of the card games) the text goes to the error output and
// the first button counts as pressed.
host::Answer Show(std::string_view text, std::string_view caption, host::Buttons buttons,
                  host::Icon icon) {
  if (!host::IsStarted()) {
    // The precisions are needed because a string_view need not end in a terminator.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return buttons == host::Buttons::YesNo || buttons == host::Buttons::YesNoCancel ? host::Answer::Yes
                                                                                    : host::Answer::Ok;
  }
  return host::MessageBox(gOwner, text, caption, buttons, icon);
}

}  // namespace

void SetAlertOwner(host::WindowId owner) { gOwner = owner; }
host::WindowId AlertOwner() { return gOwner; }

// Without `twoParams` a "^2" in the item stays in the text. The flag is separate from `param2` so
// that an empty second parameter can still replace its mark.
std::string ComposeAlertText(int16_t list, int16_t index, std::string_view param1,
                             std::string_view param2, bool twoParams) {
  std::string text = GetIndString(list, index);
  SubstituteParam('1', text, param1);
  if (twoParams) SubstituteParam('2', text, param2);
  return text;
}

// Goes through StopAlertText, so the composed text is subject to the length limit there.
void StopAlert(int16_t list, int16_t index, std::string_view param) {
  StopAlertText(ComposeAlertText(list, index, param));
}

void StopAlertText(std::string_view text) {
  if (text.size() > kTextBufferSize - 1) text = text.substr(0, kTextBufferSize - 1);
  Show(text, "Stop", host::Buttons::Ok, host::Icon::Stop);
}

void NoteAlertText(std::string_view text) {
  if (text.size() > kTextBufferSize - 1) text = text.substr(0, kTextBufferSize - 1);
  Show(text, NoteCaption(), host::Buttons::Ok, host::Icon::Information);
}

void WarningAlert(int16_t list, int16_t index, std::string_view param) {
  StopAlert(list, index, param);
}

void NoteAlert(int16_t list, int16_t index, std::string_view param) {
  Show(ComposeAlertText(list, index, param), NoteCaption(), host::Buttons::Ok,
       host::Icon::Information);
}

void NoteAlertTwoParams(int16_t list, int16_t index, std::string_view param1,
                        std::string_view param2) {
  Show(ComposeAlertText(list, index, param1, param2, true), NoteCaption(), host::Buttons::Ok,
       host::Icon::Information);
}

bool AskOkCancel(int16_t list, int16_t index, std::string_view param) {
  return Show(ComposeAlertText(list, index, param), QuestionCaption(), host::Buttons::OkCancel,
              host::Icon::Question) == host::Answer::Ok;
}

// Answers other than Yes and No count as Cancel. Without a running host the result is Yes, since
// Show then takes the first button.
AlertAnswer AskYesNoCancel(int16_t list, int16_t index, std::string_view param) {
  switch (Show(ComposeAlertText(list, index, param), QuestionCaption(), host::Buttons::YesNoCancel,
               host::Icon::Question)) {
    case host::Answer::Yes: return AlertAnswer::Yes;
    case host::Answer::No: return AlertAnswer::No;
    default: return AlertAnswer::Cancel;
  }
}

// The line is cut to 127 characters. The number comes last, so a long text pushes it out first;
// "abc" and 5 give "abc 5".
void DebugMessage(std::string_view text, int32_t number) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.*s %ld", static_cast<int>(text.size()), text.data(),
                static_cast<long>(number));
  // System-modal in the original sense: no owner, so no window can be used
  // around it.
  if (!host::IsStarted()) {
    Show(buffer, "Test ausgabe", host::Buttons::Ok, host::Icon::None);
    return;
  }
  host::MessageBox(0, buffer, "Test ausgabe", host::Buttons::Ok, host::Icon::None);
}

// Returns after the box is dismissed and does not end the program, so the caller must still cope
// with the inconsistency, as FileStream::Read does when no file is open.
void InternalFault(std::string_view tag) { StopAlert(192, 4, tag); }

}  // namespace platform
