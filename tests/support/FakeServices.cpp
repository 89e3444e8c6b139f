#include "support/FakeServices.h"

namespace skaldra::test {

void FakeServices::messageBox(const QString& prompt, platform::MessageStyle style, const QString& title) {
    messages.append({prompt, style, title});
    if (onMessage)
        onMessage(messages.last());
}

bool FakeServices::printWindowImage(QWidget& window) {
    printed.append(&window);
    return printSucceeds;
}

}  // namespace skaldra::test
