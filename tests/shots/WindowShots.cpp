// Takes screenshots of every window in fixed states, as the X server shows them, into a folder:
// two builds that draw alike give the same files byte for byte.
//
//   skaldra_window_shots FOLDER      (under X, at the screen's Xft.dpi)

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "support/Session.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"

using namespace skaldra;

namespace {

QString folder;
int step = 0;

// Every window on the screen, once what was asked of it has been painted.
void Shoot(const char* state) {
    QTest::qWait(300);
    ++step;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->windowHandle())
            continue;
        const QPixmap shot = window->screen()->grabWindow(window->winId());
        const QString name = QStringLiteral("%1/%2-%3-%4.png")
                                 .arg(folder)
                                 .arg(step, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(state), window->objectName());
        if (!shot.toImage().save(name))
            std::fprintf(stderr, "could not write %s\n", qPrintable(name));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    test::Session session;
    if (!session.started())
        return 1;
    Shoot("start");
    session.windows.about()->close();
    session.castIsaKanoPertho();
    Shoot("cast");
    session.cast(test::casts::AnsuzBerkanaDagaz);
    Shoot("dagaz");
    session.castIsaKanoPertho();
    Shoot("again");
    session.form.Name2->setFocus();
    Shoot("name-focused");
    // The release casts again.
    session.services.scripted().script(test::casts::AnsuzBerkanaDagaz);
    QTest::mousePress(session.form.Cast, Qt::LeftButton);
    Shoot("cast-held");
    QTest::mouseRelease(session.form.Cast, Qt::LeftButton);
    Shoot("cast-released");
    QTest::mouseClick(session.form.Image1, Qt::LeftButton);
    Shoot("description");
    session.windows.desc()->close();
    QTest::mouseClick(session.form.Command3, Qt::LeftButton);
    ui::Report1* report = session.windows.report1();
    if (!report)
        return 1;
    report->CasterName->setText(QStringLiteral("Ingrid Halvorsen"));
    report->WisdomSeeker->setText(QStringLiteral("Sven Aldous"));
    Shoot("report");
    session.windows.report1()->close();
    QTest::mouseClick(session.form.Command1, Qt::LeftButton);
    Shoot("about");
    return 0;
}
