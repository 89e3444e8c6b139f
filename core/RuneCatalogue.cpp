/*
 * Holds the rune texts as compile-time data and hands out views of them. Lookups by number index
 * the table directly, so its entries must stay in number order without gaps. Display names are
 * composed on request from an entry and an orientation, while picture names and descriptions are
 * passed on as stored. The description table is a second, flat form of the same entries: it is
 * built on first use with the same naming function and then kept, so its names match those
 * composed for a single rune.
 */
#include "core/RuneCatalogue.h"

#include <array>
#include <cassert>
#include <vector>

namespace skaldra::core {
namespace {

// Every text is stored whole, exactly as the runes are known to their users, odd spellings included.
// clang-format off
constexpr std::array<RuneEntry, kRuneCount> kRunes{{
    {1, "Algiz", true, "Protection", "Algiz", "Algiz_R",
     "Algiz  - Keep your distance from those who might harm you, use caution in dealings with others. Control your emotions.",
     "Algiz - reversed - Be thoughtful about your health and don't place burdens on others. Consider carefully any new associations you make now."},
    {2, "Ansuz", true, "Signals", "Ansuz", "Ansuz_R",
     "Ansuz - Recieving of messages. Transfomation. New goals. Information that changes your life",
     "Ansuz - reversed - Be careful now of bad advice"},
    {3, "Berkana", true, "Growth", "Berkana", "Berkana_R",
     "Berkana - Creativity. New beginning. Birth. Marriage. Prosperous ventures",
     "Berkana - reversed - Failure. Divorce. Miscarriage. Stagnation"},
    {4, "Dagaz", false, "Breakthrough", "Dagaz", "",
     "Dagaz - Security and certainty. Clarity of purpose. Sudden realization. Attraction between two people",
     ""},
    {5, "Ehwaz", true, "Movement", "Ehwaz", "Ehwaz_R",
     "Ehwaz - Movement. Steady progress. Self-transforamtion. New attitude. New home. New goals",
     "Ehwaz - reversed - Blockage. Progress stopped or hampered. Be certain what you are doing (or not doing)"},
    {6, "Eihwaz", false, "Defense", "Eihwaz", "",
     "Eihwaz - A sense of purpose. End of a matter, situation or problem.",
     ""},
    {7, "Fehu", true, "Possessions", "Fehu", "Fehu_R",
     "Fehu - Financial strength and prosperity in the present or near future. Fullfillment. Good Luck. Goals reached.",
     "Fehu - reversed - A person or offer to avoid. Failure to draw upon the wisdom of instinct."},
    {8, "Gebo", false, "Gift", "Gebo", "",
     "Gebo - Gifts, both in the sense of giving and receiving. A transfer of power between the gods and humans. Partnership.",
     ""},
    {9, "Hagalaz", false, "Disruption", "Hagalaz", "",
     "Hagalaz - Disruption. Destructive forces. Events out of your control.",
     ""},
    {10, "Inguz", false, "Fertility", "Inguz", "",
     "Inguz - Creating life force at work. Male fertility and expectations on a physical level. Matters of family.",
     ""},
    {11, "Isa", false, "Standstill", "Isa", "",
     "Isa - Standstill. Psychological blocks to thought or activity.",
     ""},
    {12, "Jera", false, "Harvest", "Jera", "",
     "Jera - The promise of success. You may now reap the rewards of earlier efforts. Expectations of peace and prosperity.",
     ""},
    {13, "Kano", true, "Opening", "Kano", "Kano_R",
     "Kano - Opening. Renewed clarity. Removal of the darkness that has been obscuring your view of tasks you wish to complete.",
     "Kano - reversed - The end of a relationship, partnership or venture. Loss of oppurtunity."},
    {14, "Laguz", true, "Flow", "Laguz", "Laguz_R",
     "Laguz - Hidden movement below the surface, no progress is seen, but it is happening. Energy being received from other planes.",
     "Laguz - reversed - Behind the scenes actions are hindering your progress."},
    {15, "Mannaz", true, "The Self", "Mannaz", "Mannaz_R",
     "Mannaz - The self. Develop a positive relationship with youself. Balance. Be as one with all things.",
     "Mannaz - reversed - A blockage of energy from the universe to you caused by you."},
    {16, "Nauthiz", true, "Constraint", "Nauthiz", "Nauthiz_R",
     "Nauthiz - Restriction caused by need. The past is a driving force here (not always in a good way). Much effort is required to break the constraint.",
     "Nauthiz - reversed - Patience is required now. Jumping into situations may cause disaster."},
    {17, "Odin", false, "Unknowable", "Odin", "",
     "Odin - The unknown. Great faith is required on this matter. Trust in the gods. Obstructions gone by may be the birth of new beginnings.",
     ""},
    {18, "Othila", true, "Seperation", "Othila", "Othila_R",
     "Othila - Inheritence of some type, physical, mental or spirtual. A loss may be encountered that grants the inheritance, a death or end of a relationship.",
     "Othila - reversed - It is time to leave old ways of thinking behind and see things anew. Illusions and jealousy may cloud your view."},
    {19, "Pertho", true, "Initiation", "Perth", "Perth_R",
     "Pertho - Unexpected gains of some manner. An initiation of sorts is at hand. A secret not to be shared.",
     "Pertho - reversed - A secret that could harm or humilate you."},
    {20, "Raido", true, "Journey", "Raido", "Raido_R",
     "Raido - Travel, Journey. Of body, mind or spirit.The time for action is now.",
     "Raido - reversed - Detours and obstructions during journey. Outcomes you hoped for may prove elusive."},
    {21, "Sowelu", false, "Wholeness", "Sowelu", "",
     "Sowelu - Understanding of your lifes path. A light leading you to the future. Guidance. Completion of the self.",
     ""},
    {22, "Teiwaz", true, "Warrior", "Teiwaz", "Teiwaz_R",
     "Teiwaz - Honor, integrity, strength, courage. Wisdom, Justice. Victory and success.",
     "Teiwaz - reversed - Hastily done actions performed without forethought or done in malice or of greed will bring you harm. "},
    {23, "Thurisaz", true, "Gateway", "Thurisaz", "Thurisaz_R",
     "Thurisaz - Good news from far away. The strength requird for patience. A gateway to the new.",
     "Thurisaz - reversed - Deception and Unreliablity. Hasty deciscions should not be made now."},
    {24, "Uruz", true, "Strength", "Uruz", "Uruz_R",
     "Uruz - Strengths unknown to you are available. Realize your strengths and harness them.",
     "Uruz -reversed - A weakening of the self due to missed opportunity or choices not made."},
    {25, "Wunjo", true, "Joy", "Wunjo", "Wunjo_R",
     "Wunjo - Pleasure, fullfillment, hapiness, joy. A reward you were due is at hand.Security and comfort.",
     "Wunjo - reversed - A bad situation or needless self-sacrifce. Slowing of benefits you have been working to achieve."},
}};
// clang-format on

std::vector<DescriptionRow> BuildDescriptionTable() {
    // One row for each rune upright and one more for each reversible rune: 25 entries, 16 of them
    // reversible, give 41 rows. A row's position therefore does not follow from the rune number:
    // Algiz takes rows 0 and 1, Ansuz 2 and 3, Berkana 4 and 5, Dagaz only 6, and Ehwaz starts at
    // 7.
    std::vector<DescriptionRow> rows;
    for (const RuneEntry& entry : kRunes) {
        // The row owns its name, which is composed here, but only views the description, a string
        // literal that outlives the table.
        rows.push_back({DisplayNameOf(entry, Orientation::Upright), entry.UprightDescription});
        // Without this test the table would gain names such as "Dagaz (R)" with an empty text
        // behind them.
        if (entry.Reversible)
            rows.push_back({DisplayNameOf(entry, Orientation::Reversed), entry.ReversedDescription});
    }
    return rows;
}

}  // namespace

// Turns the one-based number into an index, so 19 reads kRunes[18], Pertho. The number stored in
// the entry is not consulted. The reference stays valid for the whole run.
const RuneEntry& EntryFor(RuneNumber number) {
    // The check vanishes where NDEBUG is defined, so callers must keep the range themselves: 0
    // would give -1, which the cast below turns into a huge index.
    assert(number >= 1 && number <= kRuneCount);
    return kRunes[static_cast<std::size_t>(number - 1)];
}

// The span points at the static table itself, so it can be kept. The entry at position i has the
// number i + 1.
std::span<const RuneEntry> AllRunes() { return kRunes; }

// Does not look at Reversible: for Isa reversed it would answer "Isa (R)", a name the description
// table does not hold, so the caller has to check first.
std::string DisplayNameOf(const RuneEntry& entry, Orientation orientation) {
    std::string name(entry.RuneName);
    if (orientation == Orientation::Reversed)
        name += " (R)";
    return name;
}

// Picture names are stored rather than derived, since they need not follow the rune name: Pertho's
// are "Perth" and "Perth_R". A rune that is not reversible yields an empty view when asked for
// reversed.
std::string_view PictureNameOf(const RuneEntry& entry, Orientation orientation) {
    return orientation == Orientation::Reversed ? entry.ReversedPicture : entry.UprightPicture;
}

std::span<const DescriptionRow> DescriptionTable() {
    // Built by the first call and only once, even if several threads make that call together.
    // Nothing changes the vector afterwards, which keeps every span handed out valid; adding rows
    // later could move its storage and leave them dangling.
    static const std::vector<DescriptionRow> table = BuildDescriptionTable();
    return table;
}

}  // namespace skaldra::core
