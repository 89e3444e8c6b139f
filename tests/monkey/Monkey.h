#pragma once
// A user who does anything at all, as fast as the program lets them, checked after every step.

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "MonkeyServices.h"

class QWidget;

namespace skaldra::ui {
class Form1;
class Windows;
}  // namespace skaldra::ui

namespace skaldra::monkey {

class Monkey {
public:
    explicit Monkey(std::uint64_t seed);
    ~Monkey();

    // Takes up to steps actions. Empty when every check held, else what broke.
    std::optional<QString> run(int steps);

    // Every action taken so far, one line each, numbered from 1.
    const QStringList& log() const { return log_; }
    int stepsTaken() const { return steps_; }

private:
    struct Action {
        QString name;
        int weight;
        std::function<void()> act;
    };

    // What the main window shows of its reading, and what an open report or description shows.
    struct MainView {
        std::array<QString, 3> names, keywords;
        std::array<qint64, 3> images{}, holders{};
        bool operator==(const MainView&) const = default;
    };
    struct ReportView {
        QStringList texts;
        std::array<qint64, 3> images{};
        bool operator==(const ReportView&) const = default;
    };

    void start();
    void restart();
    std::vector<Action> available();
    void settle();

    // The checks; each throws with the reason when it fails.
    void expect(bool condition, const QString& what) const;
    void checkWindows();
    void checkMainWindow();
    void checkReport();
    void checkNewReport();
    void checkDesc();
    void expectMessages(const QList<Message>& expected);

    // The user's moves.
    void cast();
    void clearReading();
    void showAbout();
    void printCasting();
    void instructions();
    void exitProgram();
    void clickRune(int slot, bool twice);
    void keyOnRune(int slot, Qt::Key key);
    void resizeWindow(QWidget* window);
    void changeState(QWidget* window, Qt::WindowState state);
    void closeWindow(QWidget* window);
    void pressOk(QWidget* window);
    void typeInto(QWidget* box);
    void typeIntoDesc();
    void printReport();
    void setUpPrinter();
    void reportCommand(const char* action, bool endsProgram);

    QString randomText();
    int uniform(int low, int high);  // low..high inclusive

    ui::Form1* form1() const;
    QWidget* window(const char* className) const;
    MainView mainView() const;
    ReportView reportView() const;

    std::uint64_t seed_;
    std::mt19937_64 random_;
    std::unique_ptr<MonkeyServices> services_;
    std::unique_ptr<ui::Windows> windows_;
    QStringList log_;
    int steps_ = 0;

    // The model: what the program must show, by the rules, after the moves so far.
    bool readingShown_ = false;
    MainView main_;
    std::optional<ReportView> report_;
    std::optional<QString> descText_;
    int restarts_ = 0;
};

}  // namespace skaldra::monkey
