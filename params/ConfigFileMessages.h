#pragma once

#include "platform/FileFailure.h"

#include <QString>

// The settings file's messages to the operator, in the program's words.

QString WrongModelMessage();
QString DataErrorMessage();
// The data-error message with the line that ended the load.
QString DataErrorMessage(const QString& badLine);
// Why a settings file could not be read or written.
QString FailureReason(const FileFailure& failure);
QString CannotReadMessage(const QString& path, const FileFailure& failure);
QString CannotSaveMessage(const QString& path, const FileFailure& failure);
