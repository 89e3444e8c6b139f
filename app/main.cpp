#include <QApplication>

#include "platform/QtServices.h"
#include "ui/Application.h"
#include "ui/Form1.h"
#include "ui/Windows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    skaldra::ui::ConfigureApplication(application);
    skaldra::platform::QtServices services;
    skaldra::ui::Windows windows(services);
    windows.showForm1();
    return application.exec();
}
