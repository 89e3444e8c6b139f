/*
 * Takes the program from its command line to the event loop, reading the arguments twice: before
 * the application object exists and again once it does.
 */
#include <QApplication>

#include "CommandLine.h"
#include "platform/Display.h"
#include "platform/QtServices.h"
#include "platform/Twips.h"
#include "ui/Application.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Windows.h"

int main(int argc, char* argv[]) {
    skaldra::app::AnswerCommandLine(argc, argv);
    skaldra::platform::UseScreenPixels();
    const auto application = skaldra::platform::OpenApplication(argc, argv);
    skaldra::app::AnswerRestOfCommandLine(*application);
    skaldra::ui::ConfigureApplication(*application);
    // Locals are destroyed in reverse order: windows first, then the services handed to them, then
    // the application.
    skaldra::platform::QtServices services;
    skaldra::ui::Windows windows(services);
    windows.showForm1();
    return application->exec();
}
