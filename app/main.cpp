#include <QApplication>

#include "platform/QtServices.h"
#include "platform/Twips.h"
#include "ui/Application.h"
#include "ui/Form1.h"
#include "ui/Windows.h"

int main(int argc, char* argv[]) {
    skaldra::platform::UseScreenPixels();
    QApplication application(argc, argv);
    skaldra::ui::ConfigureApplication(application);
    skaldra::platform::QtServices services;
    skaldra::ui::Windows windows(services);
    windows.ShowForm1();
    return application.exec();
}
