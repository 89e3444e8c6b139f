#pragma once
// Every message box the program shows, with its text, title and style. Each box is modal and has
// an OK button alone; what the user presses is never read.

#include <QString>
#include <cstddef>
#include <string_view>

#include "bridge/Latin1.h"
#include "core/Places.h"
#include "platform/Services.h"

namespace skaldra::ui {

struct Message {
    QString prompt;
    platform::MessageStyle style;
    QString title;  // empty: the box carries the application's title
};

inline void Show(platform::Services& services, const Message& message) {
    services.messageBox(message.prompt, message.style, message.title);
}

namespace messages {

// The casting instructions are one long line that the box wraps; the invocation sits in its middle.
inline constexpr std::string_view kInstructionsOpening =
    "Casting Runes is not something to be taken lightly. There is great meaning in each casting of the Runes. "
    "First you should have a question in mind, knowledge or wisdom that you are seeking. Second, before casting "
    "the Runes, you need to invoke the gaurdian of the Runes, Odin. To invoke Odin and get a true reading you "
    "should say a simple invocation, such as : ";
inline constexpr std::string_view kInvocation =
    "I hung on the wind-swept tree nine nights, pierced with a spear, given to Odin, myself to myself, on that "
    "tree whose roots nobody knows; none gave me bread, none gave me mead, downwards I peered, I took up the "
    "runes, screaming I grasped them, and finally I fell.";
inline constexpr std::string_view kInstructionsClosing =
    "  -- It is good practice to cast the Runes as you are speaking the words 'Then finally I fell'. It is best "
    "to be facing north when speaking the invocation, but facing towards the skies is fine.";

inline Message NoRunesCast() {
    return {QStringLiteral("No Runes cast"), platform::MessageStyle::Critical, QStringLiteral("Runes not yet cast")};
}

inline Message CastBeforePrinting() {
    return {QStringLiteral("You must cast runes prior to printing"), platform::MessageStyle::Critical,
            QStringLiteral("Runes not yet cast")};
}

inline Message FormCannotBePrinted() {
    return {QStringLiteral("The form can't be printed."), platform::MessageStyle::Plain, QString()};
}

// A box of the report refused an edit that would have taken its text past its limit.
inline Message EntryTooLong(int limit) {
    return {QStringLiteral("This box holds at most %1 characters, so the text was left as it was.").arg(limit),
            platform::MessageStyle::Information, QString()};
}

inline Message Instructions() {
    return {Latin1(kInstructionsOpening) + Latin1(kInvocation) + Latin1(kInstructionsClosing),
            platform::MessageStyle::Information, QStringLiteral("How to cast the Runes")};
}

// What a place stands for, titled with the place's name; slot 0 is the left place.
inline Message PlaceHelp(std::size_t slot) {
    const core::Place& place = core::kPlaces.at(slot);
    return {Latin1(place.Help), platform::MessageStyle::Information, Latin1(place.Title)};
}

}  // namespace messages
}  // namespace skaldra::ui
