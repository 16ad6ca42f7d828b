// What the five question editors share: the fields the question list sets, the common controls
// (text, difficulty, source, attachments, save and close), loading a stored question, the source
// chooser, the attachment dialog and the save of the question with its attachment rows.
#pragma once

#include "shared/rules/AttachmentStore.h"
#include "shared/widgets/AttachmentDialog.h"
#include "shared/widgets/MyFormm.h"

#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
namespace db {
class Query;
}
namespace platform {
class PictureButton;
}

class TQuestionEditor : public TMyForm {
    Q_OBJECT
public:
    explicit TQuestionEditor(QWidget* parent = nullptr);
    ~TQuestionEditor() override;

    void FormShow() override;      // loads the question
    void Image1Click();            // the save
    void CloseClick();             // Image2Click: closes, writes nothing
    void OpenAttachmentDialog();   // Image4Click
    void ChooseSourceItemsClick(); // Image5Click
    void LoadAttachments(const QString& ownerKey);

    AttachmentList Attachments;
    QString QuestionId; // the 试题 ID modified or shown; empty for an add
    ::EditorMode EditorMode = ::EditorMode::Add;
    int QuestionType = 0; // the type of the list it was opened from
    QString BookId;       // 书本编号; empty without a source
    QStringList EntryIds; // the chosen 书本内容 keys
    int EntryCount() const { return int(EntryIds.size()); }

    // Blank or keyword rows: the text boxes with their percentage boxes, row by row.
    struct KeywordRows {
        QList<QLineEdit*> texts;
        QList<QLineEdit*> percentages;
    };

protected:
    // The controls every editor's window has, by their names.
    struct FrameControls {
        QPlainTextEdit* RichEdit1 = nullptr;
        QComboBox* ComboBox1 = nullptr;
        platform::PictureButton* Image1 = nullptr;
        platform::PictureButton* Image2 = nullptr;
        platform::PictureButton* Image4 = nullptr;
        platform::PictureButton* Image5 = nullptr;
        QLabel* Image6 = nullptr;
    };
    // Called by the editor's constructor once its window is set up.
    void setUpFrame(const FrameControls& controls);

    // The answer and the editor's own columns of 试题 with their values, in statement order.
    struct OwnValues {
        QString answer;
        QStringList columns;
        QStringList values;
    };

    virtual QString typeCode() const = 0;
    virtual void showOwnColumns(const db::Query& row) = 0;
    virtual void lockOwnInputs() = 0;
    // The answer check, the first step of every save.
    virtual bool answerCheck() = 0;
    // The percentage sum, the second step; shows its own message when it fails.
    virtual bool percentageCheck() { return true; }
    // Reads the editor's boxes; nullopt after the editor has shown its own refusal.
    virtual std::optional<OwnValues> readOwnInputs() = 0;

    void warn(const QString& text);

    static bool checkKeywordRows(const KeywordRows& rows);
    // Refuses a sum other than 100 with its message.
    bool checkPercentageSum(const KeywordRows& rows);
    // The rows read for the save, columns K0 … then p0 …; nullopt after the message of the
    // first row that has only one of its two boxes filled.
    std::optional<OwnValues> readKeywordRows(const KeywordRows& rows, const QString& answer);
    void showKeywordRows(const KeywordRows& rows, const db::Query& row);
    static void lockKeywordRows(const KeywordRows& rows);
    // Shows a stored text whole, also one longer than the box takes when typing.
    static void showStored(QLineEdit* box, const QString& text);
    // Percentage boxes: at most three digits, typed or pasted.
    static void acceptDigitsOnly(QLineEdit* box);

private:
    void lockInputs();
    bool writeQuestion(const QString& key, bool adding, const QString& text,
                       const QString& difficulty, const OwnValues& own);

    FrameControls frame_;
};
