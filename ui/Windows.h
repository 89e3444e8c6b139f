#pragma once
// The program's windows, each in one shared instance at most, and the services they share.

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

    Form1& ShowForm1();
    Form1* form1() const;

    Desc& ShowDesc();
    Desc* desc() const;

    About& ShowAbout();
    About* about() const;

    void ShowReport1();
    Report1* report1() const;

private:
    platform::Services& services_;
    platform::SingleInstance<Desc> desc_;
    platform::SingleInstance<About> about_;
    platform::SingleInstance<Form1> form1_;
    platform::SingleInstance<Report1> report1_;
};

}  // namespace skaldra::ui
