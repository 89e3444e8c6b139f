// What a screen reader finds in the windows.

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "core/Identity.h"
#include "support/Casts.h"
#include "support/SessionTest.h"
#include "ui/controls/Accessible.h"
#include "ui/controls/Announcement.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Report1.h"

using namespace skaldra;

namespace {

QString NameOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

QStringList ActionsOf(QWidget* widget) {
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(widget)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// The names of a window's accessible objects in the order a screen reader walks them.
QStringList ReadingOrder(QWidget* window, QAccessible::Role role) {
    QStringList names;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node->role() == role)
            names << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return names;
}

}  // namespace

class TestAccessibility : public test::SessionTest {
    Q_OBJECT

    QStringList imageNames() const {
        return {NameOf(session->form.Image1), NameOf(session->form.Image2), NameOf(session->form.Image3)};
    }

private slots:
    ui::ImageBox* image(int slot) const {
        ui::ImageBox* images[] = {session->form.Image1, session->form.Image2, session->form.Image3};
        return images[slot];
    }

    void focusOn(QWidget* widget) {
        session->form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&session->form));
        widget->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), widget);
    }

    void everyControlHasAName_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "Form1";
        QTest::newRow("description window") << "Desc";
        QTest::newRow("About window") << "About";
    }

    // A minimised main window keeps its name; Qt's own would say nothing.
    void minimisedWindowKeepsItsName() {
        form->showMinimized();
        QTRY_VERIFY(form->isMinimized());
        QCOMPARE(NameOf(form), QStringLiteral("Skaldra 1.10"));
        form->showNormal();
    }

    void everyControlHasAName() {
        QFETCH(QString, window);
        // The main window is read while its boxes are empty, so no name can come from their text.
        if (window != "Form1") {
            session->castIsaKanoPertho();
            QTest::mouseClick(session->form.Image1, Qt::LeftButton);
        }
        QWidget* shown = window == "Form1"  ? static_cast<QWidget*>(&session->form)
                         : window == "Desc" ? static_cast<QWidget*>(session->windows.desc())
                                            : static_cast<QWidget*>(session->windows.about());
        QVERIFY(!NameOf(shown).isEmpty());
        const QList<QWidget*> controls = shown->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(controls.size() >= 2);
        // A hidden control is not read (the main window's announcement shows only as it speaks).
        for (QWidget* control : controls)
            if (!control->isHidden())
                QVERIFY2(!NameOf(control).isEmpty(), qPrintable(control->objectName()));
    }

    void imageBoxesNamePlaceRuneAndKeyword() {
        const QStringList places{"Future Situation", "Action to Take", "Present Situation"};
        QCOMPARE(imageNames(), places);
        session->castIsaKanoPertho();
        QCOMPARE(imageNames(), QStringList({"Future Situation: Isa, Standstill", "Action to Take: Kano (R), Opening",
                                            "Present Situation: Pertho, Initiation"}));
        for (QWidget* image : {session->form.Image1, session->form.Image2, session->form.Image3})
            QVERIFY(!QAccessible::queryAccessibleInterface(image)->text(QAccessible::Description).isEmpty());
        QTest::mouseClick(session->form.ClearReading, Qt::LeftButton);
        QCOMPARE(imageNames(), places);
    }

    void windowsHaveWindowRoles_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("role");
        QTest::newRow("main window") << "Form1" << int(QAccessible::Window);
        QTest::newRow("description window") << "Desc" << int(QAccessible::Dialog);
        QTest::newRow("About window") << "About" << int(QAccessible::Dialog);
        QTest::newRow("report window") << "Report1" << int(QAccessible::Window);
    }

    void windowsHaveWindowRoles() {
        QFETCH(QString, window);
        QFETCH(int, role);
        session->castIsaKanoPertho();
        QTest::mouseClick(session->form.Image1, Qt::LeftButton);
        QTest::mouseClick(session->form.Command3, Qt::LeftButton);
        QWidget* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == window && top->isVisible())
                shown = top;
        QVERIFY(shown);
        QCOMPARE(int(QAccessible::queryAccessibleInterface(shown)->role()), role);
    }

    // The runes come after every other control of the main window, and only Tab brings the focus to
    // them: a click with the mouse leaves it where it was, so a mouse user sees no focus frame.
    void runesJoinTheFocusOrderLast() {
        focusOn(session->form.Meaning3);
        for (int slot = 0; slot < 3; ++slot) {
            QTest::keyClick(session->form.windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), image(slot));
        }
        QTest::keyClick(session->form.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), session->form.Cast);

        session->castIsaKanoPertho();
        QTest::mouseClick(image(1), Qt::LeftButton);
        QTRY_VERIFY(session->windows.desc());
        QCOMPARE(session->form.focusWidget(), session->form.Cast);
    }

    // Return, Enter and Space do what a click does, F1 what a double-click adds: the place's help.
    // A screen reader's two actions do the same.
    void keysAndActionsDoWhatTheMouseDoes_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("cast");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("messageTitle");  // empty: no message
        QTest::addColumn<QString>("description");   // how the description window's text begins; empty: none
        QTest::newRow("Return before a cast") << "Return" << false << 0 << "Runes not yet cast"
                                              << "";
        QTest::newRow("Space before a cast") << "Space" << false << 2 << "Runes not yet cast"
                                             << "";
        QTest::newRow("Return after a cast") << "Return" << true << 1 << ""
                                             << "Kano - reversed - ";
        QTest::newRow("keypad Enter after a cast") << "Enter" << true << 0 << ""
                                                   << "Isa - ";
        QTest::newRow("Space after a cast") << "Space" << true << 2 << ""
                                            << "Pertho - ";
        QTest::newRow("F1 before a cast") << "F1" << false << 0 << "Future Situation"
                                          << "";
        QTest::newRow("F1 after a cast") << "F1" << true << 2 << "Present Situation"
                                         << "";
        QTest::newRow("reader's press before a cast") << "press" << false << 1 << "Runes not yet cast"
                                                      << "";
        QTest::newRow("reader's press after a cast") << "press" << true << 1 << ""
                                                     << "Kano - reversed - ";
        QTest::newRow("reader's help") << "help" << true << 1 << "Action to Take"
                                       << "";
    }

    void keysAndActionsDoWhatTheMouseDoes() {
        QFETCH(QString, how);
        QFETCH(bool, cast);
        QFETCH(int, slot);
        QFETCH(QString, messageTitle);
        QFETCH(QString, description);
        if (cast)
            session->castIsaKanoPertho();
        session->services.messages.clear();

        QCOMPARE(ActionsOf(image(slot)), QStringList({ui::PressActionName(), ui::HelpActionName()}));
        const QMap<QString, Qt::Key> keys{
            {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}, {"F1", Qt::Key_F1}};
        if (keys.contains(how)) {
            focusOn(image(slot));
            QTest::keyClick(session->form.windowHandle(), keys[how]);
        } else {
            QAccessible::queryAccessibleInterface(image(slot))
                ->actionInterface()
                ->doAction(how == "press" ? ui::PressActionName() : ui::HelpActionName());
        }

        // A screen reader's action runs once the reader has its answer.
        QTRY_VERIFY(session->services.messages.size() == (messageTitle.isEmpty() ? 0 : 1) &&
                    bool(session->windows.desc()) == !description.isEmpty());
        if (!messageTitle.isEmpty())
            QCOMPARE(session->services.messages[0].title, messageTitle);
        QCOMPARE(bool(session->windows.desc()), !description.isEmpty());
        if (!description.isEmpty())
            QVERIFY2(session->windows.desc()->RuneText->toPlainText().startsWith(description),
                     qPrintable(session->windows.desc()->RuneText->toPlainText()));
    }

    // The report's pictures are not buttons: Tab reaches them to read them, but they offer a screen
    // reader nothing to press and keys do nothing on them.
    void reportPicturesOfferNoActions() {
        session->castIsaKanoPertho();
        QTest::mouseClick(session->form.Command3, Qt::LeftButton);
        ui::Report1* report = session->windows.report1();
        QVERIFY(report);
        for (ui::ImageBox* picture : {report->Image1, report->Image2, report->Image3}) {
            QVERIFY(!ActionsOf(picture).contains(ui::PressActionName()));
            QVERIFY(!ActionsOf(picture).contains(ui::HelpActionName()));
            QCOMPARE(picture->focusPolicy(), Qt::TabFocus);
            QSignalSpy pressed(picture, &ui::ImageBox::clicked);
            QSignalSpy help(picture, &ui::ImageBox::doubleClicked);
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_F1})
                QTest::keyClick(picture, key);
            QCOMPARE(pressed.count() + help.count(), 0);
        }
    }

    // A frame of the highlight colour inside the border shows the focus, and only the focus.
    void focusFrameShowsOnlyWithTheFocus_data() {
        QTest::addColumn<bool>("cast");
        QTest::newRow("empty box") << false;
        QTest::newRow("rune shown") << true;
    }

    void focusFrameShowsOnlyWithTheFocus() {
        QFETCH(bool, cast);
        if (cast)
            session->castIsaKanoPertho();
        ui::ImageBox* box = image(1);
        const QColor highlight = box->palette().color(QPalette::Highlight);
        const QRect inside = box->contentsRect();
        const QPoint points[] = {inside.topLeft(),
                                 {inside.center().x(), inside.top() + 1},
                                 {inside.left() + 1, inside.center().y()},
                                 inside.bottomRight()};
        auto framed = [&] {
            const QImage shot = box->grab().toImage();
            return std::all_of(std::begin(points), std::end(points),
                               [&](QPoint at) { return shot.pixelColor(at) == highlight; });
        };
        const QImage before = box->grab().toImage();
        QVERIFY(!framed());
        focusOn(box);
        QVERIFY(framed());
        // The picture itself still shows within the frame.
        QCOMPARE(box->grab().toImage().pixelColor(inside.center()), before.pixelColor(inside.center()));
        focusOn(session->form.Cast);
        QCOMPARE(box->grab().toImage(), before);
    }

    // After a cast the focus stays on "Cast Runes", and a notification tells the whole reading: it
    // shows with the reading as its name, which a screen reader speaks as it shows. Clear Reading
    // is told the same way. (The offscreen platform has no screen reader to tell, so what Orca
    // speaks is checked end to end.)
    void castAndClearAreAnnounced() {
        auto* announcement = form->findChild<ui::Announcement*>();
        QVERIFY(announcement);
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcement);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QVERIFY(announcement->isHidden());
        QCOMPARE(announcement->size(), QSize(0, 0));

        int showCount = 0;
        struct ShowCounter : QObject {
            int* count;
            explicit ShowCounter(int* counted) : count(counted) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Show)
                    ++*count;
                return false;
            }
        } counter(&showCount);
        announcement->installEventFilter(&counter);

        const QString reading = QStringLiteral(
            "Future Situation: Isa, Standstill. Action to Take: Kano (R), Opening. Present Situation: Pertho, Initiation.");
        for (int cast = 1; cast <= 2; ++cast) {
            session->castIsaKanoPertho();
            QCOMPARE(showCount, cast);
            QVERIFY(announcement->isVisible());
            QCOMPARE(notification->text(QAccessible::Name), reading);
        }
        QCOMPARE(form->focusWidget(), form->Cast);
        QVERIFY(QAccessible::queryAccessibleInterface(form->Cast)->text(QAccessible::Description).isEmpty());
        QTest::mouseClick(form->ClearReading, Qt::LeftButton);
        QCOMPARE(showCount, 3);
        QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("Reading cleared."));
    }

    // A cast writes the six boxes, each from its first character, without moving a caret: a screen
    // reader hears each move as an event, and ten fast casts with twelve moves each flooded Orca.
    void castMovesNoCaret() {
        session->castIsaKanoPertho();
        std::vector<std::unique_ptr<QSignalSpy>> moves;
        for (QLineEdit* box : {form->Name1, form->Name2, form->Name3, form->Meaning1, form->Meaning2, form->Meaning3})
            moves.push_back(std::make_unique<QSignalSpy>(box, &QLineEdit::cursorPositionChanged));
        session->cast(test::casts::AnsuzBerkanaDagaz);
        for (QLineEdit* box : {form->Name1, form->Name2, form->Name3, form->Meaning1, form->Meaning2, form->Meaning3})
            QCOMPARE(box->cursorPosition(), 0);
        for (const auto& spy : moves)
            QCOMPARE(spy->count(), 0);
        QCOMPARE(form->Meaning3->text(), QStringLiteral("Breakthrough"));
    }

    // The report's descriptions are static texts a reader reviews, top row first.
    void reportDescriptionsReadInOrder() {
        session->castIsaKanoPertho();
        QTest::mouseClick(session->form.Command3, Qt::LeftButton);
        ui::Report1* report = session->windows.report1();
        QVERIFY(report);
        QStringList descriptions;
        for (const QString& text : ReadingOrder(report, QAccessible::StaticText))
            if (text.contains(QStringLiteral(" - ")))
                descriptions << text;
        QCOMPARE(descriptions, QStringList({report->Desc1, report->Desc2, report->Desc3}));
        QVERIFY(descriptions[0].startsWith(QStringLiteral("Pertho - ")));
        QVERIFY(descriptions[2].startsWith(QStringLiteral("Isa - ")));
    }

    // The About window is read as it is seen: the picture, the column of blocks beside it, OK, and
    // the block below OK; each block as one text, its lines in turn, so that a screen reader that
    // leaves out short texts still reads the maker's name and the e-mail address.
    void aboutReadsBlockByBlock() {
        ui::About* about = session->windows.about();
        auto lines = [about](std::size_t first, std::size_t end) {
            QStringList text;
            for (std::size_t i = first; i < end; ++i)
                text << about->Lines[i]->text();
            return text.join(u' ');
        };
        const QStringList expected{QStringLiteral("Skaldra picture"),
                                   lines(0, 4),
                                   lines(4, 6),
                                   lines(6, 7),
                                   lines(7, 11),
                                   QStringLiteral("OK"),
                                   lines(11, 13)};
        QStringList read;
        QList<int> roles;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(about);
        for (int i = 0; i < window->childCount(); ++i) {
            read << window->child(i)->text(QAccessible::Name);
            roles << window->child(i)->role();
            QCOMPARE(window->indexOfChild(window->child(i)), i);
            QCOMPARE(window->child(i)->parent()->object(), about);
        }
        QCOMPARE(read, expected);
        QCOMPARE(roles, QList<int>({QAccessible::Graphic, QAccessible::StaticText, QAccessible::StaticText,
                                    QAccessible::StaticText, QAccessible::StaticText, QAccessible::Button,
                                    QAccessible::StaticText}));
        QVERIFY(read[1].contains(QLatin1String(core::kMakerName)));
        QVERIFY(read[2].endsWith(about->Lines[5]->text()));
        // A point on a line finds the block that holds it.
        const QPoint onEmail = about->Lines[5]->mapToGlobal(about->Lines[5]->rect().center());
        QCOMPARE(window->childAt(onEmail.x(), onEmail.y())->text(QAccessible::Name), read[2]);
    }

    void descriptionTextIsReadable() {
        session->castIsaKanoPertho();
        QTest::mouseClick(session->form.Image2, Qt::LeftButton);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(session->windows.desc()->RuneText);
        QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Rune description"));
        QVERIFY(text->state().readOnly);
        QAccessibleTextInterface* reader = text->textInterface();
        QVERIFY(reader);
        const QString description =
            QStringLiteral("Kano - reversed - The end of a relationship, partnership or venture. Loss of oppurtunity.");
        QCOMPARE(reader->text(0, reader->characterCount()), description);
        // The window tells it whole as it opens, where the box is spoken by its line.
        QCOMPARE(QAccessible::queryAccessibleInterface(session->windows.desc())->text(QAccessible::Description),
                 description);
        QTest::mouseClick(session->form.Image3, Qt::LeftButton);
        QVERIFY(QAccessible::queryAccessibleInterface(session->windows.desc())
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Pertho - ")));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
