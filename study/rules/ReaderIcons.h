// The pictures of the book reader's list: one per kind of link and per kind of attached file.
// No widgets: the choice by file name is called directly by tests.
#pragma once

#include <QString>

namespace readericons {

// Positions in the reader's image list.
enum Icon {
    Database = 0,
    CaseLink = 1,
    Spreadsheet = 2,
    Program = 3,
    AppendixLink = 4,
    WebPage = 5,
    Media = 6,
    TermLink = 7,
    Presentation = 8,
    OtherFile = 9,
    Archive = 10,
    Picture = 11,
    TextDocument = 12,
    IconCount = 13,
};

// The icon of an attached file: the first group of extensions of which one occurs anywhere in the
// lower-cased name; OtherFile when none does.
Icon attachmentIcon(const QString& fileName);

// The resource path of an icon's picture.
QString iconPath(Icon icon);

} // namespace readericons
