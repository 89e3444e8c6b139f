// How long the program lives: past its main window while another window is open, and not a moment
// past "Exit Program". These run the real event loop, so each case ends it.

#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "platform/QtServices.h"
#include "support/Session.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"

using namespace skaldra;

namespace {

struct Step {
    std::function<bool()> ready;  // what the step waits for
    std::function<void()> act;
};

// Runs the steps one after another inside the event loop, each as soon as what it waits for holds,
// and returns the loop's exit code; a loop that no step ends stops after a few seconds with 99.
int RunSteps(std::vector<Step> steps) {
    std::size_t next = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (next < steps.size() && steps[next].ready())
            steps[next++].act();
    });
    poll.start(1);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    return QApplication::exec();
}

bool Always() { return true; }

}  // namespace

class TestLifetime : public QObject {
    Q_OBJECT

private slots:
    void programOutlivesTheMainWindowUntilTheLastWindowCloses() {
        test::Session session;
        QVERIFY(session.started());
        session.castIsaKanoPertho();
        QTest::mouseClick(session.form.Image1, Qt::LeftButton);

        bool othersOpen = false;
        bool runningWithDescAlone = false;
        const int exitCode = RunSteps({
            {Always, [&] { session.form.close(); }},
            {[&] { return !session.windows.form1(); },
             [&] {
                 othersOpen = session.windows.about() && session.windows.desc();
                 session.windows.about()->Command1->click();
             }},
            {[&] { return !session.windows.about(); },
             [&] {
                 runningWithDescAlone = session.windows.desc() != nullptr;
                 session.windows.desc()->Command1->click();
             }},
        });
        QVERIFY(othersOpen);
        QVERIFY(runningWithDescAlone);
        QCOMPARE(exitCode, 0);
    }

    void exitProgramEndsEveryWindowAtOnce() {
        ui::ConfigureApplication(*qApp);
        platform::QtServices services;
        ui::Windows windows(services);
        ui::Form1& form = windows.showForm1();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(windows.about());
        QTest::mouseClick(form.Cast, Qt::LeftButton);
        QTest::mouseClick(form.Image3, Qt::LeftButton);
        QVERIFY(windows.desc());

        const int exitCode = RunSteps({{Always, [&] { form.Command2->click(); }}});
        QCOMPARE(exitCode, 0);
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
};

QTEST_MAIN(TestLifetime)
#include "tst_lifetime.moc"
