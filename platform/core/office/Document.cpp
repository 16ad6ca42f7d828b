// The document model and its RTF writer.
#include "platform/core/office/Document.h"

#include "platform/core/CodePage.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace office {
namespace {

// A4 portrait, in twips.
constexpr int defaultPageWidthTwips = 11906;
constexpr int defaultPageHeightTwips = 16838;
// The GB2312 character set of RTF font tables; its code page is 936.
constexpr int chineseCharacterSet = 134;

// RTF measures in twips, 20 to a point: 595.3 points gives lround(11906.0) = 11906.
int twips(double points)
{
    return int(std::lround(points * 20));
}

// \fs takes half-points, so 10.5 points gives 21. The floor of 1 keeps a zero or negative size
// from writing \fs0.
int halfPoints(double points)
{
    return std::max(1, int(std::lround(points * 2)));
}

// Writes RTF: control words end with a blank only where text would run into them.
class RtfWriter {
public:
    // A control word leaves delimit_ set, so the next plain letter or digit is preceded by a blank
    // ("\b Hello"). raw and escapes clear it because they begin with a delimiter themselves.
    explicit RtfWriter(QByteArray& out) : out_(out) {}

    void raw(const char* text)
    {
        out_ += text;
        delimit_ = false;
    }

    void controlWord(const char* word, int parameter)
    {
        out_ += word;
        out_ += QByteArray::number(parameter);
        delimit_ = true;
    }

    void controlWord(const char* word)
    {
        out_ += word;
        delimit_ = true;
    }

    void text(const QString& text)
    {
        for (const QChar character : text) {
            const char16_t unit = character.unicode();
            if (unit == '\t') {
                controlWord("\\tab");
            } else if (unit < 0x20 || unit == 0x7F) {
                // Control characters other than the tab, and DEL, are dropped.
                continue;
            } else if (unit < 0x80) {
                if (unit == '\\' || unit == '{' || unit == '}') {
                    out_ += '\\';
                } else if (delimit_) {
                    out_ += ' ';
                }
                out_ += char(unit);
                delimit_ = false;
            } else {
                // \uN takes a signed 16-bit number; "?" is the one character readers without
                // Unicode show instead (\uc1).
                out_ += "\\u";
                out_ += QByteArray::number(int(int16_t(unit)));
                out_ += '?';
                delimit_ = false;
            }
        }
    }

    // A font name in the code page of its character set, as word processors write it.
    void fontName(const QString& name)
    {
        const QByteArray bytes = platform::toCodePage936(name);
        for (const char byte : bytes) {
            const auto value = static_cast<unsigned char>(byte);
            // Bytes from 0x80 up, the RTF specials, and ';' (which ends a font-table entry) are
            // written as \'hh with two hex digits, so 0xCB becomes \'cb. Bytes below 0x20 are left
            // out.
            if (value >= 0x80 || value == '\\' || value == '{' || value == '}' || value == ';') {
                out_ += "\\'";
                out_ += QByteArray::number(value, 16).rightJustified(2, '0');
            } else if (value >= 0x20) {
                if (delimit_)
                    out_ += ' ';
                out_ += char(value);
            }
            delimit_ = false;
        }
    }

private:
    QByteArray& out_;
    bool delimit_ = false;
};

} // namespace

QString Paragraph::text() const
{
    QString result;
    for (const TextRun& run : runs)
        result += run.text;
    return result;
}

Document::Document()
    : format_{QString::fromUtf8(defaultFontName), defaultFontSize, false},
      pageWidth_(defaultPageWidthTwips / 20.0), pageHeight_(defaultPageHeightTwips / 20.0)
{
    // The first paragraph starts open with no runs, which keeps paragraphs_ non-empty so
    // paragraphs_.last() in the setters is always valid.
    paragraphs_.append(Paragraph{Alignment::Left, {}, format_, false});
}

void Document::setFontName(const QString& name)
{
    format_.fontName = name;
}

void Document::setFontSize(double points)
{
    format_.size = points;
}

void Document::setBold(bool on)
{
    format_.bold = on;
}

void Document::setAlignment(Alignment alignment)
{
    paragraphs_.last().alignment = alignment;
}

// flush appends to the last run when its format is unchanged, so typing "ab" and then "cd" in one
// format gives a single run "abcd".
void Document::typeText(const QString& text)
{
    QString line;
    const auto flush = [&] {
        if (line.isEmpty())
            return;
        QList<TextRun>& runs = paragraphs_.last().runs;
        if (!runs.isEmpty() && runs.last().format == format_)
            runs.last().text += line;
        else
            runs.append(TextRun{format_, line});
        line.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character == '\r' || character == '\n') {
            // CR LF counts as one line end: "a\r\nb" gives two paragraphs, not three.
            if (character == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
            flush();
            typeParagraph();
        } else if (character == '\t' || (character.unicode() >= 0x20 && character != QChar(0x7F))) {
            line += character;
        }
    }
    flush();
}

void Document::typeParagraph()
{
    // The ended paragraph keeps the current format as its mark format, and the new open paragraph
    // inherits its alignment.
    Paragraph& current = paragraphs_.last();
    current.ended = true;
    current.markFormat = format_;
    paragraphs_.append(Paragraph{current.alignment, {}, format_, false});
}

void Document::setPageSize(double widthPoints, double heightPoints)
{
    pageWidth_ = widthPoints;
    pageHeight_ = heightPoints;
}

void Document::setTextColumns(int count)
{
    // A count of 0 or less becomes 1.
    textColumns_ = std::max(1, count);
}

QString Document::text() const
{
    QString result;
    for (const Paragraph& paragraph : paragraphs_) {
        result += paragraph.text();
        if (paragraph.ended)
            result += '\n';
    }
    return result;
}

QByteArray Document::toRtf() const
{
    QStringList fonts;
    const auto useFont = [&](const QString& name) {
        if (!fonts.contains(name))
            fonts.append(name);
    };
    // The default font is listed first so that it gets index 0, matching \deff0. Every other name
    // is listed once, in order of first use; runs in Arial then in the default font give [default,
    // Arial].
    useFont(QString::fromUtf8(defaultFontName));
    for (const Paragraph& paragraph : paragraphs_) {
        for (const TextRun& run : paragraph.runs)
            useFont(run.format.fontName);
        if (paragraph.ended)
            useFont(paragraph.markFormat.fontName);
    }

    QByteArray out;
    RtfWriter rtf(out);
    rtf.raw("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        rtf.raw("{");
        rtf.controlWord("\\f", int(i));
        rtf.controlWord("\\fnil");
        rtf.controlWord("\\fcharset", chineseCharacterSet);
        rtf.fontName(fonts.at(i));
        rtf.raw(";}");
    }
    rtf.raw("}\n");
    rtf.controlWord("\\paperw", twips(pageWidth_));
    rtf.controlWord("\\paperh", twips(pageHeight_));
    rtf.raw("\n");
    rtf.controlWord("\\sectd");
    rtf.controlWord("\\pgwsxn", twips(pageWidth_));
    rtf.controlWord("\\pghsxn", twips(pageHeight_));
    rtf.controlWord("\\cols", textColumns_);
    rtf.raw("\n");

    // What the reader holds at this point; only changes are written.
    CharacterFormat written{QString(), -1, false};
    const auto writeFormat = [&](const CharacterFormat& format) {
        if (format.fontName != written.fontName)
            rtf.controlWord("\\f", int(fonts.indexOf(format.fontName)));
        // Sizes are compared in half-points: 10.5 and 10.6 both give 21, so no new \fs is written,
        // while 10.75 gives 22.
        if (halfPoints(format.size) != halfPoints(written.size) || written.size < 0)
            rtf.controlWord("\\fs", halfPoints(format.size));
        if (format.bold != written.bold)
            rtf.controlWord(format.bold ? "\\b" : "\\b0");
        written = format;
    };
    for (const Paragraph& paragraph : paragraphs_) {
        // \pard resets only paragraph properties, so the alignment is written for each paragraph
        // while the character format carries across and is written only when it changes.
        rtf.controlWord("\\pard");
        rtf.controlWord(paragraph.alignment == Alignment::Centred ? "\\qc" : "\\ql");
        for (const TextRun& run : paragraph.runs) {
            writeFormat(run.format);
            rtf.text(run.text);
        }
        if (paragraph.ended) {
            // The mark's format is set just before \par, so the paragraph end takes the format
            // that was current when it was typed.
            writeFormat(paragraph.markFormat);
            rtf.controlWord("\\par");
            rtf.raw("\n");
        }
    }
    rtf.raw("}\n");
    return out;
}

bool Document::save(const QString& path) const
{
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces path only on commit. A short write counts
    // as a failure.
    const QByteArray content = toRtf();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Without a commit the temporary file is discarded.
    return file.write(content) == content.size() && file.commit();
}

} // namespace office
