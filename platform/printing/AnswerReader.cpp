/*
 * Steps a state machine through a byte stream. take() counts body bytes itself and gathers
 * everything else in line_ until a newline; line() then reads the whole line and picks the next
 * state, setting left_ when there are bytes to count. These members outlast the call, so the
 * stream may be split anywhere. Lost and UntilClose have no way out: a reader in either reports no
 * further answer.
 */
#include "platform/printing/AnswerReader.h"

#include <QList>

#include <algorithm>
#include <cstring>

namespace skaldra::platform {
namespace {

// No header or chunk line the scheduler sends comes near this; a longer one is no HTTP.
constexpr qsizetype kLongestLine = 64 * 1024;

// Whether the start of a status line so far may be that of an HTTP/1.x answer, as TLS's bytes
// cannot.
bool MayBeginAnswer(const QByteArray& start) {
    static const QByteArray kVersion = "HTTP/1.";
    // An unfinished version passes, so "H" is still good. A lone "\r" is a blank line whose
    // newline has yet to come.
    return start == "\r" || kVersion.startsWith(start.left(kVersion.size()));
}

}  // namespace

bool AnswerReader::take(const char* data, qsizetype size, bool bodiless) {
    bool ended = false;
    for (qsizetype at = 0; at < size && state_ != State::Lost;) {
        if (state_ == State::UntilClose)
            return ended;
        if (state_ == State::Body || state_ == State::ChunkData) {
            const qsizetype part = qsizetype(std::min<qint64>(left_, size - at));
            at += part;
            left_ -= part;
            if (left_ == 0) {
                // A finished chunk does not finish the answer: its line end and the zero chunk
                // still have to follow.
                ended |= state_ == State::Body;
                state_ = state_ == State::Body ? State::StatusLine : State::ChunkEnd;
            }
            continue;
        }
        const char* end = static_cast<const char*>(std::memchr(data + at, '\n', size_t(size - at)));
        const qsizetype stop = end ? qsizetype(end - data) : size;
        line_.append(data + at, stop - at);
        at = end ? stop + 1 : size;
        // Tested on unfinished lines too, since bytes that are no HTTP may never bring a newline.
        if (line_.size() > kLongestLine || (state_ == State::StatusLine && !MayBeginAnswer(line_))) {
            state_ = State::Lost;
        } else if (end) {
            if (line_.endsWith('\r'))
                line_.chop(1);
            const QByteArray text = line_;
            line_.clear();
            // One call may hold the end of one answer and the start of the next, so a true must
            // survive later lines.
            ended |= line(text, bodiless);
        }
    }
    return ended;
}

bool AnswerReader::line(const QByteArray& text, bool bodiless) {
    switch (state_) {
    case State::StatusLine: {
        if (text.isEmpty())
            return false;
        const QList<QByteArray> words = text.split(' ');
        bool number = false;
        status_ = words.size() >= 2 ? words[1].toInt(&number) : 0;
        if (!text.startsWith("HTTP/1.") || !number) {
            state_ = State::Lost;
            return false;
        }
        // The same reader goes on to the next answer, whose body would be misjudged by a length or
        // chunking left from the last.
        length_ = -1;
        chunked_ = false;
        state_ = State::Headers;
        return false;
    }
    case State::Headers: {
        if (!text.isEmpty()) {
            const qsizetype colon = text.indexOf(':');
            const QByteArray name = text.left(std::max<qsizetype>(colon, 0)).trimmed().toLower();
            const QByteArray value = text.mid(colon + 1).trimmed().toLower();
            if (name == "content-length")
                length_ = value.toLongLong();
            else if (name == "transfer-encoding")
                chunked_ = value.contains("chunked");
            return false;
        }
        // After "101 Switching Protocols" the bytes are another protocol's.
        if (status_ == 101) {
            state_ = State::Lost;
            return false;
        }
        if (status_ >= 100 && status_ < 200) {
            state_ = State::StatusLine;
            return false;
        }
        // Must come before the body cases: the answer to a HEAD may say "Content-Length: 500" and
        // send no body, and counting 500 bytes would swallow what follows.
        if (bodiless || status_ == 204 || status_ == 304 || (!chunked_ && length_ == 0)) {
            state_ = State::StatusLine;
            return true;
        }
        if (chunked_) {
            state_ = State::ChunkSize;
        } else if (length_ > 0) {
            left_ = length_;
            state_ = State::Body;
        } else {
            state_ = State::UntilClose;
        }
        return false;
    }
    case State::ChunkSize: {
        bool number = false;
        const qsizetype extension = text.indexOf(';');
        // The size is hexadecimal, with any extension cut off: "1a;x=y" gives 26. A minus sign
        // would parse, hence the test for below zero.
        left_ = (extension < 0 ? text : text.left(extension)).trimmed().toLongLong(&number, 16);
        if (!number || left_ < 0)
            state_ = State::Lost;
        else
            state_ = left_ == 0 ? State::Trailers : State::ChunkData;
        return false;
    }
    case State::ChunkEnd: state_ = text.isEmpty() ? State::ChunkSize : State::Lost; return false;
    case State::Trailers:
        if (!text.isEmpty())
            return false;
        state_ = State::StatusLine;
        return true;
    // take() deals with these states before it gathers a line, so none of them gets here.
    case State::Body:
    case State::ChunkData:
    case State::UntilClose:
    case State::Lost: break;
    }
    return false;
}

}  // namespace skaldra::platform
