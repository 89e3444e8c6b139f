/*
 * Checks the lookup of a rune's description by its display name, which writes into a string the
 * caller already holds. A match replaces the whole text, and a miss leaves the earlier text as it
 * was. Each row therefore gives the text before the call, the name, and the text expected
 * afterwards.
 */
#include <QtTest>
#include <string>

#include "core/DescriptionLookup.h"

using skaldra::core::GetMeaning;

class TestDescriptionLookup : public QObject {
    Q_OBJECT
private slots:
    // Expected texts are compared character for character, so spelling and blanks have to agree
    // with the stored descriptions exactly.
    void lookUp_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pic");
        QTest::addColumn<QString>("after");
        const QString fehu = QStringLiteral(
            "Fehu - Financial strength and prosperity in the present or near future. Fullfillment. Good Luck. Goals "
            "reached.");
        QTest::newRow("reversed name")
            << QString() << QStringLiteral("Thurisaz (R)")
            << QStringLiteral(
                   "Thurisaz - reversed - Deception and Unreliablity. Hasty deciscions should not be made now.");
        QTest::newRow("two blanks kept")
            << QString() << QStringLiteral("Algiz")
            << QStringLiteral(
                   "Algiz  - Keep your distance from those who might harm you, use caution in dealings with "
                   "others. Control your emotions.");
        QTest::newRow("last row") << QString() << QStringLiteral("Wunjo (R)")
                                  << QStringLiteral(
                                         "Wunjo - reversed - A bad situation or needless self-sacrifce. "
                                         "Slowing of benefits you have been working to achieve.");
        QTest::newRow("Pertho") << QString() << QStringLiteral("Pertho")
                                << QStringLiteral(
                                       "Pertho - Unexpected gains of some manner. An initiation of sorts is "
                                       "at hand. A secret not to be shared.");
        // The old text is longer than the new one, so appending or a partial overwrite would show.
        QTest::newRow("replaces the last find")
            << fehu << QStringLiteral("Isa")
            << QStringLiteral("Isa - Standstill. Psychological blocks to thought or activity.");
        // From here on the names match nothing: the comparison is exact, with no trimming or case
        // folding, and Fehu's text has to survive.
        QTest::newRow("empty name") << fehu << QString() << fehu;
        QTest::newRow("other case") << fehu << QStringLiteral("fehu") << fehu;
        QTest::newRow("blank before") << fehu << QStringLiteral(" Fehu") << fehu;
        QTest::newRow("blank after") << fehu << QStringLiteral("Fehu ") << fehu;
        // Perth names the picture; the lookup knows this rune only as Pertho.
        QTest::newRow("picture name") << fehu << QStringLiteral("Perth") << fehu;
        QTest::newRow("never reversed") << fehu << QStringLiteral("Odin (R)") << fehu;
        QTest::newRow("nothing found yet") << QString() << QStringLiteral("Perth_R") << QString();
    }

    void lookUp() {
        QFETCH(QString, before);
        QFETCH(QString, pic);
        QFETCH(QString, after);
        // The string is both input and output, so it needs a named variable that starts with the
        // row's earlier text.
        std::string desc0 = before.toStdString();
        GetMeaning(pic.toStdString(), desc0);
        QCOMPARE(QString::fromStdString(desc0), after);
    }
};

QTEST_APPLESS_MAIN(TestDescriptionLookup)
#include "tst_descriptionlookup.moc"
