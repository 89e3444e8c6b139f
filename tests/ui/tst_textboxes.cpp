// What the text boxes do with the focus, and what a screen reader, or any assistive program, may do
// with their text through their accessible interfaces: what the keyboard may, and no more.

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest>

#include "support/Casts.h"
#include "support/SessionTest.h"
#include "ui/controls/EntryLimit.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Messages.h"
#include "ui/windows/Report1.h"

using namespace skaldra;

namespace {

QAccessibleInterface* Accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

QString TextOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

}  // namespace

class TestTextBoxes : public test::SessionTest {
    Q_OBJECT

    void focusWithTab(QWidget* from, QWidget* box) {
        from->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(from->window()));
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from->window()->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box);
    }

    ui::Report1* openReport() {
        session->castIsaKanoPertho();
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        return session->windows.report1();
    }

    QWidget* box(const QString& window, const QString& name) {
        if (window == "Form1")
            return form->findChild<QWidget*>(name);
        if (window == "Desc") {
            session->castIsaKanoPertho();
            QTest::mouseClick(form->Image2, Qt::LeftButton);
            return session->windows.desc()->RuneText;
        }
        return openReport()->ClientArea->findChild<QWidget*>(name);
    }

private slots:
    // --- the focus ---

    // Tab selects nothing, so nothing is unselected on the way out either: a screen reader speaks
    // the box once, as it is.
    void tabSelectsNothing() {
        session->cast(test::casts::AnsuzBerkanaDagaz);
        focusWithTab(form->Meaning2, form->Name3);
        QVERIFY(!form->Name3->hasSelectedText());
        QCOMPARE(form->Name3->cursorPosition(), 0);
        ui::Report1* report = openReport();
        focusWithTab(report->Question, report->CastDate);
        QVERIFY(!report->CastDate->hasSelectedText());
    }

    // Dagaz's keyword is longer than its box: scrolled to its end within the box, it shows from its
    // first character again once the focus has gone on, and nothing stays selected.
    void lockedBoxShowsItsTextFromTheStartOnceLeft() {
        session->cast(test::casts::AnsuzBerkanaDagaz);
        QLineEdit* keyword = form->Meaning3;
        QCOMPARE(keyword->text(), QStringLiteral("Breakthrough"));
        focusWithTab(form->Name3, keyword);
        QTest::keyClick(keyword, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(keyword->cursorPosition(), keyword->text().size());
        QVERIFY(keyword->hasSelectedText());
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Image1);
        QCOMPARE(keyword->cursorPosition(), 0);
        QVERIFY(!keyword->hasSelectedText());
    }

    // An open box keeps the caret where the user left it.
    void openBoxKeepsItsCaret() {
        ui::Report1* report = openReport();
        report->CasterName->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(report->CasterName, QStringLiteral("Ulla"));
        QTest::keyClick(report->windowHandle(), Qt::Key_Tab);
        QCOMPARE(report->CasterName->cursorPosition(), 4);
    }

    // --- what a screen reader is told ---

    // A one-line box's text is one run of attributes from its first character to its last: Orca
    // reads as far as the runs reach.
    void textIsOneRunOfAttributes_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("rune name") << "Form1"
                                   << "Name2";
        QTest::newRow("keyword") << "Form1"
                                 << "Meaning3";
        QTest::newRow("date") << "Report1"
                              << "CastDate";
        QTest::newRow("description") << "Desc"
                                     << "RuneText";
    }

    void textIsOneRunOfAttributes() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        if (window == "Form1")
            session->castIsaKanoPertho();
        QWidget* control = box(window, name);
        QAccessibleTextInterface* text = Accessible(control)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), TextOf(control));
        QVERIFY(text->characterCount() > 1);
        for (int offset : {0, text->characterCount() - 1}) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, text->characterCount());
        }
    }

    // Each character's place on the screen is where the box draws it: the offset at its middle is its own.
    void charactersStandWhereTheyAreDrawn_data() { textIsOneRunOfAttributes_data(); }

    void charactersStandWhereTheyAreDrawn() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        if (window == "Form1")
            session->castIsaKanoPertho();
        QWidget* control = box(window, name);
        // A box places its text as it paints it.
        control->repaint();
        QAccessibleTextInterface* text = Accessible(control)->textInterface();
        const QRect boxOnScreen(control->mapToGlobal(QPoint()), control->size());
        for (int offset = 0; offset < std::min(text->characterCount(), 12); ++offset) {
            const QRect character = text->characterRect(offset);
            QVERIFY2(boxOnScreen.contains(character), qPrintable(QString::number(offset)));
            if (TextOf(control).at(offset) != u' ')
                QCOMPARE(text->offsetAtPoint(character.center()), offset);
        }
        QCOMPARE(text->characterRect(text->characterCount()), QRect());
    }

    // A line of the description is a line as the box wraps it, and the lines together are the text:
    // Orca reads a text box by the line at an offset.
    void descriptionReadsLineByLine() {
        QWidget* control = box("Desc", "RuneText");
        QAccessibleTextInterface* text = Accessible(control)->textInterface();
        QStringList lines;
        int start = 0;
        int end = 0;
        for (int offset = 0; offset < text->characterCount(); offset = end) {
            lines << text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, offset);
            QVERIFY(end > start);
        }
        QVERIFY2(lines.size() > 1, qPrintable(lines.join(u'|')));
        QCOMPARE(lines.join(QString()), TextOf(control));
        // Say-all leaves the caret at the end, which belongs to the last line.
        QCOMPARE(text->textAtOffset(text->characterCount(), QAccessible::LineBoundary, &start, &end), lines.last());
    }

    // A reader that reads to the end leaves the caret there, or past it: no warning, the caret at the end.
    void caretPastTheEndStaysAtTheEnd_data() { textIsOneRunOfAttributes_data(); }

    void caretPastTheEndStaysAtTheEnd() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        if (window == "Form1")
            session->castIsaKanoPertho();
        QAccessibleTextInterface* text = Accessible(box(window, name))->textInterface();
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        text->setCursorPosition(text->characterCount() + 1);
        QCOMPARE(text->cursorPosition(), text->characterCount());
        text->setSelection(0, -3, text->characterCount() + 5);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, text->characterCount());
    }

    // --- what a screen reader may change ---

    // Only the program writes the locked boxes: they offer nothing to edit with, and say so.
    void lockedBoxesOfferNoEditing_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        for (const char* name : {"Name1", "Name2", "Name3", "Meaning1", "Meaning2", "Meaning3"})
            QTest::newRow(name) << "Form1" << name;
        QTest::newRow("description") << "Desc"
                                     << "RuneText";
    }

    void lockedBoxesOfferNoEditing() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        if (window == "Form1")
            session->castIsaKanoPertho();
        QAccessibleInterface* accessible = Accessible(box(window, name));
        QVERIFY(accessible->textInterface());
        QCOMPARE(accessible->editableTextInterface(), nullptr);
        QVERIFY(accessible->state().readOnly);
        QVERIFY(!accessible->state().editable);
    }

    // The open boxes take edits from outside as from the keyboard: within the limit they take them,
    // past it they refuse them whole and tell the user once.
    void openBoxesKeepTheirLimit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("taken");
        for (const char* name : {"CasterName", "WisdomSeeker", "CastDate", "Question"}) {
            QTest::addRow("%s, at the limit", name) << name << ui::kEntryLimit << true;
            QTest::addRow("%s, past the limit", name) << name << ui::kEntryLimit + 1 << false;
        }
    }

    void openBoxesKeepTheirLimit() {
        QFETCH(QString, name);
        QFETCH(int, length);
        QFETCH(bool, taken);
        QWidget* control = box("Report1", name);
        const QString before = TextOf(control);
        QAccessibleEditableTextInterface* editing = Accessible(control)->editableTextInterface();
        QVERIFY(editing);
        QAccessibleTextInterface* text = Accessible(control)->textInterface();
        services->messages.clear();

        editing->replaceText(0, text->characterCount(), QString(length, u'r'));
        QCOMPARE(TextOf(control), taken ? QString(length, u'r') : before);
        const ui::Message told = ui::messages::EntryTooLong(ui::kEntryLimit);
        QTRY_COMPARE(services->messages.size(), taken ? 0 : 1);
        QTest::qWait(20);
        QCOMPARE(services->messages.size(), taken ? 0 : 1);
        if (!taken)
            QCOMPARE(services->messages[0].prompt, told.prompt);

        // One more character at the end, and one taken out.
        editing->insertText(text->characterCount(), QStringLiteral("s"));
        QCOMPARE(TextOf(control).size(), std::min<qsizetype>(TextOf(control).size(), ui::kEntryLimit));
        const QString full = TextOf(control);
        editing->deleteText(0, 1);
        QCOMPARE(TextOf(control), full.mid(1));
    }

    // While a modal box is open the keyboard does not reach the report, and an edit from outside is
    // refused too, silently: past the limit it would have stacked the limit's message on the box.
    void openBoxesRefuseEditsBehindAModalBox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        for (const char* name : {"CasterName", "CastDate", "Question"}) {
            QTest::addRow("%s, within the limit", name) << name << 4;
            QTest::addRow("%s, past the limit", name) << name << ui::kEntryLimit + 1;
        }
    }

    void openBoxesRefuseEditsBehindAModalBox() {
        QFETCH(QString, name);
        QFETCH(int, length);
        QWidget* control = box("Report1", name);
        const QString before = TextOf(control);
        QDialog modal(control->window());
        modal.setModal(true);
        modal.show();
        QCOMPARE(QApplication::activeModalWidget(), &modal);
        services->messages.clear();

        QAccessibleEditableTextInterface* editing = Accessible(control)->editableTextInterface();
        editing->replaceText(0, TextOf(control).size(), QString(length, u'r'));
        editing->insertText(0, QStringLiteral("Ulla"));
        QTest::qWait(20);
        QCOMPARE(TextOf(control), before);
        QVERIFY(services->messages.isEmpty());

        modal.close();
        editing->insertText(0, QStringLiteral("Ulla"));
        QCOMPARE(TextOf(control), QStringLiteral("Ulla") + before);
    }

    // The report's boxes take their names from their row labels, so a reader reviewing the page reads
    // each label once, the box beside it by its role.
    void reportBoxesAreLabelledByTheirRows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("caster") << "CasterName"
                                << "Name of Rora Vudure";
        QTest::newRow("seeker") << "WisdomSeeker"
                                << "Name of Wisdom Seeker";
        QTest::newRow("question") << "Question"
                                  << "Question Asked";
    }

    void reportBoxesAreLabelledByTheirRows() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QAccessibleInterface* accessible = Accessible(box("Report1", name));
        QVERIFY(accessible->text(QAccessible::Name).isEmpty());
        const auto labels = accessible->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), label);
    }
};

QTEST_MAIN(TestTextBoxes)
#include "tst_textboxes.moc"
