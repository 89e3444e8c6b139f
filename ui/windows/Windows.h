#pragma once
// The program's windows, each in one shared instance at most, and the services they share. Each
// show…() builds its window when it is not open and brings it to the front; each accessor gives
// the open window, or null.

#include <functional>

#include "platform/Services.h"
#include "platform/SingleInstance.h"

namespace skaldra::ui {

class About;
class Desc;
class Form1;
class Report1;

class Windows {
public:
    explicit Windows(platform::Services& services);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    platform::Services& services() const { return services_; }

    // While a print or Printer SetUp waits on the scheduler, and while a modal box or dialog is
    // open, the keyboard and the mouse do not reach the windows. A command that comes another way,
    // from an assistive program through AT-SPI, is refused in that time too; and while a print
    // waits, screen readers are told that the windows are busy.
    bool busy() const;
    // Runs the wait of a print or Printer SetUp with the windows busy.
    void whileWaiting(const std::function<void()>& wait);
    // The command, made to do nothing while the windows are busy.
    std::function<void()> unlessBusy(std::function<void()> command) {
        return [this, command = std::move(command)] {
            if (!busy())
                command();
        };
    }
    // A window's own command handler, made so.
    template <class Window>
    std::function<void()> unlessBusy(Window* window, void (Window::*handler)()) {
        return unlessBusy([window, handler] { (window->*handler)(); });
    }

    Form1& showForm1();
    Form1* form1() const;

    Desc& showDesc();
    Desc* desc() const;

    About& showAbout();
    About* about() const;

    Report1& showReport1();
    Report1* report1() const;

private:
    platform::Services& services_;
    bool waiting_ = false;
    platform::SingleInstance<Desc> desc_;
    platform::SingleInstance<About> about_;
    platform::SingleInstance<Form1> form1_;
    platform::SingleInstance<Report1> report1_;
};

}  // namespace skaldra::ui
