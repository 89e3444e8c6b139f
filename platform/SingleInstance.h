#pragma once
// The modeless show of a window that exists in one shared instance at most: built on its first
// show, destroyed when closed, only brought to the front while open.

#include <QPointer>
#include <QWidget>

namespace skaldra::platform {

template <class Window>
class SingleInstance {
public:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance() { delete window_.data(); }

    // make() builds a new window from its layout; it runs only when the window is not open.
    template <class Make>
    Window& show(Make&& make) {
        if (!isOpen()) {
            window_ = make();
            window_->setAttribute(Qt::WA_DeleteOnClose);
            window_->show();
        } else {
            if (window_->isMinimized())
                window_->showNormal();
            window_->raise();
        }
        window_->activateWindow();
        return *window_;
    }

    // A closed window may linger until its deferred deletion; it no longer counts as open.
    bool isOpen() const { return window_ && window_->isVisible(); }
    Window* get() const { return isOpen() ? window_.data() : nullptr; }

private:
    QPointer<Window> window_;
};

}  // namespace skaldra::platform
