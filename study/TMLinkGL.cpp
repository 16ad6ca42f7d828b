// The link chooser window: the targets of one kind newest first, their ticks, the text of the
// clicked row and the search that selects rows.
#include "study/TMLinkGL.h"

#include "ui_TMLinkGL.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ModalWindow.h"
#include "platform/widgets/Style.h"
#include "shared/widgets/NodeData.h"

#include <QSignalBlocker>

namespace {

// Blanks and control characters removed at both ends.
QString trimmedBothEnds(const QString& text)
{
    // Code units below 33 are the space (32) and the control characters 0–31. For example, "\t ab
    // " gives "ab". Unlike platform::trimTrailing used by the lists, leading ones are removed too.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() < 33)
        ++begin;
    // `end > begin` stops the second loop where the first one stopped, so an all-blank text gives
    // an empty string.
    while (end > begin && text.at(end - 1).unicode() < 33)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

TTMLink::TTMLink(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TTMLink>())
{
    ui_->setupUi(this);
    // The window gets a title and a close button only, with no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(699, 445);
    setAttribute(Qt::WA_StyledBackground);
    ui_->ListView1->setWrapping(true);
    platform::applySkin(ui_->ListView1, platform::SkinStyle::WinXP);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image9, &Button::clicked, this, [this] { Image9Click(); });
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    // The click is taken on the viewport, so a click anywhere in the list reloads the text of the
    // first selected row, whichever row was clicked.
    platform::onClick(ui_->ListView1->viewport(), this, [this] { ListView1Click(); });
}

TTMLink::~TTMLink() = default;

QString TTMLink::rowKey(int row) const
{
    const QListWidgetItem* item = ui_->ListView1->item(row);
    // A row index with no item gives an empty key. FillLinkTargets stores each row's ID as
    // NodeData under kNodeDataRole.
    return item ? item->data(kNodeDataRole).value<NodeData>().Id : QString();
}

void TTMLink::FormShow()
{
    if (!connected())
        return;
    // The list is filled first so that there are rows to tick. The ticks below are then set with
    // the list's signals blocked.
    FillLinkTargets();
    QListWidget* list = ui_->ListView1;
    const QSignalBlocker blocker(list);
    // Each link ticks at most the first row carrying its key. A link whose target is not listed
    // ticks nothing.
    for (const TiaomuLink& link : std::as_const(Links)) {
        for (int row = 0; row < list->count(); ++row) {
            if (rowKey(row) == link.TargetId) {
                list->item(row)->setCheckState(Qt::Checked);
                break;
            }
        }
    }
}

void TTMLink::FillLinkTargets()
{
    // An unknown LinkType lists nothing.
    const linkkinds::Kind* kind = linkkinds::kindOf(LinkType);
    if (!kind)
        return;
    // For Appendix this gives "select * from 书本内容 where 类型 = '0' order by id desc".
    const QString sql =
        linkkinds::selectTargets(*kind, QStringLiteral("*")) + QStringLiteral(" order by id desc");
    QListWidget* list = ui_->ListView1;
    const QSignalBlocker blocker(list);
    // A failing read keeps the rows listed before it.
    try {
        db::Query rows(*Conn, sql);
        while (rows.next()) {
            // Each row shows 标题 and keeps its ID. It can be ticked but starts unticked; FormShow
            // ticks the linked rows afterwards.
            auto* item = new QListWidgetItem(rows.text(QStringLiteral("标题")), list);
            item->setData(kNodeDataRole,
                          QVariant::fromValue(NodeData{rows.text(QStringLiteral("ID"))}));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const db::Error&) {
    }
}

void TTMLink::ListView1Click()
{
    QListWidget* list = ui_->ListView1;
    int first = -1;
    // Only the first selected row in list order counts, even when the search selected several.
    for (int row = 0; row < list->count() && first < 0; ++row) {
        if (list->item(row)->isSelected())
            first = row;
    }
    // With no selection, for example after a click on empty space, the text stays as it was.
    if (first < 0 || !connected())
        return;
    const linkkinds::Kind* kind = linkkinds::kindOf(LinkType);
    if (!kind)
        return;
    // For Case this gives "select * from 案例 where id = ?". The key is bound as a value, not pasted
    // into the text.
    const QString sql =
        linkkinds::selectTargets(*kind, QStringLiteral("*"), QStringLiteral("id = ?"));
    // A target deleted meanwhile, or a failing read, leaves the text as it was.
    try {
        db::Query row(*Conn, sql, {rowKey(first)});
        if (row.next())
            ui_->RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
    } catch (const db::Error&) {
    }
}

void TTMLink::Image9Click()
{
    // The search is a case-sensitive substring match on the shown titles. Every row is selected or
    // deselected, so an empty search clears the selection. Ticks are not touched.
    const QString text = trimmedBothEnds(ui_->Edit2->text());
    QListWidget* list = ui_->ListView1;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        item->setSelected(!text.isEmpty() && item->text().contains(text, Qt::CaseSensitive));
    }
    list->setFocus();
}

void TTMLink::Image1Click()
{
    // In view mode OK leaves Links as it was handed in. Otherwise Links is rebuilt from the ticked
    // rows in list order, each with this chooser's LinkType.
    if (EditorMode != ::EditorMode::View) {
        Links.clear();
        QListWidget* list = ui_->ListView1;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->checkState() == Qt::Checked)
                Links.append({rowKey(row), LinkType});
        }
    }
    close();
}

void TTMLink::Image2Click()
{
    close();
}

void chooseLinks(const TMyForm& opener, int linkType, ::EditorMode editorMode, LinkList& links)
{
    // The chooser lives only for this call. showModal returns once the chooser closes, and Links
    // is then copied back whichever way it closed. Close never changes Links, so after a close the
    // links come back as they were handed in.
    auto chooser = std::make_unique<TTMLink>();
    opener.HandOverTo(*chooser);
    const linkkinds::Kind* kind = linkkinds::kindOf(linkType);
    // An unknown kind leaves the title and the label empty, and FillLinkTargets then lists
    // nothing.
    const QString caption = kind ? kind->caption : QString();
    chooser->setWindowTitle(caption);
    chooser->ui().Label2->setText(caption);
    chooser->LinkType = linkType;
    chooser->EditorMode = editorMode;
    chooser->Links = links;
    platform::showModal(chooser.get());
    links = chooser->Links;
}
