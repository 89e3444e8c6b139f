#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QtTest>
#include <memory>
#include <string>

#include "art/Artwork.h"
#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"
#include "support/Descriptions.h"
#include "support/ExpectedTexts.h"
#include "support/Geometry.h"
#include "support/ReportSnapshot.h"
#include "support/SessionTest.h"
#include "ui/controls/Announcement.h"
#include "ui/controls/EntryLimit.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"
#include "ui/windows/Windows.h"

using namespace skaldra;
using test::DescriptionOf;
namespace casts = test::casts;
using test::Pixels;

// Session, services and form come from the base class. Many tests compare the recorded messages,
// prints and dialogs with plain numbers such as 1, so they rely on those records being empty when
// a test or a data row begins.
class TestReport1 : public test::SessionTest {
    Q_OBJECT

    ui::Report1* openReport() { return &session->windows.showReport1(); }

    // The cast puts Kano (R) on the left, Isa in the middle and Pertho on the right. Tests that
    // call this can count on those runes, as closingDestroysTheReport does when it looks for
    // Pertho in Name3.
    ui::Report1* castAndOpen() {
        session->cast(casts::KanoReversedIsaPertho);
        return openReport();
    }

    // A window closed with WA_DeleteOnClose goes at the next turn of the event loop.
    static void closeAndWaitForDeletion(ui::Report1* report, bool viaBack) {
        // QPointer turns null by itself when the window is destroyed, which a plain pointer would
        // not show. The caller's own pointer dangles after this call and must be set anew before
        // it is used.
        QPointer<ui::Report1> watched(report);
        if (viaBack) {
            // Back is a command on the bar itself: one click there, no menu opens.
            QMenuBar* bar = report->menuBar();
            // actionGeometry() answers in the bar's own coordinates, which are the ones
            // mouseClick() expects, so the centre needs no mapping.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(report->Back).center());
        } else
            report->close();
        // Keeps the event loop turning until the window is gone or the time runs out. A failure
        // here returns only from this helper and the calling test runs on, so the caller checks
        // the result for itself as well.
        QTRY_VERIFY(watched.isNull());
    }

private slots:
    // Checks the window's dress and its place. The page must start exactly where the menu bar ends
    // and fill the central widget, so that the position on the screen holds for the page and not
    // for the window's frame.
    void window() {
        ui::Report1* report = castAndOpen();
        QVERIFY(report);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QCOMPARE(report->windowTitle(), QStringLiteral("Skaldra Output"));
        // QIcon has no comparison of its own, so the icons are drawn and their images compared.
        // The ratio of 1.0 keeps the screen's scaling out of the result.
        auto large = [](const QIcon& icon) { return icon.pixmap(QSize(32, 32), 1.0).toImage(); };
        QCOMPARE(large(report->windowIcon()), large(art::EyeIcon()));
        QCOMPARE(report->ClientArea->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(report->centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
        // The client area, below the menu bar, holds the page at its place on the screen.
        const QRect client = Pixels(72, 504, 7572, 6108);
        QCOMPARE(QRect(report->ClientArea->mapToGlobal(QPoint(0, 0)), report->ClientArea->size()), client);
        // This geometry is relative to the window, while the check before it is in screen
        // coordinates. Together they show that the central widget is just as large as the page and
        // that nothing lies between it and the bar.
        QCOMPARE(report->centralWidget()->geometry(), QRect(QPoint(0, report->menuBar()->height()), client.size()));
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 to reach the first
        // row below the bar.
        QCOMPARE(report->menuBar()->geometry().bottom() + 1, report->centralWidget()->y());
    }

    // Where a style gives the menu bar more height under the window's layout than its size hint
    // says (Qt's Windows style does), the page still opens exactly at its place.
    void clientAreaUnderEachStyle_data() {
        QTest::addColumn<QString>("styleName");
        QTest::newRow("Fusion") << "Fusion";
        QTest::newRow("Windows") << "Windows";
    }

    void clientAreaUnderEachStyle() {
        QFETCH(QString, styleName);
        // The style is remembered by name because QApplication deletes the old style object when a
        // new one is set; a pointer kept here would dangle.
        const QString before = QApplication::style()->name();
        QApplication::setStyle(styleName);
        // A failing QCOMPARE or QVERIFY returns from the function at once. The guard restores the
        // style on that path too, so later tests do not run under the wrong one.
        const auto restore = qScopeGuard([&before] { QApplication::setStyle(before); });
        // An unknown style name leaves the current style in place, and the row would then test the
        // wrong style without a word. Case is ignored because a style may report its name in
        // another case than the one asked for.
        QCOMPARE(QApplication::style()->name().toLower(), styleName.toLower());
        ui::Report1* report = castAndOpen();
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QCOMPARE(QRect(report->ClientArea->mapToGlobal(QPoint(0, 0)), report->ClientArea->size()),
                 Pixels(72, 504, 7572, 6108));
        QCOMPARE(report->centralWidget()->y(), report->menuBar()->geometry().bottom() + 1);
        // The window must end where the page ends. bottom() is top + height - 1, so 508 stands for
        // a page 509 pixels high: a top row at 40 would give a bottom row at 548.
        QCOMPARE(report->geometry().bottom(), report->ClientArea->mapToGlobal(QPoint(0, 0)).y() + 508);
    }

    void menuEntries() {
        ui::Report1* report = castAndOpen();
        const QList<QAction*> bar = report->menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->menu(), report->mnuFile);
        QCOMPARE(bar[0]->text(), QStringLiteral("&File"));
        // Back is an action placed straight on the bar. closeAndWaitForDeletion depends on this,
        // since it clicks the bar once and expects the command to run.
        QCOMPARE(bar[1], report->Back);
        QCOMPARE(report->Back->text(), QStringLiteral("&Back"));
        QVERIFY(!report->Back->menu());
        const QList<QAction*> file = report->mnuFile->actions();
        // The lists hold pointers, so this one comparison settles the order of the commands and
        // also that no separator or further entry stands among them.
        QCOMPARE(file, (QList<QAction*>{report->PrintSetUp, report->Print, report->Quit}));
        QCOMPARE(report->PrintSetUp->text(), QStringLiteral("&Printer SetUp"));
        QCOMPARE(report->Print->text(), QStringLiteral("&Print"));
        QCOMPARE(report->Quit->text(), QStringLiteral("&Quit"));
        QCOMPARE(report->mnuFile->objectName(), QStringLiteral("mnuFile"));
    }

    // The rectangles are relative to the page. The three rows of the reading lie 1320 units apart:
    // the pictures start at 2160, 3480 and 4800, their labels at 2280, 3600 and 4920. The boxes of
    // the first row are 3 units larger each way than those below, so the rows cannot share one
    // size.
    void controlGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("CastDate") << "CastDate" << Pixels(240, 120, 1815, 285);
        QTest::newRow("Label7") << "Label7" << Pixels(2640, 120, 3495, 495);
        QTest::newRow("Label4") << "Label4" << Pixels(360, 720, 1935, 255);
        QTest::newRow("CasterName") << "CasterName" << Pixels(2400, 720, 3855, 285);
        QTest::newRow("Label5") << "Label5" << Pixels(360, 1080, 1935, 255);
        QTest::newRow("WisdomSeeker") << "WisdomSeeker" << Pixels(2400, 1080, 3855, 285);
        QTest::newRow("Label6") << "Label6" << Pixels(360, 1440, 1935, 255);
        QTest::newRow("Question") << "Question" << Pixels(2400, 1440, 3855, 615);
        QTest::newRow("Image1") << "Image1" << Pixels(6480, 2160, 972, 1212);
        QTest::newRow("Label1") << "Label1" << Pixels(240, 2280, 1455, 255);
        QTest::newRow("DescPresent") << "DescPresent" << Pixels(1920, 2280, 4455, 735);
        QTest::newRow("Image2") << "Image2" << Pixels(6480, 3480, 972, 1212);
        QTest::newRow("Label2") << "Label2" << Pixels(360, 3600, 1452, 252);
        QTest::newRow("DescAction") << "DescAction" << Pixels(1920, 3600, 4452, 732);
        QTest::newRow("Image3") << "Image3" << Pixels(6480, 4800, 972, 1212);
        QTest::newRow("Label3") << "Label3" << Pixels(360, 4920, 1452, 252);
        QTest::newRow("DescFuture") << "DescFuture" << Pixels(1920, 4920, 4452, 732);
    }

    void controlGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        ui::Report1* report = castAndOpen();
        // The control is looked up by its object name, so a row also fails when that name is
        // missing or changed. The search goes to any depth; the check of the parent then makes
        // sure that geometry() is measured from the page itself.
        auto* control = report->ClientArea->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), report->ClientArea);
        QVERIFY(control->isVisible());
        QCOMPARE(control->geometry(), expected);
        // A screen reader has a name for it, its own or its label's.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        const auto labels = accessible->relations(QAccessible::Label);
        // A control passes with a name of its own, or with exactly one label that has a name. The
        // size is tested first, so labels[0] is read only when it exists.
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty() ||
                (labels.size() == 1 && !labels[0].first->text(QAccessible::Name).isEmpty()));
        // Resizing the window moves nothing, and the page keeps its size.
        const QSize page = report->ClientArea->size();
        // Both sizes are worked out before the loop starts, so the second is a third of the
        // opening size and not of the doubled one. One size is larger and one smaller than the
        // page, to catch a layout that stretches or squeezes the controls.
        for (const QSize size : {report->size() * 2, report->size() / 3}) {
            report->resize(size);
            QCOMPARE(control->geometry(), expected);
            QCOMPARE(report->ClientArea->size(), page);
        }
    }

    void controlLooks() {
        ui::Report1* report = castAndOpen();
        QCOMPARE(report->Label7->text(), QStringLiteral("Skaldra 1.0"));
        const QFont heading = report->Label7->font();
        // QFontInfo tells the family that is really used, while QFont would only repeat the family
        // asked for. The check therefore fails where the font is missing and another takes its
        // place.
        QCOMPARE(QFontInfo(heading).family(), QStringLiteral("Liberation Serif"));
        // QCOMPARE allows doubles a tiny difference, so 20.4 need not be matched bit for bit.
        QCOMPARE(heading.pointSizeF(), 20.4);
        QVERIFY(heading.bold() && heading.italic());
        QVERIFY(report->Label7->alignment() & Qt::AlignHCenter);
        QCOMPARE(report->Label7->frameShape(), QFrame::Box);

        const QList<QLabel*> bordered{report->Label4,      report->Label5,     report->Label6,
                                      report->Label1,      report->Label2,     report->Label3,
                                      report->DescPresent, report->DescAction, report->DescFuture};
        for (QLabel* label : bordered) {
            QCOMPARE(label->frameShape(), QFrame::Box);
            QCOMPARE(label->font(), report->font());
            // A label paints the colour of its background role only when it fills its background,
            // so the role checked next has an effect only together with this flag.
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->backgroundRole(), QPalette::Base);
            QCOMPARE(label->foregroundRole(), QPalette::Text);
        }
        QCOMPARE(report->Label4->text(), QStringLiteral("Name of Rora Vudure"));
        QCOMPARE(report->Label5->text(), QStringLiteral("Name of Wisdom Seeker"));
        QCOMPARE(report->Label6->text(), QStringLiteral("Question Asked"));
        QCOMPARE(report->Label1->text(), QStringLiteral("Present Situation"));
        QCOMPARE(report->Label2->text(), QStringLiteral("Action to Take"));
        QCOMPARE(report->Label3->text(), QStringLiteral("Future Situation"));
        // Each row label keeps to its one line in the window's type.
        for (QLabel* label :
             {report->Label4, report->Label5, report->Label6, report->Label1, report->Label2, report->Label3}) {
            QVERIFY(!label->wordWrap());
            // These labels do not wrap, so a text wider than the inside of the frame would be cut
            // off. contentsRect() leaves the frame out of the width.
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
        }
        for (QLabel* label : {report->DescPresent, report->DescAction, report->DescFuture})
            QVERIFY(label->wordWrap());
        for (ui::ImageBox* image : {report->Image1, report->Image2, report->Image3})
            QCOMPARE(image->frameShape(), QFrame::NoFrame);

        // alignment() holds the vertical setting as well, so the mask cuts it down to the
        // horizontal part before the comparison.
        QCOMPARE(report->CastDate->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        for (QLineEdit* box : {report->CastDate, report->CasterName, report->WisdomSeeker}) {
            QVERIFY(!box->isReadOnly());
            QCOMPARE(box->font(), report->font());
        }
        QVERIFY(!report->Question->isReadOnly());
        QCOMPARE(report->Question->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(report->Question->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(report->Question->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // Each description, the longest too, shows whole in the smallest of the three boxes.
    void everyDescriptionFitsItsBox() {
        ui::Report1* report = castAndOpen();
        // DescAction and DescFuture are 4452 by 732 units and DescPresent is 4455 by 735, all with
        // the same font and frame shape, so a text that fits here fits the other two.
        const QLabel* box = report->DescAction;
        const QRect room = box->contentsRect();
        for (const core::DescriptionRow& row : core::DescriptionTable()) {
            const QString text = Latin1(row.Description);
            // The text is wrapped at the width of the room, but the rectangle returned may still
            // be larger: higher when there are too many lines, wider when a single word is too
            // long. That is why both measures are compared.
            const QRect needed =
                box->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            QVERIFY2(needed.height() <= room.height() && needed.width() <= room.width(), qPrintable(text));
        }
    }

    // The boxes, then the rows' pictures, which a screen reader reads with their runes and
    // descriptions; a click on a picture leaves the focus where it was.
    void tabOrder() {
        ui::Report1* report = castAndOpen();
        // A widget gets the keyboard focus only in an active window; without this wait
        // focusWidget() could still be null or belong to another window.
        QVERIFY(QTest::qWaitForWindowActive(report));
        QCOMPARE(QApplication::focusWidget(), report->CasterName);
        QTest::mouseClick(report->Image2, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), report->CasterName);
        // The list starts with the box after CasterName and ends with CasterName, so seven presses
        // of Tab go once round the whole ring. A control left out or added anywhere breaks the
        // sequence.
        const QList<QWidget*> expected{report->WisdomSeeker, report->Question, report->CastDate,  report->Image1,
                                       report->Image2,       report->Image3,   report->CasterName};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // A QPlainTextEdit by default takes Tab as a character to insert. The empty text shows
        // that here the key only moved the focus on.
        QVERIFY(report->Question->toPlainText().isEmpty());
    }

    // Each box the user types into takes a generous limit of text. What fits arrives whole; an edit
    // that would pass the limit is refused whole, never cut, and the user is told, once.
    void entriesKeepTheirTextsWithinTheLimit_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("before");  // characters in the box, all selected when `selected`
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("how");  // "paste", "type", "return" or "drop"
        QTest::addColumn<int>("added");    // characters pasted or dropped, or one key typed
        QTest::addColumn<bool>("refused");
        const int limit = ui::kEntryLimit;
        for (const char* box : {"CastDate", "CasterName", "WisdomSeeker", "Question"}) {
            // With the 32767 characters that the message names, 10 + 32757 makes exactly 32767 and
            // is taken, while the next row's 10 + 32758 makes 32768 and is refused.
            QTest::addRow("%s: paste up to the limit", box) << box << 10 << false << "paste" << limit - 10 << false;
            QTest::addRow("%s: paste past the limit", box) << box << 10 << false << "paste" << limit - 9 << true;
            QTest::addRow("%s: paste a megabyte", box) << box << 0 << false << "paste" << (1 << 20) << true;
            // The selected text goes away as the new text comes in, so only the result counts: 0 +
            // limit fits, although the box was already full.
            QTest::addRow("%s: paste over a selection", box) << box << limit << true << "paste" << limit << false;
            QTest::addRow("%s: type up to the limit", box) << box << limit - 1 << false << "type" << 1 << false;
            QTest::addRow("%s: type at the limit", box) << box << limit << false << "type" << 1 << true;
            QTest::addRow("%s: drop past the limit", box) << box << 1 << false << "drop" << limit << true;
        }
        // Only Question has lines, so the rows for a new line are added for it alone. A line break
        // counts as one character towards the limit.
        QTest::addRow("Question: new line at the limit") << "Question" << limit << false << "return" << 1 << true;
        QTest::addRow("Question: new line up to the limit")
            << "Question" << limit - 1 << false << "return" << 1 << false;
    }

    void entriesKeepTheirTextsWithinTheLimit() {
        QFETCH(QString, box);
        QFETCH(int, before);
        QFETCH(bool, selected);
        QFETCH(QString, how);
        QFETCH(int, added);
        QFETCH(bool, refused);
        ui::Report1* report = castAndOpen();
        QVERIFY(QTest::qWaitForWindowExposed(report));
        auto* widget = report->findChild<QWidget*>(box);
        auto* line = qobject_cast<QLineEdit*>(widget);
        auto* area = qobject_cast<QPlainTextEdit*>(widget);
        // Just one of the two casts succeeds, for the one-line boxes or for Question. The rest of
        // the test branches on which pointer is set.
        QVERIFY(line || area);
        auto text = [&] { return line ? line->text() : area->toPlainText(); };
        // The starting text is all a and the added text all b, so the checks at the end can tell
        // what arrived from what was there before.
        const QString start(before, QLatin1Char('a'));
        if (line)
            line->setText(start);
        else
            area->setPlainText(start);
        widget->setFocus();
        // The cursor goes to the end so that new text is appended, or everything is selected so
        // that it is replaced. The final checks of the length and the ending depend on this.
        QTest::keyClick(widget, selected ? Qt::Key_A : Qt::Key_End, selected ? Qt::ControlModifier : Qt::NoModifier);
        // In the multi-line box End goes only to the end of the wrapped line the cursor is on. A
        // long run of a wraps over many lines, so Ctrl+End is needed to reach the end of the text.
        if (area && !selected)
            QTest::keyClick(widget, Qt::Key_End, Qt::ControlModifier);

        const QString addition(added, QLatin1Char('b'));
        if (how == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(addition);
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("type")) {
            // Without Shift this key types a small b, the same text as an addition of length 1, so
            // the checks at the end fit this row as well.
            QTest::keyClick(widget, Qt::Key_B);
        } else if (how == QLatin1String("return")) {
            QTest::keyClick(widget, Qt::Key_Return);
        } else {
            auto* data = new QMimeData;
            data->setText(addition);
            // QPlainTextEdit is a scroll area and takes its drops on the viewport, not on the
            // outer widget.
            QWidget* target = area ? area->viewport() : widget;
            const QPoint at = target->rect().center();
            // The drag has to enter first, since QApplication hands a drop to the widget that the
            // drag has entered. The position does not matter for the result, because each drop in
            // the table is one the box refuses.
            QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            // The events do not own the mime data. sendEvent() returns only after the event has
            // been handled, so the data can go once both are through.
            delete data;
        }
        // Events still waiting in the queue are handled before the messages are read, so a message
        // that is shown only from the event loop is counted too.
        QCoreApplication::processEvents();

        const QList<test::ShownMessage> told = services->messages;
        if (refused) {
            // Comparing with the whole starting text also catches an addition that was cut to fit,
            // not just one that was taken in full.
            QCOMPARE(text(), start);
            QCOMPARE(told.size(), 1);
            QCOMPARE(told.front().prompt,
                     QStringLiteral("This box holds at most 32767 characters, so the text was left as it was."));
        } else {
            QVERIFY(told.isEmpty());
            const QString added = how == QLatin1String("return") ? QStringLiteral("\n") : addition;
            // Typing one key into a box of 32766 characters must give 32767; pasting over a
            // selection counts from 0, as the old text is gone.
            QCOMPARE(text().size(), (selected ? 0 : before) + added.size());
            QVERIFY(text().endsWith(how == QLatin1String("type") ? QStringLiteral("b") : added));
        }
    }

    void loadFillsRowsRightPlaceFirst_data() {
        QTest::addColumn<test::Draws>("draws");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("right");
        QTest::newRow("reversed on the left") << casts::KanoReversedIsaPertho << "Kano (R)"
                                              << "Isa"
                                              << "Pertho";
        QTest::newRow("reversed in the middle") << casts::MannazAlgizReversedOdin << "Mannaz"
                                                << "Algiz (R)"
                                                << "Odin";
        QTest::newRow("all reversed") << casts::FehuAlgizWunjoAllReversed << "Fehu (R)"
                                      << "Algiz (R)"
                                      << "Wunjo (R)";
    }

    void loadFillsRowsRightPlaceFirst() {
        QFETCH(test::Draws, draws);
        QFETCH(QString, left);
        QFETCH(QString, middle);
        QFETCH(QString, right);
        session->cast(draws);
        // All the scripted draws have been used, so the runes on the form are the ones the row
        // names and none is left over for a later cast.
        QCOMPARE(services->scripted().remaining(), std::size_t{0});
        QCOMPARE(form->Name1->text(), left);
        QCOMPARE(form->Name3->text(), right);
        // These marks are put into the form's own pic and Desc0 before the report opens. If the
        // report did its lookups through the form's variables, the marks would be gone when they
        // are compared further down.
        form->pic = QStringLiteral("Jera");
        form->Desc0 = QStringLiteral("the main window's own");

        ui::Report1* report = openReport();
        // Present Situation, the right-hand place, on top; Future Situation, the left, at the bottom.
        QCOMPARE(report->Desc1, DescriptionOf(right));
        QCOMPARE(report->Desc2, DescriptionOf(middle));
        QCOMPARE(report->Desc3, DescriptionOf(left));
        QCOMPARE(report->DescPresent->text(), report->Desc1);
        QCOMPARE(report->DescAction->text(), report->Desc2);
        QCOMPARE(report->DescFuture->text(), report->Desc3);
        // Checks the expected texts themselves: if DescriptionOf gave the upright text for a
        // reversed rune, the comparisons above could agree on the wrong description.
        for (const QString* name : {&left, &middle, &right}) {
            if (name->endsWith(QStringLiteral(" (R)")))
                QVERIFY(DescriptionOf(*name).contains(QStringLiteral(" - reversed - ")));
        }
        // Copies of a pixmap share one cache key, so equal keys mean the very same picture and not
        // merely a similar one. The numbers cross over: the form's Picture3, on the right, is the
        // report's Image1, and Picture1 is its Image3.
        QCOMPARE(report->Image1->picture().cacheKey(), form->Picture3.cacheKey());
        QCOMPARE(report->Image2->picture().cacheKey(), form->Picture2.cacheKey());
        QCOMPARE(report->Image3->picture().cacheKey(), form->Picture1.cacheKey());
        // The last lookup was the left-hand place's, in the report's own variables.
        QCOMPARE(report->pic, left);
        QCOMPARE(report->Desc0, report->Desc3);
        QCOMPARE(form->pic, QStringLiteral("Jera"));
        QCOMPARE(form->Desc0, QStringLiteral("the main window's own"));
        QCOMPARE(report->CastDate->text(), services->dateTime);
        for (QLineEdit* box : {report->CasterName, report->WisdomSeeker})
            QVERIFY(box->text().isEmpty());
        QVERIFY(report->Question->toPlainText().isEmpty());

        // A screen reader hears each row's place and rune, and reads the description as the label's text.
        auto read = [](QWidget* control, QAccessible::Text text) {
            return QAccessible::queryAccessibleInterface(control)->text(text);
        };
        QCOMPARE(read(report->Image1, QAccessible::Name), QStringLiteral("Present Situation: ") + right);
        QCOMPARE(read(report->Image2, QAccessible::Name), QStringLiteral("Action to Take: ") + middle);
        QCOMPARE(read(report->Image3, QAccessible::Name), QStringLiteral("Future Situation: ") + left);
        QCOMPARE(read(report->DescPresent, QAccessible::Name), report->Desc1);
        QCOMPARE(read(report->DescAction, QAccessible::Name), report->Desc2);
        QCOMPARE(read(report->DescFuture, QAccessible::Name), report->Desc3);
        QCOMPARE(read(report->DescPresent, QAccessible::Description), QStringLiteral("Present Situation: ") + right);
        QCOMPARE(read(report->DescFuture, QAccessible::Description), QStringLiteral("Future Situation: ") + left);
        // The pictures, which Tab reaches, tell the descriptions; the window tells the reading as it opens.
        QCOMPARE(read(report->Image1, QAccessible::Description), report->Desc1);
        QCOMPARE(read(report->Image3, QAccessible::Description), report->Desc3);
        // The places are told from right to left, as the rows stand from top to bottom. For Kano
        // (R), Isa, Pertho the text is "Present Situation: Pertho. Action to Take: Isa. Future
        // Situation: Kano (R)."
        QCOMPARE(read(report, QAccessible::Description), QStringLiteral("Present Situation: %1. Action to Take: %2. "
                                                                        "Future Situation: %3.")
                                                             .arg(right, middle, left));
    }

    void algizReversedGivesItsReversedDescription() {
        session->cast(casts::MannazAlgizReversedOdin);
        ui::Report1* report = openReport();
        QVERIFY(report->DescAction->text().startsWith(QStringLiteral("Algiz - reversed - ")));
        // The picture bank knows the reversed rune as Algiz_R, while the form shows it as Algiz
        // (R). The comparison makes sure that the upright picture is not used for it.
        QCOMPARE(report->Image2->picture().cacheKey(), form->PictureBank().PictureFor("Algiz_R").cacheKey());
    }

    // While a report is open, asking for it again gives the same window with what was typed into
    // it. The clock's text and the reading are both changed in between, so a refresh would show up
    // in the date, the description or the picture.
    void openReportIsNotRefreshed() {
        ui::Report1* report = castAndOpen();
        QTest::keyClicks(report->CasterName, QStringLiteral("Ingrid"));
        const QString date = report->CastDate->text();
        const QString present = report->DescPresent->text();
        const qint64 picture = report->Image1->picture().cacheKey();

        services->dateTime = QStringLiteral("1/1/2027 9:00:00 PM");
        session->cast(casts::MannazReversedAlgizReversedOdin);
        QTest::mouseClick(form->ClearReading, Qt::LeftButton);
        session->cast(casts::AnsuzBerkanaDagaz);
        QCOMPARE(openReport(), report);
        QCOMPARE(report->CasterName->text(), QStringLiteral("Ingrid"));
        QCOMPARE(report->CastDate->text(), date);
        QCOMPARE(report->DescPresent->text(), present);
        QCOMPARE(report->Image1->picture().cacheKey(), picture);
    }

    void closingDestroysTheReport_data() {
        QTest::addColumn<bool>("viaBack");
        QTest::newRow("Back") << true;
        QTest::newRow("close button") << false;
    }

    // A new report must start afresh. The test looks at its contents and not at its address, since
    // a new window may be given the address of the destroyed one.
    void closingDestroysTheReport() {
        QFETCH(bool, viaBack);
        ui::Report1* report = castAndOpen();
        QTest::keyClicks(report->CasterName, QStringLiteral("Ingrid"));
        QTest::keyClicks(report->WisdomSeeker, QStringLiteral("Sven"));
        QTest::keyClicks(report->Question, QStringLiteral("Will the harvest be good?"));
        closeAndWaitForDeletion(report, viaBack);
        // The session's windows must have forgotten the report as well; otherwise the next request
        // would be answered with a pointer to a destroyed window.
        QVERIFY(!session->windows.report1());
        QVERIFY(form->isVisible());
        QCOMPARE(form->Name3->text(), QStringLiteral("Pertho"));

        services->dateTime = QStringLiteral("1/1/2027 9:00:00 PM");
        session->cast(casts::MannazReversedAlgizReversedOdin);
        report = openReport();
        QVERIFY(report->CasterName->text().isEmpty());
        QVERIFY(report->WisdomSeeker->text().isEmpty());
        QVERIFY(report->Question->toPlainText().isEmpty());
        QCOMPARE(report->CastDate->text(), services->dateTime);
        QCOMPARE(report->DescPresent->text(), DescriptionOf(QStringLiteral("Odin")));
        // The left-hand place fills the bottom row, so a report made from the second cast shows
        // Mannaz (R) there and Odin, from the right, at the top.
        QCOMPARE(report->DescFuture->text(), DescriptionOf(QStringLiteral("Mannaz (R)")));
    }

    void quitEndsTheProgram() {
        ui::Report1* report = castAndOpen();
        report->Quit->trigger();
        QCOMPARE(services->endProgramCalls, 1);
        QVERIFY(services->messages.isEmpty());
    }

    void printerSetUpOpensTheDialogOnly() {
        ui::Report1* report = castAndOpen();
        QTest::keyClicks(report->CasterName, QStringLiteral("Ingrid"));
        report->PrintSetUp->trigger();
        QCOMPARE(services->printerDialogs, 1);
        QVERIFY(services->printed.isEmpty());
        QVERIFY(services->messages.isEmpty());
        QCOMPARE(report->CasterName->text(), QStringLiteral("Ingrid"));
    }

    void printSendsThePage() {
        ui::Report1* report = castAndOpen();
        report->Print->trigger();
        // The page alone is sent, without the menu bar or the window around it. Comparing the
        // whole list also shows that it was sent just once.
        QCOMPARE(services->printed, (QList<QWidget*>{report->ClientArea}));
        QVERIFY(services->messages.isEmpty());
    }

    // A screen reader hears that the print waits, which Qt 6.4 cannot tell it as the busy state, and
    // where the page went; a failure is told by its message box alone.
    void printTellsWhereThePageWent_data() {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("told");  // after the print
        QTest::newRow("printer") << true << QString() << "The page went to the printer.";
        // Only the last part of the path is spoken; the folders before it are left out.
        QTest::newRow("file") << true << "/home/ulla/readings/midsummer.pdf"
                              << "The page went to the file midsummer.pdf.";
        // After a failure the waiting text simply stays, as no new announcement replaces it. The
        // message box, counted at the end of the test, carries the bad news.
        QTest::newRow("failure") << false << QString() << QStringLiteral("Printing\u2026");
    }

    void printTellsWhereThePageWent() {
        QFETCH(bool, succeeds);
        QFETCH(QString, file);
        QFETCH(QString, told);
        ui::Report1* report = castAndOpen();
        auto* announcement = report->findChild<ui::Announcement*>();
        QVERIFY(announcement);
        auto spoken = [announcement] {
            return announcement->isVisible()
                       ? QAccessible::queryAccessibleInterface(announcement)->text(QAccessible::Name)
                       : QString();
        };
        QString whileWaiting;
        // The hook runs inside trigger(), while the print is under way, which is the only moment
        // at which the waiting text can be read. What it returns becomes the result of the print.
        services->onPrint = [&](QWidget&) {
            whileWaiting = spoken();
            return succeeds;
        };
        services->fileToPrintTo = file;
        report->Print->trigger();
        QCOMPARE(whileWaiting, QStringLiteral("Printing\u2026"));
        QCOMPARE(spoken(), told);
        QCOMPARE(services->messages.size(), succeeds ? 0 : 1);
    }

    // A failed print says so once, each time, and leaves the report as it was.
    void failedPrintSaysSoOnceAndLeavesTheReport() {
        ui::Report1* report = castAndOpen();
        QTest::keyClicks(report->CasterName, QStringLiteral("Ingrid"));
        // A date that the clock never gave: if a failed print filled the report again, this text
        // would be lost and the snapshot would differ.
        report->CastDate->setText(QStringLiteral("Midsummer"));
        const QStringList before = test::ReportSnapshot(*report);
        services->printSucceeds = false;

        // The second round shows that a failure does not block the next print and that its message
        // is not held back as a repeat. Prints and messages must stand at 1 and 1, then at 2 and
        // 2.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            report->Print->trigger();
            QCOMPARE(services->printed.size(), attempt);
            QCOMPARE(services->printerDialogs, 0);
            QCOMPARE(services->messages.size(), attempt);
            const test::ShownMessage& message = services->messages.last();
            QCOMPARE(message.prompt, test::expected::FormCannotBePrinted());
            QCOMPARE(message.style, platform::MessageStyle::Plain);
            QVERIFY(message.title.isEmpty());
            QCOMPARE(session->windows.report1(), report);
            QVERIFY(report->isVisible());
            QCOMPARE(test::ReportSnapshot(*report), before);
        }
        QCOMPARE(report->CastDate->text(), QStringLiteral("Midsummer"));
    }

    // While a print or Printer SetUp waits, the keyboard and the mouse do not reach the windows;
    // the same commands through a screen reader's actions (which trigger the menu's actions and
    // press the buttons) do nothing then either. The windows say they are busy, and the one wait
    // ends in its one message with the report still open.
    void commandsDuringTheWaitDoNothing_data() {
        QTest::addColumn<bool>("setUp");
        QTest::newRow("Print") << false;
        QTest::newRow("Printer SetUp") << true;
    }

    void commandsDuringTheWaitDoNothing() {
        QFETCH(bool, setUp);
        ui::Report1* report = castAndOpen();
        auto busy = [](QWidget* window) { return QAccessible::queryAccessibleInterface(window)->state().busy; };
        QList<bool> busyWhileWaiting;
        // Runs from within the print or the dialog, before the outer command has returned. If
        // Print were let through here, its hook would call this function again, and so on without
        // end.
        auto duringTheWait = [&] {
            // The form is asked too, because the wait holds up both windows, whichever command
            // began it.
            busyWhileWaiting << busy(report) << busy(form);
            // An edit from outside, refused as the keyboard's would be.
            QAccessible::queryAccessibleInterface(report->CasterName)
                ->editableTextInterface()
                ->insertText(0, QStringLiteral("Ulla"));
            report->Print->trigger();
            report->PrintSetUp->trigger();
            report->Back->trigger();
            report->Quit->trigger();
            form->Command2->click();
            form->Cast->click();
        };
        services->printSucceeds = false;
        services->onPrint = [&](QWidget&) {
            duringTheWait();
            return false;
        };
        services->onPrinterDialog = [&](QWidget&) { duringTheWait(); };
        // Kept to show afterwards that the click on Cast during the wait did not change the
        // reading.
        const QString reading = form->Name1->text();

        (setUp ? report->PrintSetUp : report->Print)->trigger();
        // Exactly two entries, one for each window, also prove that the wait happened once; a
        // nested print or dialog would have added more.
        QCOMPARE(busyWhileWaiting, QList<bool>({true, true}));
        // For Print the counts are one page, no dialog and one message about the failure; for
        // Printer SetUp they are no page, one dialog and no message.
        QCOMPARE(services->printed.size(), setUp ? 0 : 1);
        QCOMPARE(services->printerDialogs, setUp ? 1 : 0);
        QCOMPARE(services->messages.size(), setUp ? 0 : 1);
        QCOMPARE(services->endProgramCalls, 0);
        QCOMPARE(form->Name1->text(), reading);
        QVERIFY(report->CasterName->text().isEmpty());
        QCOMPARE(session->windows.report1(), report);
        QVERIFY(report->isVisible());
        // The busy state must end with the wait, or a screen reader would go on reporting both
        // windows as occupied.
        QVERIFY(!busy(report));
        QVERIFY(!busy(form));

        // Once it is over, they run again.
        services->onPrint = nullptr;
        report->Print->trigger();
        // The earlier count goes up by one: from 0 to 1 after Printer SetUp and from 1 to 2 after
        // Print. Printing is still set to fail, but an attempt counts as soon as it is made.
        QCOMPARE(services->printed.size(), setUp ? 1 : 2);
    }
};

// Supplies main() with an application object and runs the private slots as tests, each function
// with a partner ending in _data once for each row. The class is declared in a source file, so the
// output of moc has to be included below it.
QTEST_MAIN(TestReport1)
#include "tst_report1.moc"
