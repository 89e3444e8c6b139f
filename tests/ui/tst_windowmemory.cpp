// Opening and closing a window again and again must not make the program grow: what a window
// build loads for the program's life is loaded once, and everything else goes with the window.
#include <malloc.h>
#include <QtTest>
#include <functional>

#include "support/SessionTest.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Report1.h"

using namespace skaldra;

namespace {

std::size_t MallocInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// What an X11 window system is handed when a window is shown: each image of its icon. The offscreen
// platform of the tests asks for none, so the test asks as X11 does.
void HandIconToWindowSystem(const QWidget& window) {
    const QIcon icon = window.windowIcon();
    for (const QSize& size : icon.availableSizes())
        QVERIFY(!icon.pixmap(size).isNull());
}

}  // namespace

class TestWindowMemory : public test::SessionTest {
    Q_OBJECT

private slots:
    void openingAgainLeavesNothingBehind_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("Report1") << "Report1";
        QTest::newRow("About") << "About";
        QTest::newRow("Desc") << "Desc";
    }

    void openingAgainLeavesNothingBehind() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator holds freed memory back; its leak check covers this build");
#endif
        QFETCH(QString, window);
        session->castIsaKanoPertho();
        std::function<QWidget&()> open = [this]() -> QWidget& { return session->windows.showDesc(); };
        if (window == QLatin1String("Report1"))
            open = [this]() -> QWidget& { return session->windows.showReport1(); };
        else if (window == QLatin1String("About"))
            open = [this]() -> QWidget& { return session->windows.showAbout(); };
        // Shown, painted, closed and deleted, as the user's OK or Back leaves it.
        auto openAndClose = [&](int rounds) {
            for (int i = 0; i < rounds; ++i) {
                QWidget& shown = open();
                HandIconToWindowSystem(shown);
                QCoreApplication::processEvents();
                shown.close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        };
        openAndClose(50);
        const std::size_t settled = MallocInUse();
        openAndClose(950);
        const std::size_t after = MallocInUse();
        // Well below what 950 windows would leave at a few hundred bytes each.
        const std::size_t bound = 256 * 1024;
        const QString seen = QStringLiteral("%1 bytes in use after 50 openings, %2 after 1000").arg(settled).arg(after);
        qInfo("%s", qPrintable(seen));
        QVERIFY2(after < settled + bound, qPrintable(seen));
    }
};

QTEST_MAIN(TestWindowMemory)
#include "tst_windowmemory.moc"
