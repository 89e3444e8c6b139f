// The main window's commands and what clicks and double-clicks on its runes do.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>
#include <array>
#include <memory>
#include <string>

#include "support/Descriptions.h"
#include "support/ExpectedTexts.h"
#include "support/SessionTest.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Messages.h"

using namespace skaldra;
using platform::MessageStyle;
using test::DescriptionOf;
using test::OpenCount;

namespace {

// Compared whole with Desc0 and with the plain text of the description window, so a change to a
// single character, space or capital in either place fails several tests here.
const QString kKanoReversed =
    QStringLiteral("Kano - reversed - The end of a relationship, partnership or venture. Loss of oppurtunity.");

}  // namespace

// Each test drives the real main window through the fixture's form, while session opens the
// windows and makes the casts and services records what would reach the user. Message boxes end up
// as entries in services->messages, so a test can read title, prompt and style after the click has
// returned. The tests count on starting without a reading, with no messages yet and with the About
// window already open.
class TestCommands : public test::SessionTest {
    Q_OBJECT

    ui::ImageBox* image(int slot) const { return std::array{form->Image1, form->Image2, form->Image3}.at(slot); }
    // Reads through desc() without a check, so call it only while a description window is open.
    QString descText() const { return session->windows.desc()->RuneText->toPlainText(); }

    // Needs an open About window. The wait runs the event loop until the session has let go of the
    // window, so a test that goes on from here can take a non-null about() as a newly opened one.
    void closeAbout() {
        session->windows.about()->Command1->click();
        QTRY_VERIFY(!session->windows.about());
    }

private slots:
    // --- rune clicks and Print Casting without a reading ---

    void warnsWithoutAReading_data() {
        // The two loops give eight rows: three pictures and Command3, each tried before a cast and
        // again after a reading was cast and cleared. All of them share one title and style; only
        // the prompt tells a rune click from printing.
        QTest::addColumn<bool>("castAndClear");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("prompt");
        for (bool castAndClear : {false, true}) {
            const char* when = castAndClear ? "after Clear Reading" : "before a cast";
            for (const char* image : {"Image1", "Image2", "Image3"})
                QTest::addRow("%s, %s", image, when) << castAndClear << image << "No Runes cast";
            QTest::addRow("Print Casting, %s", when) << castAndClear << "Command3"
                                                     << "You must cast runes prior to printing";
        }
    }

    void warnsWithoutAReading() {
        QFETCH(bool, castAndClear);
        QFETCH(QString, control);
        QFETCH(QString, prompt);
        // The click on Image2 matters: it fills pic and Desc0 and opens the description window, so
        // that there is something the later warning could wrongly overwrite.
        if (castAndClear) {
            session->castIsaKanoPertho();
            QTest::mouseClick(form->Image2, Qt::LeftButton);
            QTest::mouseClick(form->ClearReading, Qt::LeftButton);
        }
        // Taken as they are instead of compared with fixed texts, because the two kinds of row
        // start from different values: after the clearing they still hold the reversed Kano.
        const QString pic = form->pic;
        const QString desc0 = form->Desc0;
        // From here on the count covers the one click under test and nothing from the preparation.
        services->messages.clear();

        // The column holds object names, which lets one body serve both the pictures and the
        // button.
        QTest::mouseClick(form->findChild<QWidget*>(control), Qt::LeftButton);

        QCOMPARE(services->messages.size(), 1);
        QCOMPARE(services->messages[0].prompt, prompt);
        QCOMPARE(services->messages[0].title, QStringLiteral("Runes not yet cast"));
        QCOMPARE(services->messages[0].style, MessageStyle::Critical);
        QCOMPARE(form->pic, pic);
        QCOMPARE(form->Desc0, desc0);
        // An open description window keeps the older text; none opens otherwise.
        if (castAndClear)
            QCOMPARE(descText(), kKanoReversed);
        else
            QVERIFY(!session->windows.desc());
    }

    // The counterpart of the Print Casting rows above: with a reading present the command raises
    // no message of any kind. What gets printed is not looked at.
    void printCastingAfterACastDoesNotWarn() {
        session->castIsaKanoPertho();
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QVERIFY(services->messages.isEmpty());
    }

    // --- the description window ---

    void clickShowsTheRunesDescription() {
        // This cast lays Isa, Kano reversed and Pertho from left to right, so Image2 is the
        // reversed one. The rune is called "Kano (R)" in pic, while its description spells out
        // "reversed".
        session->castIsaKanoPertho();
        QTest::mouseClick(form->Image2, Qt::LeftButton);
        QVERIFY(services->messages.isEmpty());
        QCOMPARE(form->pic, QStringLiteral("Kano (R)"));
        QCOMPARE(form->Desc0, kKanoReversed);
        QVERIFY(session->windows.desc());
        QCOMPARE(descText(), kKanoReversed);
        // Activation is granted by the window system some time after the window is shown, hence a
        // check that retries instead of a single look.
        QTRY_VERIFY(session->windows.desc()->isActiveWindow());
    }

    void secondClickReusesTheOneWindow() {
        session->castIsaKanoPertho();
        QTest::mouseClick(form->Image1, Qt::LeftButton);
        ui::Desc* first = session->windows.desc();
        QCOMPARE(descText(), DescriptionOf("Isa"));
        // Moved away from where it opened, so that a window closed and built again would give
        // itself away by its position even if it happened to get the same address.
        first->move(first->pos() + QPoint(90, 40));
        // Read back instead of calculated, since a window manager may put the window somewhere
        // other than asked.
        const QPoint moved = first->pos();

        QTest::mouseClick(form->Image3, Qt::LeftButton);
        QCOMPARE(session->windows.desc(), first);
        QCOMPARE(first->pos(), moved);
        QCOMPARE(descText(), DescriptionOf("Pertho"));
        QCOMPARE(OpenCount<ui::Desc>(), 1);
    }

    void okClosesAndTheNextClickBuildsItAnewAtItsPlace() {
        session->castIsaKanoPertho();
        QTest::mouseClick(form->Image1, Qt::LeftButton);
        ui::Desc* first = session->windows.desc();
        // Must be taken before the move: the new window has to open at the original place, not
        // where the user last left the old one.
        const QRect atItsPlace = first->geometry();
        first->move(first->pos() + QPoint(90, 40));
        QTest::mouseClick(first->Command1, Qt::LeftButton);
        // Checked without waiting, unlike the About window in closeAbout: the session must have
        // dropped the window by the time the click returns.
        QVERIFY(!session->windows.desc());
        QCOMPARE(OpenCount<ui::Desc>(), 0);

        QTest::mouseClick(form->Image2, Qt::LeftButton);
        QVERIFY(session->windows.desc());
        QCOMPARE(session->windows.desc()->geometry(), atItsPlace);
        QCOMPARE(descText(), kKanoReversed);
    }

    void newCastLeavesAnOpenDescriptionAlone() {
        session->castIsaKanoPertho();
        QTest::mouseClick(form->Image2, Qt::LeftButton);
        // Kano is not among the new runes, so a description refreshed or emptied by the cast would
        // no longer match. The text changes on a rune click, not on a cast.
        session->cast(test::casts::AlgizAnsuzBerkana);
        QCOMPARE(descText(), kKanoReversed);
    }

    // --- double-clicks ---

    void doubleClickDescribesTheRuneThenExplainsThePlace_data() {
        // The slot serves twice, as the index for image() and as the number of the place whose
        // help is expected. The rune column follows the order of castIsaKanoPertho, so slot 1
        // expects the reversed Kano.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("rune");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("help");
        QTest::newRow("left") << 0 << "Isa"
                              << "Future Situation" << test::expected::PlaceHelp(0);
        QTest::newRow("middle") << 1 << "Kano (R)"
                                << "Action to Take" << test::expected::PlaceHelp(1);
        QTest::newRow("right") << 2 << "Pertho"
                               << "Present Situation" << test::expected::PlaceHelp(2);
    }

    void doubleClickDescribesTheRuneThenExplainsThePlace() {
        QFETCH(int, slot);
        QFETCH(QString, rune);
        QFETCH(QString, title);
        QFETCH(QString, help);
        session->castIsaKanoPertho();
        QString behindTheBox;
        // Runs at the moment the message is raised and keeps the description shown at that time.
        // If the description opened only after the help box, behindTheBox would stay empty and the
        // last comparison would fail.
        services->onMessage = [&](const test::ShownMessage&) {
            if (session->windows.desc())
                behindTheBox = descText();
        };

        test::DoubleClick(image(slot));

        // One message, not two: with a reading present the first click of the pair only describes
        // the rune, and the double-click adds the help.
        QCOMPARE(services->messages.size(), 1);
        QCOMPARE(services->messages[0].title, title);
        QCOMPARE(services->messages[0].prompt, help);
        QCOMPARE(services->messages[0].style, MessageStyle::Information);
        QCOMPARE(behindTheBox, DescriptionOf(rune));
    }

    void placeHelpNeedsNoReading() {
        test::DoubleClick(form->Image3);
        // The order shows how a double-click is handled: its first click warns that nothing was
        // cast, then the double-click explains the place all the same. A count of three would mean
        // that the second press had warned again.
        QCOMPARE(services->messages.size(), 2);
        QCOMPARE(services->messages[0].prompt, QStringLiteral("No Runes cast"));
        QCOMPARE(services->messages[1].title, QStringLiteral("Present Situation"));
        QCOMPARE(services->messages[1].prompt, test::expected::PlaceHelp(2));
        QVERIFY(!session->windows.desc());
    }

    // --- Clear Reading ---

    void clearReadingEmptiesThePlacesAndKeepsTheHolders() {
        session->castIsaKanoPertho();
        QTest::mouseClick(form->Image2, Qt::LeftButton);
        // A cache key stands for the picture's shared pixel data, so an equal key later proves
        // that the holder still has the very same picture, without comparing pixels.
        const qint64 holders[] = {form->Picture1.cacheKey(), form->Picture2.cacheKey(), form->Picture3.cacheKey()};
        const QString pic = form->pic;
        const QString desc0 = form->Desc0;

        // The second press meets places that are already empty and must leave everything as the
        // first press did.
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(form->ClearReading, Qt::LeftButton);
            for (QLineEdit* box :
                 {form->Name1, form->Name2, form->Name3, form->Meaning1, form->Meaning2, form->Meaning3})
                QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
            for (ui::ImageBox* box : {form->Image1, form->Image2, form->Image3})
                QVERIFY(box->picture().isNull());
            QCOMPARE(form->Picture1.cacheKey(), holders[0]);
            QCOMPARE(form->Picture2.cacheKey(), holders[1]);
            QCOMPARE(form->Picture3.cacheKey(), holders[2]);
            // Without this the key comparisons could pass on holders that were empty from the
            // start, as empty pictures have equal keys.
            QVERIFY(!form->Picture1.isNull());
            QCOMPARE(form->pic, pic);
            QCOMPARE(form->Desc0, desc0);
            QCOMPARE(descText(), kKanoReversed);
        }
        QVERIFY(services->messages.isEmpty());
    }

    void clearReadingBeforeACastChangesNothing() {
        QTest::mouseClick(form->ClearReading, Qt::LeftButton);
        QVERIFY(form->Name1->text().isEmpty());
        QVERIFY(form->Picture1.isNull());
        QVERIFY(services->messages.isEmpty());
        QVERIFY(!session->windows.desc());
    }

    // --- the instructions ---

    void instructionsAreTheSameWithOrWithoutACast_data() {
        QTest::addColumn<bool>("castFirst");
        QTest::newRow("before a cast") << false;
        QTest::newRow("after a cast") << true;
    }

    void instructionsAreTheSameWithOrWithoutACast() {
        QFETCH(bool, castFirst);
        if (castFirst)
            session->castIsaKanoPertho();
        QTest::mouseClick(form->Command4, Qt::LeftButton);
        QCOMPARE(services->messages.size(), 1);
        const test::ShownMessage& shown = services->messages[0];
        QCOMPARE(shown.title, QStringLiteral("How to cast the Runes"));
        QCOMPARE(shown.style, MessageStyle::Information);
        QCOMPARE(shown.prompt, test::expected::Instructions());
        // The total is that of the three pieces checked in instructionPieces, 359 + 262 + 193 =
        // 814, so they are joined with nothing between them. Any space at a seam has to belong to
        // one of the pieces.
        QCOMPARE(shown.prompt.size(), 814);
    }

    void instructionPieces() {
        using namespace ui::messages;
        QCOMPARE(Latin1(kInstructionsOpening), test::expected::InstructionsOpening());
        QCOMPARE(Latin1(kInvocation), test::expected::Invocation());
        QCOMPARE(Latin1(kInstructionsClosing), test::expected::InstructionsClosing());
        // The sizes are counted in bytes. They equal the character counts of the converted texts
        // because Latin-1 gives one character for each byte.
        QCOMPARE(kInstructionsOpening.size(), std::size_t{359});
        QCOMPARE(kInvocation.size(), std::size_t{262});
        QCOMPARE(kInstructionsClosing.size(), std::size_t{193});

        const QString verse = Latin1(kInvocation);
        // Empty parts are skipped, so a space at either end of the verse or a doubled one would
        // not alter the 49; doubled spaces are ruled out separately below.
        QCOMPARE(verse.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 49);
        QVERIFY(verse.endsWith(QStringLiteral(", and finally I fell.")));
        QVERIFY(verse.contains(QLatin1Char(';')));
        QVERIFY(!verse.contains(QStringLiteral("  ")));
        const QString all = Instructions().prompt;
        // The range runs from the space, 0x20, to the tilde, 0x7e. A line break or tab lies below
        // it and an accented letter above it, so either one fails.
        for (QChar c : all)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7f, "one line of printable ASCII");
    }

    // --- the About window ---

    void aboutOpensCentredAtStartUp() {
        QCOMPARE(OpenCount<ui::About>(), 1);
        const QPoint screenCentre = form->screen()->geometry().center();
        // The distance is the sum of both axes, which leaves room for one pixel of rounding where
        // a width or height is odd: an offset of (1, 0) passes, (1, 1) gives 2 and fails.
        QVERIFY((session->windows.about()->geometry().center() - screenCentre).manhattanLength() <= 1);
        QTRY_VERIFY(session->windows.about()->isActiveWindow());
    }

    void aboutComesBackOnEveryChangeOfSizeOrState_data() {
        // The window states travel through the table as plain integers and are turned back into
        // Qt::WindowStates in the test. The two restore rows begin in the changed state, so that
        // going back to normal is the change being tested.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("minimise") << int(Qt::WindowNoState) << int(Qt::WindowMinimized);
        QTest::newRow("maximise") << int(Qt::WindowNoState) << int(Qt::WindowMaximized);
        QTest::newRow("restore from minimised") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
        QTest::newRow("restore from maximised") << int(Qt::WindowMaximized) << int(Qt::WindowNoState);
        QTest::newRow("full screen") << int(Qt::WindowNoState) << int(Qt::WindowFullScreen);
    }

    void aboutComesBackOnEveryChangeOfSizeOrState() {
        QFETCH(int, before);
        QFETCH(int, after);
        // Has to come before closeAbout: this first change may itself call for the About window,
        // and closing it afterwards leaves the second change as the only one that can bring it
        // back.
        form->setWindowState(Qt::WindowStates(before));
        closeAbout();
        form->setWindowState(Qt::WindowStates(after));
        // A change of window state may be reported by the window system only later, so the check
        // retries.
        QTRY_VERIFY(session->windows.about());
        QCOMPARE(OpenCount<ui::About>(), 1);
    }

    void aboutComesBackWhenTheMainWindowIsResized() {
        closeAbout();
        form->resize(form->size() + QSize(40, 30));
        // No wait is needed here, as Qt delivers the resize event to a visible window before
        // resize() returns.
        QVERIFY(session->windows.about());
    }

    void movingTheMainWindowShowsNothing() {
        closeAbout();
        // Watches the horizontal position only; the 40 pixels across are what make it fire, so a
        // purely vertical move would leave the wait below to time out.
        QSignalSpy moved(form->windowHandle(), &QWindow::xChanged);
        form->move(form->pos() + QPoint(40, 30));
        // Once the window system has moved the window, and all that the move set going has run.
        QTRY_VERIFY(!moved.isEmpty());
        QCoreApplication::sendPostedEvents();
        QVERIFY(!session->windows.about());
    }

    void anOpenAboutWindowIsOnlyRaisedWhereItStands() {
        ui::About* about = session->windows.about();
        // Put off centre, so that a window centred again or built anew would be noticed.
        about->move(about->pos() + QPoint(-120, 70));
        const QPoint moved = about->pos();
        // The command, the resize, the minimising and the restoring each open the window when it
        // is closed; here all four run in turn and must leave the same object in the same place.
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        form->resize(form->size() + QSize(20, 10));
        form->setWindowState(Qt::WindowMinimized);
        form->setWindowState(Qt::WindowNoState);
        QCOMPARE(session->windows.about(), about);
        QCOMPARE(about->pos(), moved);
        QCOMPARE(OpenCount<ui::About>(), 1);
    }

    void aboutSkaldraAfterOkBuildsItCentredAgain() {
        const QRect centred = session->windows.about()->geometry();
        // Moved before it is closed, to show that the next window is centred afresh and does not
        // remember this position.
        session->windows.about()->move(10, 10);
        closeAbout();
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QVERIFY(session->windows.about());
        QCOMPARE(session->windows.about()->geometry(), centred);
    }

    // --- the keyboard ---

    // Return and the keypad's Enter press the focused command as Space does; a key held down
    // presses once.
    void keysPressTheFocusedCommand_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const char* button : {"Cast", "Command1", "Command2", "Command3", "ClearReading", "Command4"}) {
            // Return and Enter have different key codes, and Enter carries the keypad modifier as
            // it does from a real keypad, so a handler that accepts only one key or insists on no
            // modifiers fails half of these rows.
            QTest::addRow("Return on %s", button) << button << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("Enter on %s", button) << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
        QTest::newRow("Space on Cast") << "Cast" << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void keysPressTheFocusedCommand() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The About window is active at the start and would keep the keyboard, so it has to go
        // before the main window can be activated and the command focused.
        closeAbout();
        auto* command = form->findChild<QPushButton*>(button);
        QVERIFY(command);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        command->setFocus(Qt::TabFocusReason);
        // Gives the rows that press Cast known runes to draw.
        services->scripted().script(test::casts::IsaKanoReversedPertho);
        QSignalSpy clicks(command, &QPushButton::clicked);
        // Sent to the native window instead of the button, so the key takes the usual way through
        // Qt to whichever widget has the focus.
        QTest::keyClick(form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks.count(), 1);
    }

    void heldReturnCastsOnce() {
        closeAbout();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->Cast->setFocus(Qt::TabFocusReason);
        services->scripted().script(test::casts::IsaKanoReversedPertho);
        QSignalSpy clicks(form->Cast, &QPushButton::clicked);
        QTest::keyPress(form->windowHandle(), Qt::Key_Return);
        for (int repeat = 0; repeat < 3; ++repeat) {
            // The last argument marks the event as an automatic repeat, which a plain QTest key
            // press is not. It goes straight to the button that has the focus.
            QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QApplication::sendEvent(form->Cast, &repeated);
        }
        QTest::keyRelease(form->windowHandle(), Qt::Key_Return);
        // Counted after the release, so one press, three repeats and one release together may
        // click only once, whichever of them does it.
        QCOMPARE(clicks.count(), 1);
    }

    // --- Exit Program ---

    void exitEndsTheProgramAtOnce() {
        session->castIsaKanoPertho();
        QTest::mouseClick(form->Image1, Qt::LeftButton);
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        // The services only count the request, so the test program lives on and can check it. With
        // a reading, a description and the About window all present, the command still asks no
        // question first.
        QCOMPARE(services->endProgramCalls, 1);
        QVERIFY(services->messages.isEmpty());
    }
};

// The class is defined in this source file, so the generated meta-object code has to be included
// after it.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
