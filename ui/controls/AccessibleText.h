#pragma once
// What a screen reader, or any assistive program, is told of the text boxes' text and may do with it.
// Qt 6.4's own interfaces for them are private classes, so these are built on the public ones to
// mend what Orca 43 and AT-SPI clients meet with Qt's: a one-line box spoken a character short,
// locked boxes that anyone may rewrite, open boxes whose limit an edit from outside skips, and a
// warning when say-all leaves the caret past a description's end.

class QAccessibleInterface;
class QObject;

namespace skaldra::ui {

// The interface of a LineBox or TextArea (ui/controls/TextBoxes.h); null for anything else.
QAccessibleInterface* TextBoxInterface(QObject* object);

}  // namespace skaldra::ui
