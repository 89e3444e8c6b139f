/*
 * Brings up Qt, shows the first window and returns the event loop's exit code.
 */
#include <QApplication>

#include "platform/QtServices.h"
#include "platform/Twips.h"
#include "ui/Application.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Windows.h"

int main(int argc, char* argv[]) {
    skaldra::platform::UseScreenPixels();
    QApplication application(argc, argv);
    skaldra::ui::ConfigureApplication(application);
    // Declared after the application, so destroyed before it; the windows go before the services.
    skaldra::platform::QtServices services;
    skaldra::ui::Windows windows(services);
    windows.showForm1();
    return application.exec();
}
