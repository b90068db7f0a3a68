#pragma once

#include "platform/ProfileFile.h"

#include <QString>

// Access to the settings file in use, one key at a time.
namespace Ini_Oper {

// The settings file being read or written, and the section an empty section
// name stands for. Both keep the values of the last save or load.
extern QString IniFileName;
extern QString IniSection;

// The text of `Key` in `Section` of IniFileName, or `Default` when the key (or
// the file) is missing; a key present with an empty value gives "". An empty
// `Section` is replaced by IniSection, and the caller's variable receives it.
QString ReadIniValue(const QString& Key, QString& Section, const QString& Default);
QString ReadIniValue(const QString& Key, const QString& Default);  // in IniSection

// Writes `Key` in `Section` of IniFileName, numbers as decimal digits. A
// failed write beeps and the caller goes on; inside an IniBatch the failure is
// reported by Commit instead.
void WriteIniValue(const QString& Key, const QString& Value, QString& Section);
void WriteIniValue(const QString& Key, long Value, QString& Section);
void WriteIniValue(const QString& Key, const QString& Value);  // in IniSection
void WriteIniValue(const QString& Key, long Value);            // in IniSection

// Gathers every WriteIniValue made while it is open into one replace of
// IniFileName: the file is rewritten once, and a failure leaves the old file
// whole. A batch that is not committed writes nothing.
class IniBatch {
public:
    IniBatch();  // takes IniFileName as it stands now
    ~IniBatch();
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    // Why Commit would refuse the batch as it stands now, judged without
    // writing: the file could not be read, a key or value was refused, or
    // the file may not be saved (ProfileFile::SaveRefusal). None when Commit
    // may go ahead, so that a question before it is asked only for a save
    // that can go through.
    FileFailure Refusal() const;
    // False when Refusal() gives a reason or the file could not be replaced;
    // Failure says why.
    bool Commit();
    FileFailure Failure() const { return failure_; }

private:
    friend void WriteIniValue(const QString&, const QString&, QString&);

    ProfileFile file_;
    FileFailure failure_;  // the first one
    IniBatch* outer_;
};

// Answers every ReadIniValue on IniFileName from the file as it stood when
// this was made: a load reads the file once, however many keys it asks for,
// and sees one version of it throughout.
class IniSnapshot {
public:
    IniSnapshot();  // reads IniFileName now
    ~IniSnapshot();
    IniSnapshot(const IniSnapshot&) = delete;
    IniSnapshot& operator=(const IniSnapshot&) = delete;

    // False when the file exists but could not be read; Failure says why.
    bool Readable() const { return readable_; }
    FileFailure Failure() const { return file_.Failure(); }

private:
    friend QString ReadIniValue(const QString&, QString&, const QString&);

    ProfileFile file_;
    bool readable_;
    IniSnapshot* outer_;
};

}  // namespace Ini_Oper
