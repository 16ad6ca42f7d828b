// Workbook reading through the reader program: running it under a time limit and taking its
// answer only when every frame is in order.
#include "platform/core/office/Workbook.h"

#include "platform/core/Process.h"
#include "platform/core/office/ReaderFrames.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace office {
namespace {

// Far more than an import workbook holds; a longer answer is no answer.
constexpr qsizetype kAnswerLimit = 64 * 1024 * 1024;
// The column field has 2 bytes, so a column is always below 65536 and row * 65536 + column grows
// strictly in row-major order: row 2, column 3 gives 131075.
constexpr quint64 kColumnsPerRow = 65536;

ReaderProgram& programForTesting()
{
    // Starts with an empty path and a 5000 ms limit until a test replaces it.
    static ReaderProgram program;
    return program;
}

ReaderProgram readerProgram()
{
    ReaderProgram program = programForTesting();
    if (program.path.isEmpty())
        program.path = platform::moduleFolder() + QStringLiteral("pemz-workbook-reader");
    return program;
}

int remaining(const QDeadlineTimer& deadline)
{
    // An expired deadline gives 0, and larger times are capped at INT_MAX for Qt's int timeouts.
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

// What the reader wrote, once it ended by itself with exit code 0 within the time limit.
QByteArray runReader(const QString& path)
{
    const ReaderProgram program = readerProgram();
    QProcess reader;
    reader.setProgram(program.path);
    reader.setArguments({path});
    // With standard input and standard error on the null device, the reader cannot wait for input,
    // and its error output needs no draining.
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline(program.timeLimitMilliseconds);
    reader.start(QIODevice::ReadOnly);

    QByteArray answer;
    bool withinLimits = reader.waitForStarted(remaining(deadline));
    while (withinLimits && reader.state() != QProcess::NotRunning) {
        // waitForReadyRead returns false both when the reader has exited and when time has run
        // out; only the second leaves it running, and that ends the wait.
        if (!reader.waitForReadyRead(remaining(deadline)) && reader.state() != QProcess::NotRunning)
            withinLimits = false;
        answer += reader.readAllStandardOutput();
        if (answer.size() > kAnswerLimit)
            withinLimits = false;
    }
    if (!withinLimits) {
        // The reader is killed and waited for, so no process outlives a rejected answer.
        reader.kill();
        reader.waitForFinished();
        throw NotAWorkbook();
    }
    // Output written just before the exit may still be buffered after the loop, so it is read once
    // more.
    answer += reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 ||
        answer.size() > kAnswerLimit)
        throw NotAWorkbook();
    return answer;
}

// The frames of an answer, each checked against the answer's end.
class FrameReader {
public:
    explicit FrameReader(const QByteArray& answer) : answer_(answer) {}

    bool atEnd() const { return at_ == answer_.size(); }

    struct Frame {
        std::uint8_t kind;
        quint64 row;
        quint64 column;
        QByteArrayView payload;
    };
    Frame next()
    {
        // The header is checked against the bytes left, and the payload size against the bytes
        // left after the header. With 20 bytes left and a size of 10, 11 + 10 > 20 throws, so no
        // read passes the answer's end.
        if (answer_.size() - at_ < qsizetype(frames::kHeaderSize))
            throw NotAWorkbook();
        Frame frame{byte(at_), number(at_ + 1, 4), number(at_ + 5, 2), {}};
        const quint64 size = number(at_ + 7, 4);
        at_ += frames::kHeaderSize;
        if (size > quint64(answer_.size() - at_))
            throw NotAWorkbook();
        frame.payload = QByteArrayView(answer_.constData() + at_, qsizetype(size));
        at_ += qsizetype(size);
        return frame;
    }

    // Little-endian: the bytes are read from the last down, so 01 02 gives 0x0201 = 513.
    static quint64 number(QByteArrayView bytes, qsizetype offset, int size)
    {
        quint64 value = 0;
        for (int index = size - 1; index >= 0; --index)
            value = value << 8 | std::uint8_t(bytes[offset + index]);
        return value;
    }

private:
    std::uint8_t byte(qsizetype offset) const { return std::uint8_t(answer_[offset]); }
    quint64 number(qsizetype offset, int size) const { return number(answer_, offset, size); }

    const QByteArray& answer_;
    qsizetype at_ = 0;
};

} // namespace

Workbook::Workbook(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        throw NoWorkbookFile();
    if (!file.isFile())
        throw NotAWorkbook();
    readAnswer(runReader(file.absoluteFilePath()));
}

void Workbook::readAnswer(const QByteArray& answer)
{
    FrameReader reader(answer);
    const FrameReader::Frame sheet = reader.next();
    // The column fits an int because it has only 2 bytes; the row is checked against INT_MAX.
    if (sheet.kind != frames::Sheet || !sheet.payload.isEmpty() || sheet.row > INT_MAX)
        throw NotAWorkbook();
    rows_ = int(sheet.row);
    columns_ = int(sheet.column);

    bool unreadable = false;
    for (;;) {
        const FrameReader::Frame frame = reader.next();
        if (frame.kind == frames::End) {
            if (!frame.payload.isEmpty() || !reader.atEnd())
                throw NotAWorkbook();
            return;
        }
        const quint64 position = frame.row * kColumnsPerRow + frame.column;
        // Positions must grow strictly, which rules out duplicate cells and keeps cells_ sorted
        // for the binary search in cellText.
        const bool inOrder = cells_.empty() || position > cells_.back().position;
        if (unreadable || !inOrder || frame.row >= quint64(rows_) ||
            frame.column >= quint64(columns_))
            throw NotAWorkbook();
        QString text;
        switch (frame.kind) {
        case frames::Text: {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            // The decoder is strict: invalid UTF-8 rejects the whole answer.
            text = utf8(frame.payload);
            if (utf8.hasError())
                throw NotAWorkbook();
            break;
        }
        case frames::Integer:
            if (frame.payload.size() != 4)
                throw NotAWorkbook();
            // The cast reinterprets the sign: FF FF FF FF gives -1.
            text = QString::number(qint32(std::uint32_t(FrameReader::number(frame.payload, 0, 4))));
            break;
        case frames::Real: {
            if (frame.payload.size() != 8)
                throw NotAWorkbook();
            const quint64 bits = FrameReader::number(frame.payload, 0, 8);
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            text = numberText(value);
            break;
        }
        case frames::Unreadable:
            if (!frame.payload.isEmpty())
                throw NotAWorkbook();
            // No cell is stored for this position. Any cell frame after it throws, and cellText
            // fails from this position on.
            unreadable = true;
            unreadableFrom_ = position;
            continue;
        default:
            throw NotAWorkbook();
        }
        cells_.push_back({position, text});
    }
}

QString Workbook::cellText(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_)
        return QString();
    const quint64 position = quint64(row) * kColumnsPerRow + quint64(column);
    // Every position from the unreadable cell onward throws, including cells that would have been
    // empty.
    if (position >= unreadableFrom_)
        throw WorkbookError("a cell of the workbook cannot be read");
    const auto cell = std::lower_bound(
        cells_.begin(), cells_.end(), position,
        [](const Cell& stored, quint64 wanted) { return stored.position < wanted; });
    return cell != cells_.end() && cell->position == position ? cell->text : QString();
}

QString numberText(double value)
{
    // Whole numbers that 15 significant digits hold exactly are written out in full.
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

void setReaderProgramForTesting(const ReaderProgram& program)
{
    // readerProgram copies this value on each run, so the change applies to workbooks opened
    // afterwards.
    programForTesting() = program;
}

} // namespace office
