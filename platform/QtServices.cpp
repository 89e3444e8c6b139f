/*
 * Hands message boxes, printing and the printer dialog on to the code that does them, and answers
 * for random numbers, the time and the program's end from its own members and Qt.
 */
#include "platform/QtServices.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QWidget>

#include "platform/MessageBox.h"

namespace skaldra::platform {

void QtServices::messageBox(const QString& prompt, MessageStyle style, const QString& title) {
    ShowMessageBox(prompt, style, title);
}

core::RandomSource& QtServices::random() { return random_; }

QString QtServices::dateTimeText() { return QLocale::system().toString(clock_(), QLocale::ShortFormat); }

void QtServices::endProgram() {
    // Hidden together rather than closed one by one, so no window's close handling runs.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    // This returns to the caller; the event loop ends once control is back in it.
    QCoreApplication::exit(0);
}

bool QtServices::printWindowImage(QWidget& window) { return printer_.print(window); }

void QtServices::printerDialog(QWidget& owner) { printer_.setUp(owner); }

}  // namespace skaldra::platform
