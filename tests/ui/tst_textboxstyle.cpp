// The text boxes copy their panel from a picture drawn once for each size and look: what reaches
// the pixels must be exactly what the application's style draws, in every look a box can take.
#include <QLineEdit>
#include <QtTest>

#include "support/Rendered.h"
#include "ui/Controls.h"

using namespace skaldra;

namespace {

// Over the main window's background.
QImage Painted(QWidget& box, qreal ratio) { return test::Rendered(box, QColor(0x00, 0x80, 0x80), ratio); }

// The same box drawn by the application's style itself.
QImage PaintedByApplicationStyle(QLineEdit& box, qreal ratio) {
    QStyle* own = box.style();
    box.setStyle(QApplication::style());
    const QImage painted = Painted(box, ratio);
    box.setStyle(own);
    return painted;
}

}  // namespace

class TestTextBoxStyle : public QObject {
    Q_OBJECT

private slots:
    void panelIsTheApplicationStyles_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        // The main window's boxes at 120 dpi, the report's wider ones, and a scaled painter.
        QTest::newRow("locked") << true << false << true << QSize(101, 24) << 1.0;
        QTest::newRow("locked, with the focus") << true << true << true << QSize(101, 24) << 1.0;
        QTest::newRow("editable") << false << false << true << QSize(321, 24) << 1.0;
        QTest::newRow("editable, with the focus") << false << true << true << QSize(321, 24) << 1.0;
        QTest::newRow("disabled") << false << false << false << QSize(151, 24) << 1.0;
        QTest::newRow("scaled by 1.5") << true << false << true << QSize(101, 24) << 1.5;
        QTest::newRow("scaled by 1.5, with the focus") << false << true << true << QSize(101, 24) << 1.5;
    }
    void panelIsTheApplicationStyles() {
        QFETCH(bool, locked);
        QFETCH(bool, focused);
        QFETCH(bool, enabled);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QWidget window;
        QLineEdit* box = ui::TextBox(&window, "Box", {0, 0, 1, 1}, Qt::AlignCenter, locked);
        QLineEdit* other = ui::TextBox(&window, "Other", {0, 400, 1, 1}, Qt::AlignCenter, locked);
        box->setGeometry(QRect(QPoint(10, 10), size));
        other->setGeometry(QRect(QPoint(10, 200), size));
        box->setText(QStringLiteral("Wunjo"));
        box->setEnabled(enabled);
        window.resize(size.width() + 20, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (focused ? box : other)->setFocus();
        QTRY_COMPARE(box->hasFocus(), focused);

        // Twice: the second copy comes from the picture the first one drew.
        for (int pass = 0; pass < 2; ++pass)
            QCOMPARE(Painted(*box, ratio), PaintedByApplicationStyle(*box, ratio));
    }

    // A look the box had before must not come back once the palette changes.
    void panelFollowsThePalette() {
        QWidget window;
        QLineEdit* box = ui::TextBox(&window, "Box", {0, 0, 1215, 285}, Qt::AlignCenter, true);
        const QImage before = Painted(*box, 1.0);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, QColor(0xff, 0xff, 0xc0));
        box->setPalette(palette);
        const QImage after = Painted(*box, 1.0);
        QVERIFY(after != before);
        QCOMPARE(after, PaintedByApplicationStyle(*box, 1.0));
    }
};

QTEST_MAIN(TestTextBoxStyle)
#include "tst_textboxstyle.moc"
