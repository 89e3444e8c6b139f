#pragma once
// What a screen reader, or any assistive program, is told of the text boxes' text and may do with it.
// Qt 6.4's own interfaces lead Orca 43 astray and let anyone rewrite a locked box: a one-line box
// says its text has no runs of attributes, so Orca speaks it one character short; and every box
// takes edits from outside that the keyboard refuses. Here a box's text is one run, a locked box
// offers nothing to edit with, and an open box keeps its limit.

class QAccessibleInterface;
class QObject;

namespace skaldra::ui {

// The interface of a LineBox or TextArea (ui/controls/TextBoxes.h); null for anything else.
QAccessibleInterface* TextBoxInterface(QObject* object);

}  // namespace skaldra::ui
