// A command button copies a look it shows again from a picture drawn the second time: what reaches
// the pixels must be exactly what drawing the button directly puts there, in every look, and a
// look the button has left must not come back.
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "support/Rendered.h"
#include "ui/Controls.h"

using namespace skaldra;

namespace {

// Over the main window's background.
QImage Painted(QWidget& button) { return test::Rendered(button, QColor(0x00, 0x80, 0x80)); }

}  // namespace

class TestButtonFaces : public QObject {
    Q_OBJECT

private slots:
    void copiesWhatItDraws_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("up") << QStringLiteral("Cast Runes") << false << false << true;
        QTest::newRow("up, with the focus") << QStringLiteral("Cast Runes") << true << false << true;
        QTest::newRow("down, with the focus") << QStringLiteral("Cast Runes") << true << true << true;
        QTest::newRow("down") << QStringLiteral("Print Casting") << false << true << true;
        QTest::newRow("disabled") << QStringLiteral("Exit Program") << false << false << false;
        QTest::newRow("a wrapped caption") << QStringLiteral("Rune Casting Instructions") << true << false << true;
    }
    void copiesWhatItDraws() {
        QFETCH(QString, caption);
        QFETCH(bool, focused);
        QFETCH(bool, down);
        QFETCH(bool, enabled);
        QWidget window;
        ui::SetBackground(window, QColor(0x00, 0x80, 0x80));
        QPushButton* other = ui::CommandButton(&window, "Other", QStringLiteral("Other"), {2400, 960, 1575, 735},
                                               ui::DesignFont("Times New Roman", 12, ui::FontStyle::Bold));
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();

        // Put in its look before the window paints it, so that the first drawing here is its first.
        QPushButton* button = ui::CommandButton(&window, "Button", caption, {120, 960, 1575, 735},
                                                ui::DesignFont("Times New Roman", 15.6, ui::FontStyle::BoldItalic));
        button->show();
        if (focused)
            button->setFocus();
        QCOMPARE(button->hasFocus(), focused);
        button->setDown(down);
        button->setEnabled(enabled);

        // Drawn directly the first time; the second time drawn into the picture and copied from
        // it, and copied from then on.
        const QImage drawn = Painted(*button);
        QCOMPARE(Painted(*button), drawn);
        QCOMPARE(Painted(*button), drawn);
    }

    // The risen face is painted after the click, never lost: whether the click ends the button, opens
    // a box of its own or misses the button.
    void risesAfterTheClick_data() {
        QTest::addColumn<bool>("onTheButton");
        QTest::addColumn<QString>("click");
        QTest::newRow("a click") << true << QString();
        QTest::newRow("released beside the button") << false << QString();
        QTest::newRow("a click that waits in an event loop") << true << QStringLiteral("waits");
        QTest::newRow("a click that ends the button") << true << QStringLiteral("ends");
    }
    void risesAfterTheClick() {
        QFETCH(bool, onTheButton);
        QFETCH(QString, click);
        QWidget window;
        ui::SetBackground(window, QColor(0x00, 0x80, 0x80));
        QPointer<QPushButton> button =
            ui::CommandButton(&window, "Button", QStringLiteral("Cast Runes"), {120, 960, 1575, 735},
                              ui::DesignFont("Times New Roman", 15.6, ui::FontStyle::BoldItalic));
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage risen = Painted(*button);

        int clicks = 0;
        bool risenDuringTheClick = false;
        connect(button, &QPushButton::clicked, this, [&] {
            ++clicks;
            risenDuringTheClick = button->updatesEnabled() && !button->isDown();
            if (click == QLatin1String("waits"))
                QTest::qWait(20);
            else if (click == QLatin1String("ends"))
                delete button;
        });
        const QPoint at = onTheButton ? button->rect().center() : button->rect().bottomRight() + QPoint(20, 20);
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(button->isDown());
        QVERIFY(Painted(*button) != risen);
        QTest::mouseRelease(button, Qt::LeftButton, {}, at);

        QCOMPARE(clicks, onTheButton ? 1 : 0);
        if (onTheButton)
            QVERIFY(risenDuringTheClick);
        if (click == QLatin1String("ends")) {
            QVERIFY(button.isNull());
            return;
        }
        QVERIFY(button->updatesEnabled());
        QVERIFY(!button->isDown());
        QCOMPARE(Painted(*button), risen);
    }

    // Over a window of one flat colour the window paints nothing beneath a button, so the button must
    // cover each of its pixels, its rounded corners too, whether it copies a face or draws it; over
    // any other background it leaves the window to paint beneath it.
    void coversEveryPixelItStandsOn_data() {
        QTest::addColumn<int>("paints");
        QTest::addColumn<bool>("flatWindow");
        QTest::newRow("a face drawn") << 0 << true;
        QTest::newRow("a face copied") << 3 << true;
        QTest::newRow("over a gradient") << 3 << false;
    }
    void coversEveryPixelItStandsOn() {
        QFETCH(int, paints);
        QFETCH(bool, flatWindow);
        QWidget window;
        window.resize(400, 200);
        if (flatWindow)
            ui::SetBackground(window, QColor(0x00, 0x80, 0x80));
        else
            test::ShadeFrom(window, QColor(0x00, 0x80, 0x80));
        QPushButton* button = ui::CommandButton(&window, "Button", QStringLiteral("Cast Runes"), {120, 960, 1575, 735},
                                                ui::DesignFont("Times New Roman", 15.6, ui::FontStyle::BoldItalic));
        button->setFocusPolicy(Qt::NoFocus);
        // Qt leaves out the background only beneath children that are visible.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->testAttribute(Qt::WA_OpaquePaintEvent), flatWindow);
        // None: a caption the button has not shown yet, so that its face is drawn directly.
        if (paints == 0)
            button->setText(QStringLiteral("Clear Reading"));
        for (int pass = 1; pass < paints; ++pass)
            Painted(window);
        const auto [itself, beneath] = test::RenderedWithAndWithoutTheWindowBeneath(window, *button);
        QCOMPARE(itself, beneath);
    }

    void leavesALookBehind() {
        QWidget window;
        QPushButton* button = ui::CommandButton(&window, "Button", QStringLiteral("Cast Runes"), {120, 960, 1575, 735},
                                                ui::DesignFont("Times New Roman", 15.6, ui::FontStyle::BoldItalic));
        for (int pass = 0; pass < 3; ++pass)
            Painted(*button);
        const QImage castRunes = Painted(*button);
        button->setText(QStringLiteral("Clear Reading"));
        const QImage clearReading = Painted(*button);
        QVERIFY(clearReading != castRunes);
        QCOMPARE(Painted(*button), clearReading);
        QCOMPARE(Painted(*button), clearReading);
        button->setDown(true);
        const QImage pressed = Painted(*button);
        QVERIFY(pressed != clearReading);
        button->setDown(false);
        QCOMPARE(Painted(*button), clearReading);
    }
};

QTEST_MAIN(TestButtonFaces)
#include "tst_buttonfaces.moc"
