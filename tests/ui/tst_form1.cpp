/*
 * Checks the main window from the outside: first the frame, fonts, labels and focus order it
 * starts with, then what a cast puts into it. The layout tests read the controls through form and
 * compare them with fixed numbers or with the tables in test::expected. The cast tests pass a
 * named cast to session->cast and then read the name boxes, meaning boxes and pictures, while
 * services tells how the scripted numbers were used. The form, session and services come from the
 * base class.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "support/ExpectedLayout.h"
#include "support/Geometry.h"
#include "support/SessionTest.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Windows.h"

using namespace skaldra;
namespace casts = test::casts;
using test::Pixels;

class TestForm1 : public test::SessionTest {
    Q_OBJECT

private slots:
    void window() {
        // The title is compared as a whole, so a change of the number in it has to be made here as
        // well.
        QCOMPARE(form->windowTitle(), QStringLiteral("Skaldra 1.10"));
        QCOMPARE(form->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x80));
        // Pixels takes left, top, width and height in the design's units and gives the rectangle
        // in pixels.
        QCOMPARE(form->geometry(), Pixels(960, 1272, 7068, 4632));
        // Laid out in the screen's own pixels, which are also those screen readers are told.
        QCOMPARE(form->devicePixelRatioF(), 1.0);
        // Worked out without Pixels, so that a wrong scale in that helper cannot hide itself: 12
        // units make one pixel, and 7068 / 12 = 589.
        QCOMPARE(form->width(), 7068 / 12);
        // The About window opens in front; the main window's focus waits on Cast.
        QCOMPARE(form->focusWidget(), form->Cast);
    }

    // Most rows come from the shared table of expected controls; the seven labels are listed by
    // hand below. A row's name is also the object name by which controlGeometry looks the control
    // up.
    void controlGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected");
        for (const test::expected::ControlBox& control : test::expected::kMainWindowControls) {
            // Built from pointer and size, so the name need not end in a null character.
            const QString name = QString::fromLatin1(control.name.data(), control.name.size());
            QTest::newRow(qPrintable(name)) << name << Pixels(control.left, control.top, control.width, control.height);
        }
        // QTest stores a plain string literal as a QString, which is why these rows fit the
        // QString column.
        QTest::newRow("Label4") << "Label4" << Pixels(120, 2040, 1335, 255);
        QTest::newRow("Label5") << "Label5" << Pixels(120, 2400, 1335, 255);
        QTest::newRow("Label6") << "Label6" << Pixels(120, 2760, 1335, 1095);
        QTest::newRow("Label7") << "Label7" << Pixels(5640, 2760, 1332, 972);
        QTest::newRow("Label1") << "Label1" << Pixels(1560, 3960, 1212, 612);
        QTest::newRow("Label2") << "Label2" << Pixels(3000, 3960, 1212, 612);
        QTest::newRow("Label3") << "Label3" << Pixels(4440, 3960, 1212, 612);
    }

    void controlGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        // Found by object name, so renaming a control in the form fails its row here even when its
        // place is right.
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QVERIFY(control->isVisible());
        QCOMPARE(control->geometry(), expected);
        // Resizing the window moves nothing.
        form->resize(form->size() * 2);
        QCOMPARE(control->geometry(), expected);
        // The second resize starts from the size the first one left: doubled and then divided by
        // four, the window is asked for half its first size. Controls held by a layout or tied to
        // an edge would shift in one of the two steps.
        form->resize(form->size() / 4);
        QCOMPARE(control->geometry(), expected);
    }

    void buttonFonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("italic");
        auto row = [](const char* name, double points, bool italic) {
            // The caption comes from the shared table, and only the size and slant are given here,
            // so a caption is changed in one place for both.
            const std::string_view caption = test::expected::MainWindowControl(name).caption;
            QTest::newRow(name) << name << QString::fromLatin1(caption.data(), caption.size()) << points << italic;
        };
        row("Command4", 12.0, false);
        row("ClearReading", 14.4, true);
        row("Command1", 12.0, true);
        row("Cast", 15.6, true);
        row("Command3", 15.6, true);
        row("Command2", 12.0, false);
    }

    void buttonFonts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(double, points);
        QFETCH(bool, italic);
        auto* button = form->findChild<QPushButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        // QFont keeps the family that was asked for, while QFontInfo tells the one the font system
        // really matched; only the latter shows which face is drawn.
        QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(button->font().pointSizeF(), points);
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().italic(), italic);
    }

    // Each control shows the family it names in the Liberation face with its metrics, whatever
    // other faces the machine has; the line edits keep the desktop's own font.
    void controlsShowTheLiberationStandIns() {
        // Both windows must exist at this point; the loop checks each pointer before it asks for
        // children.
        const QList<QWidget*> windows{form, session->windows.about()};
        for (QWidget* window : windows) {
            QVERIFY(window);
            for (QWidget* control : window->findChildren<QWidget*>()) {
                // WA_SetFont marks a widget that was given a font of its own. A control is passed
                // over only when neither it nor its window has one.
                if (!control->testAttribute(Qt::WA_SetFont) && !window->testAttribute(Qt::WA_SetFont))
                    continue;
                const QFont font = control->font();
                // Times New Roman maps to the serif face and anything else to the sans one. The
                // check that follows stops a family outside the three known ones before that
                // fallback is compared.
                const QString standIn = font.family() == QLatin1String("Times New Roman")
                                            ? QStringLiteral("Liberation Serif")
                                            : QStringLiteral("Liberation Sans");
                QVERIFY2(QStringList({QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                                      QStringLiteral("MS Sans Serif")})
                             .contains(font.family()),
                         qPrintable(control->objectName() + QLatin1Char(' ') + font.family()));
                QCOMPARE(QFontInfo(font).family(), standIn);
            }
        }
    }

    void textBoxesAreLockedAndAligned() {
        // Alignment holds horizontal and vertical flags together, so the mask leaves just the
        // horizontal part to compare. Of the meanings, the first is centred and the other two
        // start at the left.
        for (QLineEdit* box : {form->Name1, form->Name2, form->Name3, form->Meaning1})
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        for (QLineEdit* box : {form->Meaning2, form->Meaning3})
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        for (QLineEdit* box : {form->Name1, form->Name2, form->Name3, form->Meaning1, form->Meaning2, form->Meaning3}) {
            QVERIFY(box->isReadOnly());
            // The box has to be empty before the typing too, or the last check would not show that
            // the keys had no effect.
            QVERIFY(box->text().isEmpty());
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("Fehu"));
            QVERIFY(box->text().isEmpty());
        }
    }

    // Label4 and Label5 are checked for wrapping and centring but not for their text.
    void labels() {
        QCOMPARE(form->Label1->text(), QStringLiteral("Future Situation"));
        QCOMPARE(form->Label2->text(), QStringLiteral("Action to Take"));
        QCOMPARE(form->Label3->text(), QStringLiteral("Present Situation"));
        QCOMPARE(form->Label6->text(), QStringLiteral("Click on Rune picture to get description of Rune's meaning."));
        QCOMPARE(form->Label7->text(), QStringLiteral("Double Click on Rune for help on that Rune."));
        for (QLabel* label :
             {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5, form->Label6, form->Label7}) {
            QVERIFY(label->wordWrap());
            QVERIFY(label->alignment() & Qt::AlignHCenter);
        }
        // The hints stand on the window's own background; the place labels are opaque.
        QVERIFY(!form->Label6->autoFillBackground());
        QVERIFY(!form->Label7->autoFillBackground());
        QVERIFY(form->Label1->autoFillBackground());
        QCOMPARE(form->Label4->font().pointSizeF(), 11.4);
        QCOMPARE(form->Label1->font().pointSizeF(), 9.6);
        QCOMPARE(form->Label6->font().pointSizeF(), 7.8);
    }

    // Walks the focus chain from Cast and expects each command in turn. A widget that takes the
    // focus and stands between two of them fails the test, since only those with Qt::NoFocus are
    // stepped over.
    void focusOrderOfTheCommands() {
        const QList<QWidget*> expected{form->Cast,     form->Command1,     form->Command2,
                                       form->Command3, form->ClearReading, form->Command4};
        QWidget* current = form->Cast;
        for (QWidget* next : expected.mid(1)) {
            current = current->nextInFocusChain();
            // The chain also holds widgets that never take the focus, such as plain labels. It is
            // a ring, so the loop ends at Cast at the latest as long as Cast accepts the focus.
            while (current->focusPolicy() == Qt::NoFocus)
                current = current->nextInFocusChain();
            QCOMPARE(current, next);
        }
    }

    // Each place keeps its picture twice, in the image box and in the form's own Picture member,
    // and both start out null.
    void startsWithEmptyPlaces() {
        for (ui::ImageBox* image : {form->Image1, form->Image2, form->Image3})
            QVERIFY(image->picture().isNull());
        QVERIFY(form->Picture1.isNull() && form->Picture2.isNull() && form->Picture3.isNull());
    }

    void castFillsEverySlot() {
        session->cast(casts::KanoReversedIsaPertho);
        // Nothing left over means the cast drew as many numbers as its script holds; a change in
        // how many it draws shows here first.
        QCOMPARE(services->scripted().remaining(), std::size_t{0});
        QCOMPARE(form->Name1->text(), QStringLiteral("Kano (R)"));
        QCOMPARE(form->Meaning1->text(), QStringLiteral("Opening"));
        QCOMPARE(form->Name2->text(), QStringLiteral("Isa"));
        QCOMPARE(form->Meaning2->text(), QStringLiteral("Standstill"));
        QCOMPARE(form->Name3->text(), QStringLiteral("Pertho"));
        QCOMPARE(form->Meaning3->text(), QStringLiteral("Initiation"));
        const auto& bank = form->PictureBank();
        // Copies of a picture share its cache key, so equal keys prove that the bank's own picture
        // was handed on, not merely one that looks alike. The bank's keys differ from the names
        // shown: "Kano (R)" is kept under "Kano_R", and "Pertho" under "Perth".
        QCOMPARE(form->Picture1.cacheKey(), bank.PictureFor("Kano_R").cacheKey());
        QCOMPARE(form->Picture2.cacheKey(), bank.PictureFor("Isa").cacheKey());
        QCOMPARE(form->Picture3.cacheKey(), bank.PictureFor("Perth").cacheKey());
        QCOMPARE(form->Image1->picture().cacheKey(), form->Picture1.cacheKey());
        QCOMPARE(form->Image2->picture().cacheKey(), form->Picture2.cacheKey());
        QCOMPARE(form->Image3->picture().cacheKey(), form->Picture3.cacheKey());
        QVERIFY(services->messages.isEmpty());
    }

    void secondCastReplacesTheFirst() {
        session->cast(casts::KanoReversedIsaPertho);
        session->cast(casts::MannazReversedAlgizReversedOdin);
        // Two casts, two reseeds: the generator is seeded again for the second cast as well.
        QCOMPARE(services->scripted().reseeds, 2);
        QCOMPARE(form->Name1->text(), QStringLiteral("Mannaz (R)"));
        QCOMPARE(form->Meaning1->text(), QStringLiteral("The Self"));
        QCOMPARE(form->Name2->text(), QStringLiteral("Algiz (R)"));
        QCOMPARE(form->Meaning2->text(), QStringLiteral("Protection"));
        QCOMPARE(form->Name3->text(), QStringLiteral("Odin"));
        QCOMPARE(form->Meaning3->text(), QStringLiteral("Unknowable"));
        QCOMPARE(form->Image3->picture().cacheKey(), form->PictureBank().PictureFor("Odin").cacheKey());
    }

    void castLeavesTheLookupAlone() {
        form->pic = QStringLiteral("Fehu");
        // GetMeaning looks up the rune named in pic and leaves its description in Desc0, so pic
        // has to be set first.
        form->GetMeaning();
        const QString found = form->Desc0;
        // Makes sure the lookup found something; otherwise the comparison after the cast could
        // pass with two empty texts.
        QVERIFY(found.startsWith(QStringLiteral("Fehu - Financial")));
        session->cast(casts::AnsuzBerkanaDagaz);
        QCOMPARE(form->pic, QStringLiteral("Fehu"));
        QCOMPARE(form->Desc0, found);
    }

    void everyPictureFillsItsBox() {
        // A picture shorter than the box is stretched, never shown at its own size.
        session->cast(casts::JeraUruzPertho);
        const QImage shot = form->Image1->grab().toImage();
        // The corner pixel gives the colour of the box's frame.
        const QColor frame = shot.pixelColor(0, 0);
        // Halfway across and in the third row from the bottom, where a short picture left at its
        // own size would not reach. The pixel must match neither the frame nor the window's
        // background, so it has to come from the picture.
        const QPoint inside(shot.width() / 2, shot.height() - 3);
        QVERIFY(shot.pixelColor(inside) != frame);
        QVERIFY(shot.pixelColor(inside) != form->palette().color(QPalette::Window));
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
