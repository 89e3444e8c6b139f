#pragma once

#include <QObject>
#include <memory>

#include "support/Session.h"

namespace skaldra::test {

// The base of a suite whose every test function starts the program afresh on fake services.
class SessionTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<Session> session;
    ui::Form1* form = nullptr;
    FakeServices* services = nullptr;

private slots:
    void init();
    void cleanup();
};

}  // namespace skaldra::test
