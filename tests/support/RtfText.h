// A small RTF reader for tests: the text, the paragraphs with their alignment and formatted runs,
// the fonts and the page settings of an RTF file, as a word processor would see them.
#pragma once

#include "platform/core/CodePage.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <cctype>
#include <vector>

namespace rtftest {

// A stretch of one paragraph with a single font, size and weight. halfPoints 24 is 12 pt, the
// value \plain restores.
struct Run {
    QString text;
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
};

struct Paragraph {
    bool centred = false;
    QList<Run> runs;
    QString text() const
    {
        QString result;
        for (const Run& run : runs)
            result += run.text;
        return result;
    }
};

struct Font {
    int characterSet = 0;
    QString name; // decoded from the code page of a GB2312 font, else Latin-1
};

struct Reading {
    QString text; // a '\n' for each \par and \line
    QList<Paragraph> paragraphs;
    QMap<int, Font> fonts;
    int paperWidth = 0; // twips
    int paperHeight = 0;
    int sectionWidth = 0;
    int sectionHeight = 0;
    int columns = 1;
    bool balanced = true; // every group closed, none closed more than once
};

// Scans the bytes once and keeps a stack of group states. '{' pushes a copy of the top state and
// '}' pops it, so formatting set inside a group ends with that group. Characters go through append
// into both the flat text and the runs of the current paragraph.
inline Reading readRtf(const QByteArray& rtf)
{
    struct State {
        bool skip = false;
        bool fontTable = false;
        int unicodeSkip = 1;
        int font = 0;
        int halfPoints = 24;
        bool bold = false;
        bool centred = false;
    };
    Reading reading;
    std::vector<State> states{State{}};
    Paragraph paragraph;
    // Stays -1 until a \f inside the font table names the entry that the next name bytes and
    // \fcharset belong to.
    int fontNumber = -1;
    QByteArray fontBytes;
    int pendingSkip = 0; // fallback characters still to drop after \uN

    const auto append = [&](QChar character) {
        State& state = states.back();
        if (state.skip)
            return;
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        reading.text += character;
        // A new run starts whenever font, size or weight differ from the last run. "a\b b" gives
        // two runs: "a" and a bold " b".
        if (paragraph.runs.isEmpty() || paragraph.runs.last().font != state.font ||
            paragraph.runs.last().halfPoints != state.halfPoints ||
            paragraph.runs.last().bold != state.bold)
            paragraph.runs.append(Run{QString(), state.font, state.halfPoints, state.bold});
        paragraph.runs.last().text += character;
    };
    const auto endParagraph = [&] {
        // The alignment is read at \par, so a \qc anywhere in the paragraph's group centres the
        // whole paragraph.
        paragraph.centred = states.back().centred;
        reading.paragraphs.append(paragraph);
        paragraph = Paragraph{};
    };

    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '{') {
            states.push_back(states.back());
            // Fallback skipping never crosses a brace; it is cleared on entering and on leaving a
            // group.
            pendingSkip = 0;
        } else if (c == '}') {
            // A font entry's name is complete at its closing brace. The trailing ';' is dropped,
            // character set 134 is decoded as code page 936 and any other set as Latin-1.
            if (states.back().fontTable && fontNumber >= 0 && !fontBytes.isEmpty()) {
                Font& font = reading.fonts[fontNumber];
                QByteArray name = fontBytes;
                if (name.endsWith(';'))
                    name.chop(1);
                font.name = font.characterSet == 134 ? platform::fromCodePage936(name)
                                                     : QString::fromLatin1(name);
                fontBytes.clear();
            }
            // An extra '}' at the outermost level marks the input unbalanced instead of popping
            // the base state.
            if (states.size() > 1)
                states.pop_back();
            else
                reading.balanced = false;
            pendingSkip = 0;
        } else if (c == '\r' || c == '\n') {
            continue;
        } else if (c != '\\') {
            // Plain bytes inside the font table are the font's name, not document text.
            if (states.back().fontTable && !states.back().skip)
                fontBytes += c;
            else
                append(QChar::fromLatin1(c));
        } else if (i + 1 < rtf.size()) {
            const char next = rtf.at(i + 1);
            if (next == '\\' || next == '{' || next == '}') {
                ++i;
                append(QChar::fromLatin1(next));
            } else if (next == '\'') {
                // \'hh gives one byte from two hex digits. The index moves past the quote and both
                // digits, and the loop's increment steps past the last one.
                const char byte = char(rtf.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
                if (states.back().fontTable)
                    fontBytes += byte;
                else
                    append(QChar::fromLatin1(byte));
            } else if (next == '*') {
                ++i;
                // \* makes the rest of its group ignorable. skip is set on the current state, so
                // it ends at that group's '}'.
                states.back().skip = true;
            } else if (!std::isalpha(static_cast<unsigned char>(next))) {
                ++i; // other control symbols carry no text here
            } else {
                // A control word is its letters followed by an optional signed number, e.g.
                // "\fs20" is word "fs" with parameter 20.
                qsizetype end = i + 1;
                while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf.at(end))))
                    ++end;
                const QByteArray word = rtf.mid(i + 1, end - i - 1);
                qsizetype digitsEnd = end;
                if (digitsEnd < rtf.size() && rtf.at(digitsEnd) == '-')
                    ++digitsEnd;
                while (digitsEnd < rtf.size() &&
                       std::isdigit(static_cast<unsigned char>(rtf.at(digitsEnd))))
                    ++digitsEnd;
                // A '-' with no digits after it is no parameter: hasParameter is false and the
                // value is 0.
                const bool hasParameter = digitsEnd > end && rtf.at(digitsEnd - 1) != '-';
                const int parameter = hasParameter ? rtf.mid(end, digitsEnd - end).toInt() : 0;
                i = digitsEnd;
                // A space after the word is its delimiter and is swallowed. Any other character is
                // stepped back onto, so "\par}" still sees the '}'.
                if (i < rtf.size() && rtf.at(i) != ' ')
                    --i; // the delimiter belongs to what follows

                State& state = states.back();
                if (word == "fonttbl") {
                    state.fontTable = true;
                } else if (word == "colortbl" || word == "stylesheet" || word == "info") {
                    state.skip = true;
                } else if (state.fontTable && word == "f") {
                    fontNumber = parameter;
                    fontBytes.clear();
                } else if (state.fontTable && word == "fcharset") {
                    reading.fonts[fontNumber].characterSet = parameter;
                } else if (word == "par") {
                    // \par in a skipped group adds nothing. \line and \tab rely on append, which
                    // checks skip itself.
                    if (!state.skip) {
                        reading.text += '\n';
                        endParagraph();
                    }
                } else if (word == "line") {
                    append('\n');
                } else if (word == "tab") {
                    append('\t');
                } else if (word == "u") {
                    append(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
                    pendingSkip = state.unicodeSkip;
                } else if (word == "uc") {
                    state.unicodeSkip = parameter;
                } else if (word == "pard") {
                    state.centred = false;
                } else if (word == "qc") {
                    state.centred = true;
                } else if (word == "ql") {
                    state.centred = false;
                } else if (word == "f") {
                    state.font = parameter;
                } else if (word == "fs") {
                    state.halfPoints = parameter;
                } else if (word == "b") {
                    // \b and \b1 turn bold on; \b0 turns it off.
                    state.bold = !hasParameter || parameter != 0;
                } else if (word == "plain") {
                    state.font = 0;
                    state.halfPoints = 24;
                    state.bold = false;
                } else if (word == "paperw") {
                    reading.paperWidth = parameter;
                } else if (word == "paperh") {
                    reading.paperHeight = parameter;
                } else if (word == "pgwsxn") {
                    reading.sectionWidth = parameter;
                } else if (word == "pghsxn") {
                    reading.sectionHeight = parameter;
                } else if (word == "cols") {
                    reading.columns = parameter;
                }
            }
        }
    }
    // Groups still open at the end also make the input unbalanced.
    if (states.size() != 1)
        reading.balanced = false;
    // Text after the last \par still becomes a paragraph, but an empty tail adds none.
    if (!paragraph.runs.isEmpty())
        endParagraph();
    return reading;
}

} // namespace rtftest
