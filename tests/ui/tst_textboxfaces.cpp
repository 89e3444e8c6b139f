// A locked text box at rest copies a look it shows again from a picture of itself: what reaches the
// pixels must be exactly what a plain line edit of the same kind draws, in every look a box can
// take, and a look the box has left must not come back.
#include <QLineEdit>
#include <QtTest>

#include "support/Rendered.h"
#include "ui/Controls.h"
#include "ui/TextBoxEdit.h"
#include "ui/TextBoxStyle.h"

using namespace skaldra;

namespace {

const QColor kBackground(0x00, 0x80, 0x80);

// A window of the main window's background colour, for the boxes to stand on.
struct Window : QWidget {
    Window() {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, kBackground);
        setPalette(colours);
    }
};

// Over the main window's background, as a backing store holds it, then with the picture for a
// look seen twice made, as it is between two paints.
QImage Painted(QWidget& box, qreal ratio = 1.0) {
    const QImage painted = test::Rendered(box, kBackground, ratio);
    QCoreApplication::sendPostedEvents(&box, QEvent::MetaCall);
    return painted;
}

// A line edit of Qt's own, set up as the box is.
QImage PaintedPlainly(const QLineEdit& box, qreal ratio = 1.0) {
    QLineEdit plain(box.parentWidget());
    plain.setGeometry(box.geometry());
    plain.setAlignment(box.alignment());
    plain.setReadOnly(box.isReadOnly());
    plain.setStyle(&ui::TextBoxStyle::Instance());
    plain.setFont(box.font());
    plain.setPalette(box.palette());
    plain.setEnabled(box.isEnabled());
    plain.setText(box.text());
    plain.setCursorPosition(box.cursorPosition());
    plain.setFocusPolicy(Qt::NoFocus);
    return test::Rendered(plain, kBackground, ratio);
}

}  // namespace

class TestTextBoxFaces : public QObject {
    Q_OBJECT

private slots:
    void copiesWhatALineEditDraws_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<qreal>("ratio");
        const int centred = Qt::AlignCenter;
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        QTest::newRow("a name, centred") << QStringLiteral("Kano (R)") << centred << true << true << 1.0;
        QTest::newRow("a keyword, to the left") << QStringLiteral("Opening") << left << true << true << 1.0;
        QTest::newRow("wider than the box")
            << QStringLiteral("Algiz  - Keep yourself from harm's way") << centred << true << true << 1.0;
        QTest::newRow("empty") << QString() << centred << true << true << 1.0;
        QTest::newRow("disabled") << QStringLiteral("Wunjo") << left << true << false << 1.0;
        QTest::newRow("editable") << QStringLiteral("Wunjo") << left << false << true << 1.0;
        QTest::newRow("scaled by 1.5") << QStringLiteral("Wunjo") << centred << true << true << 1.5;
    }
    void copiesWhatALineEditDraws() {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, locked);
        QFETCH(bool, enabled);
        QFETCH(qreal, ratio);
        Window window;
        QLineEdit* box = ui::TextBox(&window, "Box", {1560, 2040, 1215, 285}, Qt::Alignment(alignment), locked);
        ui::ShowFromStart(*box, text);
        box->setEnabled(enabled);

        // Drawn directly the first time, drawn again into the picture after the second, and copied
        // from it from then on.
        const QImage plainly = PaintedPlainly(*box, ratio);
        for (int pass = 0; pass < 4; ++pass)
            QCOMPARE(Painted(*box, ratio), plainly);
    }

    // The picture stands in for the box only while nothing else shows in it.
    void drawsItselfOutOfRest_data() {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("selected");
        QTest::newRow("with the focus") << true << false;
        QTest::newRow("with a selection, in an inactive window") << false << true;
    }
    void drawsItselfOutOfRest() {
        QFETCH(bool, focused);
        QFETCH(bool, selected);
        Window window;
        QLineEdit* box = ui::TextBox(&window, "Box", {0, 0, 1215, 285}, Qt::AlignCenter, true);
        QLineEdit* other = ui::TextBox(&window, "Other", {0, 600, 1215, 285}, Qt::AlignCenter, false);
        ui::ShowFromStart(*box, QStringLiteral("Dagaz"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        for (int pass = 0; pass < 3; ++pass)
            Painted(*box);
        const QImage atRest = Painted(*box);
        QCOMPARE(atRest, PaintedPlainly(*box));

        if (focused) {
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
        }
        if (selected)
            box->selectAll();
        QVERIFY(box->hasFocus() == focused && box->hasSelectedText() == selected);
        QVERIFY(Painted(*box) != atRest);
    }

    // Over a window of one flat colour the window paints nothing beneath a box, so the box must
    // cover each of its pixels, its rounded corners too, whether it copies a picture or draws
    // itself; over any other background it leaves the window to paint beneath it.
    void coversEveryPixelItStandsOn_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("paints");
        QTest::addColumn<bool>("flatWindow");
        QTest::newRow("a look seen once") << true << 1 << true;
        QTest::newRow("a look copied") << true << 3 << true;
        QTest::newRow("editable") << false << 3 << true;
        QTest::newRow("over a gradient") << true << 3 << false;
    }
    void coversEveryPixelItStandsOn() {
        QFETCH(bool, locked);
        QFETCH(int, paints);
        QFETCH(bool, flatWindow);
        Window window;
        window.resize(300, 120);
        if (!flatWindow)
            test::ShadeFrom(window, kBackground);
        QLineEdit* box = ui::TextBox(&window, "Box", {240, 240, 1215, 285}, Qt::AlignCenter, locked);
        ui::ShowFromStart(*box, QStringLiteral("Mannaz"));
        // The only control of an active window would take the focus, and with it leave its rest.
        box->setFocusPolicy(Qt::NoFocus);
        // Qt leaves out the background only beneath children that are visible.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(box->testAttribute(Qt::WA_OpaquePaintEvent), flatWindow);
        for (int pass = 1; pass < paints; ++pass) {
            test::Rendered(window, kBackground);
            QCoreApplication::sendPostedEvents(box, QEvent::MetaCall);
        }
        const auto [itself, beneath] = test::RenderedWithAndWithoutTheWindowBeneath(window, *box);
        QCOMPARE(itself, beneath);
    }

    // Texts shown once, as a report's date and time, are remembered only up to the pictures' limit.
    void keepsWithinItsLimit() {
        Window window;
        QLineEdit* box = ui::TextBox(&window, "Box", {0, 0, 1215, 285}, Qt::AlignCenter, true);
        for (int text = 0; text < 2000; ++text) {
            ui::ShowFromStart(*box, QString::number(text));
            Painted(*box);
        }
        const qsizetype pictureBytes = qsizetype(box->width()) * box->height() * 4;
        QVERIFY(ui::TextBoxEdit::looksKept() > 0);
        QVERIFY(ui::TextBoxEdit::looksKept() <= ui::TextBoxEdit::mostBytesKept() / pictureBytes);
        ui::ShowFromStart(*box, QStringLiteral("Jera"));
        for (int pass = 0; pass < 3; ++pass)
            Painted(*box);
        QCOMPARE(Painted(*box), PaintedPlainly(*box));
    }

    void leavesALookBehind() {
        Window window;
        QLineEdit* box = ui::TextBox(&window, "Box", {0, 0, 1215, 285}, Qt::AlignCenter, true);
        ui::ShowFromStart(*box, QStringLiteral("Fehu"));
        for (int pass = 0; pass < 3; ++pass)
            Painted(*box);
        const QImage fehu = Painted(*box);
        ui::ShowFromStart(*box, QStringLiteral("Uruz"));
        const QImage uruz = Painted(*box);
        QVERIFY(uruz != fehu);
        QCOMPARE(Painted(*box), uruz);
        QCOMPARE(Painted(*box), uruz);

        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, QColor(0x80, 0x00, 0x00));
        box->setPalette(palette);
        const QImage inRed = Painted(*box);
        QVERIFY(inRed != uruz);
        QCOMPARE(inRed, PaintedPlainly(*box));

        box->setFont(ui::DesignFont("Times New Roman", 12, ui::FontStyle::Bold));
        QCOMPARE(Painted(*box), PaintedPlainly(*box));
    }
};

QTEST_MAIN(TestTextBoxFaces)
#include "tst_textboxfaces.moc"
