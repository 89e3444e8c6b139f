#pragma once
// Follows what the scheduler sends on one connection as HTTP/1.1 answers, to tell when the answer
// a client waits for is whole: its headers, then its body by the length they give, in chunks, or
// up to the end of the connection. An interim answer ("100 Continue") ends nothing. What cannot be
// read as HTTP (a connection that switched to TLS) leaves the reader lost.

#include <QByteArray>
#include <QtGlobal>

namespace skaldra::platform {

class AnswerReader {
public:
    // Takes the scheduler's next bytes. Bodiless: the answer is to a HEAD request, which has
    // headers only. True when these bytes end an answer.
    bool take(const char* data, qsizetype size, bool bodiless);
    bool take(const QByteArray& bytes, bool bodiless) { return take(bytes.constData(), bytes.size(), bodiless); }

    bool lost() const { return state_ == State::Lost; }

private:
    enum class State { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, UntilClose, Lost };

    // One whole line, without its line end; true when it ends an answer.
    bool line(const QByteArray& text, bool bodiless);

    State state_ = State::StatusLine;
    QByteArray line_;
    int status_ = 0;
    qint64 length_ = -1;
    bool chunked_ = false;
    qint64 left_ = 0;
};

}  // namespace skaldra::platform
