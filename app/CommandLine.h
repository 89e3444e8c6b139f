#pragma once
// The command line: --help and --version, and Qt's own options (-platform, -display, -style ...),
// which the application object takes out. The program opens no files and takes no other words.

class QCoreApplication;

namespace skaldra::app {

// Before any display is opened: answers --help and --version, and refuses file arguments, then
// ends the program. A word it does not know may be one of Qt's options and is left for later.
void AnswerCommandLine(int argc, char* argv[]);

// Once the application object has taken Qt's options out: what is left must be the program's own;
// an unknown option gets Qt's message and ends the program with status 1.
void AnswerRestOfCommandLine(const QCoreApplication& application);

}  // namespace skaldra::app
