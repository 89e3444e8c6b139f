#include "platform/QtServices.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>

#include "bridge/Latin1.h"
#include "core/Identity.h"

namespace skaldra::platform {
namespace {

QMessageBox::Icon iconFor(MessageStyle style) {
    switch (style) {
    case MessageStyle::Critical: return QMessageBox::Critical;
    case MessageStyle::Information: return QMessageBox::Information;
    case MessageStyle::Plain: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtServices::messageBox(const QString& prompt, MessageStyle style, const QString& title) {
    QMessageBox box(iconFor(style), title.isEmpty() ? Latin1(core::kProgramName) : title, prompt, QMessageBox::Ok);
    box.exec();
}

core::RandomSource& QtServices::random() { return random_; }

QString QtServices::dateTimeText() {
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

void QtServices::endProgram() {
    // Hidden together rather than closed one by one, so no window's close handling runs.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

bool QtServices::printWindowImage(QWidget& window) { return printer_.print(window); }

void QtServices::printerDialog(QWidget& owner) { printer_.setUp(owner); }

}  // namespace skaldra::platform
