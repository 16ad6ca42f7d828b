// The term and case lists' paged list: their queries, search and switches.
#include "study/RecordList.h"

#include "platform/core/Text.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/WindowColours.h"

#include <QLineEdit>

namespace recordlist {

namespace {

} // namespace

PagedList::Controls controls(const QWidget& window, platform::PictureButton* search,
                             platform::PictureButton* toggle)
{
    // The controls start as those found by their shared names, with the edit buttons and side
    // margins. The two buttons passed in are then assigned over whatever namedControls put in
    // those slots.
    PagedList::Controls controls =
        PagedList::namedControls(window, {.editButtons = true, .sideMargins = true});
    controls.searchButton = search;
    controls.checkToggle = toggle;
    return controls;
}

PagedList* create(TMyForm& form, const PagedList::Controls& controls, const Kind& kind,
                  QLineEdit* titleBox, QLineEdit* contentBox)
{
    fillBackground(&form, WindowColour::Client);

    PagedList::Setup setup;
    setup.quietReads = true;
    setup.table = kind.table;
    setup.keyColumn = QStringLiteral("id");
    setup.columns = {QStringLiteral("标题"), QStringLiteral("内容")};
    // There are three widths: the tick column at 18, the title at the kind's design width, then
    // the content at 400.
    setup.columnWidths = {18, kind.titleWidth, 400};
    const QString select = QStringLiteral("select * from ") + kind.table;
    const QString order = QStringLiteral(" order by id desc");
    // The unsearched list and the search share the same select and newest-first order. The default
    // list binds no values.
    setup.defaultList = {select + order, {}};
    setup.searchSelect = select;
    setup.searchOrder = order;
    setup.searchOneTable = true;
    // The typed texts stay patterns: "%" and "_" act as wildcards.
    setup.searchConditions = [titleBox, contentBox] {
        QList<PagedList::Condition> conditions;
        // Only trailing blanks are trimmed, so leading blanks stay part of the pattern. A box that
        // is empty or all blanks adds no condition.
        const QString title = platform::trimTrailing(titleBox->text());
        const QString content = platform::trimTrailing(contentBox->text());
        if (!title.isEmpty())
            conditions << PagedList::contains(QStringLiteral("标题"), title);
        if (!content.isEmpty())
            conditions << PagedList::contains(QStringLiteral("内容"), content);
        return conditions;
    };
    setup.thing = kind.thing;
    setup.createEditor = kind.createEditor;
    setup.editorResetsList.add = true;
    setup.editorResetsList.modify = true;
    setup.goToResetsList = true;
    setup.resize = PagedList::Resize::None;
    setup.deleteIdleCursor = Qt::ForbiddenCursor;
    // `setup` is moved into the list. Its search lambda keeps raw pointers to both boxes, so the
    // boxes must live as long as the list.
    return new PagedList(form, controls, std::move(setup));
}

} // namespace recordlist
