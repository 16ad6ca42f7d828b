// The link chooser: every glossary term, accident case or appendix item with a tick for those the
// book item links; OK hands back the ticked ones as the item's links of that kind.
#pragma once

#include "shared/widgets/MyFormm.h"
#include "study/rules/LinkKinds.h"
#include "study/rules/TiaomuLink.h"

#include <memory>

namespace Ui {
class TTMLink;
}

class TTMLink : public TMyForm {
    Q_OBJECT
public:
    explicit TTMLink(QWidget* parent = nullptr);
    ~TTMLink() override;

    Ui::TTMLink& ui() const { return *ui_; }

    void FormShow() override;
    void FillLinkTargets();
    void ListView1Click();
    void Image9Click(); // search
    void Image1Click(); // OK
    void Image2Click(); // close

    ::EditorMode EditorMode = ::EditorMode::Add; // the opener's mode
    int LinkType = linkkinds::Term;              // the kind chosen from
    LinkList Links; // handed in by the opener; the ticked rows after OK in modes 1 and 2

    // The key of a row of ListView1.
    QString rowKey(int row) const;

private:
    std::unique_ptr<Ui::TTMLink> ui_;
};

// A book item editor's link button: the chooser of `linkType` with the opener's context and mode
// on a copy of `links`, which then become what the chooser hands back.
void chooseLinks(const TMyForm& opener, int linkType, ::EditorMode editorMode, LinkList& links);
