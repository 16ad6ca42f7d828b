// GBK conversion through glibc iconv.
#include "platform/core/CodePage.h"

#include <QList>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

QByteArray convert(const char* to, const char* from, const QByteArray& input,
                   const QByteArray& replacement, int unitSize)
{
    // A code pair iconv cannot open gives an empty result.
    iconv_t converter = ::iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray output;
    // Output goes through a 1024-byte buffer; E2BIG only means the buffer is full, so the loop
    // appends what was made and calls again.
    char buffer[1024];
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<int>(out - buffer));
        // Any other error (a sequence that is invalid, incomplete or has no target) costs one
        // replacement and skips unitSize bytes, never more than remain; the skip is what keeps the
        // loop moving.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            output.append(replacement);
            const size_t skip = std::min<size_t>(inLeft, static_cast<size_t>(unitSize));
            in += skip;
            inLeft -= skip;
        }
    }
    ::iconv_close(converter);
    return output;
}

} // namespace

QByteArray toCodePage936(const QString& text)
{
    // UTF-32 input makes every unconvertible character exactly one unit to skip.
    const QList<uint> units = text.toUcs4();
    // Four bytes per code point, so one skip of 4 drops exactly one character.
    const QByteArray input(reinterpret_cast<const char*>(units.constData()), units.size() * 4);
    return convert("GBK", "UTF-32LE", input, "?", 4);
}

QString fromCodePage936(const QByteArray& bytes)
{
    // The replacement is U+FFFD in UTF-8; with GBK input one bad byte is skipped at a time.
    const QByteArray utf8 = convert("UTF-8", "GBK", bytes, "\xEF\xBF\xBD", 1);
    return QString::fromUtf8(utf8);
}

} // namespace platform
