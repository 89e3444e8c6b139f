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
#include "ui/About.h"
#include "ui/Desc.h"
#include "ui/ImageBox.h"

using namespace skaldra;

namespace {

// Runs the steps one after another inside the event loop and returns the loop's exit code; a loop
// that no step ends stops after a few seconds with 99.
int RunSteps(std::vector<std::function<void()>> steps) {
    int delay = 0;
    for (auto& step : steps)
        QTimer::singleShot(delay += 50, qApp, step);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    return QApplication::exec();
}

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
            [&] { session.form.close(); },
            [&] {
                othersOpen = !session.windows.form1() && session.windows.about() && session.windows.desc();
                session.windows.about()->Command1->click();
            },
            [&] {
                runningWithDescAlone = session.windows.desc() && !session.windows.about();
                session.windows.desc()->Command1->click();
            },
        });
        QVERIFY(othersOpen);
        QVERIFY(runningWithDescAlone);
        QCOMPARE(exitCode, 0);
    }

    void exitProgramEndsEveryWindowAtOnce() {
        ui::ConfigureApplication(*qApp);
        platform::QtServices services;
        ui::Windows windows(services);
        ui::Form1& form = windows.ShowForm1();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(windows.about());
        QTest::mouseClick(form.Cast, Qt::LeftButton);
        QTest::mouseClick(form.Image3, Qt::LeftButton);
        QVERIFY(windows.desc());

        const int exitCode = RunSteps({[&] { form.Command2->click(); }});
        QCOMPARE(exitCode, 0);
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
};

QTEST_MAIN(TestLifetime)
#include "tst_lifetime.moc"
