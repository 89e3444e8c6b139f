#pragma once
// The program's message boxes: Qt's own, made to scale with the screen as the windows do.

#include <QString>

#include "platform/Services.h"

namespace skaldra::platform {

// Modal; returns once the user has closed the box. An empty title shows the program's name.
void ShowMessageBox(const QString& prompt, MessageStyle style, const QString& title);

}  // namespace skaldra::platform
