#include "support/SessionTest.h"

namespace skaldra::test {

void SessionTest::init() {
    // Start-up's About window comes first, so that it does not come up in front of later windows.
    session = std::make_unique<Session>();
    QVERIFY(session->started());
    form = &session->form;
    services = &session->services;
}

void SessionTest::cleanup() {
    form = nullptr;
    services = nullptr;
    session.reset();
}

}  // namespace skaldra::test
