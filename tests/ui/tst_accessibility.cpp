// What a screen reader finds in the windows.

#include <QAccessible>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

#include "support/SessionTest.h"
#include "ui/About.h"
#include "ui/Desc.h"
#include "ui/ImageBox.h"

using namespace skaldra;

namespace {

QString NameOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

}  // namespace

class TestAccessibility : public test::SessionTest {
    Q_OBJECT

    QStringList imageNames() const {
        return {NameOf(session->form.Image1), NameOf(session->form.Image2), NameOf(session->form.Image3)};
    }

private slots:
    void everyControlHasAName_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "Form1";
        QTest::newRow("description window") << "Desc";
        QTest::newRow("About window") << "About";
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
        for (QWidget* control : controls)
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

    void descriptionTextIsReadable() {
        session->castIsaKanoPertho();
        QTest::mouseClick(session->form.Image2, Qt::LeftButton);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(session->windows.desc()->RuneText);
        QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Rune description"));
        QVERIFY(text->state().readOnly);
        QAccessibleTextInterface* reader = text->textInterface();
        QVERIFY(reader);
        QCOMPARE(reader->text(0, reader->characterCount()),
                 QStringLiteral("Kano - reversed - The end of a relationship, partnership or venture. Loss of "
                                "oppurtunity."));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
