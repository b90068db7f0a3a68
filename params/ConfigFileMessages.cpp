/*
 * Builds the settings file's texts for the operator: the wrong-model and data-error messages, and
 * the cannot-read and cannot-save messages, which put a heading, the file's path and a reason from
 * FailureReason together. Paths and bad lines go through PrintableText before they are shown.
 */
#include "params/ConfigFileMessages.h"

#include "params/ConfigFile.h"
#include "platform/PrintableText.h"
#include "platform/ProfileFile.h"

#include <QDir>

#include <cstring>

namespace {

// A bad line is cut to what fits a message box on the smallest screen.
constexpr qsizetype MaxShownLine = 80;

QString WithPath(const char* heading, const QString& path, const FileFailure& failure)
{
    // Heading, then the path with native separators on its own line, a blank line, and the reason.
    return QString::fromUtf8(heading) + QStringLiteral("\r\n%1\r\n\r\n%2").arg(PrintableText(QDir::toNativeSeparators(path)), FailureReason(failure));
}

}  // namespace

QString WrongModelMessage()
{
    return QStringLiteral("您选择的文件不是") + QLatin1String(ConfigModelType) + QStringLiteral("的配置文件。");
}

QString DataErrorMessage()
{
    return QStringLiteral("配置文件中的数据有错误！");
}

QString DataErrorMessage(const QString& badLine)
{
    return DataErrorMessage() + QStringLiteral("\r\n\r\n") + PrintableText(badLine, MaxShownLine);
}

QString FailureReason(const FileFailure& failure)
{
    // Whole kilobytes, rounded down: a limit of 1,500,000 bytes would show as 1464.
    const qint64 limitKb = ProfileFile::MaxFileBytes / 1024;
    switch (failure.kind) {
    case FileFailure::None:
        break;
    case FileFailure::System:
        // The system's error text for the stored error number, decoded in the local 8-bit
        // encoding.
        return QString::fromLocal8Bit(std::strerror(failure.error));
    case FileFailure::NotARegularFile:
        return QStringLiteral("这不是普通文件（可能是管道或设备），不能用作配置文件。");
    case FileFailure::TooLarge:
        return QStringLiteral("文件大于 %1 KB，不是配置文件。").arg(limitKb);
    case FileFailure::WouldOutgrow:
        return QStringLiteral("保存后文件将大于 %1 KB，无法再读取。").arg(limitKb);
    case FileFailure::NotText:
        return QStringLiteral("文件是 UTF-16 编码的，请另存为 UTF-8 或 ANSI 文本。");
    case FileFailure::NotSettings:
        return WrongModelMessage();
    case FileFailure::CannotReadBack:
        return QStringLiteral("要写入的名称或值无法从配置文件中原样读回。");
    }
    // No failure gives an empty reason.
    return QString();
}

QString CannotReadMessage(const QString& path, const FileFailure& failure)
{
    return WithPath("无法读取配置文件：", path, failure);
}

QString CannotSaveMessage(const QString& path, const FileFailure& failure)
{
    return WithPath("无法保存配置文件：", path, failure);
}
