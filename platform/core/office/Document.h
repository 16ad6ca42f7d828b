// A word-processor document built the way a program drives a word processor (font, size, bold,
// alignment, typed text, paragraph ends, page size, text columns), saved as RTF.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace office {

// Character format at the insertion point.
struct CharacterFormat {
    QString fontName;
    double size = 0; // points
    bool bold = false;

    bool operator==(const CharacterFormat&) const = default;
};

// Text typed in one character format.
struct TextRun {
    CharacterFormat format;
    QString text;
};

enum class Alignment { Left, Centred };

// One paragraph; the last paragraph of a document is open (not ended) and may be empty.
struct Paragraph {
    Alignment alignment = Alignment::Left;
    QList<TextRun> runs;
    CharacterFormat markFormat; // the format at the paragraph end
    bool ended = false;

    QString text() const;
};

// A new document holds one empty paragraph, left-aligned, in the default font and size, on an
// A4 portrait page in one column. Every operation acts at the insertion point, which is always
// at the end of the document.
class Document {
public:
    static constexpr const char* defaultFontName = "宋体";
    static constexpr double defaultFontSize = 10.5;

    Document();

    // Character format for the text typed from now on. Every font is written with the Chinese
    // (GB2312) character set.
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setBold(bool on);

    // Alignment of the paragraph at the insertion point, including text already in it; the
    // paragraphs that follow it keep the alignment.
    void setAlignment(Alignment alignment);

    // Types text at the insertion point. A line end inside it (CR LF, or a lone CR or LF) ends
    // the paragraph; other control characters but the tab are left out.
    void typeText(const QString& text);
    void typeParagraph();

    // Page size in points, for the whole document.
    void setPageSize(double widthPoints, double heightPoints);
    // Number of text columns of the whole document (1 or more).
    void setTextColumns(int count);

    const QList<Paragraph>& paragraphs() const { return paragraphs_; }
    // The typed text with a '\n' for each paragraph end.
    QString text() const;
    double pageWidth() const { return pageWidth_; }
    double pageHeight() const { return pageHeight_; }
    int textColumns() const { return textColumns_; }

    // The document as RTF: ASCII only, other characters as Unicode escapes.
    QByteArray toRtf() const;

    // Writes the RTF to path, replacing a file there only when the whole document was written;
    // false, leaving no partial file, when it cannot be written.
    bool save(const QString& path) const;

private:
    CharacterFormat format_;
    QList<Paragraph> paragraphs_;
    double pageWidth_;
    double pageHeight_;
    int textColumns_ = 1;
};

} // namespace office
