// The title bar the program draws itself where Qt would draw one with buttons: the bar of the window
// that has the keys looks apart from the others', as a desktop's title bars do. (The headless
// compositors of the Wayland scenarios give no window the keys; the offscreen platform does.)
#include <QApplication>
#include <QtTest>

#include "platform/OwnTitleBar.h"

using namespace skaldra;

namespace {

// The bar's colour where it shows neither icon nor caption: at its right end.
QColor BarColour(QWidget& window) {
    auto* bar = window.findChild<QWidget*>(QStringLiteral("TitleBar"), Qt::FindDirectChildrenOnly);
    if (!bar)
        return {};
    const QImage image = bar->grab().toImage();
    return image.pixelColor(image.width() - 3, image.height() / 2);
}

}  // namespace

class TestOwnTitleBar : public QObject {
    Q_OBJECT
private slots:
    void barMarksTheActiveWindow() {
        QWidget first;
        QWidget second;
        for (QWidget* window : {&first, &second}) {
            window->resize(300, 120);
            platform::ShowOwnTitleBar(*window);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        second.move(400, 0);
        first.activateWindow();
        QTRY_VERIFY(first.isActiveWindow());
        const QColor active = BarColour(first);
        const QColor inactive = BarColour(second);
        QVERIFY(active.isValid());
        QVERIFY2(active != inactive, "the bars look alike whichever window has the keys");
        second.activateWindow();
        QTRY_VERIFY(second.isActiveWindow());
        QCOMPARE(BarColour(second), active);
        QCOMPARE(BarColour(first), inactive);
    }
};

QTEST_MAIN(TestOwnTitleBar)
#include "tst_owntitlebar.moc"
