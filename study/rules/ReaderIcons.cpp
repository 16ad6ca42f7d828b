// The file-name groups of the reader's attachment icons, tested in this order.
#include "study/rules/ReaderIcons.h"

#include <QStringList>

namespace readericons {

namespace {

// One row of the test table: any extension in the list that matches selects the row's icon.
struct Group {
    QStringList extensions;
    Icon icon;
};

// ".rar" is tested before the media group, so that a name containing it is no ".ra" clip.
const QList<Group>& groups()
{
    // Built once, on the first call. Table order settles names that match two groups: "a.xml.doc"
    // matches ".xml" first and is a WebPage.
    static const QList<Group> table = {
        {{".exe", ".bat"}, Program},
        {{".mdb"}, Database},
        {{".xls", ".xlt"}, Spreadsheet},
        {{".htm", ".html", ".jsp", ".asp", ".xml", ".chm"}, WebPage},
        {{".rar"}, Archive},
        {{".mp3", ".mp4", ".rm",  ".wav",  ".ra",  ".rax", ".rmvb", ".rmx",
          ".rmj", ".rms", ".au",  ".aiff", ".wma", ".acp", ".mpg",  ".mpeg",
          ".mpa", ".mp2", ".avi", ".mov",  ".asf", ".asx", ".wmx",  ".wvx"},
         Media},
        {{".ppt", ".pps", ".pot", ".ppa"}, Presentation},
        {{".rar", ".zip", ".cab", ".tag"}, Archive},
        {{".jpg", ".bmp", ".jpeg", ".jpe", ".jfif", ".gif", ".tif", ".png", ".ico"}, Picture},
        {{".doc", ".rtf", ".txt"}, TextDocument},
    };
    return table;
}

} // namespace

Icon attachmentIcon(const QString& fileName)
{
    // Lower-casing lets "SCAN.JPG" match ".jpg".
    const QString name = fileName.toLower();
    for (const Group& group : groups()) {
        for (const QString& extension : group.extensions) {
            // This is a substring test, not a suffix test, so "report.docx" matches ".doc" and
            // gets TextDocument.
            if (name.contains(extension))
                return group.icon;
        }
    }
    return OtherFile;
}

QString iconPath(Icon icon)
{
    // The entries are indexed by the enum's values, so their order must follow its numbering. For
    // example, Picture = 11 gives "file_picture" and the path ":/pictures/file_picture.png".
    static const char* const files[IconCount] = {
        "file_database", "link_case",    "file_spreadsheet", "file_program",      "link_appendix",
        "file_web",      "file_media",   "link_term",        "file_presentation", "file_other",
        "file_archive",  "file_picture", "file_text"};
    return QStringLiteral(":/pictures/%1.png").arg(QLatin1String(files[icon]));
}

} // namespace readericons
