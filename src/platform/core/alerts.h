// Alerts: modal message boxes owned by the main window whose texts come from
// string lists, with "^1" (and "^2") replaced by parameters. Three kinds:
// stop ("Stop"), note ("Hinweis") and question ("Frage").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/types.h"

namespace platform {

// Answers of AskYesNoCancel.
enum class AlertAnswer { Yes, No, Cancel };

// The window that owns every alert (0 before the main window exists).
void SetAlertOwner(host::WindowId owner);
host::WindowId AlertOwner();

void StopAlert(int16_t list, int16_t index, std::string_view param = {});
void WarningAlert(int16_t list, int16_t index, std::string_view param = {});
void NoteAlert(int16_t list, int16_t index, std::string_view param = {});
void NoteAlertTwoParams(int16_t list, int16_t index, std::string_view param1,
                        std::string_view param2);
// True when OK was pressed.
bool AskOkCancel(int16_t list, int16_t index, std::string_view param = {});
AlertAnswer AskYesNoCancel(int16_t list, int16_t index, std::string_view param = {});

// A stop alert with a text composed by the caller (at most 255 characters).
void StopAlertText(std::string_view text);
// A note alert with a text composed by the caller (at most 255 characters).
void NoteAlertText(std::string_view text);

// The internal-fault box "Test ausgabe" with "<text> <number>".
void DebugMessage(std::string_view text, int32_t number);

// The stop alert "Programierungsfehler: ^1" (list 192, item 4) with a short
// tag naming the inconsistency.
void InternalFault(std::string_view tag);

// The composed text of a list item with its parameter, as the alerts show it.
std::string ComposeAlertText(int16_t list, int16_t index, std::string_view param1,
                             std::string_view param2 = {}, bool twoParams = false);

}  // namespace platform
