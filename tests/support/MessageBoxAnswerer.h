#pragma once
// For tests on the program's real services: every message box that comes up is read and answered
// with OK, as a user would, so a test that prints or fails to print never hangs on one.

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace skaldra::test {

struct SeenMessage {
    QString text;
    QString title;
    int icon = 0;
    int buttons = 0;
};

class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        watch_.setInterval(10);
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.append({box->text(), box->windowTitle(), int(box->icon()), int(box->buttons().size())});
            box->button(QMessageBox::Ok)->click();
        });
        watch_.start();
    }

    QList<SeenMessage> seen;

private:
    QTimer watch_;
};

}  // namespace skaldra::test
