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

    // A settings file that loads, and that a save of a panel filled by
    // FillDistinct takes to exactly `saved` bytes: the save keeps its lines
    // and adds the panel's other keys after its long last one.
    QByteArray GrowingOnSaveTo(qint64 saved)
    {
        FakePanel panel;
        FillDistinct(panel);
        Save(panel, PathOf("measure.txt"));
        const qint64 keys = ReadRaw(PathOf("measure.txt")).size();
        EXPECT_TRUE(QFile::remove(PathOf("measure.txt")));
        const QByteArray note = "Note=";  // after "[Main]" and "Type", which the save keeps
        return "[Main]\r\nType=QVN-426ZT\r\n" + note + QByteArray(saved - keys - note.size() - 2, 'x') + "\r\n";
    }

    QTemporaryDir dir;
    RecordingFileDialog dialogs;
    RecordingMessageBox boxes;
    Program::BeepHandler previousBeep;
    int beeps = 0;
};

