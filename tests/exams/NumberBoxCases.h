// Cases of the exam windows' number box and 转: what the learner puts into the box, how, what 转
// shows and which question is shown afterwards.
#pragma once

#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace numberbox {

enum class Entry { Typed, Pasted };

struct GoTo {
    const char* number;
    Entry entry;
    const char* message; // empty when 转 shows none
    int shownAfter;      // the index of the question shown afterwards
};

// Replaces the box's text by the case's number, typed or pasted.
inline void enter(QLineEdit* box, const GoTo& c)
{
    if (c.entry == Entry::Typed)
        widgettest::retype(box, c.number);
    else
        widgettest::repaste(box, c.number);
}

// The boxes shown since `before`: none, or the case's message with the system caption and the error
// icon.
inline void expectMessage(const Seams& seams, const GoTo& c, qsizetype before)
{
    if (QString(c.message).isEmpty()) {
        EXPECT_EQ(seams.boxes().size(), before);
        return;
    }
    ASSERT_EQ(seams.boxes().size(), before + 1);
    const platform::MessageBoxCall& box = seams.boxes().last();
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.caption, "系统提示");
    EXPECT_EQ(box.flags & platform::kIconMask, unsigned(platform::MB_ICONERROR));
}

} // namespace numberbox
