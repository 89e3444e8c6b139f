#pragma once

class QApplication;

namespace skaldra::ui {

// Names the application and maps the window designs' font families onto faces this desktop has.
void ConfigureApplication(QApplication& application);

}  // namespace skaldra::ui
