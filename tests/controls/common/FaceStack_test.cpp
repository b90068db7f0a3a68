/*
 * Checks that FaceStack keeps one child picture for each path added, a missing file included, and
 * that Show leaves only the chosen one visible at the top-left corner.
 */
#include "controls/common/FaceStack.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(FaceStackTest, ShowLeavesExactlyTheChosenFaceVisible)
{
    QWidget owner;
    FaceStack faces(&owner);
    for (const char* name : {"C_FlagBar/style0_off", "C_FlagBar/style0_on", "missing"})
        faces.Add(QStringLiteral(":/skin/%1.png").arg(QLatin1String(name)));
    EXPECT_EQ(faces.FaceSize(0), QSize(56, 23));
    EXPECT_EQ(faces.FaceSize(2), QSize(1, 1)) << "a missing picture still gets a face";
    for (int index : {1, 1, 0, 2, 0}) {
        faces.Show(index);
        EXPECT_EQ(faces.Visible(), index);
        EXPECT_EQ(faces.VisibleCount(), 1);
        EXPECT_EQ(faces.Face(index)->pos(), QPoint(0, 0));
    }
    // Index -1 hides every face.
    faces.Show(-1);
    EXPECT_EQ(faces.VisibleCount(), 0);
}

}  // namespace
