#pragma once
// The texts the program shows in full, written out here on their own so that a test compares the
// program's text with them rather than with itself.

#include <QString>

namespace skaldra::test::expected {

// "Rune Casting Instructions": one line of three pieces, 359, 262 and 193 characters long.
inline QString InstructionsOpening() {
    return QStringLiteral(
        "Casting Runes is not something to be taken lightly. There is great meaning in each casting of the Runes. "
        "First you should have a question in mind, knowledge or wisdom that you are seeking. Second, before casting "
        "the Runes, you need to invoke the gaurdian of the Runes, Odin. To invoke Odin and get a true reading you "
        "should say a simple invocation, such as : ");
}
inline QString Invocation() {
    return QStringLiteral(
        "I hung on the wind-swept tree nine nights, pierced with a spear, given to Odin, myself to myself, on that "
        "tree whose roots nobody knows; none gave me bread, none gave me mead, downwards I peered, I took up the "
        "runes, screaming I grasped them, and finally I fell.");
}
inline QString InstructionsClosing() {
    return QStringLiteral(
        "  -- It is good practice to cast the Runes as you are speaking the words 'Then finally I fell'. It is best "
        "to be facing north when speaking the invocation, but facing towards the skies is fine.");
}
inline QString Instructions() { return InstructionsOpening() + Invocation() + InstructionsClosing(); }

// The one message of a print that failed, and of a Printer SetUp that has no printing to set up.
inline QString FormCannotBePrinted() { return QStringLiteral("The form can't be printed."); }

// The places' names and what each stands for, the left place first.
inline QString PlaceTitle(int slot) {
    const char* const titles[] = {"Future Situation", "Action to Take", "Present Situation"};
    return QString::fromLatin1(titles[slot]);
}

inline QString PlaceHelp(int slot) {
    switch (slot) {
    case 0:
        return QStringLiteral(
            "This is an indicator of the likely future situation which will result, if you follow the instructions "
            "of the Action to Take Rune");
    case 1:
        return QStringLiteral("This is an indicator of the required action to take to achieve the desired outcome.");
    default:
        return QStringLiteral(
            "This is a indicator of the present condition of the question you asked. It reveals the situation as "
            "it truly is now, not necessarily the way you see it.");
    }
}

}  // namespace skaldra::test::expected
