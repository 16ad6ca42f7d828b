// Through the real question list an administrator adds a question of each of the nine types with
// a source and an attachment, modifies it and views it; each row is stored as the bank reads it.
#include "questions/EditDanxuan.h"
#include "questions/EditDuoXTM.h"
#include "questions/EditPDTM.h"
#include "questions/EditSTM.h"
#include "questions/EditTKTM.h"
#include "questions/GuanlianTMM.h"
#include "questions/shitiM.h"
#include "shared/widgets/Upload.h"
#include "tests/questions/question_bank_support.h"
#include "tests/questions/question_editor_support.h"
#include "tests/shared/widgets/upload_test_support.h"
#include "tests/support/OpenWindow.h"
#include "ui_EditDanxuan.h"
#include "ui_EditDuoXTM.h"
#include "ui_EditPDTM.h"
#include "ui_EditSTM.h"
#include "ui_EditTKTM.h"
#include "ui_GuanlianTMM.h"
#include "ui_Upload.h"
#include "ui_shitiM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace editortest;
using attachmenttest::AttachmentSeams;
using banktest::choose;
using banktest::clickItem;
using widgettest::click;
using widgettest::clickRow;
using widgettest::doubleClickRow;
using widgettest::type;
using widgettest::whenShown;

// The index of each name is its type code 0 to 8, and it appears in the editors' titles.
const QStringList kTypeNames = {"单选题",   "多选题", "判断题", "改错题",  "填空题",
                                "名词解释", "简答题", "问答题", "案例分析"};

// Each editor's own answer: filled for the add, and the columns it gives.
void fillAnswer(TEditDXT& editor)
{
    // Three options with the second marked store answer B, as answerColumns(0) expects.
    type(editor.ui().Edit1, "甲");
    type(editor.ui().Edit2, "乙");
    type(editor.ui().Edit3, "丙");
    click(editor.ui().RadioButton2);
}
void fillAnswer(TEditDuoXT& editor)
{
    // C is ticked before A, yet the stored answer is "A,C": the letters follow option order, not
    // click order.
    type(editor.ui().Edit1, "甲");
    type(editor.ui().Edit2, "乙");
    type(editor.ui().Edit3, "丙");
    click(editor.ui().CheckBox3);
    click(editor.ui().CheckBox1);
}
void fillAnswer(TEditPDT& editor)
{
    click(editor.ui().RadioButton1);
}
void fillAnswer(TEditTKT& editor)
{
    // The blanks give the answer "甲;乙", and their shares 70 and 30 add up to 100.
    type(editor.ui().Edit1, "甲");
    type(editor.ui().Edit2, "乙");
    type(editor.ui().Edit11, "70");
    type(editor.ui().Edit12, "30");
}
void fillAnswer(TEditST& editor)
{
    // The model answer becomes 答案 while the two keywords share 40 and 60.
    typeText(editor.ui().RichEdit2, "参考答案");
    type(editor.ui().Edit1, "甲");
    type(editor.ui().Edit2, "乙");
    type(editor.ui().Edit11, "40");
    type(editor.ui().Edit12, "60");
}

// Types 3 and 5 to 8 all go through TEditST and share the default columns. Type 2's first radio
// button stores "1".
Columns answerColumns(int type)
{
    switch (type) {
    case 0:
        return {{"答案", "B"}, {"K0", "甲"}, {"K1", "乙"}, {"K2", "丙"}};
    case 1:
        return {{"答案", "A,C"}, {"K0", "甲"}, {"K1", "乙"}, {"K2", "丙"}};
    case 2:
        return {{"答案", "1"}};
    case 4:
        return {{"答案", "甲;乙"}, {"K0", "甲"}, {"K1", "乙"}, {"p0", "70"}, {"p1", "30"}};
    default:
        return {{"答案", "参考答案"}, {"K0", "甲"}, {"K1", "乙"}, {"p0", "40"}, {"p1", "60"}};
    }
}

class QuestionEditorScenario : public AttachmentSeams {
protected:
    // The list opens in the administrator context, whose EmpNo A1 is what every stored row carries
    // as 作者.
    void SetUp() override
    {
        AttachmentSeams::SetUp();
        banktest::addLibrary(database);
        list = std::make_unique<TshitiManager>();
        widgettest::openWindow(*list, banktest::administrator(database), {913, 543});
    }

    QWidget* typeButton(int type) const
    {
        // Image10 to Image18 are the list's buttons for types 0 to 8.
        return list->findChild<QWidget*>(QString("Image%1").arg(10 + type));
    }

    // Book B1 with its entries E2 and E3 (the second and third in the list).
    static void chooseSource(QWidget* sourceButton)
    {
        // The handler is registered before the click that opens the chooser, so it acts once the
        // chooser shows. Entries 1 and 2 of B1's list are E2 and E3, giving 条目编号 "E2,E3".
        whenShown<TGuanlianTM>([](TGuanlianTM& chooser) {
            choose(chooser.ui().ComboBox1, 0);
            clickItem(chooser.ui().ListBox1, 1);
            clickItem(chooser.ui().ListBox1, 2, true);
            click(chooser.ui().Image1);
        });
        click(sourceButton);
    }

    void attachFile(QWidget* attachmentButton)
    {
        whenShown<TUploadFile>([this](TUploadFile& dialog) {
            // The answer is set inside the handler, before Image6 is clicked. The stored row later
            // shows the file's name 巡视.jpg with the typed description.
            dialogAnswer = sourceFile;
            click(dialog.ui().Image6);
            attachmenttest::typeText(dialog.ui().Memo1, "现场照片");
            click(dialog.ui().Image4);
            click(dialog.ui().Image1);
        });
        click(attachmentButton);
    }

    template <class Editor> void addModifyAndView(int type)
    {
        const QString name = kTypeNames[type];
        click(typeButton(type));
        // Each type's button lists only that type, and nothing of it exists yet.
        ASSERT_TRUE(list->PageKeys.isEmpty());

        whenShown<Editor>([&](Editor& editor) {
            EXPECT_EQ(editor.windowTitle(), "添加试题[" + name + "]");
            EXPECT_EQ(editor.ui().Label2->text(), "添加试题[" + name + "]");
            typeText(editor.ui().RichEdit1, "新题" + name);
            // Index 2 is stored as 难度 "2", and view mode shows it as 困难.
            choose(editor.ui().ComboBox1, 2);
            fillAnswer(editor);
            chooseSource(editor.ui().Image5);
            attachFile(editor.ui().Image4);
            click(editor.ui().Image1);
            EXPECT_FALSE(editor.isVisible()) << name.toStdString();
        });
        click(list->ui().Image1);
        // Image1 of the list shows the added question, the only one of its type.
        ASSERT_EQ(list->PageKeys.size(), 1) << name.toStdString();
        const QString key = list->PageKeys[0];

        Columns expected = answerColumns(type);
        // insert merges the fixed columns over the answer columns. The loop below then adds every
        // other column as an empty string, so all 28 columns of questionRow are present.
        expected.insert({{"ID", key},
                         {"类型", QString::number(type)},
                         {"书本编号", "B1"},
                         {"条目编号", "E2,E3"},
                         {"难度", "2"},
                         {"内容", "新题" + name},
                         {"作者", "A1"}});
        for (const QString& column : kQuestionColumns)
            expected.insert(column, expected.value(column));
        EXPECT_EQ(questionRow(database, key), expected) << name.toStdString();
        const QStringList attachments = attachmentRows(database, key);
        ASSERT_EQ(attachments.size(), 1);
        // The third part is the stored name, which the test cannot predict. It must name a file in
        // the upload folder.
        const QString storedName = attachments[0].section('/', 2);
        EXPECT_EQ(attachments[0], "巡视.jpg/现场照片/" + storedName);
        EXPECT_TRUE(QFile::exists(uploadPath(storedName)));

        clickRow(list->ui().ListView1, 0);
        whenShown<Editor>([&](Editor& editor) {
            EXPECT_EQ(editor.windowTitle(), "修改试题[" + name + "]");
            EXPECT_EQ(editor.ui().RichEdit1->toPlainText(), "新题" + name);
            EXPECT_TRUE(editor.ui().Image6->isVisible());
            // Selecting all before typing makes the new text replace the old one rather than add
            // to it.
            editor.ui().RichEdit1->selectAll();
            typeText(editor.ui().RichEdit1, "改题" + name);
            click(editor.ui().Image1);
            EXPECT_FALSE(editor.isVisible()) << name.toStdString();
        });
        click(list->ui().Image19);
        expected["内容"] = "改题" + name;
        EXPECT_EQ(questionRow(database, key), expected) << name.toStdString();
        // Modifying only the text leaves the attachment rows as they were.
        EXPECT_EQ(attachmentRows(database, key), attachments);

        whenShown<Editor>([&](Editor& editor) {
            EXPECT_EQ(editor.windowTitle(), "查看试题[" + name + "]");
            EXPECT_TRUE(editor.ui().RichEdit1->isReadOnly());
            EXPECT_FALSE(editor.ui().ComboBox1->isEnabled());
            EXPECT_EQ(editor.ui().ComboBox1->currentText(), "困难");
            click(editor.ui().Image1);
            EXPECT_FALSE(editor.isVisible()) << name.toStdString();
        });
        // A double-click opens the view. Image1 closes it, and the row must stay as modified.
        doubleClickRow(list->ui().ListView1, 0);
        EXPECT_EQ(questionRow(database, key), expected) << name.toStdString();
    }

    Fixture database;
    std::unique_ptr<TshitiManager> list;
    QString sourceFile;
};

TEST_F(QuestionEditorScenario, EveryTypeIsAddedModifiedAndViewedThroughTheList)
{
    sourceFile = path("sources/巡视.jpg");
    ASSERT_TRUE(attachmenttest::writeFile(sourceFile, "picture"));
    // TEditST serves type 3 and types 5 to 8. With one add per type the bank ends with nine rows.
    addModifyAndView<TEditDXT>(0);
    addModifyAndView<TEditDuoXT>(1);
    addModifyAndView<TEditPDT>(2);
    addModifyAndView<TEditST>(3);
    addModifyAndView<TEditTKT>(4);
    for (int type = 5; type <= 8; ++type)
        addModifyAndView<TEditST>(type);
    EXPECT_EQ(questionKeys(database).size(), 9);
}

} // namespace
