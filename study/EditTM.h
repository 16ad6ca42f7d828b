// The book item editor: adds an item under a catalogue node, changes one or shows one, with its
// explanation, supplementary rules, links to terms, cases and appendix items, and attachments.
#pragma once

#include "study/StudyEditorFrame.h"
#include "study/rules/TiaomuLink.h"

#include <memory>

namespace Ui {
class TEditTMNR;
}

class TEditTMNR : public StudyEditorFrame {
    Q_OBJECT
public:
    explicit TEditTMNR(QWidget* parent = nullptr);
    ~TEditTMNR() override;

    Ui::TEditTMNR& ui() const { return *ui_; }

    void Image5Click(); // terms
    void Image7Click(); // cases
    void Image6Click(); // appendix items
    void Image4Click(); // attachments

    LinkList TermLinks;     // linkkinds::Term
    LinkList CaseLinks;     // linkkinds::Case
    LinkList AppendixLinks; // linkkinds::Appendix
    QString NodeId;         // 上级编号
    QString BookId;         // 书本编号
    QString ItemId;

protected:
    QString recordTable() const override { return QStringLiteral("书本内容"); }
    QString recordKey() const override { return ItemId; }
    void prepareAdd() override;
    void showRecord(const db::Query& row) override;
    void lockInputs() override;
    bool readInputs() override;
    int writeRecord(const QString& key, bool adding) override;
    void writeMore(const QString& key, bool adding) override;

private:
    std::unique_ptr<Ui::TEditTMNR> ui_;
    QString title_, text_, explanation_, rules_, kind_;
};
