#include "ui/windows/Windows.h"

#include <QApplication>
#include <QScopeGuard>

#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"
#include "ui/windows/WindowInterfaces.h"

namespace skaldra::ui {

Windows::Windows(platform::Services& services) : services_(services) {}

Windows::~Windows() = default;

bool Windows::busy() const { return waiting_ || QApplication::activeModalWidget(); }

void Windows::whileWaiting(const std::function<void()>& wait) {
    auto tell = [this](bool busy) {
        // The open windows are looked up anew on each call, so one closed during the wait is
        // skipped.
        for (QWidget* window : std::initializer_list<QWidget*>{form1(), desc(), about(), report1()})
            if (window)
                TellScreenReadersBusy(*window, busy);
    };
    waiting_ = true;
    tell(true);
    // Runs on leaving the scope, so an exception from wait() cannot leave the flag set.
    const auto done = qScopeGuard([&] {
        waiting_ = false;
        tell(false);
    });
    wait();
}

Form1& Windows::showForm1() {
    return form1_.show([this] { return new Form1(*this); });
}

Form1* Windows::form1() const { return form1_.get(); }

Desc& Windows::showDesc() {
    return desc_.show([] { return new Desc; });
}

Desc* Windows::desc() const { return desc_.get(); }

About& Windows::showAbout() {
    return about_.show([] { return new About; });
}

About* Windows::about() const { return about_.get(); }

Report1& Windows::showReport1() {
    return report1_.show([this] { return new Report1(*this); });
}

Report1* Windows::report1() const { return report1_.get(); }

}  // namespace skaldra::ui
