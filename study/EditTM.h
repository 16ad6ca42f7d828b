// The book item editor: adds an item under a catalogue node, changes one or shows one, with its
// explanation, supplementary rules, links to terms, cases and appendix items, and attachments.
#pragma once

#include "shared/rules/AttachmentStore.h"
#include "shared/widgets/MyFormm.h"
#include "study/rules/TiaomuLink.h"

#include <memory>

namespace Ui {
class TEditTMNR;
}

class TEditTMNR : public TMyForm {
    Q_OBJECT
public:
    explicit TEditTMNR(QWidget* parent = nullptr);
    ~TEditTMNR() override;

    Ui::TEditTMNR& ui() const { return *ui_; }

    void FormShow() override;
    void Image5Click(); // terms
    void Image7Click(); // cases
    void Image6Click(); // appendix items
    void Image4Click(); // attachments
    void Image1Click(); // save
    void Image2Click(); // close

    AttachmentList Attachments;
    LinkList TermLinks;     // kind 1
    LinkList CaseLinks;     // kind 2
    LinkList AppendixLinks; // kind 3
    QString NodeId;         // 上级编号
    QString BookId;         // 书本编号
    ::EditorMode EditorMode = ::EditorMode::Add;
    QString ItemId;

private:
    std::unique_ptr<Ui::TEditTMNR> ui_;
};
