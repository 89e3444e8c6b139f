/*
 * Guards the fixed rune data: 25 runes numbered from 1 in name order, 16 of them reversible, and a
 * description table with one row for each way a rune can lie. Some tests check rules that hold
 * across the entries, such as distinct names and empty reversed fields for runes that cannot be
 * reversed. Others pin exact lengths and odd spacing, so that an edit to the text cannot slip in
 * unnoticed. The table and the rune entries are also compared with each other, since their orders
 * must agree.
 */
#include <QtTest>
#include <algorithm>
#include <set>
#include <string>

#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"

using namespace skaldra::core;

namespace {

// Accepts blank (0x20) to tilde (0x7e). A byte above 0x7f fails whether char is signed or not: it
// is either negative or too large. An empty text passes, which the empty reversed fields of some
// runes rely on.
bool PrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

}  // namespace

class TestRuneCatalogue : public QObject {
    Q_OBJECT
private slots:
    void numbersRunInNameOrder() {
        const auto runes = AllRunes();
        QCOMPARE(runes.size(), std::size_t{25});
        for (RuneNumber n = 1; n <= 25; ++n) {
            QCOMPARE(EntryFor(n).RuneNumber, n);
            // Rune 1 has no predecessor, so the comparison starts at 2. The strict "less than"
            // rules out equal names as well as wrong order.
            if (n > 1)
                QVERIFY2(EntryFor(n - 1).RuneName < EntryFor(n).RuneName,
                         qPrintable(skaldra::Latin1(EntryFor(n).RuneName)));
        }
    }

    // The numbers are listed by hand rather than taken from the entries, so a changed flag cannot
    // confirm itself.
    void sixteenRunesAreReversible() {
        const std::set<int> reversible{1, 2, 3, 5, 7, 13, 14, 15, 16, 18, 19, 20, 22, 23, 24, 25};
        for (const RuneEntry& entry : AllRunes()) {
            const bool expected = reversible.count(entry.RuneNumber) == 1;
            QCOMPARE(entry.Reversible, expected);
            // Reversed picture and description are present exactly when the rune is reversible;
            // one without the other fails here.
            QCOMPARE(entry.ReversedPicture.empty(), !expected);
            QCOMPARE(entry.ReversedDescription.empty(), !expected);
        }
    }

    void namesAndPicturesAreDistinct() {
        std::set<std::string> displayNames;
        std::set<std::string> pictureNames;
        for (const RuneEntry& entry : AllRunes()) {
            for (Orientation o : {Orientation::Upright, Orientation::Reversed}) {
                // A rune that cannot be reversed has an empty reversed picture, so counting it
                // would add names for a position that never occurs.
                if (o == Orientation::Reversed && !entry.Reversible)
                    continue;
                displayNames.insert(DisplayNameOf(entry, o));
                pictureNames.insert(std::string(PictureNameOf(entry, o)));
            }
        }
        // 25 upright forms and 16 reversed ones make 41. A set drops duplicates, so two forms
        // sharing a name would bring the size below that.
        QCOMPARE(displayNames.size(), std::size_t{41});
        QCOMPARE(pictureNames.size(), std::size_t{41});
    }

    // Pertho is the telling case because its picture is called Perth: code that built one name
    // from the other would fail here.
    void nameForms() {
        const RuneEntry& pertho = EntryFor(19);
        QCOMPARE(skaldra::Latin1(pertho.RuneName), QStringLiteral("Pertho"));
        QCOMPARE(skaldra::Latin1(PictureNameOf(pertho, Orientation::Upright)), QStringLiteral("Perth"));
        QCOMPARE(skaldra::Latin1(PictureNameOf(pertho, Orientation::Reversed)), QStringLiteral("Perth_R"));
        QCOMPARE(skaldra::Latin1(DisplayNameOf(pertho, Orientation::Reversed)), QStringLiteral("Pertho (R)"));
        QCOMPARE(skaldra::Latin1(PictureNameOf(EntryFor(1), Orientation::Reversed)), QStringLiteral("Algiz_R"));
        QCOMPARE(skaldra::Latin1(EntryFor(15).Keyword), QStringLiteral("The Self"));
        // The keyword is pinned with the spelling the catalogue stores.
        QCOMPARE(skaldra::Latin1(EntryFor(18).Keyword), QStringLiteral("Seperation"));
    }

    void everyTextIsPrintableAscii() {
        for (const RuneEntry& entry : AllRunes()) {
            for (std::string_view text : {entry.RuneName, entry.Keyword, entry.UprightPicture, entry.ReversedPicture,
                                          entry.UprightDescription, entry.ReversedDescription})
                QVERIFY2(PrintableAscii(text), qPrintable(skaldra::Latin1(text)));
        }
    }

    // Rows count from 1, each upright text followed by its reversed one if there is any. Fehu is
    // rune 7 and lands on row 11: six upright rows and four reversed ones, for runes 1, 2, 3 and
    // 5, come before it.
    void descriptionTable_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<int>("length");
        QTest::newRow("Algiz") << 1 << QStringLiteral("Algiz") << 118;
        QTest::newRow("Algiz (R)") << 2 << QStringLiteral("Algiz (R)") << 139;
        QTest::newRow("Ansuz") << 3 << QStringLiteral("Ansuz") << 91;
        QTest::newRow("Ansuz (R)") << 4 << QStringLiteral("Ansuz (R)") << 47;
        QTest::newRow("Berkana") << 5 << QStringLiteral("Berkana") << 73;
        QTest::newRow("Berkana (R)") << 6 << QStringLiteral("Berkana (R)") << 62;
        QTest::newRow("Dagaz") << 7 << QStringLiteral("Dagaz") << 101;
        QTest::newRow("Ehwaz") << 8 << QStringLiteral("Ehwaz") << 89;
        QTest::newRow("Ehwaz (R)") << 9 << QStringLiteral("Ehwaz (R)") << 103;
        QTest::newRow("Eihwaz") << 10 << QStringLiteral("Eihwaz") << 67;
        QTest::newRow("Fehu") << 11 << QStringLiteral("Fehu") << 111;
        QTest::newRow("Fehu (R)") << 12 << QStringLiteral("Fehu (R)") << 90;
        QTest::newRow("Gebo") << 13 << QStringLiteral("Gebo") << 118;
        QTest::newRow("Hagalaz") << 14 << QStringLiteral("Hagalaz") << 69;
        QTest::newRow("Inguz") << 15 << QStringLiteral("Inguz") << 108;
        QTest::newRow("Isa") << 16 << QStringLiteral("Isa") << 62;
        QTest::newRow("Jera") << 17 << QStringLiteral("Jera") << 117;
        QTest::newRow("Kano") << 18 << QStringLiteral("Kano") << 121;
        QTest::newRow("Kano (R)") << 19 << QStringLiteral("Kano (R)") << 89;
        QTest::newRow("Laguz") << 20 << QStringLiteral("Laguz") << 125;
        QTest::newRow("Laguz (R)") << 21 << QStringLiteral("Laguz (R)") << 73;
        QTest::newRow("Mannaz") << 22 << QStringLiteral("Mannaz") << 100;
        QTest::newRow("Mannaz (R)") << 23 << QStringLiteral("Mannaz (R)") << 80;
        QTest::newRow("Nauthiz") << 24 << QStringLiteral("Nauthiz") << 147;
        QTest::newRow("Nauthiz (R)") << 25 << QStringLiteral("Nauthiz (R)") << 90;
        QTest::newRow("Odin") << 26 << QStringLiteral("Odin") << 135;
        QTest::newRow("Othila") << 27 << QStringLiteral("Othila") << 153;
        QTest::newRow("Othila (R)") << 28 << QStringLiteral("Othila (R)") << 132;
        QTest::newRow("Pertho") << 29 << QStringLiteral("Pertho") << 103;
        QTest::newRow("Pertho (R)") << 30 << QStringLiteral("Pertho (R)") << 61;
        QTest::newRow("Raido") << 31 << QStringLiteral("Raido") << 76;
        QTest::newRow("Raido (R)") << 32 << QStringLiteral("Raido (R)") << 101;
        QTest::newRow("Sowelu") << 33 << QStringLiteral("Sowelu") << 111;
        QTest::newRow("Teiwaz") << 34 << QStringLiteral("Teiwaz") << 83;
        QTest::newRow("Teiwaz (R)") << 35 << QStringLiteral("Teiwaz (R)") << 122;
        QTest::newRow("Thurisaz") << 36 << QStringLiteral("Thurisaz") << 92;
        QTest::newRow("Thurisaz (R)") << 37 << QStringLiteral("Thurisaz (R)") << 90;
        QTest::newRow("Uruz") << 38 << QStringLiteral("Uruz") << 87;
        QTest::newRow("Uruz (R)") << 39 << QStringLiteral("Uruz (R)") << 87;
        QTest::newRow("Wunjo") << 40 << QStringLiteral("Wunjo") << 101;
        QTest::newRow("Wunjo (R)") << 41 << QStringLiteral("Wunjo (R)") << 115;
    }

    // The reversed texts open with the bare name, as in "Thurisaz - reversed", so only the part of
    // the display name before the first blank is compared.
    void descriptionTable() {
        QFETCH(int, row);
        QFETCH(QString, displayName);
        QFETCH(int, length);
        const auto table = DescriptionTable();
        QCOMPARE(table.size(), std::size_t{41});
        // The size check above comes first, so that row 41 is known to exist before it is indexed.
        const DescriptionRow& entry = table[static_cast<std::size_t>(row - 1)];
        QCOMPARE(skaldra::Latin1(entry.DisplayName), displayName);
        QCOMPARE(static_cast<int>(entry.Description.size()), length);
        // Every description opens with its rune's name.
        QVERIFY(skaldra::Latin1(entry.Description).startsWith(displayName.section(QLatin1Char(' '), 0, 0)));
    }

    // Rebuilds the list of display names from the rune entries, so a rune added, moved or made
    // reversible in only one of the two places is caught.
    void tableFollowsTheRunes() {
        std::vector<std::string> expected;
        for (const RuneEntry& entry : AllRunes()) {
            expected.push_back(DisplayNameOf(entry, Orientation::Upright));
            if (entry.Reversible)
                expected.push_back(DisplayNameOf(entry, Orientation::Reversed));
        }
        std::vector<std::string> actual;
        for (const DescriptionRow& row : DescriptionTable())
            actual.push_back(row.DisplayName);
        // Vector equality covers length, order and content at once.
        QVERIFY(actual == expected);
    }

    // These irregular spots are part of the expected text. Tidying a blank or adding a full stop
    // in the table breaks the matching row.
    void blanksThatBreakThePattern_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("two blanks after Algiz") << 1 << QStringLiteral("Algiz  - Keep");
        QTest::newRow("Uruz -reversed") << 39 << QStringLiteral("Uruz -reversed - A weakening");
        QTest::newRow("Teiwaz (R) ends in a blank") << 35 << QStringLiteral("bring you harm. ");
        QTest::newRow("spirit.The") << 31 << QStringLiteral("spirit.The time");
        QTest::newRow("hand.Security") << 40 << QStringLiteral("hand.Security and");
        QTest::newRow("no final stop") << 9 << QStringLiteral("(or not doing)");
    }

    void blanksThatBreakThePattern() {
        QFETCH(int, row);
        QFETCH(QString, fragment);
        const QString description = skaldra::Latin1(DescriptionTable()[static_cast<std::size_t>(row - 1)].Description);
        QVERIFY2(description.contains(fragment), qPrintable(description));
        // For the fragments ending in a blank or a bracket, finding them somewhere is not enough:
        // the point is that nothing follows. This applies to rows 35 and 9.
        if (fragment.endsWith(QLatin1Char(' ')) || fragment.endsWith(QLatin1Char(')')))
            QVERIFY(description.endsWith(fragment));
    }
};

// Supplies main without creating an application object. The moc output has to be included after
// the class, because the class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestRuneCatalogue)
#include "tst_runecatalogue.moc"
