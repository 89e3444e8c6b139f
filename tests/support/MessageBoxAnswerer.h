#pragma once
// For tests on the program's real services: the message boxes they open are read and answered with
// OK, and a question (Qt's printer dialog asks before it replaces a file) with Yes, as a user who
// means it would, so a test never hangs on one.

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>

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
            const SeenMessage message{box->text(), box->windowTitle(), int(box->icon()), int(box->buttons().size())};
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                seen.append(message);
                ok->click();
            } else if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                asked.append(message);
                yes->click();
            }
        });
        watch_.start();
    }

    QList<SeenMessage> seen;   // the boxes answered with OK
    QList<SeenMessage> asked;  // the questions answered with Yes

private:
    QTimer watch_;
};

// Runs `open`, which returns once its message box is closed; the moment the box shows, `read` looks
// at it and its OK button is pressed. False when no box came up.
inline bool ReadAndAnswer(const std::function<void()>& open, const std::function<void(QMessageBox&)>& read) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = true;
        read(*box);
        box->button(QMessageBox::Ok)->click();
    });
    open();
    return shown;
}

}  // namespace skaldra::test
