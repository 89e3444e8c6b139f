#pragma once
// Qt hands a print job to CUPS and does not report CUPS's answer, so a rejected job would pass for
// a printed one. This watch asks CUPS itself whether the job it was given is alive.

#include <QString>
#include <optional>

namespace skaldra::platform {

class CupsJobWatch {
public:
    // Notes the newest job of the queue ("name" or "name/instance") before a job of the given
    // title goes to it; empty when the queue is gone or the scheduler does not answer.
    static std::optional<CupsJobWatch> Start(const QString& queue, const QString& title);

    // Whether the queue holds a job of that title, newer than those noted at the start, that CUPS
    // has neither aborted nor cancelled.
    bool JobAccepted() const;

private:
    CupsJobWatch(QByteArray name, QByteArray title, int newestJob)
        : name_(std::move(name)), title_(std::move(title)), newestJob_(newestJob) {}

    QByteArray name_;
    QByteArray title_;
    int newestJob_;
};

}  // namespace skaldra::platform
