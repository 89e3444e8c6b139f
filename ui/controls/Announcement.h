#pragma once

#include <QWidget>

namespace skaldra::ui {

// Tells a screen reader a short text without moving the focus: a notification that shows itself
// with the text as its name, which Orca speaks as soon as it shows. It takes no room and draws
// nothing. (A changed name or description of the focused control would say less: Qt 6.4 sends
// the control itself in place of the new text, which Orca 43 cannot speak.)
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* parent);

    void say(const QString& text);
};

}  // namespace skaldra::ui
