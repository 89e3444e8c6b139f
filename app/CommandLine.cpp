#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "bridge/Latin1.h"
#include "core/Identity.h"

namespace skaldra::app {
namespace {

void Describe(QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(Latin1(core::kProgramName));
    QCoreApplication::setApplicationVersion(Latin1(core::kVersion));
    parser.setApplicationDescription(Latin1(core::kSummary) + u'.');
    // Qt's options are single-dash words: read "-platform" as one name, not as the letters p, l, a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
}

void RefuseArguments(const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return;
    std::fprintf(stderr, "%s: Unexpected argument '%s': the program opens no files and takes no arguments.\n",
                 qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(arguments.first()));
    std::exit(EXIT_FAILURE);
}

}  // namespace

void AnswerCommandLine(int argc, char* argv[]) {
    // Started from the menu there is nothing to read: the usual start spends no time here.
    if (argc < 2)
        return;
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    QCommandLineParser parser;
    Describe(parser);
    // A word the parser does not know may be one of Qt's options, and then the words after it may
    // be that option's value: only the application object can tell, so all of it waits for that.
    if (!parser.parse(arguments))
        return;
    int count = argc;
    const QCoreApplication application(count, argv);
    parser.process(application);
    RefuseArguments(parser);
}

void AnswerRestOfCommandLine(const QCoreApplication& application) {
    if (application.arguments().size() < 2)
        return;
    QCommandLineParser parser;
    Describe(parser);
    parser.process(application);
    RefuseArguments(parser);
}

}  // namespace skaldra::app
