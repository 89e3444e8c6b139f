#include <QtTest>
#include <algorithm>
#include <set>
#include <string>

#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"

using namespace skaldra::core;

namespace {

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
            if (n > 1)
                QVERIFY2(EntryFor(n - 1).RuneName < EntryFor(n).RuneName,
                         qPrintable(skaldra::Latin1(EntryFor(n).RuneName)));
        }
    }

    void sixteenRunesAreReversible() {
        const std::set<int> reversible{1, 2, 3, 5, 7, 13, 14, 15, 16, 18, 19, 20, 22, 23, 24, 25};
        for (const RuneEntry& entry : AllRunes()) {
            const bool expected = reversible.count(entry.RuneNumber) == 1;
            QCOMPARE(entry.Reversible, expected);
            QCOMPARE(entry.ReversedPicture.empty(), !expected);
            QCOMPARE(entry.ReversedDescription.empty(), !expected);
        }
    }

    void namesAndPicturesAreDistinct() {
        std::set<std::string> displayNames;
        std::set<std::string> pictureNames;
        for (const RuneEntry& entry : AllRunes()) {
            for (Orientation o : {Orientation::Upright, Orientation::Reversed}) {
                if (o == Orientation::Reversed && !entry.Reversible)
                    continue;
                displayNames.insert(DisplayNameOf(entry, o));
                pictureNames.insert(std::string(PictureNameOf(entry, o)));
            }
        }
        QCOMPARE(displayNames.size(), std::size_t{41});
        QCOMPARE(pictureNames.size(), std::size_t{41});
    }

    void nameForms() {
        const RuneEntry& pertho = EntryFor(19);
        QCOMPARE(skaldra::Latin1(pertho.RuneName), QStringLiteral("Pertho"));
        QCOMPARE(skaldra::Latin1(PictureNameOf(pertho, Orientation::Upright)), QStringLiteral("Perth"));
        QCOMPARE(skaldra::Latin1(PictureNameOf(pertho, Orientation::Reversed)), QStringLiteral("Perth_R"));
        QCOMPARE(skaldra::Latin1(DisplayNameOf(pertho, Orientation::Reversed)), QStringLiteral("Pertho (R)"));
        QCOMPARE(skaldra::Latin1(PictureNameOf(EntryFor(1), Orientation::Reversed)), QStringLiteral("Algiz_R"));
        QCOMPARE(skaldra::Latin1(EntryFor(15).Keyword), QStringLiteral("The Self"));
        QCOMPARE(skaldra::Latin1(EntryFor(18).Keyword), QStringLiteral("Seperation"));
    }

    void everyTextIsPrintableAscii() {
        for (const RuneEntry& entry : AllRunes()) {
            for (std::string_view text : {entry.RuneName, entry.Keyword, entry.UprightPicture, entry.ReversedPicture,
                                          entry.UprightDescription, entry.ReversedDescription})
                QVERIFY2(PrintableAscii(text), qPrintable(skaldra::Latin1(text)));
        }
    }

    // Each row's text in full, as the rune table has it, odd spellings and blanks included; the
    // length proves that no trailing blank went missing.
    void descriptionTable_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("length");
        QTest::newRow("Algiz")
            << 1 << QStringLiteral("Algiz")
            << QStringLiteral(
                   "Algiz  - Keep your distance from those who might harm you, use caution in dealings with others. Control your emotions.")
            << 118;
        QTest::newRow("Algiz (R)")
            << 2 << QStringLiteral("Algiz (R)")
            << QStringLiteral(
                   "Algiz - reversed - Be thoughtful about your health and don't place burdens on others. Consider carefully any new associations you make now.")
            << 139;
        QTest::newRow("Ansuz")
            << 3 << QStringLiteral("Ansuz")
            << QStringLiteral(
                   "Ansuz - Recieving of messages. Transfomation. New goals. Information that changes your life")
            << 91;
        QTest::newRow("Ansuz (R)") << 4 << QStringLiteral("Ansuz (R)")
                                   << QStringLiteral("Ansuz - reversed - Be careful now of bad advice") << 47;
        QTest::newRow("Berkana") << 5 << QStringLiteral("Berkana")
                                 << QStringLiteral(
                                        "Berkana - Creativity. New beginning. Birth. Marriage. Prosperous ventures")
                                 << 73;
        QTest::newRow("Berkana (R)") << 6 << QStringLiteral("Berkana (R)")
                                     << QStringLiteral("Berkana - reversed - Failure. Divorce. Miscarriage. Stagnation")
                                     << 62;
        QTest::newRow("Dagaz")
            << 7 << QStringLiteral("Dagaz")
            << QStringLiteral(
                   "Dagaz - Security and certainty. Clarity of purpose. Sudden realization. Attraction between two people")
            << 101;
        QTest::newRow("Ehwaz")
            << 8 << QStringLiteral("Ehwaz")
            << QStringLiteral(
                   "Ehwaz - Movement. Steady progress. Self-transforamtion. New attitude. New home. New goals")
            << 89;
        QTest::newRow("Ehwaz (R)")
            << 9 << QStringLiteral("Ehwaz (R)")
            << QStringLiteral(
                   "Ehwaz - reversed - Blockage. Progress stopped or hampered. Be certain what you are doing (or not doing)")
            << 103;
        QTest::newRow("Eihwaz") << 10 << QStringLiteral("Eihwaz")
                                << QStringLiteral("Eihwaz - A sense of purpose. End of a matter, situation or problem.")
                                << 67;
        QTest::newRow("Fehu")
            << 11 << QStringLiteral("Fehu")
            << QStringLiteral(
                   "Fehu - Financial strength and prosperity in the present or near future. Fullfillment. Good Luck. Goals reached.")
            << 111;
        QTest::newRow("Fehu (R)")
            << 12 << QStringLiteral("Fehu (R)")
            << QStringLiteral(
                   "Fehu - reversed - A person or offer to avoid. Failure to draw upon the wisdom of instinct.")
            << 90;
        QTest::newRow("Gebo")
            << 13 << QStringLiteral("Gebo")
            << QStringLiteral(
                   "Gebo - Gifts, both in the sense of giving and receiving. A transfer of power between the gods and humans. Partnership.")
            << 118;
        QTest::newRow("Hagalaz") << 14 << QStringLiteral("Hagalaz")
                                 << QStringLiteral(
                                        "Hagalaz - Disruption. Destructive forces. Events out of your control.")
                                 << 69;
        QTest::newRow("Inguz")
            << 15 << QStringLiteral("Inguz")
            << QStringLiteral(
                   "Inguz - Creating life force at work. Male fertility and expectations on a physical level. Matters of family.")
            << 108;
        QTest::newRow("Isa") << 16 << QStringLiteral("Isa")
                             << QStringLiteral("Isa - Standstill. Psychological blocks to thought or activity.") << 62;
        QTest::newRow("Jera")
            << 17 << QStringLiteral("Jera")
            << QStringLiteral(
                   "Jera - The promise of success. You may now reap the rewards of earlier efforts. Expectations of peace and prosperity.")
            << 117;
        QTest::newRow("Kano")
            << 18 << QStringLiteral("Kano")
            << QStringLiteral(
                   "Kano - Opening. Renewed clarity. Removal of the darkness that has been obscuring your view of tasks you wish to complete.")
            << 121;
        QTest::newRow("Kano (R)")
            << 19 << QStringLiteral("Kano (R)")
            << QStringLiteral(
                   "Kano - reversed - The end of a relationship, partnership or venture. Loss of oppurtunity.")
            << 89;
        QTest::newRow("Laguz")
            << 20 << QStringLiteral("Laguz")
            << QStringLiteral(
                   "Laguz - Hidden movement below the surface, no progress is seen, but it is happening. Energy being received from other planes.")
            << 125;
        QTest::newRow("Laguz (R)") << 21 << QStringLiteral("Laguz (R)")
                                   << QStringLiteral(
                                          "Laguz - reversed - Behind the scenes actions are hindering your progress.")
                                   << 73;
        QTest::newRow("Mannaz")
            << 22 << QStringLiteral("Mannaz")
            << QStringLiteral(
                   "Mannaz - The self. Develop a positive relationship with youself. Balance. Be as one with all things.")
            << 100;
        QTest::newRow("Mannaz (R)")
            << 23 << QStringLiteral("Mannaz (R)")
            << QStringLiteral("Mannaz - reversed - A blockage of energy from the universe to you caused by you.") << 80;
        QTest::newRow("Nauthiz")
            << 24 << QStringLiteral("Nauthiz")
            << QStringLiteral(
                   "Nauthiz - Restriction caused by need. The past is a driving force here (not always in a good way). Much effort is required to break the constraint.")
            << 147;
        QTest::newRow("Nauthiz (R)")
            << 25 << QStringLiteral("Nauthiz (R)")
            << QStringLiteral(
                   "Nauthiz - reversed - Patience is required now. Jumping into situations may cause disaster.")
            << 90;
        QTest::newRow("Odin")
            << 26 << QStringLiteral("Odin")
            << QStringLiteral(
                   "Odin - The unknown. Great faith is required on this matter. Trust in the gods. Obstructions gone by may be the birth of new beginnings.")
            << 135;
        QTest::newRow("Othila")
            << 27 << QStringLiteral("Othila")
            << QStringLiteral(
                   "Othila - Inheritence of some type, physical, mental or spirtual. A loss may be encountered that grants the inheritance, a death or end of a relationship.")
            << 153;
        QTest::newRow("Othila (R)")
            << 28 << QStringLiteral("Othila (R)")
            << QStringLiteral(
                   "Othila - reversed - It is time to leave old ways of thinking behind and see things anew. Illusions and jealousy may cloud your view.")
            << 132;
        QTest::newRow("Pertho")
            << 29 << QStringLiteral("Pertho")
            << QStringLiteral(
                   "Pertho - Unexpected gains of some manner. An initiation of sorts is at hand. A secret not to be shared.")
            << 103;
        QTest::newRow("Pertho (R)") << 30 << QStringLiteral("Pertho (R)")
                                    << QStringLiteral("Pertho - reversed - A secret that could harm or humilate you.")
                                    << 61;
        QTest::newRow("Raido") << 31 << QStringLiteral("Raido")
                               << QStringLiteral(
                                      "Raido - Travel, Journey. Of body, mind or spirit.The time for action is now.")
                               << 76;
        QTest::newRow("Raido (R)")
            << 32 << QStringLiteral("Raido (R)")
            << QStringLiteral(
                   "Raido - reversed - Detours and obstructions during journey. Outcomes you hoped for may prove elusive.")
            << 101;
        QTest::newRow("Sowelu")
            << 33 << QStringLiteral("Sowelu")
            << QStringLiteral(
                   "Sowelu - Understanding of your lifes path. A light leading you to the future. Guidance. Completion of the self.")
            << 111;
        QTest::newRow("Teiwaz")
            << 34 << QStringLiteral("Teiwaz")
            << QStringLiteral("Teiwaz - Honor, integrity, strength, courage. Wisdom, Justice. Victory and success.")
            << 83;
        QTest::newRow("Teiwaz (R)")
            << 35 << QStringLiteral("Teiwaz (R)")
            << QStringLiteral(
                   "Teiwaz - reversed - Hastily done actions performed without forethought or done in malice or of greed will bring you harm. ")
            << 122;
        QTest::newRow("Thurisaz")
            << 36 << QStringLiteral("Thurisaz")
            << QStringLiteral(
                   "Thurisaz - Good news from far away. The strength requird for patience. A gateway to the new.")
            << 92;
        QTest::newRow("Thurisaz (R)")
            << 37 << QStringLiteral("Thurisaz (R)")
            << QStringLiteral(
                   "Thurisaz - reversed - Deception and Unreliablity. Hasty deciscions should not be made now.")
            << 90;
        QTest::newRow("Uruz")
            << 38 << QStringLiteral("Uruz")
            << QStringLiteral("Uruz - Strengths unknown to you are available. Realize your strengths and harness them.")
            << 87;
        QTest::newRow("Uruz (R)")
            << 39 << QStringLiteral("Uruz (R)")
            << QStringLiteral("Uruz -reversed - A weakening of the self due to missed opportunity or choices not made.")
            << 87;
        QTest::newRow("Wunjo")
            << 40 << QStringLiteral("Wunjo")
            << QStringLiteral(
                   "Wunjo - Pleasure, fullfillment, hapiness, joy. A reward you were due is at hand.Security and comfort.")
            << 101;
        QTest::newRow("Wunjo (R)")
            << 41 << QStringLiteral("Wunjo (R)")
            << QStringLiteral(
                   "Wunjo - reversed - A bad situation or needless self-sacrifce. Slowing of benefits you have been working to achieve.")
            << 115;
    }

    void descriptionTable() {
        QFETCH(int, row);
        QFETCH(QString, displayName);
        QFETCH(QString, description);
        QFETCH(int, length);
        const auto table = DescriptionTable();
        QCOMPARE(table.size(), std::size_t{41});
        const DescriptionRow& entry = table[static_cast<std::size_t>(row - 1)];
        QCOMPARE(skaldra::Latin1(entry.DisplayName), displayName);
        QCOMPARE(skaldra::Latin1(entry.Description), description);
        QCOMPARE(static_cast<int>(entry.Description.size()), length);
    }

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
        QVERIFY(actual == expected);
    }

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
        if (fragment.endsWith(QLatin1Char(' ')) || fragment.endsWith(QLatin1Char(')')))
            QVERIFY(description.endsWith(fragment));
    }
};

QTEST_APPLESS_MAIN(TestRuneCatalogue)
#include "tst_runecatalogue.moc"
