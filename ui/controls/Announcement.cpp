#include "ui/controls/Announcement.h"

namespace skaldra::ui {

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcement"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// Hidden first, so that the same text said twice shows twice.
void Announcement::say(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}

}  // namespace skaldra::ui
