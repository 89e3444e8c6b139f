#pragma once

#include <QApplication>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <algorithm>

#include "support/Casts.h"
#include "support/FakeServices.h"
#include "ui/Application.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Windows.h"

namespace skaldra::test {

// The program started on fake services: the main window is on the screen and the About window it
// opens at start-up has come up.
struct Session {
    // As at start-up: the application is named and the windows' font families find their faces.
    bool configured = (ui::ConfigureApplication(*qApp), true);
    FakeServices services;
    ui::Windows windows{services};
    ui::Form1& form = windows.showForm1();

    // True once both start-up windows are up; call it with QVERIFY.
    bool started() {
        return QTest::qWaitForWindowExposed(&form) && QTest::qWaitFor([this] { return windows.about(); });
    }

    // Presses Cast Runes with these draws scripted.
    void cast(const Draws& draws) {
        services.scripted().script(draws);
        QTest::mouseClick(form.Cast, Qt::LeftButton);
    }

    void castIsaKanoPertho() { cast(casts::IsaKanoReversedPertho); }
};

// A double-click as the window system delivers it: press, release, press, release, with the
// toolkit itself telling the second press for a double-click.
inline void DoubleClick(QWidget* widget) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

// How many windows of this kind are open on the screen.
template <class Window>
int OpenCount() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* window) {
        return qobject_cast<Window*>(window) && window->isVisible();
    }));
}

}  // namespace skaldra::test
