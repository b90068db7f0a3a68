/*
 * Checks the two settings-file dialogs through a recording dialog service that answers each
 * request with the name queued by AnswerNext and keeps what was asked. Both dialogs must open over
 * their owner in the program's folder with a filter for .txt files, each with its own title. With
 * no answer queued, both give an empty name, as on cancel.
 */
#include "params/ConfigFileDialogs.h"
#include "support/QtPrinters.h"
#include "support/RecordingFileDialog.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ConfigFileDialogs, BothOpenInTheProgramsFolderOverTheirOwnerWithTheTextFilter)
{
    RecordingFileDialog dialogs;
    QWidget owner;
    // A name with CJK characters and a space must come back unchanged.
    dialogs.AnswerNext("/tmp/设置 一.txt");
    EXPECT_EQ(ShowOpenDialog(&owner), "/tmp/设置 一.txt");
    dialogs.AnswerNext("/tmp/new");
    EXPECT_EQ(ShowSaveDialog(&owner), "/tmp/new");

    ASSERT_EQ(dialogs.shown().size(), 2);
    const FileDialogRequest& open = dialogs.shown()[0];
    const FileDialogRequest& save = dialogs.shown()[1];
    EXPECT_EQ(open.kind, FileDialogRequest::Open);
    EXPECT_EQ(open.title, "浏览配置文件");
    EXPECT_EQ(save.kind, FileDialogRequest::Save);
    EXPECT_TRUE(save.title.endsWith("配置文件"));
    for (const FileDialogRequest& r : dialogs.shown()) {
        EXPECT_EQ(r.owner, &owner);
        EXPECT_EQ(r.folder, QCoreApplication::applicationDirPath());
        EXPECT_TRUE(r.filter.endsWith("(*.txt)")) << r.filter.toStdString();
    }
}

TEST(ConfigFileDialogs, CancelGivesAnEmptyName)
{
    RecordingFileDialog dialogs;
    // Nothing queued, so the recorder answers as a cancel; a null owner is accepted too.
    EXPECT_EQ(ShowOpenDialog(nullptr), "");
    EXPECT_EQ(ShowSaveDialog(nullptr), "");
}
