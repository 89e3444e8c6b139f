/*
 * Plays a random user against the program's windows and compares the screen after each step with a
 * small model of what should be there. run() starts the program on scripted services, has
 * available() list what the open windows allow, draws one action by weight and carries it out. The
 * model is main_, readingShown_, report_ and descText_: an action that may change a window brings
 * its part up to date, and the checks that follow take a remaining difference as a failure. A
 * failed expect() throws Broken out of the action to run(), which returns its text. Choices and
 * input come from one seeded generator, so a seed can be played again.
 */
#include "Monkey.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "bridge/Latin1.h"
#include "core/RuneCatalogue.h"
#include "support/Descriptions.h"
#include "support/ExpectedTexts.h"
#include "support/ReportSnapshot.h"
#include "ui/controls/EntryLimit.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Messages.h"
#include "ui/windows/Report1.h"
#include "ui/windows/Windows.h"

namespace skaldra::monkey {
namespace {

// These must match metaObject()->className() to the letter, namespace included. If a window class
// is renamed or moved without its name here, window() finds nothing and the program looks as if
// that window were closed.
constexpr const char* kForm1 = "skaldra::ui::Form1";
constexpr const char* kDesc = "skaldra::ui::Desc";
constexpr const char* kAbout = "skaldra::ui::About";
constexpr const char* kReport1 = "skaldra::ui::Report1";

// The report's boxes that the user types into.
constexpr const char* kReportBoxes[] = {"CasterName", "WisdomSeeker", "Question", "CastDate"};

// The one exception type that run() catches; anything else thrown in an action leaves run() as it
// is. The text travels as UTF-8, so accents and other scripts in a message survive the way there
// and back.
struct Broken : std::runtime_error {
    explicit Broken(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// A line edit's text or a multi-line box's plain text.
QString TextOf(const QObject* control) {
    // A missing control gives a text that can be compared and printed, so the check that asked
    // fails with a readable message instead of a null access.
    if (!control)
        return QStringLiteral("<no such control>");
    // A line edit has no plainText property, and property() then gives an invalid QVariant. The
    // test is for validity and not for emptiness, so an empty multi-line box still answers with
    // its own empty text.
    const QVariant plain = control->property("plainText");
    return plain.isValid() ? plain.toString() : control->property("text").toString();
}

// The entry stays null when no rune matches, and the orientation then means nothing, so test the
// entry before using either.
struct Drawn {
    const core::RuneEntry* entry = nullptr;
    core::Orientation orientation = core::Orientation::Upright;
};

// The rune and orientation whose display name this is, if any.
Drawn RuneNamed(const QString& displayName) {
    for (const core::RuneEntry& entry : core::AllRunes())
        for (core::Orientation orientation : {core::Orientation::Upright, core::Orientation::Reversed}) {
            // A rune that cannot be reversed has no reversed name to match. Were one shown on the
            // screen, it would count as naming no rune.
            if (orientation == core::Orientation::Reversed && !entry.Reversible)
                continue;
            // The first match wins, which gives a definite answer as long as no two runes share a
            // display name.
            if (Latin1(core::DisplayNameOf(entry, orientation)) == displayName)
                return {&entry, orientation};
        }
    return {};
}

// Equal cache keys settle it cheaply. Different keys may still belong to equal pictures, so then
// the pixels of the standard images decide, but only when neither picture is null.
bool SamePicture(const art::RunePicture& a, const art::RunePicture& b) {
    return a.cacheKey() == b.cacheKey() ||
           (!a.isNull() && !b.isNull() && a.standard().toImage() == b.standard().toImage());
}

// For failure texts alone: prompts are cut to 60 characters here, while expectMessages() compares
// whole messages. Two lists that print alike may therefore still differ further along in a prompt.
QString Shown(const QList<Message>& messages) {
    QStringList lines;
    for (const Message& m : messages)
        lines << QStringLiteral("[%1 | style %2 | \"%3\"]").arg(m.prompt.left(60)).arg(int(m.style)).arg(m.title);
    return lines.isEmpty() ? QStringLiteral("none") : lines.join(QLatin1Char(' '));
}

// Text as users produce it: plain words, accents and other scripts, emoji, right-to-left marks,
// combining marks, control characters, and now and then a very long paste.
const char16_t* const kPieces[] = {
    u"a",
    u"Z",
    u"7",
    u" ",
    u"  ",
    u"Odin",
    u"Rora Vudure",
    u"?",
    u"'",
    u"\"",
    u"&",
    u"<b>",
    u"%1",
    u"\\",
    u"\u00e9",
    u"\u00df",
    u"\u00f8",
    u"\u00c6",
    u"\u00fe",
    u"\u16a0\u16a2\u16a6",
    u"\u03a9",
    u"\u0416",
    u"\u05e9\u05dc\u05d5\u05dd",
    u"\u0627\u0644\u0633\u0644\u0627\u0645",
    u"\u202e",
    u"\u200d",
    u"\u0301",
    u"\u4e2d\u6587",
    u"\U0001F52E",
    u"\U0001F468\u200D\U0001F469\u200D\U0001F467",
    u"\t",
    u"\n",
    u"\r\n",
    u"\x01",
    u"\x1b",
    u"\x7f",
    u"\u0000",
    u"\ufeff",
    u"\ufffd",
    u"\u2028",
};

// Key by key, as a keyboard and an input method deliver them: one key event per character, with the
// key that produces it where there is one. (QTest::keyClicks knows Latin-1 alone.)
void TypeText(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond U+FFFF takes two UTF-16 units and has to arrive in one key event.
        // U+1F52E gives length 2, so i moves on by one here and by one more in the loop. A high
        // surrogate at the very end, as a cut text may leave it, goes alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        const char16_t c = character.at(0).unicode();
        // Characters without a case below keep Key_unknown, and the event's text alone carries
        // them.
        Qt::Key key = Qt::Key_unknown;
        // Either half of a line break is a Return, so a piece such as "\r\n" arrives as two Return
        // keys.
        if (c == u'\n' || c == u'\r')
            key = Qt::Key_Return;
        else if (c == u'\t')
            key = Qt::Key_Tab;
        else if (c == 0x1b)
            key = Qt::Key_Escape;
        else if (c == 0x7f)
            key = Qt::Key_Delete;
        else if (c >= 0x20 && c < 0x7f)
            key = Qt::Key(QChar(c).toUpper().unicode());
        // Qt's key codes for letters are those of the capitals, so 'a' is sent as Key_A (0x41)
        // with the text "a". No Shift is reported for a capital: the text, not the modifier, tells
        // the two apart.
        QTest::sendKeyEvent(QTest::Click, widget, key, character, Qt::NoModifier);
    }
}

}  // namespace

// The seed is also kept by itself, because start() derives the seed of the services from it long
// after random_ has moved on.
Monkey::Monkey(std::uint64_t seed) : seed_(seed), random_(seed) {}

// The windows were made with the services' fake, so they go first. The services must still be
// there while the windows are torn down.
Monkey::~Monkey() {
    windows_.reset();
    services_.reset();
    // Windows that were closed with a deferred deletion would otherwise outlive this monkey and
    // turn up among the top-level widgets of the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both ends are included, and low must not exceed high: an index into n things is uniform(0, n -
// 1).
int Monkey::uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

// The message is built before the condition is looked at, so it must not dereference what the
// condition tests for null. When the condition fails, nothing after the call in the action or
// check runs.
void Monkey::expect(bool condition, const QString& what) const {
    if (!condition)
        throw Broken(what);
}

// Lets the program handle what the action set off, paint, and delete the windows it closed.
void Monkey::settle() {
    QCoreApplication::processEvents();
    // processEvents() does not by itself promise to carry out deferred deletions here, so they are
    // sent explicitly. Without this, checkWindows(), which counts hidden windows too, could count
    // a closed window beside its successor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Monkey::start() {
    // Every start gets its own services seed, still fixed by the monkey's seed: with seed 7 the
    // first program runs on 7 and the one after the first restart on 8. The services come first
    // because the windows are built on them.
    services_ = std::make_unique<MonkeyServices>(seed_ + static_cast<std::uint64_t>(restarts_));
    windows_ = std::make_unique<ui::Windows>(services_->fake);
    windows_->showForm1();
    settle();
    // The model goes back to a program without reading, report or description. main_ is taken from
    // the screen as it is; that its slots really are empty is for checkMainWindow() to find out
    // while readingShown_ is false.
    readingShown_ = false;
    main_ = mainView();
    report_.reset();
    descText_.reset();
    expect(window(kAbout) != nullptr, QStringLiteral("the About window did not open at start-up"));
}

// Ends the program as its user would see it end and begins a new one. Callers check messages and
// counters beforehand, since both go with the old services.
void Monkey::restart() {
    windows_.reset();
    services_.reset();
    // Deferred deletions must be through before the loop below looks for windows left on the
    // screen.
    settle();
    for (const char* name : {kForm1, kDesc, kAbout, kReport1})
        expect(window(name) == nullptr, QStringLiteral("%1 outlived the end of the program").arg(name));
    // Raised before start(), which adds it to the seed; in the other order the new program would
    // repeat the services seed of the last one.
    ++restarts_;
    log_ << QStringLiteral("   (the program ends and starts again)");
    start();
}

// Null while no program runs. Actions may use the result untested because available() offers them
// only while the main window is on the screen.
ui::Form1* Monkey::form1() const { return windows_ ? windows_->form1() : nullptr; }

// Finds a window by its exact class, so a subclass does not count. A minimised window is still
// visible to Qt and is found, which is why available() asks about that separately; a closed or
// hidden one gives null.
QWidget* Monkey::window(const char* className) const {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0)
            return widget;
    return nullptr;
}

// Takes a snapshot by value that stays comparable after the controls change. Pictures are held by
// cache key, so a picture replaced by an equal copy under another key counts as a change here,
// unlike in SamePicture().
Monkey::MainView Monkey::mainView() const {
    MainView view;
    const ui::Form1* form = form1();
    if (!form)
        return view;
    const QLineEdit* names[] = {form->Name1, form->Name2, form->Name3};
    const QLineEdit* keywords[] = {form->Meaning1, form->Meaning2, form->Meaning3};
    const ui::ImageBox* images[] = {form->Image1, form->Image2, form->Image3};
    const art::RunePicture* holders[] = {&form->Picture1, &form->Picture2, &form->Picture3};
    for (std::size_t i = 0; i < 3; ++i) {
        view.names[i] = names[i]->text();
        view.keywords[i] = keywords[i]->text();
        view.images[i] = images[i]->picture().cacheKey();
        view.holders[i] = holders[i]->cacheKey();
    }
    return view;
}

// Gives an empty list when no report is on the screen; qobject_cast passes the null from window()
// through.
QStringList Monkey::reportView() const {
    const auto* report = qobject_cast<const ui::Report1*>(window(kReport1));
    return report ? test::ReportSnapshot(*report) : QStringList();
}

void Monkey::checkWindows() {
    // Counts hidden windows as well as visible ones, so a second instance that was built but never
    // shown, or closed but never deleted, is caught too.
    std::map<QByteArray, int> instances;
    for (QWidget* widget : QApplication::topLevelWidgets())
        ++instances[widget->metaObject()->className()];
    for (const char* name : {kForm1, kDesc, kAbout, kReport1})
        expect(instances[name] <= 1, QStringLiteral("%1 instances of %2").arg(instances[name]).arg(name));
    // Holds also when both sides are null after the main window has closed. It fails when the
    // program keeps a Form1 that is no longer visible.
    expect(form1() == window(kForm1), QStringLiteral("the shared Form1 is not the one on the screen"));
}

void Monkey::checkMainWindow() {
    ui::Form1* form = form1();
    // With the main window closed there is nothing to compare; its absence is no failure in
    // itself.
    if (!form)
        return;
    const MainView view = mainView();
    // cast() and clearReading() renew main_ themselves, as start() does. For every other action
    // this line demands that the reading stayed exactly as it was.
    expect(view == main_, QStringLiteral("the main window's reading changed without a cast or a clear"));
    // Meaning1 must be filled exactly while a reading is shown, so both a cast that shows nothing
    // and a clear that leaves its text behind fail here.
    expect(form->Meaning1->text().isEmpty() == !readingShown_,
           readingShown_
               ? QStringLiteral("Meaning1 is empty while a reading is shown")
               : QStringLiteral("Meaning1 reads \"%1\" while no reading is shown").arg(form->Meaning1->text()));
    const ui::ImageBox* images[] = {form->Image1, form->Image2, form->Image3};
    const art::RunePicture* holders[] = {&form->Picture1, &form->Picture2, &form->Picture3};
    if (!readingShown_) {
        for (std::size_t i = 0; i < 3; ++i) {
            expect(view.names[i].isEmpty() && view.keywords[i].isEmpty(),
                   QStringLiteral("slot %1 shows \"%2\" / \"%3\" with no reading")
                       .arg(i + 1)
                       .arg(view.names[i], view.keywords[i]));
            expect(images[i]->picture().isNull(), QStringLiteral("slot %1 shows a picture with no reading").arg(i + 1));
        }
        return;
    }
    std::array<core::RuneNumber, 3> numbers{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Drawn drawn = RuneNamed(view.names[i]);
        // Must stand before the lines that follow, which dereference the entry.
        expect(drawn.entry != nullptr, QStringLiteral("slot %1 names no rune: \"%2\"").arg(i + 1).arg(view.names[i]));
        numbers[i] = drawn.entry->RuneNumber;
        expect(view.keywords[i] == Latin1(drawn.entry->Keyword),
               QStringLiteral("slot %1: \"%2\" with keyword \"%3\"").arg(i + 1).arg(view.names[i], view.keywords[i]));
        // The name on the screen decides which picture is right, orientation included. Both the
        // image shown and the form's holder must match it, since checkNewReport() measures the
        // report's pictures against the holders.
        const art::RunePicture& expected =
            form->PictureBank().PictureFor(core::PictureNameOf(*drawn.entry, drawn.orientation));
        expect(SamePicture(images[i]->picture(), expected) && SamePicture(*holders[i], expected),
               QStringLiteral("slot %1: the picture is not that of \"%2\"").arg(i + 1).arg(view.names[i]));
    }
    // Compares rune numbers and not names: one rune upright in one slot and reversed in another
    // has two display names but the same number.
    expect(numbers[0] != numbers[1] && numbers[0] != numbers[2] && numbers[1] != numbers[2],
           QStringLiteral("a rune twice in one reading: %1, %2, %3").arg(view.names[0], view.names[1], view.names[2]));
}

void Monkey::checkReport() {
    const bool open = window(kReport1) != nullptr;
    // report_ has a value exactly while a report should be open, so an action that opens or closes
    // one must set or reset it before this runs.
    expect(open == report_.has_value(),
           open ? QStringLiteral("a report window opened by itself") : QStringLiteral("the report window went away"));
    if (open)
        expect(
            reportView() == *report_,
            QStringLiteral("the open report changed: now %1").arg(reportView().join(QStringLiteral(" | ")).left(400)));
}

// Judges a report against the main window, which is right only at the moment it is built: later
// casts change the main window and leave an open report alone.
void Monkey::checkNewReport() {
    const QWidget* report = window(kReport1);
    const ui::Form1* form = form1();
    expect(report && form, QStringLiteral("no report was built"));
    auto text = [report](const char* name) { return TextOf(report->findChild<QObject*>(QLatin1String(name))); };
    // Compared with the last date and time the services recorded, not with the clock, so the check
    // does not depend on how long the step took.
    expect(text("CastDate") == services_->lastDateTime,
           QStringLiteral("the new report's date is \"%1\"").arg(text("CastDate")));
    for (const char* box : {"CasterName", "WisdomSeeker", "Question"})
        expect(text(box).isEmpty(), QStringLiteral("the new report's %1 is not empty").arg(box));
    // The report runs against the order of the slots: its first image and DescPresent belong to
    // slot 3, its last image and DescFuture to slot 1. The holders are references into the form,
    // so the rows must not outlive it.
    const struct {
        const char* description;
        const char* image;
        const QLineEdit* name;
        const art::RunePicture& holder;
    } rows[] = {{"DescPresent", "Image1", form->Name3, form->Picture3},
                {"DescAction", "Image2", form->Name2, form->Picture2},
                {"DescFuture", "Image3", form->Name1, form->Picture1}};
    for (const auto& row : rows) {
        expect(
            text(row.description) == test::DescriptionOf(row.name->text()),
            QStringLiteral("the report's %1 is not the description of \"%2\"").arg(row.description, row.name->text()));
        const auto* image = report->findChild<ui::ImageBox*>(QLatin1String(row.image));
        // The null test comes first and guards the picture() call after it.
        expect(image && SamePicture(image->picture(), row.holder),
               QStringLiteral("the report's %1 is not the picture of \"%2\"").arg(row.image, row.name->text()));
    }
}

// Works as checkReport() does, with descText_ as the sign that the window should be open. An
// action that shows a rune's description must store its text there first.
void Monkey::checkDesc() {
    const QWidget* desc = window(kDesc);
    expect((desc != nullptr) == descText_.has_value(), desc ? QStringLiteral("a description window opened by itself")
                                                            : QStringLiteral("the description window went away"));
    if (desc)
        expect(TextOf(desc->findChild<QObject*>(QStringLiteral("RuneText"))) == *descText_,
               QStringLiteral("the description window's text changed"));
}

// Number, order and content must all agree, and an empty list means that no box may have appeared.
// This speaks of the current step alone because run() clears the messages before each action.
void Monkey::expectMessages(const QList<Message>& expected) {
    expect(
        services_->fake.messages == expected,
        QStringLiteral("message boxes: expected %1, shown %2").arg(Shown(expected), Shown(services_->fake.messages)));
}

// Gives nothing when all the steps pass, otherwise the text of the first failure, at which the run
// stops. steps_ and log_ then still tell which step it was and what led up to it.
std::optional<QString> Monkey::run(int steps) {
    try {
        start();
        for (int step = 1; step <= steps; ++step) {
            // Built anew for every step, because the actions hold pointers to windows that the
            // step before may have deleted.
            std::vector<Action> actions = available();
            int total = 0;
            for (const Action& action : actions)
                total += action.weight;
            // Walks down the weights until the pick falls inside one. With Cast Runes at 80 and
            // Clear Reading at 30 in front, a pick of 100 passes the first, becomes 20 and lands
            // on the second. The total must be above zero; at least one open window sees to that,
            // hence the restart once all four are gone.
            int pick = uniform(0, total - 1);
            std::size_t chosen = 0;
            while (pick >= actions[chosen].weight)
                pick -= actions[chosen++].weight;
            steps_ = step;
            // Logged before the action runs, so that a step that fails is on record; several
            // actions add their details to this last entry.
            log_ << QStringLiteral("%1 %2").arg(step).arg(actions[chosen].name);
            services_->fake.messages.clear();
            actions[chosen].act();
            // The checks come after the action has renewed its part of the model. After an action
            // that restarted the program they judge the new one.
            checkWindows();
            checkMainWindow();
            checkReport();
            checkDesc();
            // The program ends when its last window closes; the user starts it again.
            if (!window(kForm1) && !window(kDesc) && !window(kAbout) && !window(kReport1))
                restart();
        }
    } catch (const Broken& broken) {
        return QString::fromStdString(broken.what());
    }
    return std::nullopt;
}

// Lists what the user could do now. Form1 alone, not minimised, gives weights of 352 in all, so
// Cast Runes comes up in 80 of 352 steps and Exit Program in 1 of 352. Minimised, it leaves just
// the resize, state and close actions, 23 in all.
std::vector<Monkey::Action> Monkey::available() {
    std::vector<Action> actions;
    if (QWidget* form = window(kForm1)) {
        if (!form->isMinimized()) {
            actions.push_back({QStringLiteral("Cast Runes"), 80, [this] { cast(); }});
            actions.push_back({QStringLiteral("Clear Reading"), 30, [this] { clearReading(); }});
            actions.push_back({QStringLiteral("About Skaldra"), 15, [this] { showAbout(); }});
            actions.push_back({QStringLiteral("Print Casting"), 40, [this] { printCasting(); }});
            actions.push_back({QStringLiteral("Rune Casting Instructions"), 10, [this] { instructions(); }});
            actions.push_back({QStringLiteral("Exit Program"), 1, [this] { exitProgram(); }});
            // The lambdas copy slot, since they run after this loop is over.
            for (int slot = 1; slot <= 3; ++slot) {
                actions.push_back(
                    {QStringLiteral("click Image%1").arg(slot), 25, [this, slot] { clickRune(slot, false); }});
                actions.push_back(
                    {QStringLiteral("double-click Image%1").arg(slot), 10, [this, slot] { clickRune(slot, true); }});
                actions.push_back({QStringLiteral("Return on Image%1").arg(slot), 8,
                                   [this, slot] { keyOnRune(slot, Qt::Key_Return); }});
                actions.push_back({QStringLiteral("Space on Image%1").arg(slot), 4,
                                   [this, slot] { keyOnRune(slot, Qt::Key_Space); }});
                actions.push_back(
                    {QStringLiteral("F1 on Image%1").arg(slot), 4, [this, slot] { keyOnRune(slot, Qt::Key_F1); }});
            }
        }
        actions.push_back({QStringLiteral("resize Form1"), 10, [this, form] { resizeWindow(form); }});
        actions.push_back(
            {QStringLiteral("minimise Form1"), 4, [this, form] { changeState(form, Qt::WindowMinimized); }});
        actions.push_back(
            {QStringLiteral("maximise Form1"), 4, [this, form] { changeState(form, Qt::WindowMaximized); }});
        actions.push_back({QStringLiteral("restore Form1"), 4, [this, form] { changeState(form, Qt::WindowNoState); }});
        actions.push_back({QStringLiteral("close Form1"), 1, [this, form] { closeWindow(form); }});
    }
    if (QWidget* desc = window(kDesc)) {
        actions.push_back({QStringLiteral("OK in Desc"), 15, [this, desc] { pressOk(desc); }});
        actions.push_back({QStringLiteral("close Desc"), 2, [this, desc] { closeWindow(desc); }});
        actions.push_back({QStringLiteral("type into RuneText"), 5, [this] { typeIntoDesc(); }});
    }
    if (QWidget* about = window(kAbout)) {
        actions.push_back({QStringLiteral("OK in About"), 15, [this, about] { pressOk(about); }});
        actions.push_back({QStringLiteral("close About"), 2, [this, about] { closeWindow(about); }});
    }
    if (QWidget* report = window(kReport1)) {
        actions.push_back({QStringLiteral("Report1 Print"), 15, [this] { printReport(); }});
        actions.push_back({QStringLiteral("Report1 Printer SetUp"), 8, [this] { setUpPrinter(); }});
        actions.push_back({QStringLiteral("Report1 Quit"), 1, [this] { reportCommand("Quit", true); }});
        actions.push_back({QStringLiteral("Report1 Back"), 6, [this] { reportCommand("Back", false); }});
        actions.push_back({QStringLiteral("close Report1"), 2, [this, report] { closeWindow(report); }});
        actions.push_back({QStringLiteral("resize Report1"), 5, [this, report] { resizeWindow(report); }});
        actions.push_back(
            {QStringLiteral("minimise Report1"), 2, [this, report] { changeState(report, Qt::WindowMinimized); }});
        actions.push_back(
            {QStringLiteral("maximise Report1"), 2, [this, report] { changeState(report, Qt::WindowMaximized); }});
        actions.push_back(
            {QStringLiteral("restore Report1"), 2, [this, report] { changeState(report, Qt::WindowNoState); }});
        // A minimised report takes no typing, though its menu commands remain on offer. Every box
        // found gets an action of its own with weight 10.
        if (!report->isMinimized())
            for (const char* name : kReportBoxes)
                if (QWidget* box = report->findChild<QWidget*>(QLatin1String(name)))
                    actions.push_back(
                        {QStringLiteral("type into %1").arg(QLatin1String(name)), 10, [this, box] { typeInto(box); }});
    }
    return actions;
}

// The new reading is accepted as it stands, even if it equals the last one; checkMainWindow() then
// holds it against the catalogue. report_ and descText_ stay untouched, so a cast must not alter
// an open report or description.
void Monkey::cast() {
    QTest::mouseClick(form1()->Cast, Qt::LeftButton);
    // The view may be taken only after the program has handled the click, or main_ would hold the
    // old reading.
    settle();
    readingShown_ = true;
    main_ = mainView();
    expectMessages({});
}

// Also valid with no reading on the screen, and silent then too. An open report or description
// must survive it unchanged.
void Monkey::clearReading() {
    QTest::mouseClick(form1()->ClearReading, Qt::LeftButton);
    settle();
    readingShown_ = false;
    main_ = mainView();
    expectMessages({});
}

// About may be open already; what counts is that it is on the screen afterwards.
void Monkey::showAbout() {
    QTest::mouseClick(form1()->Command1, Qt::LeftButton);
    settle();
    expect(window(kAbout) != nullptr, QStringLiteral("About Skaldra showed no About window"));
    expectMessages({});
}

void Monkey::printCasting() {
    // Taken from the model before the click, as the screen afterwards cannot tell a new report
    // from one that was already there.
    const bool wasOpen = report_.has_value();
    QTest::mouseClick(form1()->Command3, Qt::LeftButton);
    settle();
    const bool open = window(kReport1) != nullptr;
    // Without a reading the command must refuse and leave the report as it was. One may well be
    // open at this point, from a reading cleared since.
    if (!readingShown_) {
        expectMessages({{QStringLiteral("You must cast runes prior to printing"), platform::MessageStyle::Critical,
                         QStringLiteral("Runes not yet cast")}});
        expect(open == wasOpen, QStringLiteral("Print Casting without a reading opened a report"));
        return;
    }
    expectMessages({});
    expect(open, QStringLiteral("Print Casting showed no report"));
    // A report already open keeps its old content even if the runes were cast again, so report_ is
    // left alone and checkReport() goes on demanding the old snapshot.
    if (!wasOpen) {
        checkNewReport();
        report_ = reportView();
    }
}

void Monkey::instructions() {
    QTest::mouseClick(form1()->Command4, Qt::LeftButton);
    settle();
    expectMessages({{test::expected::Instructions(), platform::MessageStyle::Information,
                     QStringLiteral("How to cast the Runes")}});
}

void Monkey::exitProgram() {
    QTest::mouseClick(form1()->Command2, Qt::LeftButton);
    settle();
    // Exactly one call, because the counter starts afresh with the services of each start(). The
    // fake only counts the call; restart() does the actual ending.
    expect(services_->fake.endProgramCalls == 1, QStringLiteral("Exit Program did not end the program"));
    expectMessages({});
    restart();
}

// The first click does a single click's work and the second adds the help for the place, so a
// double-click without a reading must give two messages in this order: no runes cast, then the
// help.
void Monkey::clickRune(int slot, bool twice) {
    ui::Form1* form = form1();
    ui::ImageBox* image = slot == 1 ? form->Image1 : slot == 2 ? form->Image2 : form->Image3;
    // Read before the click and used afterwards to look up the description the window must show.
    const QString name = (slot == 1 ? form->Name1 : slot == 2 ? form->Name2 : form->Name3)->text();
    // What the widget receives from the window system: a click, and for a double-click a second
    // press that the toolkit reports as a double-click.
    QTest::mousePress(image, Qt::LeftButton);
    QTest::mouseRelease(image, Qt::LeftButton);
    if (twice) {
        QTest::mousePress(image, Qt::LeftButton);
        QTest::mouseDClick(image, Qt::LeftButton);
        QTest::mouseRelease(image, Qt::LeftButton);
    }
    settle();
    QList<Message> expected;
    if (readingShown_) {
        // Replaces the expected text even when a description is already open: the click must bring
        // the window to this rune.
        descText_ = test::DescriptionOf(name);
        expect(window(kDesc) != nullptr, QStringLiteral("a click on %1 showed no description window").arg(name));
    } else {
        expected << Message{QStringLiteral("No Runes cast"), platform::MessageStyle::Critical,
                            QStringLiteral("Runes not yet cast")};
    }
    if (twice) {
        // Slots count from 1 here and places from 0, so slot 3 asks for the help of place 2.
        expected << Message{test::expected::PlaceHelp(slot - 1), platform::MessageStyle::Information,
                            test::expected::PlaceTitle(slot - 1)};
    }
    expectMessages(expected);
}

// The keys do what the mouse does: Return and Space a click's work, F1 the help a double-click adds.
void Monkey::keyOnRune(int slot, Qt::Key key) {
    ui::Form1* form = form1();
    ui::ImageBox* image = slot == 1 ? form->Image1 : slot == 2 ? form->Image2 : form->Image3;
    const QString name = (slot == 1 ? form->Name1 : slot == 2 ? form->Name2 : form->Name3)->text();
    image->setFocus(Qt::TabFocusReason);
    QTest::keyClick(image, key);
    settle();
    QList<Message> expected;
    // F1 gives the help with or without a reading and shows no description, so descText_ keeps its
    // value.
    if (key == Qt::Key_F1) {
        expected << Message{test::expected::PlaceHelp(slot - 1), platform::MessageStyle::Information,
                            test::expected::PlaceTitle(slot - 1)};
    } else if (readingShown_) {
        descText_ = test::DescriptionOf(name);
        expect(window(kDesc) != nullptr, QStringLiteral("a key on %1 showed no description window").arg(name));
    } else {
        expected << Message{QStringLiteral("No Runes cast"), platform::MessageStyle::Critical,
                            QStringLiteral("Runes not yet cast")};
    }
    expectMessages(expected);
}

void Monkey::resizeWindow(QWidget* target) {
    const QSize before = target->size();
    // State and size are read before the change, because the check below asks whether this action
    // made the difference.
    const bool normal = target->windowState() == Qt::WindowNoState;
    const QSize after(uniform(1, 1600), uniform(1, 1200));
    log_.last() += QStringLiteral(" to %1 x %2").arg(after.width()).arg(after.height());
    target->resize(after);
    settle();
    // Compares the size reached and not the size asked for: the window may refuse a request, for
    // instance 1 x 1 under a minimum size. About is demanded only if the main window was in its
    // normal state and really changed.
    if (target == form1() && normal && target->size() != before)
        expect(window(kAbout) != nullptr, QStringLiteral("resizing the main window showed no About window"));
    expectMessages({});
}

void Monkey::changeState(QWidget* target, Qt::WindowState state) {
    const Qt::WindowStates before = target->windowState();
    if (state == Qt::WindowMinimized)
        target->showMinimized();
    else if (state == Qt::WindowMaximized)
        target->showMaximized();
    else
        target->showNormal();
    settle();
    // Restoring a window that is already normal, or a state that did not take, changes nothing,
    // and About is then not demanded.
    if (target == form1() && target->windowState() != before)
        expect(window(kAbout) != nullptr, QStringLiteral("a new state of the main window showed no About window"));
    expectMessages({});
}

void Monkey::closeWindow(QWidget* target) {
    // Copied first: the window may be deleted in settle(), after which target must not be touched.
    // Everything below goes by the class name.
    const QByteArray className = target->metaObject()->className();
    target->close();
    settle();
    const bool closed = window(className.constData()) == nullptr;
    // The two dialogs have no close button; should the desktop close them anyway, they go for good.
    if (className == kForm1 || className == kReport1)
        expect(closed, QStringLiteral("%1 did not close").arg(QLatin1String(className)));
    // The model drops a window only when it has really gone. A description that stays open keeps
    // its expected text.
    if (closed && className == kReport1)
        report_.reset();
    if (closed && className == kDesc)
        descText_.reset();
    expectMessages({});
}

// Meant for the two dialogs, whose OK button is called Command1 in both. As in closeWindow(),
// target may be gone after settle(), so the class name is taken beforehand.
void Monkey::pressOk(QWidget* target) {
    const QByteArray className = target->metaObject()->className();
    auto* ok = target->findChild<QPushButton*>(QStringLiteral("Command1"));
    expect(ok != nullptr, QStringLiteral("%1 has no OK button").arg(QLatin1String(className)));
    QTest::mouseClick(ok, Qt::LeftButton);
    settle();
    expect(window(className.constData()) == nullptr, QStringLiteral("OK left %1 open").arg(QLatin1String(className)));
    if (className == kDesc)
        descText_.reset();
    expectMessages({});
}

QString Monkey::randomText() {
    // Of 100 kinds, 0 to 87 give up to 12 pieces, which may be none, 88 to 97 give 100 to 1000,
    // and 98 and 99 the huge paste. A kind of 92, for example, means a text of several hundred
    // pieces or so.
    const int kind = uniform(0, 99);
    const int pieces = kind < 88 ? uniform(0, 12) : kind < 98 ? uniform(100, 1000) : 0;
    QString text;
    if (kind >= 98) {
        // A paste of 100,000 characters.
        while (text.size() < 100'000)
            text += QString::fromUtf16(kPieces[uniform(0, static_cast<int>(std::size(kPieces)) - 1)]);
        // The last piece may overshoot, so the text is cut to the exact length in UTF-16 units.
        // That can split a surrogate pair, which makes one more odd input.
        text.truncate(100'000);
        return text;
    }
    for (int i = 0; i < pieces; ++i) {
        const char16_t* piece = kPieces[uniform(0, static_cast<int>(std::size(kPieces)) - 1)];
        // fromUtf16() without a length stops at the first zero unit and would turn the NUL piece
        // into nothing, so that character is added by hand.
        text += piece[0] == 0 ? QString(QChar(0)) : QString::fromUtf16(piece);
    }
    return text;
}

void Monkey::typeInto(QWidget* box) {
    // 0 clears the box, 1 presses a single key, and 2 to 9 enter text: 7 to 9 always by paste, 2
    // to 6 key by key unless the text is longer than 200.
    const int way = uniform(0, 9);
    const QString before = TextOf(box);
    bool pasted = false;
    box->setFocus();
    // A box above 150,000 characters is cleared whatever way was drawn, so that later steps do not
    // go on working with a nearly endless text.
    if (TextOf(box).size() > 150'000 || way == 0) {
        // Select everything and delete it, as a user clears a box.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        log_.last() += QStringLiteral(": select all, delete");
    } else if (way == 1) {
        const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab,
                                Qt::Key_Home,      Qt::Key_End,    Qt::Key_Left,   Qt::Key_Up,    Qt::Key_Escape};
        const Qt::Key key = keys[uniform(0, static_cast<int>(std::size(keys)) - 1)];
        QTest::keyClick(box, key);
        log_.last() += QStringLiteral(": key %1").arg(int(key), 0, 16);
    } else {
        const QString text = randomText();
        // Long texts are pasted because typing sends a separate key event for every character.
        const bool paste = way >= 7 || text.size() > 200;
        log_.last() += QStringLiteral(": %1 %2 characters")
                           .arg(paste ? QStringLiteral("paste") : QStringLiteral("type"))
                           .arg(text.size());
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            pasted = true;
        } else {
            TypeText(box, text);
        }
    }
    settle();
    // A box keeps to its limit: an edit past it is refused whole, never cut, and each refusal is told.
    const QString after = TextOf(box);
    expect(after.size() <= ui::kEntryLimit, QStringLiteral("the box holds %1 characters").arg(after.size()));
    const ui::Message limit = ui::messages::EntryTooLong(ui::kEntryLimit);
    // The program's own message is rebuilt as the type that the services record, so that the two
    // can be compared.
    const Message told{limit.prompt, limit.style, limit.title};
    const QList<Message> shown = services_->fake.messages;
    // True of an empty list as well, so an edit within the limit passes in silence. Typing may be
    // refused once per key and so tell the same message several times; any other message fails.
    expect(std::all_of(shown.cbegin(), shown.cend(), [&](const Message& message) { return message == told; }),
           QStringLiteral("message boxes: shown %1").arg(Shown(shown)));
    // A paste is a single edit: refused, it tells the message once and leaves the box as it was.
    // Typed text is not held to this, since its first characters may still have fitted.
    if (pasted && !shown.isEmpty()) {
        expectMessages({told});
        expect(after == before, QStringLiteral("a refused paste changed the box"));
    }
    // What the user types is the report's own business; everything else must stay as it was.
    report_ = reportView();
}

void Monkey::typeIntoDesc() {
    QWidget* text = window(kDesc)->findChild<QWidget*>(QStringLiteral("RuneText"));
    expect(text != nullptr, QStringLiteral("Desc has no RuneText"));
    text->setFocus();
    // Kept to 200 because this text is always typed key by key before it is pasted.
    const QString typed = randomText().left(200);
    log_.last() += QStringLiteral(": %1 characters").arg(typed.size());
    // Escape closes the window as its OK does; nothing after it is typed.
    if (const qsizetype escape = typed.indexOf(QChar(0x1b)); escape >= 0) {
        // Escape itself is included: found at index 3, it is the last of the 4 characters sent.
        // The description is then expected to be gone, which checkDesc() confirms.
        TypeText(text, typed.left(escape + 1));
        settle();
        descText_.reset();
        expectMessages({});
        return;
    }
    // Typing, pasting and deleting must all leave the description as it was. descText_ is
    // deliberately not renewed, so checkDesc() fails if any of them got through.
    TypeText(text, typed);
    QGuiApplication::clipboard()->setText(typed);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Backspace);
    settle();
    expectMessages({});
}

void Monkey::printReport() {
    // The printer as it is set before the command decides what must follow: one plain message if
    // it is missing, otherwise none.
    const Printer printer = services_->printer;
    log_.last() += printer == Printer::Succeeds  ? QStringLiteral(" (printer)")
                   : printer == Printer::PdfFile ? QStringLiteral(" (PDF file)")
                                                 : QStringLiteral(" (printer missing)");
    window(kReport1)->findChild<QAction*>(QStringLiteral("Print"))->trigger();
    settle();
    if (printer == Printer::Missing)
        expectMessages({{test::expected::FormCannotBePrinted(), platform::MessageStyle::Plain, QString()}});
    else
        expectMessages({});
    if (printer == Printer::PdfFile)
        expect(services_->lastPdfSize > 0, QStringLiteral("the PDF file is empty"));
}

void Monkey::setUpPrinter() {
    const int answer = uniform(0, 3);
    // 0 cancels the dialog, and 1 to 3 choose the printers 0 to 2, so an answer of 2 means
    // Printer(1). The range must grow with the Printer values. The answer has to be in place
    // before the command opens the dialog.
    services_->setUpAnswer = answer == 0 ? std::nullopt : std::optional<Printer>(Printer(answer - 1));
    log_.last() += answer == 0 ? QStringLiteral(": cancel") : QStringLiteral(": choose printer %1").arg(answer - 1);
    // This counter runs on from step to step, unlike the messages, so the check looks for one more
    // than before.
    const int before = services_->fake.printerDialogs;
    window(kReport1)->findChild<QAction*>(QStringLiteral("PrintSetUp"))->trigger();
    settle();
    expect(services_->fake.printerDialogs == before + 1, QStringLiteral("Printer SetUp showed no printer dialog"));
    expectMessages({});
}

void Monkey::reportCommand(const char* action, bool endsProgram) {
    window(kReport1)->findChild<QAction*>(QLatin1String(action))->trigger();
    settle();
    // Checked before a possible restart, which replaces the services and their list of messages.
    expectMessages({});
    if (endsProgram) {
        expect(services_->fake.endProgramCalls == 1, QStringLiteral("Quit did not end the program"));
        restart();
        return;
    }
    expect(window(kReport1) == nullptr, QStringLiteral("Back left the report open"));
    // Reset after the window is seen to be gone, so that checkReport() expects none. On the Quit
    // path start() does this.
    report_.reset();
}

}  // namespace skaldra::monkey
