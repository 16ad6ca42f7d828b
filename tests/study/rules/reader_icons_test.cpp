// The reader's icon of an attached file, chosen by its name, and the resource path of an icon.
#include "study/rules/ReaderIcons.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderIcons, AttachmentIconsByName)
{
    using namespace readericons;
    const std::pair<const char*, Icon> cases[] = {
        {"规程.DOC", TextDocument},
        {"x.html", WebPage},
        {"v.rm", Media},
        {"z.rar", Archive},
        {"setup.exe.txt", Program},
        {"noext", OtherFile},
        {"a.mdb", Database},
        {"b.xls", Spreadsheet},
        {"c.ppt", Presentation},
        {"d.JPG", Picture},
        {"e.ra", Media},
        {"f.zip", Archive},
    };
    for (const auto& [name, icon] : cases)
        EXPECT_EQ(attachmentIcon(name), icon) << name;
    EXPECT_EQ(iconPath(TermLink), ":/pictures/link_term.png");
}

} // namespace
