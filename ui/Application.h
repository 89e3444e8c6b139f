#pragma once

class QApplication;

namespace skaldra::ui {

// Names the application and maps the windows' font families onto faces this desktop has.
void ConfigureApplication(QApplication& application);

}  // namespace skaldra::ui
