/*
 * Routes every key read and write on the settings file through the innermost open IniSnapshot or
 * IniBatch, or straight to ProfileFile when none is open. Each constructor makes itself the open
 * one and keeps the one it covered in outer_, so nested ones unwind like a stack. Reads use a
 * snapshot only while IniFileName still names the file it loaded. Writes made inside a batch go
 * into the batch's file and reach the disk only through Commit.
 */
#include "params/Ini_Oper.h"

#include "platform/Program.h"

namespace Ini_Oper {

QString IniFileName;
QString IniSection;

namespace {
// The innermost open batch and snapshot; null when none is open.
IniBatch* openBatch = nullptr;
IniSnapshot* openSnapshot = nullptr;

// Fills an empty section with IniSection in place, so the caller's own variable ends up holding
// the section that was used.
const QString& EffectiveSection(QString& section)
{
    if (section.isEmpty())
        section = IniSection;
    return section;
}
}  // namespace

QString ReadIniValue(const QString& Key, QString& Section, const QString& Default)
{
    EffectiveSection(Section);
    // A snapshot of a different file (IniFileName changed after it was made) is passed over, and
    // the file is read directly.
    if (openSnapshot && openSnapshot->file_.Path() == IniFileName)
        return openSnapshot->file_.Value(Section, Key).value_or(Default);
    return ProfileFile::ReadValue(IniFileName, Section, Key).value_or(Default);
}

QString ReadIniValue(const QString& Key, const QString& Default)
{
    QString section;
    return ReadIniValue(Key, section, Default);
}

void WriteIniValue(const QString& Key, const QString& Value, QString& Section)
{
    EffectiveSection(Section);
    if (openBatch) {
        // Only the first failure is kept: later refusals leave failure_ as it is, and Commit then
        // refuses the whole batch.
        if (!openBatch->file_.SetValue(Section, Key, Value) && !openBatch->failure_)
            openBatch->failure_ = openBatch->file_.Failure();
        return;
    }
    if (!ProfileFile::WriteValue(IniFileName, Section, Key, Value))
        Program::Beep();
}

void WriteIniValue(const QString& Key, long Value, QString& Section)
{
    WriteIniValue(Key, QString::number(Value), Section);
}

void WriteIniValue(const QString& Key, const QString& Value)
{
    QString section;
    WriteIniValue(Key, Value, section);
}

void WriteIniValue(const QString& Key, long Value)
{
    QString section;
    WriteIniValue(Key, QString::number(Value), section);
}

// A failed load is recorded but the batch still becomes the open one, so later writes gather in it
// and Commit refuses them.
IniBatch::IniBatch() : file_(IniFileName), outer_(openBatch)
{
    if (!file_.Load())
        failure_ = file_.Failure();
    openBatch = this;
}

IniBatch::~IniBatch()
{
    // Commit may already have made outer_ the open batch; the check keeps the destructor from
    // setting it a second time.
    if (openBatch == this)
        openBatch = outer_;
}

FileFailure IniBatch::Refusal() const
{
    return failure_ ? failure_ : file_.SaveRefusal();
}

bool IniBatch::Commit()
{
    // Steps down first, so even a refused Commit stops later writes from landing in this batch.
    if (openBatch == this)
        openBatch = outer_;
    // A file that exists but could not be read is never written over: its
    // other keys would be lost. Nor is one that would not hold what was set.
    // Save judges the rest as SaveRefusal does.
    if (failure_)
        return false;
    if (!file_.Save()) {
        failure_ = file_.Failure();
        return false;
    }
    return true;
}

IniSnapshot::IniSnapshot() : file_(IniFileName), outer_(openSnapshot)
{
    readable_ = file_.Load();
    openSnapshot = this;
}

IniSnapshot::~IniSnapshot()
{
    openSnapshot = outer_;
}

}  // namespace Ini_Oper
