// Filling the book and speciality combos and the list of a book's entries.
#include "shared/widgets/BookCombos.h"

#include "platform/core/db/Connection.h"
#include "shared/rules/BookSources.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <optional>

namespace {

// Null and closed connections both count as not open, so each fill below returns before touching
// its widget.
bool isOpen(const db::Connection* connection)
{
    return connection && connection->isOpen();
}

// A combo's choice and typed text, put back after items were added (adding the first item
// would choose it).
class KeptChoice {
public:
    // Takes the index and text at construction, so it must be made before any item is added.
    explicit KeptChoice(QComboBox* combo)
        : combo_(combo), index_(combo->currentIndex()), text_(combo->currentText())
    {
    }
    // A chosen position of 0 or more wins. Otherwise the saved index comes back and, on an
    // editable combo, the saved typed text too, because setting the index alone would replace it
    // with that item's text.
    void restore(int chosen = -1) const
    {
        combo_->setCurrentIndex(chosen >= 0 ? chosen : index_);
        if (chosen < 0 && combo_->isEditable())
            combo_->setEditText(text_);
    }

private:
    QComboBox* combo_;
    int index_;
    QString text_;
};

} // namespace

// Both combos keep their signals blocked until return, including on the error path, because the
// QSignalBlocker objects undo the block in their destructors.
int FillBookCombo(db::Connection* connection, QComboBox* combo, QStringList& bookIds,
                  int* bookCount, const BookComboOptions& options)
{
    if (!isOpen(connection))
        return -1;
    const QSignalBlocker blocker(combo);
    std::optional<QSignalBlocker> twinBlocker;
    if (options.twin)
        twinBlocker.emplace(options.twin);

    const KeptChoice kept(combo);
    std::optional<KeptChoice> twinKept;
    if (options.twin)
        twinKept.emplace(options.twin);
    // Starts the key list with one empty key per item already in the combo, so a key's list
    // position equals its item index. Example: 2 old items give 2 empty keys, and the first book
    // read lands at index 2.
    bookIds = QStringList(combo->count());
    int read = 0;
    int chosen = -1;
    try {
        forEachBook(connection, [&](const QString& key, const QString& name) {
            combo->addItem(name);
            if (options.twin)
                options.twin->addItem(name);
            bookIds.append(key);
            ++read;
            // Only the first book matching chosenKey is chosen. Example: with 2 old items, a match
            // on the third book read gives chosen = 5 − 1 = 4.
            if (!options.chosenKey.isEmpty() && key == options.chosenKey && chosen < 0)
                chosen = combo->count() - 1;
        });
    } catch (const db::Error&) {
        // What was read stays.
    }
    // The twin is restored without a position, so it keeps its earlier choice even when the main
    // combo takes the chosen key.
    kept.restore(chosen);
    if (twinKept)
        twinKept->restore();
    if (bookCount)
        *bookCount = read;
    return chosen;
}

// There is no try here, so a database error leaves the function with the combo already cleared and
// only the specialities read so far in place.
void FillSpecialityCombo(db::Connection* connection, const QString& bookKey, QComboBox* combo,
                         QStringList& specialityIds)
{
    if (!isOpen(connection))
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    specialityIds.clear();
    forEachSpeciality(connection, bookKey, [&](const QString& key, const QString& name) {
        combo->addItem(name);
        specialityIds.append(key);
    });
    // The index is set to -1 explicitly because adding the first item would have chosen it.
    combo->setCurrentIndex(-1);
}

// Fails when nothing is chosen, the text is empty, or the text differs from the chosen item's
// text. Example: with "Maths" chosen and the user typing "Mat", the texts differ and the result is
// -1.
int chosenItem(const QComboBox* combo)
{
    const int item = combo->currentIndex();
    if (item < 0 || combo->currentText().isEmpty() || combo->currentText() != combo->itemText(item))
        return -1;
    return item;
}

// Reads only currentIndex, unlike chosenItem, so text typed over an item still loads that item's
// position.
void BookComboChange(const QComboBox* combo, const std::function<void(int position)>& load)
{
    const int position = combo->currentIndex();
    if (position >= 0)
        load(position);
}

void LoadBookItems(db::Connection* connection, const QString& bookKey, QListWidget* list,
                   QStringList& itemIds, const BookItemsOptions& options)
{
    if (!isOpen(connection))
        return;
    // Blocked signals keep the setSelected calls below from reaching selection handlers.
    const QSignalBlocker blocker(list);
    list->clear();
    itemIds.clear();
    forEachBookItem(connection, bookKey, [&](const QString& key, const QString& title) {
        // An unset offered function lists every entry. A key that is refused gets neither an item
        // nor a key, so items and keys keep the same positions.
        if (options.offered && !options.offered(key))
            return;
        list->addItem(title);
        itemIds.append(key);
        if (options.selected && options.selected(key))
            list->item(list->count() - 1)->setSelected(true);
    });
}
