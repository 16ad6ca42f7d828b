// The book combo, the speciality combo and the list of a book's entries that the question bank,
// the papers, the exams and the study windows fill alike. Each keeps the keys of its items in an
// array of the window by item position; the fill replaces the array whole. Fills run with the
// widget's signals blocked: a window reacts to the user's choice only.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QListWidget;
namespace db {
class Connection;
}

struct BookComboOptions {
    QComboBox* twin = nullptr; // gets every name at the same index as the combo
    QString chosenKey;         // the book whose item is chosen in the combo, when listed
};

// Appends the books of the study library (forEachBook) to `combo`; `bookIds` becomes the key of
// every item by position (items the combo held before keep an empty key) and `*bookCount`, when
// given, the number of books read. Without an open connection nothing happens; a database
// error ends the fill quietly, keeping what was added. Returns the position chosen by
// options.chosenKey, or -1.
int FillBookCombo(db::Connection* connection, QComboBox* combo, QStringList& bookIds,
                  int* bookCount = nullptr, const BookComboOptions& options = {});

// Replaces the items of `combo` by the specialities of the book `bookKey` (forEachSpeciality),
// their keys in `specialityIds`; nothing is chosen. Without an open connection nothing happens;
// a database error reaches the caller, the items read before it stay.
void FillSpecialityCombo(db::Connection* connection, const QString& bookKey, QComboBox* combo,
                         QStringList& specialityIds);

// The position of the item chosen in `combo`, or -1 when none is chosen or the text of an
// editable combo was emptied or typed over.
int chosenItem(const QComboBox* combo);

// The handler of a book combo: `load` with the chosen position when a book is chosen.
void BookComboChange(const QComboBox* combo, const std::function<void(int position)>& load);

struct BookItemsOptions {
    std::function<bool(const QString& key)> offered;  // listed only when true; all when unset
    std::function<bool(const QString& key)> selected; // comes up selected when true
};

// Replaces the items of `list` by the entries of the book `bookKey` (forEachBookItem) that
// are offered, their keys in `itemIds`. Without an open connection nothing happens; a database
// error reaches the caller, the items read before it stay.
void LoadBookItems(db::Connection* connection, const QString& bookKey, QListWidget* list,
                   QStringList& itemIds, const BookItemsOptions& options = {});
