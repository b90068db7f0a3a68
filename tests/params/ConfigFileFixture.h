#pragma once

#include "params/ConfigFile.h"
#include "platform/ProfileFile.h"
#include "platform/Program.h"
#include "support/FakeConfigPanel.h"
#include "support/RecordingFileDialog.h"
#include "support/RecordingMessageBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The settings file driven through SAVE and RECALL on a stand-in panel, with
// real files in a temporary folder and recorded dialogs and boxes.
class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override { previousBeep = Program::SetBeepHandler([this] { ++beeps; }); }
    void TearDown() override { Program::SetBeepHandler(previousBeep); }

    QString PathOf(const QString& name) const { return dir.filePath(name); }
    QByteArray ReadRaw(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    void WriteRaw(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void Save(FakePanel& panel, const QString& answer)
    {
        dialogs.AnswerNext(answer);
        SaveConfigFile(panel);
    }
    void Load(FakePanel& panel, const QString& answer)
    {
        dialogs.AnswerNext(answer);
        LoadConfigFile(panel);
    }
    // A complete file saved from a distinct panel, with one key then changed.
    QString SavedFileWith(const QString& key, const QString& value)
    {
        FakePanel source;
        FillDistinct(source);
        Save(source, PathOf("saved.txt"));
        if (!key.isEmpty()) {
            EXPECT_TRUE(ProfileFile::WriteValue(PathOf("saved.txt"), "Main", key, value));
        }
        return PathOf("saved.txt");
    }

    QTemporaryDir dir;
    RecordingFileDialog dialogs;
    RecordingMessageBox boxes;
    Program::BeepHandler previousBeep;
    int beeps = 0;
};

